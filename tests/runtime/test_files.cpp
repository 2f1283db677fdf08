// Paths, the two folders, whole-file reads and atomic whole-file writes.
#include "runtime/files.h"
#include "support/real_faults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put_file(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    names.sort();
    return names;
}
} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void disk_path_data();
    void disk_path();
    void base_folder_is_current_folder();
    void program_folder_override_nests();
    void read_missing_or_folder_is_empty();
    void write_replaces_whole_content();
    void write_into_missing_folder_fails();
    void injected_failure_keeps_old_bytes();
    void short_write_keeps_old_bytes_data();
    void short_write_keeps_old_bytes();
    void write_keeps_permissions_and_follows_links();
    void write_protected_file_is_kept_data();
    void write_protected_file_is_kept();
    void only_regular_files_are_read_data();
    void only_regular_files_are_read();
    void file_version_tells_contents_apart();
    void reads_stop_at_the_cap_data();
    void reads_stop_at_the_cap();
};

void TestFiles::disk_path_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("path");
    QTest::newRow("data file") << u"/base"_s << u"\\data\\打分.txt"_s << u"/base/data/打分.txt"_s;
    QTest::newRow("folder with separator") << u"/base/"_s << u"\\data\\x"_s << u"/base/data/x"_s;
    QTest::newRow("no leading separator") << u"/base"_s << u"data\\x"_s << u"/base/data/x"_s;
    QTest::newRow("theme folder") << u"/base"_s << u"\\skin\\蓝\\"_s << u"/base/skin/蓝/"_s;
    QTest::newRow("empty relative part") << u"/base"_s << QString() << u"/base"_s;
    QTest::newRow("root folder") << u"/"_s << u"\\data\\x"_s << u"/data/x"_s;
}

void TestFiles::disk_path()
{
    QFETCH(QString, folder);
    QFETCH(QString, relative);
    QFETCH(QString, path);
    QCOMPARE(rt::disk_path(folder, relative), path);
}

void TestFiles::base_folder_is_current_folder()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString folder = rt::base_folder();
    QDir::setCurrent(previous);
    QCOMPARE(folder, QDir(dir.path()).canonicalPath());
    QVERIFY(!folder.endsWith(u'/'));
}

void TestFiles::program_folder_override_nests()
{
    const QString real = QCoreApplication::applicationDirPath();
    QCOMPARE(rt::program_folder(), real);
    {
        rt::ProgramFolderOverride outer(u"/outer"_s);
        {
            rt::ProgramFolderOverride inner(u"/inner"_s);
            QCOMPARE(rt::program_folder(), u"/inner"_s);
        }
        QCOMPARE(rt::program_folder(), u"/outer"_s);
    }
    QCOMPARE(rt::program_folder(), real);
}

namespace {

// An hour ago, to the second: the modification time of a file that has not
// changed for long.
const QDateTime long_ago = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600);

void settle(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(long_ago, QFileDevice::FileModificationTime));
}

} // namespace

void TestFiles::file_version_tells_contents_apart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"封面.jpg"_s);
    QCOMPARE(rt::file_version(path), QString());      // missing
    QCOMPARE(rt::file_version(dir.path()), QString()); // a folder
    QVERIFY(rt::write_file_bytes(path, "first picture"));
    // Just written: another write within the same tick could keep its times.
    QCOMPARE(rt::file_version(path), QString());
    settle(path);
    const QString settled = rt::file_version(path);
    QVERIFY(!settled.isEmpty());
    QCOMPARE(rt::file_version(path), settled);
    // Replaced by a file of the same size and the same modification time.
    QVERIFY(rt::write_file_bytes(path, "other picture"));
    settle(path);
    QVERIFY(rt::file_version(path) != settled);
}

void TestFiles::read_missing_or_folder_is_empty()
{
    QTemporaryDir dir;
    QVERIFY(rt::read_file_bytes(dir.filePath(u"missing.txt"_s)).isEmpty());
    QVERIFY(rt::read_file_bytes(dir.path()).isEmpty());
    QVERIFY(rt::read_file_bytes(QString()).isEmpty());
    const QByteArray bytes("\xb3\xc2\r\n\x00\xff", 6);
    put_file(dir.filePath(u"打分.txt"_s), bytes);
    QCOMPARE(rt::read_file_bytes(dir.filePath(u"打分.txt"_s)), bytes);
}

