/*
 * Steps the whole number in a text box with two auto-repeating arrow buttons. A click goes to
 * stepBy, which reads the box, clamps the sum to the range, writes it back and then emits changed.
 * An event filter on the box keeps the arrows at its height.
 */
#include "UpDown.h"

#include "NumberReading.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace compute {

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Keeps the keyboard focus in the text box while an arrow is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    // The ignored height lets both buttons share the fixed height taken from the buddy.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(16);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , m_up(arrowButton(Qt::UpArrow, QStringLiteral("up"), this))
    , m_down(arrowButton(Qt::DownArrow, QStringLiteral("down"), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::setBuddy(QLineEdit* buddy)
{
    m_buddy = buddy;
    // The arrows stand beside the box at its own height, as one control, wherever the box is placed.
    setFixedHeight(buddy->sizeHint().height());
    buddy->installEventFilter(this);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::Resize)
        setFixedHeight(m_buddy->height());
    return QWidget::eventFilter(watched, event);
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses to it, because clamp needs ordered bounds.
    m_maximum = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_minimum, m_maximum);
}

void UpDown::setMaximum(int maximum)
{
    setRange(std::min(m_minimum, maximum), maximum);
}

void UpDown::stepBy(int steps)
{
    int current = m_value;
    if (m_buddy) {
        if (const auto shown = text::toInt16(m_buddy->text()))
            current = *shown;
    }
    const int next = std::clamp(current + steps, m_minimum, m_maximum);
    // Compared with the shown number, not m_value: 50 typed over a maximum of 12 steps to 12 and
    // counts as a move.
    const bool moved = next != current;
    m_value = next;
    if (m_buddy)
        m_buddy->setText(QString::number(next));
    if (moved)
        emit changed(next);
}

} // namespace compute
