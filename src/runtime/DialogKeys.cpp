#include "DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace runtime {

namespace {

bool isEnter(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEsc(const QKeyEvent& key) { return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier; }

// Sees the keys that reach the window itself: those its controls leave unused.
class DialogKeys final : public QObject {
public:
    DialogKeys(QDialog& window, QPushButton* defaultButton, QPushButton* cancelButton)
        : QObject(&window), m_window(window), m_default(defaultButton), m_cancel(cancelButton)
    {
        // Qt's own rule would hand Enter to a focused button only while it keeps the focus, then make it
        // the window's default for good, and would pick a default where the window names none.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            button->setAutoDefault(false);
            button->setDefault(button == defaultButton);
        }
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (isEnter(key)) {
            auto* focused = qobject_cast<QPushButton*>(m_window.focusWidget());
            press(focused ? focused : m_default.data());
            return true;
        }
        if (isEsc(key)) {
            press(m_cancel);
            return true;
        }
        return false;
    }

private:
    void press(QPushButton* button)
    {
        if (button && button->isEnabled() && button->isVisibleTo(&m_window))
            button->click();
    }

    QDialog& m_window;
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
};

} // namespace

void setDialogKeys(QDialog& window, QPushButton* defaultButton, QPushButton* cancelButton)
{
    new DialogKeys(window, defaultButton, cancelButton);
}

} // namespace runtime
