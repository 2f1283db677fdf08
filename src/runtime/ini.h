#pragma once
// Our own small INI reader and writer. It works on the file's bytes, so GBK
// files and Chinese keys stay exactly as they are.
//  - "[section]" lines; a key is the text before the first "=", its value the
//    rest of the line, untrimmed (a CR before the LF is not part of it);
//  - a missing file, section or key reads as the empty text;
//  - a write replaces the value in place, or adds the key at the end of its
//    section, or adds the section at the end of the file; every other line and
//    byte stays as it was; new lines end with CR LF;
//  - a CR or LF inside a value becomes a blank, so a value can never add keys
//    or sections;
//  - a UTF-8 byte-order mark at the very start, which some editors put there,
//    is skipped when reading and dropped when writing: it holds no setting.
#include <QByteArray>
#include <QList>
#include <QString>

namespace rt {

// The same operations on a file's bytes, for tests and for the file functions.
QString ini_value(const QByteArray &content, const QString &section, const QString &key);
QByteArray ini_with_value(const QByteArray &content, const QString &section,
                          const QString &key, const QString &value);
// Whether a "[section]" line of that name is in the bytes, as the reader finds it.
bool ini_has_section(const QByteArray &content, const QString &section);
// Whether the bytes hold nothing but blanks and line breaks, after a
// byte-order mark: no setting, and nothing a write would lose.
bool ini_is_blank(const QByteArray &content);

// One key's new value, for writing several keys of a file at once.
struct IniValue {
    QString section;
    QString key;
    QString value;
};

QString ini_read(const QString &path, const QString &section, const QString &key);
// Atomic, never creates the folder; gives whether the write succeeded.
bool ini_write(const QString &path, const QString &section, const QString &key,
               const QString &value);
// All the values in one atomic write, in their order: the file holds either
// every new value or every old byte.
bool ini_write_all(const QString &path, const QList<IniValue> &values);

} // namespace rt
