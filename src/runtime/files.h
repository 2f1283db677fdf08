#pragma once
// Whole-file access and the two folders.
#include <QByteArray>
#include <QString>
#include <functional>

namespace rt {

// The process's current folder, taken anew at each call, without a trailing separator.
QString base_folder();
// The folder of the program file. Tests may replace it (ProgramFolderOverride).
QString program_folder();
// A relative path of the data formats ("\data\打分.txt") as a path on disk:
// backslashes become "/".
QString disk_path(const QString &folder, const QString &relativePath);

// The whole file; a missing or unreadable file gives empty bytes.
QByteArray read_file_bytes(const QString &path);
// Replaces the whole file atomically (a temporary file beside it, then a
// rename), so a failure keeps the old content. Never creates a folder.
// Gives whether the write succeeded.
bool write_file_bytes(const QString &path, const QByteArray &bytes);

// Tests: while alive, every write whose path the predicate accepts fails
// before anything touches the disk.
class WriteFailureInjection {
public:
    explicit WriteFailureInjection(std::function<bool(const QString &path)> failsFor);
    ~WriteFailureInjection();
    WriteFailureInjection(const WriteFailureInjection &) = delete;
    WriteFailureInjection &operator=(const WriteFailureInjection &) = delete;
private:
    std::function<bool(const QString &)> m_previous;
};

// Tests: replaces the program folder while alive.
class ProgramFolderOverride {
public:
    explicit ProgramFolderOverride(const QString &folder);
    ~ProgramFolderOverride();
    ProgramFolderOverride(const ProgramFolderOverride &) = delete;
    ProgramFolderOverride &operator=(const ProgramFolderOverride &) = delete;
private:
    QString m_previous;
};

} // namespace rt
