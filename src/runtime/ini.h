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
//    or sections.
#include <QByteArray>
#include <QString>

namespace rt {

// The same operations on a file's bytes, for tests and for the file functions.
QString ini_value(const QByteArray &content, const QString &section, const QString &key);
QByteArray ini_with_value(const QByteArray &content, const QString &section,
                          const QString &key, const QString &value);

QString ini_read(const QString &path, const QString &section, const QString &key);
// Atomic, never creates the folder; gives whether the write succeeded.
bool ini_write(const QString &path, const QString &section, const QString &key,
               const QString &value);

} // namespace rt
