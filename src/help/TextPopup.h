#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>

#include <cstdint>

namespace help {

/// How a text popup looks and where it opens.
struct PopupStyle {
    QColor textColor;
    QColor backColor;
    QFont font;
    QPoint at; ///< global position, normally the mouse pointer
};

/// A small window with a text that closes at the next click anywhere, like a tooltip the user dismisses.
class TextPopup : public QLabel {
    Q_OBJECT

public:
    TextPopup(const QString& text, const PopupStyle& style, QWidget* owner = nullptr);
};

/// The text of topic `id` in a popup text file: the lines after ".topic <id>" up to the next ".topic";
/// empty when the file has no such topic.
QString popupTopicText(const QByteArray& file, std::int32_t id);

} // namespace help
