/*
 * Builds the popup label, sized to its text and placed where the style says, and picks the text of
 * one topic out of a popup text file.
 */
#include "TextPopup.h"

namespace help {

TextPopup::TextPopup(const QString& text, const PopupStyle& style, QWidget* owner)
    : QLabel(text, owner, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TextPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWordWrap(true);
    setMaximumWidth(420);
    setMargin(6);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFont(style.font);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, style.textColor);
    colours.setColor(QPalette::Window, style.backColor);
    setPalette(colours);
    // Font, margin and width limit decide the size, so they are set before it is worked out.
    adjustSize();
    move(style.at);
}

QString popupTopicText(const QByteArray& file, std::int32_t id)
{
    const QStringList lines = QString::fromUtf8(file).split(u'\n');
    QStringList text;
    bool inTopic = false;
    for (QString line : lines) {
        line.remove(u'\r');
        if (line.startsWith(QStringLiteral(".topic"), Qt::CaseInsensitive)) {
            // The next topic line ends the text, so the first of two equal numbers counts.
            if (inTopic)
                break;
            bool ok = false;
            // A failed conversion gives 0; without `ok` it would pass for topic 0.
            inTopic = line.mid(6).trimmed().toInt(&ok) == id && ok;
        } else if (inTopic) {
            text.append(line);
        }
    }
    return text.join(u'\n').trimmed();
}

} // namespace help