void TestFiles::write_replaces_whole_content()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"打分.txt"_s);
    QVERIFY(rt::write_file_bytes(path, "a longer old content"));
    QVERIFY(rt::write_file_bytes(path, "new"));
    QCOMPARE(file_bytes(path), QByteArray("new"));
    QVERIFY(rt::write_file_bytes(path, QByteArray()));
    QVERIFY(QFile::exists(path));
    QCOMPARE(file_bytes(path), QByteArray());
    QCOMPARE(entries(dir.path()), QStringList{u"打分.txt"_s}); // no temporary file left
}

void TestFiles::write_into_missing_folder_fails()
{
    QTemporaryDir dir;
    QVERIFY(!rt::write_file_bytes(dir.filePath(u"data/打分.txt"_s), "x"));
    QVERIFY(entries(dir.path()).isEmpty()); // neither the folder nor a temporary file
}

void TestFiles::injected_failure_keeps_old_bytes()
{
    QTemporaryDir dir;
    const QString scores = dir.filePath(u"打分.txt"_s);
    const QString ranking = dir.filePath(u"排名.txt"_s);
    put_file(scores, "old");
    {
        rt::WriteFailureInjection failure([&](const QString &path) { return path == scores; });
        QVERIFY(!rt::write_file_bytes(scores, "new"));
        QVERIFY(rt::write_file_bytes(ranking, "other"));
    }
    QCOMPARE(file_bytes(scores), QByteArray("old"));
    QCOMPARE(file_bytes(ranking), QByteArray("other"));
    QCOMPARE(entries(dir.path()), (QStringList{u"打分.txt"_s, u"排名.txt"_s}));
    QVERIFY(rt::write_file_bytes(scores, "new")); // the injection ended with its scope
    QCOMPARE(file_bytes(scores), QByteArray("new"));
}

// A full disk as the program meets it: the temporary file's write is cut short
// at the limit (or flushed short), and the target must keep its old bytes.
void TestFiles::short_write_keeps_old_bytes_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<int>("newSize");
    QTest::newRow("no byte fits") << qint64(0) << 300 << 400;
    QTest::newRow("one page of a longer score file") << qint64(4096) << 5200 << 6007;
    QTest::newRow("one byte too many") << qint64(1000) << 10 << 1001;
    QTest::newRow("shorter new content, still too long") << qint64(100) << 5000 << 200;
}

void TestFiles::short_write_keeps_old_bytes()
{
    QFETCH(qint64, limit);
    QFETCH(int, oldSize);
    QFETCH(int, newSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"打分.txt"_s);
    const QByteArray old(oldSize, 'o');
    put_file(path, old);
    const QByteArray fresh(newSize, 'n');

    const std::optional<bool> written =
        run_with_file_size_limit(limit, [&] { return rt::write_file_bytes(path, fresh); });

    QVERIFY2(written.has_value(), "the child process did not report");
    QVERIFY(!*written);
    QCOMPARE(file_bytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{u"打分.txt"_s}); // the temporary file is gone
    // The same write within the limit succeeds: the limit is what failed.
    QCOMPARE(run_with_file_size_limit(qint64(newSize), [&] { return rt::write_file_bytes(path, fresh); }),
             std::optional<bool>(true));
    QCOMPARE(file_bytes(path), fresh);
}

void TestFiles::write_keeps_permissions_and_follows_links()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"选手.txt"_s);
    const QString link = dir.filePath(u"link.txt"_s);
    put_file(target, "old");
    const QFile::Permissions readOnlyForOthers =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(target, readOnlyForOthers));
    QVERIFY(QFile::link(target, link));
    QVERIFY(rt::write_file_bytes(link, "new"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(file_bytes(target), QByteArray("new"));
    QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser), readOnlyForOthers);
}

