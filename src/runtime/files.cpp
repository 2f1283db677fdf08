#include "files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

QByteArray read_file_bytes(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool write_file_bytes(const QString &path, const QByteArray &bytes)
{
    if (const auto &failsFor = write_failure(); failsFor && failsFor(path))
        return false;
    // QSaveFile writes a temporary file in the target's folder and renames it
    // over the target on commit; when anything fails the target is untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false; // the destructor discards the temporary file
    return file.commit();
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
