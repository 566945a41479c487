#pragma once

#include <QPointF>
#include <QRectF>
#include <QRgb>
#include <QString>

#include <span>

namespace reports {

/// How boxes and circles are filled; numbered as the program has always numbered them.
enum class FillStyle { Solid = 0, Transparent = 1 };

/// Whether Print ends the line or leaves the text position after the text.
enum class LineEnd { NextLine, StayOnLine };

/// A drawing surface measured in twips, origin at the top left corner, y downwards. It keeps the
/// drawing state (font, colours, line width, fill, text position) that the drawing calls use; the
/// implementations only put primitives on their device and measure text.
class Surface {
public:
    Surface() = default;
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    /// Width and height of the drawable area, twips.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    /// Fills the whole area with the background colour and puts the text position at the origin.
    void Cls();
    QRgb BackColor() const { return m_backColor; }
    void setBackColor(QRgb colour) { m_backColor = colour; }

    QString FontName() const { return m_fontName; }
    double FontSize() const { return m_fontSize; }
    bool FontBold() const { return m_fontBold; }
    bool FontItalic() const { return m_fontItalic; }
    void setFontName(const QString& name) { m_fontName = name; }
    void setFontSize(double points) { m_fontSize = points; }
    void setFontBold(bool bold) { m_fontBold = bold; }
    void setFontItalic(bool italic) { m_fontItalic = italic; }

    /// Advance width of the text in the font in force, twips.
    double TextWidth(const QString& text) const;
    /// Height of a line of text in the font in force, twips: the same for every text, also an empty one.
    double TextHeight(const QString& text) const;

    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    /// Draws the text with its top left corner at the text position, in the foreground colour. Then
    /// either moves to the start of the next line (x 0, y one text height down) or stays after the text.
    void Print(const QString& text = {}, LineEnd end = LineEnd::NextLine);

    QRgb ForeColor() const { return m_foreColor; }
    void setForeColor(QRgb colour) { m_foreColor = colour; }
    /// Line width in device pixels (at least 1).
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }
    QRgb FillColor() const { return m_fillColor; }
    void setFillColor(QRgb colour) { m_fillColor = colour; }
    reports::FillStyle FillStyle() const { return m_fillStyle; }
    void setFillStyle(reports::FillStyle style) { m_fillStyle = style; }

    /// A segment in the foreground colour and line width.
    void Line(double x1, double y1, double x2, double y2);
    /// Joined segments through the points; the same picture as a Line between each pair of neighbours.
    void Polyline(std::span<const QPointF> points);
    /// The rectangle with these opposite corners, outlined in the foreground colour, filled as the fill
    /// style says.
    void Box(double x1, double y1, double x2, double y2);
    /// A circle outlined in the foreground colour, filled as the fill style says.
    void Circle(double cx, double cy, double radius);
    /// A solid rectangle without outline (the grid strips).
    void FillRect(double left, double top, double width, double height, QRgb colour);

    /// The font in force, as the implementations measure and draw it.
    struct Font {
        QString name;
        double size;
        bool bold;
        bool italic;
    };
    /// How lines and fills are drawn now.
    struct Pen {
        QRgb colour;
        int width;
    };
    struct Fill {
        QRgb colour;
        bool filled;
    };

protected:
    Font font() const { return {m_fontName, m_fontSize, m_fontBold, m_fontItalic}; }

    virtual double measureWidth(const Font& font, const QString& text) const = 0;
    virtual double measureHeight(const Font& font) const = 0;
    virtual void drawText(double x, double y, const QString& text, const Font& font, QRgb colour) = 0;
    virtual void drawPolyline(std::span<const QPointF> points, const Pen& pen) = 0;
    virtual void drawBox(const QRectF& rect, const Pen& pen, const Fill& fill) = 0;
    virtual void drawCircle(const QPointF& centre, double radius, const Pen& pen, const Fill& fill) = 0;
    virtual void fillRect(const QRectF& rect, QRgb colour) = 0;

private:
    Pen pen() const { return {m_foreColor, m_drawWidth}; }
    Fill fill() const { return {m_fillColor, m_fillStyle == reports::FillStyle::Solid}; }

    QRgb m_backColor = qRgb(255, 255, 255);
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    double m_currentX = 0;
    double m_currentY = 0;
    QRgb m_foreColor = qRgb(0, 0, 0);
    int m_drawWidth = 1;
    QRgb m_fillColor = qRgb(0, 0, 0);
    reports::FillStyle m_fillStyle = reports::FillStyle::Transparent;
};

} // namespace reports
