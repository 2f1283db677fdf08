#include "ini.h"

#include "files.h"
#include "text.h"

#include <QList>

namespace rt {

namespace {

// Bytes [begin, end) of the content.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Blanks and tabs are never part of a GBK or GB18030 character, so they can
// be taken off at the byte level.
bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

Span trimmed(const QByteArray &content, qsizetype begin, qsizetype end)
{
    while (begin < end && is_blank(content[begin]))
        ++begin;
    while (end > begin && is_blank(content[end - 1]))
        --end;
    return {begin, end};
}

enum class LineKind {
    blank,   // nothing but blanks and tabs
    comment, // starts with ";" or "#"
    header,  // starts with "[": it ends the section before it
    entry,   // "key=value"
    other,   // any other text
};

// One line of the file, without its LF and a CR before it; `next` is where
// the following line begins. For a header, `name` is the name between the
// brackets (empty when the line does not end with "]"); for an entry, `name`
// is the key and `value` the value. Blanks and tabs at both ends of a line,
// a name, a key or a value are no part of them.
struct Line {
    LineKind kind = LineKind::blank;
    Span name;
    Span value;
    qsizetype next = 0;
};

// "[", ";", "#" and "=" are below 0x40: none of them is ever the second byte
// of a GBK character, so each is what it looks like. A "]" at the end may
// be such a byte, but the name before it then ends in half a character and
// matches no section.
Line line_at(const QByteArray &content, Span bytes, qsizetype next)
{
    const Span text = trimmed(content, bytes.begin, bytes.end);
    Line line;
    line.next = next;
    if (text.begin == text.end)
        return line;
    const char first = content[text.begin];
    if (first == ';' || first == '#') {
        line.kind = LineKind::comment;
    } else if (first == '[') {
        line.kind = LineKind::header;
        if (text.end - text.begin >= 2 && content[text.end - 1] == ']')
            line.name = trimmed(content, text.begin + 1, text.end - 1);
    } else if (const qsizetype equals = content.indexOf('=', text.begin); equals >= 0 && equals < text.end) {
        line.kind = LineKind::entry;
        line.name = trimmed(content, text.begin, equals);
        // An empty value lies after the blanks that follow "=", so that a
        // value written there keeps them before it.
        line.value = trimmed(content, equals + 1, bytes.end);
    } else {
        line.kind = LineKind::other;
    }
    return line;
}

// Lines end at LF; a CR alone is no line break.
QList<Line> lines_of(const QByteArray &content)
{
    QList<Line> lines;
    qsizetype begin = 0;
    while (begin < content.size()) {
        const qsizetype lineFeed = content.indexOf('\n', begin);
        const qsizetype next = lineFeed < 0 ? content.size() : lineFeed + 1;
        qsizetype end = lineFeed < 0 ? content.size() : lineFeed;
        if (end > begin && content[end - 1] == '\r')
            --end;
        lines.append(line_at(content, {begin, end}, next));
        begin = next;
    }
    return lines;
}

QByteArrayView bytes_of(const QByteArray &content, Span span)
{
    return QByteArrayView(content).sliced(span.begin, span.end - span.begin);
}

// Where a section lies: its header line and the line after its last line.
struct Section {
    qsizetype header = -1;
    qsizetype end = -1;
};

// The first header of that name counts; the section runs to the next header.
Section find_section(const QByteArray &content, const QList<Line> &lines, QByteArrayView name)
{
    Section found;
    for (qsizetype i = 0; i < lines.size() && found.header < 0; ++i) {
        if (lines[i].kind == LineKind::header && bytes_of(content, lines[i].name) == name)
            found.header = i;
    }
    if (found.header < 0)
        return found;
    found.end = found.header + 1;
    while (found.end < lines.size() && lines[found.end].kind != LineKind::header)
        ++found.end;
    return found;
}

// The index of the key's first line in the section, -1 when it has none.
qsizetype find_key(const QByteArray &content, const QList<Line> &lines, const Section &section,
                   const QString &key)
{
    const QByteArray keyBytes = encode_text(key);
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        if (lines[i].kind == LineKind::entry && bytes_of(content, lines[i].name) == keyBytes)
            return i;
    }
    return -1;
}

// Where a new key of the section goes: after its last line that is neither
// blank nor a comment (its header when it has none), so that blank lines and
// comments before the next section stay with that section.
qsizetype new_key_position(const QList<Line> &lines, const Section &section)
{
    qsizetype last = section.end - 1;
    while (last > section.header
           && (lines[last].kind == LineKind::blank || lines[last].kind == LineKind::comment))
        --last;
    return lines[last].next;
}

// Bytes to add at the end of `content` so that a new line can follow.
QByteArray line_break_before_append(const QByteArray &content)
{
    if (content.isEmpty() || content.endsWith('\n'))
        return {};
    return content.endsWith('\r') ? QByteArray("\n") : QByteArray("\r\n");
}

} // namespace

