#pragma once
// Whole-file access and the two folders.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace rt {

// The process's current folder, taken anew at each call, without a trailing separator.
QString base_folder();
// The folder of the program file. Tests may replace it (ProgramFolderOverride).
QString program_folder();
// A relative path of the data formats ("\data\打分.txt") as a path on disk:
// backslashes become "/".
QString disk_path(const QString &folder, const QString &relativePath);

// Reads take at most this many bytes, far above any real file, so that a
// stray huge file cannot exhaust the memory: a larger file reads as missing.
inline constexpr qint64 text_file_cap = qint64(256) * 1024 * 1024;
inline constexpr qint64 picture_file_cap = qint64(64) * 1024 * 1024;

// The whole file. Only a regular file is read, and a read never waits: a
// missing file, a folder, a FIFO, a device, a file over `cap` bytes or one
// that fails to read gives empty bytes.
QByteArray read_file_bytes(const QString &path, qint64 cap = text_file_cap);
// The same for a file about to be rewritten from its old content: a missing
// file gives empty bytes, and one that is there but cannot be read as above
// gives nothing, so that the caller does not replace what it could not read.
std::optional<QByteArray> read_file_for_update(const QString &path, qint64 cap = text_file_cap);
// Replaces the whole file atomically: the bytes go to a temporary file beside
// it, every write is checked, the file is flushed to the disk and only then
// renamed over the target. A failure (a full disk cutting a write short
// included) removes the temporary file and keeps the old content. A file that
// this process may not write is never replaced: the write fails and the file
// keeps its content, inode and permissions. Keeps the permissions of an
// existing file; never creates a folder. Gives whether the write succeeded.
bool write_file_bytes(const QString &path, const QByteArray &bytes);
// Whether write_file_bytes would be let through by the file's permissions: a
// missing file may be created, an existing one (or the file a link names)
// replaced only when this process may write it. Lets a save of two files
// refuse before it writes the first when the second is protected.
bool may_write_file(const QString &path);

// A version of a regular file, told without reading it: its path, device,
// inode, size and the times of its last changes. Writing, copying or renaming
// a file into place gives a new version. A file modified in the last two
// seconds has none (the empty text, as for a missing file or a folder): a
// second write within the file system's time granularity could leave size
// and times as they were, so such a version might stand for two contents.
QString file_version(const QString &path);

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
