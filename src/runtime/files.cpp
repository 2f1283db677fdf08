#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "text.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace rt {

namespace {
// Empty: every write goes to disk.
std::function<bool(const QString &)> &write_failure()
{
    static std::function<bool(const QString &)> failsFor;
    return failsFor;
}

// Null: the folder of the running program.
QString &replaced_program_folder()
{
    static QString folder;
    return folder;
}
} // namespace

QString base_folder() { return QDir::currentPath(); }

QString program_folder()
{
    if (!replaced_program_folder().isNull())
        return replaced_program_folder();
    return QCoreApplication::applicationDirPath();
}

QString disk_path(const QString &folder, const QString &relativePath)
{
    QString relative = relativePath;
    relative.replace(u'\\', u'/');
    qsizetype start = 0;
    while (start < relative.size() && relative[start] == u'/')
        ++start;
    relative.remove(0, start);
    if (relative.isEmpty())
        return folder;
    QString head = folder;
    while (head.endsWith(u'/'))
        head.chop(1);
    return head + u'/' + relative;
}

namespace {

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Closes a descriptor when it goes out of scope (reads, whose close cannot lose data).
class ReadDescriptor {
public:
    explicit ReadDescriptor(int fd) : m_fd(fd) {}
    ~ReadDescriptor() { ::close(m_fd); }
    ReadDescriptor(const ReadDescriptor &) = delete;
    ReadDescriptor &operator=(const ReadDescriptor &) = delete;
private:
    int m_fd;
};

// Everything from `fd` up to its end, or nothing on an error or past `cap` bytes
// (the file may have grown since its size was checked).
std::optional<QByteArray> read_to_end(int fd, qint64 expectedSize, qint64 cap)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(expectedSize));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || bytes.size() + got > cap)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, got);
    }
}

// The file a write replaces: a symbolic link is followed, so that the file it
// names gets the new content and the link stays.
QString write_target(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 32 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Whether the program may replace `target`: a missing file may be created,
// an existing one only when its permissions let this process write it. The
// rename that replaces a file asks only the folder, so without this check a
// write-protected file in a writable folder would be replaced all the same.
// The effective IDs decide, as they do for an open; a file that nobody may
// write is read-only by intent and kept even for root, who may write any file.
bool may_replace(const QString &target)
{
    struct stat existing {};
    if (::stat(native(target).constData(), &existing) != 0)
        return errno == ENOENT;
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::faccessat(AT_FDCWD, native(target).constData(), W_OK, AT_EACCESS) == 0;
}

struct TemporaryFile {
    QString path;
    int fd = -1;
};

// A new file beside `target` for its next content. It gets the permissions of
// a new file; an existing target's permissions are carried over where the
// file system allows it.
TemporaryFile create_temporary_beside(const QString &target)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = target + u'.' + QString::number(QRandomGenerator::global()->generate(), 16)
                             + QStringLiteral(u".tmp");
        const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat existing {};
            if (::stat(native(target).constData(), &existing) == 0)
                (void)::fchmod(fd, existing.st_mode & 07777);
            return {path, fd};
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

// Every byte written: a short write (a full disk, a file size limit) is
// retried once more, which then reports the error.
bool write_all(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

} // namespace

QByteArray read_file_bytes(const QString &path, qint64 cap)
{
    return read_file_for_update(path, cap).value_or(QByteArray());
}

// O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a
// writer; the FIFO, like a folder or a device, is then refused by its type.
std::optional<QByteArray> read_file_for_update(const QString &path, qint64 cap)
{
    if (path.isEmpty())
        return QByteArray();
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return QByteArray();
        return std::nullopt;
    }
    const ReadDescriptor closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > cap)
        return std::nullopt;
    return read_to_end(fd, info.st_size, cap);
}

QString file_version(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(native(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    constexpr time_t settledSeconds = 2;
    if (now.tv_sec - info.st_mtim.tv_sec < settledSeconds)
        return {};
    const qint64 parts[] = {qint64(info.st_dev),       qint64(info.st_ino),
                            qint64(info.st_size),      qint64(info.st_mtim.tv_sec),
                            qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
                            qint64(info.st_ctim.tv_nsec)};
    QString version = path;
    for (const qint64 part : parts)
        version += u'|' + integer_text(part);
    return version;
}

// The data reach the disk (fsync) before the rename makes them the file's
// content, so neither a crash nor a failing flush leaves a cut file behind.
bool write_file_bytes(const QString &path, const QByteArray &bytes)
{
    if (const auto &failsFor = write_failure(); failsFor && failsFor(path))
        return false;
    if (path.isEmpty())
        return false;
    const QString target = write_target(path);
    if (!may_replace(target))
        return false;
    const TemporaryFile temporary = create_temporary_beside(target);
    if (temporary.fd < 0)
        return false;
    const bool written = write_all(temporary.fd, bytes) && ::fsync(temporary.fd) == 0;
    const bool closed = ::close(temporary.fd) == 0;
    if (written && closed
        && ::rename(native(temporary.path).constData(), native(target).constData()) == 0)
        return true;
    ::unlink(native(temporary.path).constData());
    return false;
}

bool may_write_file(const QString &path)
{
    return !path.isEmpty() && may_replace(write_target(path));
}

WriteFailureInjection::WriteFailureInjection(std::function<bool(const QString &path)> failsFor)
    : m_previous(std::exchange(write_failure(), std::move(failsFor)))
{
}

WriteFailureInjection::~WriteFailureInjection() { write_failure() = std::move(m_previous); }

ProgramFolderOverride::ProgramFolderOverride(const QString &folder)
    : m_previous(std::exchange(replaced_program_folder(), folder))
{
}

ProgramFolderOverride::~ProgramFolderOverride() { replaced_program_folder() = m_previous; }

} // namespace rt
