#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace compute {

/// A pair of arrow buttons that step the whole number shown in a buddy text box. Each step starts
/// from what the buddy shows, so a count typed by hand is stepped from, not overwritten.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    void setRange(int minimum, int maximum);
    void setMaximum(int maximum);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int value() const { return m_value; }

    /// Moves by `steps` within the range, writes the result into the buddy and emits changed() when
    /// the value moved.
    void stepBy(int steps);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void changed(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
};

} // namespace compute
