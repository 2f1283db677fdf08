#pragma once
// Our own small INI reader and writer. It works on the file's bytes, so GBK
// files and Chinese keys stay exactly as they are.
//  - "[section]" lines; a key is the text before the first "=", its value the
//    rest of the line. Blanks and tabs around a section name, after the
//    closing bracket, around a key and around a value are no part of them;
//  - lines end at LF, with or without a CR before it;
//  - a line that starts with ";" or "#", blanks before them aside, is a
//    comment: never a key or a header;
//  - when a section occurs twice the first counts, and within a section the
//    first line of a key;
//  - a missing file, section or key reads as the empty text;
//  - a write replaces the value in place (the key and the blanks around it
//    stay as typed), or adds the key after the last setting of its section,
//    or adds the section at the end of the file; every other line and byte
//    stays as it was; new lines end with CR LF;
//  - a CR or LF inside a value becomes a blank, so a value can never add keys
//    or sections;
//  - a UTF-8 byte-order mark at the very start, which some editors put there,
//    is skipped when reading and dropped when writing: it holds no setting.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace rt {

// The same operations on a file's bytes, for tests and for the file functions.
QString ini_value(const QByteArray &content, const QString &section, const QString &key);
QByteArray ini_with_value(const QByteArray &content, const QString &section,
                          const QString &key, const QString &value);
// Whether the bytes are an INI file in a form this reader cannot take:
// UTF-16 (its byte-order mark, or NUL bytes), one of `sections` found with a
// UTF-8 header and never with a GBK one, or line breaks that are CR alone.
// Such a file gives none of its settings, and a write would add what it
// already holds.
bool ini_in_other_form(const QByteArray &content, const QStringList &sections);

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
