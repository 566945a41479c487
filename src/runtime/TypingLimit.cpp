#include "TypingLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace runtime {

namespace {

// A program's setText or setPlainText clears the box's undo history; an edit by the user is undoable.
// That tells the two apart without wrapping every place that fills a box.

/// How many characters of an edit that took a box from `before` to `after` characters go beyond the limit.
int excessOf(int before, int after, int limit)
{
    return std::max(0, after - std::max(limit, before));
}

class LineLimit final : public QValidator {
public:
    LineLimit(QLineEdit& box, int limit)
        : QValidator(&box), m_box(box), m_limit(limit), m_length(static_cast<int>(box.text().size()))
    {
        connect(&box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_length = static_cast<int>(text.size()); });
    }

    State validate(QString& input, int& pos) const override
    {
        const int excess = excessOf(m_length, static_cast<int>(input.size()), m_limit);
        if (excess > 0 && m_box.isUndoAvailable()) {
            const int from = std::max(0, pos - excess);
            input.remove(from, pos - from);
            pos = from;
        }
        return Acceptable;
    }

private:
    QLineEdit& m_box;
    int m_limit;
    int m_length;
};

} // namespace

void limitTyping(QLineEdit& box, int limit)
{
    box.setValidator(new LineLimit(box, limit));
}

void limitTyping(QPlainTextEdit& box, int limit)
{
    auto length = std::make_shared<int>(static_cast<int>(box.toPlainText().size()));
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box, limit, length] {
        const int now = static_cast<int>(box.toPlainText().size());
        const int excess = excessOf(*length, now, limit);
        if (excess > 0 && box.document()->isUndoAvailable()) {
            // The cursor stands after what was just typed or pasted; its tail goes.
            QTextCursor cursor = box.textCursor();
            cursor.setPosition(std::max(0, cursor.position() - excess), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            return; // the removal reports its own change
        }
        *length = now;
    });
}

} // namespace runtime
