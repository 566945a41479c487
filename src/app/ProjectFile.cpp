/*
 * Converts a project between its in-memory content and its text file. Reading decodes the bytes,
 * splits them into one flat list of fields and lets a reader take these in layout order; line ends
 * only separate fields, so the order counts and not the line a field stands on. Writing builds the
 * whole text before the file is touched. File errors are thrown, while content that does not fit
 * shows only in the flags of the reading.
 */
#include "ProjectFile.h"

#include "DayNumber.h"

#include "WholeFile.h"

#include <QFile>

namespace app {

namespace {

// The first character decides the kind: a double quote, a "#", or anything else for Bare.
enum class FieldKind { Quoted, Date, Bare };

struct Field {
    FieldKind kind;
    QString text;
    bool broken = false; ///< an opening quote or "#" without its closing twin on the line
};

bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Fields part at commas and line ends; a quoted or "#" field runs to its closing sign, commas included.
std::vector<Field> splitFields(const QString& text)
{
    std::vector<Field> fields;
    const qsizetype size = text.size();
    qsizetype pos = 0;
    const auto skipBlanks = [&] {
        while (pos < size && (text[pos] == u' ' || text[pos] == u'\t'))
            ++pos;
    };
    // Each pass takes one field and the comma after it. So "a,,b" gives three fields with an empty
    // one in the middle, while a comma just before a line end adds none.
    while (pos < size) {
        skipBlanks();
        if (pos >= size)
            break;
        // Skipping line ends here keeps blank lines, and the LF of a CR LF, from becoming empty
        // fields.
        if (isLineEnd(text[pos])) {
            ++pos;
            continue;
        }
        Field field{FieldKind::Bare, {}};
        const QChar open = text[pos];
        if (open == u'"' || open == u'#') {
            field.kind = open == u'"' ? FieldKind::Quoted : FieldKind::Date;
            const qsizetype start = ++pos;
            // A line end stops the search too, so an unclosed quote cannot swallow the lines that
            // follow.
            while (pos < size && text[pos] != open && !isLineEnd(text[pos]))
                ++pos;
            field.text = text.mid(start, pos - start);
            if (pos < size && text[pos] == open)
                ++pos;
            else
                field.broken = true;
            skipBlanks();
            // Anything between the closing sign and the next comma does not belong to the layout.
            if (pos < size && text[pos] != u',' && !isLineEnd(text[pos]))
                field.broken = true;
        }
        // For a bare field this run is its text. After a quoted or date field it only passes over
        // stray characters, as the b in "a"b, whose field is already marked broken and keeps the
        // text a.
        const qsizetype rest = pos;
        while (pos < size && text[pos] != u',' && !isLineEnd(text[pos]))
            ++pos;
        if (field.kind == FieldKind::Bare)
            field.text = text.mid(rest, pos - rest).trimmed();
        if (pos < size && text[pos] == u',')
            ++pos;
        fields.push_back(std::move(field));
    }
    return fields;
}

// Accepts a date, a date and time parted by a blank, or a time alone; anything else gives nullopt.
// A date followed by an unreadable time is refused as a whole and not cut down to its date.
std::optional<double> readDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    const QDate date = QDate::fromString(datePart, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        // A date-time on day 0 may stand as its time alone.
        const QTime time = QTime::fromString(trimmed, QStringLiteral("hh:mm:ss"));
        return time.isValid() ? std::optional(text::toDayNumber(QDate(1899, 12, 30), time)) : std::nullopt;
    }
    if (timePart.isEmpty())
        return text::toDayNumber(date);
    const QTime time = QTime::fromString(timePart, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    return text::toDayNumber(date, time);
}

// Midnight is written as the date alone, which readDate takes back as the same day without a time.
// Fractions of a second are not written.
QString writtenDate(double dayNumber)
{
    QString text = text::dateOf(dayNumber).toString(QStringLiteral("yyyy-MM-dd"));
    const QTime time = text::timeOf(dayNumber);
    if (time != QTime(0, 0))
        text += u' ' + time.toString(QStringLiteral("hh:mm:ss"));
    return u'#' + text + u'#';
}

QString quoted(const QString& text)
{
    QString safe = text;
    safe.replace(u'"', u'\'');
    return u'"' + safe + u'"';
}

// Reads the fields in the layout's order; the first field that does not fit ends the reading.
class FieldReader {
public:
    explicit FieldReader(std::vector<Field> fields) : m_fields(std::move(fields)) {}

    // The pointer stays valid while the reader lives, since the list does not change after
    // construction. Null means that the fields are used up.
    const Field* peek() const { return m_next < m_fields.size() ? &m_fields[m_next] : nullptr; }