QString ini_value(const QByteArray &fileContent, const QString &section, const QString &key)
{
    const QByteArray content = without_byte_order_mark(fileContent);
    const QList<Line> lines = lines_of(content);
    const Section found = find_section(content, lines, encode_text(section));
    if (found.header < 0)
        return {};
    const qsizetype keyLine = find_key(content, lines, found, key);
    if (keyLine < 0)
        return {};
    return decode_text(bytes_of(content, lines[keyLine].value).toByteArray());
}

QByteArray ini_with_value(const QByteArray &fileContent, const QString &section, const QString &key,
                          const QString &value)
{
    const QByteArray content = without_byte_order_mark(fileContent);
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray valueBytes = encode_text(oneLine);
    const QByteArray keyLine = encode_text(key) + '=' + valueBytes + "\r\n";

    const QList<Line> lines = lines_of(content);
    const Section found = find_section(content, lines, encode_text(section));
    if (found.header < 0) {
        return content + line_break_before_append(content) + '[' + encode_text(section) + "]\r\n"
            + keyLine;
    }

    QByteArray result = content;
    if (const qsizetype existing = find_key(content, lines, found, key); existing >= 0) {
        // Only the value changes: the key, the blanks around "=" and after
        // the value stay as they were typed.
        const Span old = lines[existing].value;
        return result.replace(old.begin, old.end - old.begin, valueBytes);
    }
    const qsizetype insertAt = new_key_position(lines, found);
    if (insertAt == content.size())
        return result + line_break_before_append(content) + keyLine;
    return result.insert(insertAt, keyLine);
}

bool ini_in_other_form(const QByteArray &fileContent, const QStringList &sections)
{
    if (fileContent.startsWith("\xFF\xFE") || fileContent.startsWith("\xFE\xFF")
        || fileContent.contains('\0'))
        return true;
    const QByteArray content = without_byte_order_mark(fileContent);
    if (content.contains('\r') && !content.contains('\n'))
        return true;
    const QList<Line> lines = lines_of(content);
    for (const QString &section : sections) {
        if (find_section(content, lines, section.toUtf8()).header >= 0
            && find_section(content, lines, encode_text(section)).header < 0)
            return true;
    }
    return false;
}

QString ini_read(const QString &path, const QString &section, const QString &key)
{
    return ini_value(read_file_bytes(path), section, key);
}

bool ini_write(const QString &path, const QString &section, const QString &key,
               const QString &value)
{
    return ini_write_all(path, {{section, key, value}});
}

bool ini_write_all(const QString &path, const QList<IniValue> &values)
{
    // A file that is there but cannot be read is not replaced by these keys.
    const std::optional<QByteArray> content = read_file_for_update(path);
    if (!content)
        return false;
    QByteArray updated = *content;
    for (const IniValue &v : values)
        updated = ini_with_value(updated, v.section, v.key, v.value);
    return write_file_bytes(path, updated);
}

} // namespace rt
