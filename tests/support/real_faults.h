#pragma once
// Faults as they happen on a real machine, for tests: a full disk, a file that
// never ends, a read that would wait forever.
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

// While alive, no file of this process can grow past `bytes`: a write past it
// is cut short and the next one fails, as on a full disk (RLIMIT_FSIZE, with
// SIGXFSZ ignored so that the process lives on). Files already larger are
// left alone; only writes past the limit fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    // False when the limit could not be set.
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    struct sigaction m_previousAction {};
    bool m_active = false;
};

// Runs `write` in a child process under a FileSizeLimit of `bytes` and gives
// what it returned; nothing when the child did not end by returning.
std::optional<bool> run_with_file_size_limit(qint64 bytes, const std::function<bool()> &write);

// While alive, this process acts as an ordinary user, for whom a file's
// permissions count (root may write any file). Run as root, it takes the
// effective user and group of "nobody", which it can give back; otherwise it
// changes nothing. Folders the ordinary user must write into have to allow it.
class OrdinaryUser {
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;
    // False when the process is root and could not become "nobody".
    bool active() const { return m_active; }

private:
    std::vector<gid_t> m_groups; // root's supplementary groups, given back at the end
    bool m_switched = false;
    bool m_active = false;
};

// The device, inode and permission bits of a file, which a file replaced by
// another never keeps all of; none for a missing file.
std::optional<QString> file_identity(const QString &path);

// A FIFO at `path` with no writer: a blocking open or read of it never returns.
bool make_fifo(const QString &path);

// Ends the test process (a failure) if it is still alive `seconds` from now,
// so that a read that hangs fails the test instead of stalling it.
class HangWatchdog {
public:
    explicit HangWatchdog(unsigned seconds);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;
};
