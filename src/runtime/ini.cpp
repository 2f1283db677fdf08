#include "ini.h"

#include "files.h"
#include "text.h"

#include <QList>

namespace rt {

namespace {

// One line of the file: its bytes are [begin, end), without the LF and
// without a CR before it; `next` is where the following line begins.
struct Line {
    qsizetype begin;
    qsizetype end;
    qsizetype next;
};

QList<Line> lines_of(const QByteArray &content)
{
    QList<Line> lines;
    qsizetype begin = 0;
    while (begin < content.size()) {
        qsizetype lineFeed = content.indexOf('\n', begin);
        const qsizetype next = lineFeed < 0 ? content.size() : lineFeed + 1;
        qsizetype end = lineFeed < 0 ? content.size() : lineFeed;
        if (end > begin && content[end - 1] == '\r')
            --end;
        lines.append({begin, end, next});
        begin = next;
    }
    return lines;
}

QByteArrayView bytes_of(const QByteArray &content, const Line &line)
{
    return QByteArrayView(content).sliced(line.begin, line.end - line.begin);
}

// "[" can only be a lead byte at the start of a line, never part of a GBK character.
bool starts_section(const QByteArray &content, const Line &line)
{
    return line.end > line.begin && content[line.begin] == '[';
}

// Where a section lies: its header line and the line after its last line.
struct Section {
    qsizetype header = -1;
    qsizetype end = -1;
};

Section find_section(const QByteArray &content, const QList<Line> &lines, const QString &section)
{
    const QByteArray header = '[' + encode_text(section) + ']';
    Section found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (bytes_of(content, lines[i]) == header) {
            found.header = i;
            break;
        }
    }
    if (found.header < 0)
        return found;
    found.end = found.header + 1;
    while (found.end < lines.size() && !starts_section(content, lines[found.end]))
        ++found.end;
    return found;
}

// The index of the key's line in the section, -1 when it has none.
// "=" (0x3D) never occurs inside a GBK or GB18030 character.
qsizetype find_key(const QByteArray &content, const QList<Line> &lines, const Section &section,
                   const QString &key)
{
    const QByteArray keyBytes = encode_text(key);
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        const QByteArrayView line = bytes_of(content, lines[i]);
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && line.first(equals) == keyBytes)
            return i;
    }
    return -1;
}

qsizetype value_begin(const QByteArray &content, const Line &line)
{
    return content.indexOf('=', line.begin) + 1;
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
    const Section found = find_section(content, lines, section);
    if (found.header < 0)
        return {};
    const qsizetype keyLine = find_key(content, lines, found, key);
    if (keyLine < 0)
        return {};
    const Line &line = lines[keyLine];
    const qsizetype begin = value_begin(content, line);
    return decode_text(content.sliced(begin, line.end - begin));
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
    const Section found = find_section(content, lines, section);
    if (found.header < 0) {
        return content + line_break_before_append(content) + '[' + encode_text(section) + "]\r\n"
            + keyLine;
    }

    QByteArray result = content;
    if (const qsizetype existing = find_key(content, lines, found, key); existing >= 0) {
        const Line &line = lines[existing];
        const qsizetype begin = value_begin(content, line);
        return result.replace(begin, line.end - begin, valueBytes);
    }

    // After the section's last non-empty line, before the empty lines that
    // separate it from the next section.
    qsizetype last = found.end - 1;
    while (last > found.header && lines[last].begin == lines[last].end)
        --last;
    const qsizetype insertAt = lines[last].next;
    if (insertAt == content.size())
        return result + line_break_before_append(content) + keyLine;
    return result.insert(insertAt, keyLine);
}

bool ini_has_section(const QByteArray &fileContent, const QString &section)
{
    const QByteArray content = without_byte_order_mark(fileContent);
    return find_section(content, lines_of(content), section).header >= 0;
}

bool ini_is_blank(const QByteArray &fileContent)
{
    return without_byte_order_mark(fileContent).trimmed().isEmpty();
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