    // Without quotedOnly a bare field passes as text too. A refusal leaves the position where it
    // is, so the caller can try the same field as another kind.
    std::optional<QString> text(bool quotedOnly)
    {
        const Field* f = peek();
        if (!f || f->broken || f->kind == FieldKind::Date || (quotedOnly && f->kind != FieldKind::Quoted))
            return std::nullopt;
        ++m_next;
        return f->text;
    }

    std::optional<qint64> number()
    {
        const Field* f = peek();
        bool ok = false;
        // ok stays false when there is no field or it is not bare, so the one check below covers
        // these cases as well as bad digits and overflow.
        const qint64 value = f && f->kind == FieldKind::Bare ? f->text.toLongLong(&ok) : 0;
        if (!ok || value < 0)
            return std::nullopt;
        ++m_next;
        return value;
    }

    /// Passes over an unquoted field that could not be read.
    void skipBare()
    {
        if (const Field* f = peek(); f && f->kind == FieldKind::Bare)
            ++m_next;
    }

    std::optional<double> date()
    {
        const Field* f = peek();
        if (!f || f->broken || f->kind != FieldKind::Date)
            return std::nullopt;
        const std::optional<double> value = readDate(f->text);
        // Only a date that could be read is used up, as with the other kinds.
        if (value)
            ++m_next;
        return value;
    }

private:
    std::vector<Field> m_fields;
    std::size_t m_next = 0;
};

} // namespace

// The order of the fields here must match the order in which readProjectText takes them. Unset
// values still get their place, the period start as day 0 and the texts as empty quotes, since a
// left-out field would shift all later ones.
QByteArray writeProjectText(const ProjectContent& content)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = quoted(content.programTitle) + u',' + quoted(content.version) + crlf;
    text += QString::number(content.stations.size()) + crlf;
    for (const ProjectStation& s : content.stations)
        text += quoted(s.path) + u',' + quoted(s.name) + crlf;
    text += writtenDate(content.periodStart.value_or(0)) + u',' + quoted(content.periodCode.value_or(QString())) + crlf;
    text += quoted(content.projectName.value_or(QString())) + crlf;
    // The local 8-bit encoding is the one readProjectText decodes with; the two must change
    // together.
    return text.toLocal8Bit();
}

ProjectReading readProjectText(const QByteArray& bytes)
{
    ProjectReading reading;
    ProjectContent& c = reading.content;
    FieldReader in(splitFields(QString::fromLocal8Bit(bytes)));

    // Two quoted texts open every project file; any other file is not one.
    const std::optional<QString> title = in.text(true);
    const std::optional<QString> version = title ? in.text(true) : std::nullopt;
    if (!version)
        return reading;
    // From here on an early return hands back what was read so far, with complete still false.
    reading.isProject = true;
    c.programTitle = *title;
    c.version = *version;

    const std::optional<qint64> count = in.number();
    // An unreadable bare count such as "x3" is stepped over so that the stations behind it can be
    // reached. A quoted field in its place stays, and is taken as the first path.
    if (!count)
        in.skipBare();
    // Without a count nothing tells whether the list is whole, so the reading can't be complete.
    bool stationsWhole = count.has_value();
    // Without a readable count the stations are the quoted pairs that follow.
    for (qint64 i = 0; !count || i < *count; ++i) {
        // With a count of 3 but only two pairs before the date, the third pass refuses the date
        // field without using it up. The loop ends, date() below still finds the field, and only
        // complete is lost.
        const std::optional<QString> path = in.text(true);
        const std::optional<QString> name = path ? in.text(true) : std::nullopt;
        if (!name) {
            // Short of the count the layout is broken; without a count this is the list's end.
            if (count)
                stationsWhole = false;
            break;
        }
        c.stations.push_back({*path, *name});
    }

    c.periodStart = in.date();
    if (!c.periodStart)
        return reading;
    c.periodCode = in.text(false);
    if (!c.periodCode)
        return reading;
    c.projectName = in.text(false);
    reading.complete = stationsWhole && c.projectName.has_value();
    return reading;
}

void saveProjectFile(const QString& path, const ProjectContent& content)
{
    if (const QString failure = runtime::writeWholeFile(path, writeProjectText(content)); !failure.isEmpty())
        throw ProjectFileError(QStringLiteral("%1: %2").arg(path, failure).toStdString());
}

ProjectReading loadProjectFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectFileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it got even when reading fails, so the error state has to be
    // checked before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        throw ProjectFileError(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    return readProjectText(bytes);
}

} // namespace app
