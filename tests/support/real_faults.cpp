#include "real_faults.h"

#include <QFile>

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    if (::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        return;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &m_previousAction);
    rlimit limited = m_previous;
    limited.rlim_cur = rlim_t(bytes);
    m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
    ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
}

std::optional<bool> run_with_file_size_limit(qint64 bytes, const std::function<bool()> &write)
{
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        // _exit: the child must not run the parent's exit handlers or flush its output.
        const FileSizeLimit limit(bytes);
        if (!limit.active())
            ::_exit(2);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

OrdinaryUser::OrdinaryUser()
{
    if (::geteuid() != 0) {
        m_active = true;
        return;
    }
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        return;
    // Root's supplementary groups (group 0 among them) would still open
    // files to "nobody", so they go as well and come back afterwards.
    const int count = ::getgroups(0, nullptr);
    if (count < 0)
        return;
    m_groups.resize(std::size_t(count));
    if (::getgroups(count, m_groups.data()) != count)
        return;
    const gid_t group = nobody->pw_gid;
    if (::setgroups(1, &group) != 0)
        return;
    m_switched = true;
    m_active = ::setegid(group) == 0 && ::seteuid(nobody->pw_uid) == 0;
}

// The real and saved IDs stayed root's, so the effective ones can go back.
OrdinaryUser::~OrdinaryUser()
{
    if (!m_switched)
        return;
    if (::seteuid(0) != 0 || ::setegid(0) != 0 || ::setgroups(m_groups.size(), m_groups.data()) != 0)
        ::abort();
}

std::optional<QString> file_identity(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return QString::number(info.st_dev) + u':' + QString::number(info.st_ino) + u':'
           + QString::number(info.st_mode, 8);
}

bool make_fifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// SIGALRM's default action ends the process, which QtTest reports as a crash.
HangWatchdog::HangWatchdog(unsigned seconds) { ::alarm(seconds); }

HangWatchdog::~HangWatchdog() { ::alarm(0); }