// In a folder anyone may write into: a file the user may not write is never
// replaced, directly or through a link; one the user may write is replaced
// and keeps its permissions. A file that nobody may write is kept even from
// root, who may write any file.
void TestFiles::write_protected_file_is_kept_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<bool>("asOrdinaryUser");
    QTest::addColumn<bool>("written");
    QTest::newRow("read-only for all") << 0444 << false << true << false;
    QTest::newRow("read-only, through a link") << 0444 << true << true << false;
    QTest::newRow("writable by all") << 0666 << false << true << true;
    QTest::newRow("read-only for all, as the user running the tests") << 0444 << false << false << false;
    QTest::newRow("writable by its owner, as the owner") << 0644 << false << false << true;
    // Only root can hand the file to another user, here by writing it as root.
    if (::geteuid() == 0)
        QTest::newRow("writable by its owner only, as another user") << 0644 << false << true << false;
}

void TestFiles::write_protected_file_is_kept()
{
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    QFETCH(bool, asOrdinaryUser);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
    const QString target = dir.filePath(u"打分.txt"_s);
    put_file(target, "old");
    QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    const QString path = throughLink ? dir.filePath(u"link.txt"_s) : target;
    if (throughLink)
        QVERIFY(QFile::link(target, path));
    const std::optional<QString> identity = file_identity(target);
    bool result = false;
    {
        std::optional<OrdinaryUser> user;
        if (asOrdinaryUser)
            QVERIFY(user.emplace().active());
        result = rt::write_file_bytes(path, "new");
    }
    QCOMPARE(result, written);
    QCOMPARE(file_bytes(target), written ? QByteArray("new") : QByteArray("old"));
    const auto modeOf = [](const std::optional<QString> &fileIdentity) { return fileIdentity->section(u':', 2); };
    if (written)
        QCOMPARE(modeOf(file_identity(target)), modeOf(identity));
    else
        QCOMPARE(file_identity(target), identity);
    QCOMPARE(entries(dir.path()), throughLink ? (QStringList{u"link.txt"_s, u"打分.txt"_s}) : QStringList{u"打分.txt"_s});
}

// Nothing but a regular file is read, and no read waits: a FIFO without a
// writer or a device that never ends reads as missing at once. Before a
// rewrite, such a file is "cannot be read", unlike a missing one.
void TestFiles::only_regular_files_are_read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("rewritable");
    QTest::newRow("missing file") << u"missing"_s << true;
    QTest::newRow("folder") << u"folder"_s << false;
    QTest::newRow("FIFO without a writer") << u"fifo"_s << false;
    QTest::newRow("endless device") << u"device"_s << false;
    QTest::newRow("link to an endless device") << u"device link"_s << false;
}

void TestFiles::only_regular_files_are_read()
{
    QFETCH(QString, kind);
    QFETCH(bool, rewritable);
    QTemporaryDir dir;
    QString path = dir.filePath(u"比赛信息.ini"_s);
    if (kind == u"folder")
        QVERIFY(QDir(dir.path()).mkdir(u"比赛信息.ini"_s));
    else if (kind == u"fifo")
        QVERIFY(make_fifo(path));
    else if (kind == u"device")
        path = u"/dev/zero"_s;
    else if (kind == u"device link")
        QVERIFY(QFile::link(u"/dev/zero"_s, path));

    const HangWatchdog watchdog(20);
    QVERIFY(rt::read_file_bytes(path).isEmpty());
    const std::optional<QByteArray> forUpdate = rt::read_file_for_update(path);
    QCOMPARE(forUpdate.has_value(), rewritable);
    if (forUpdate)
        QVERIFY(forUpdate->isEmpty());
}

// A file over the cap reads as missing; the default cap is checked on a
// sparse file, which takes no room on the disk.
void TestFiles::reads_stop_at_the_cap_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the cap") << qint64(10) << qint64(10) << true;
    QTest::newRow("one byte over") << qint64(11) << qint64(10) << false;
    QTest::newRow("empty file") << qint64(0) << qint64(0) << true;
    QTest::newRow("over the text cap") << rt::text_file_cap + 1 << qint64(-1) << false;
}

void TestFiles::reads_stop_at_the_cap()
{
    QFETCH(qint64, size);
    QFETCH(qint64, cap);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"规则.txt"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size));
    }
    const QByteArray bytes = cap < 0 ? rt::read_file_bytes(path) : rt::read_file_bytes(path, cap);
    QCOMPARE(bytes.size(), read ? size : 0);
    QCOMPARE(rt::read_file_for_update(path, cap < 0 ? rt::text_file_cap : cap).has_value(), read);
}

QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
