// Paths, the two folders, whole-file reads and atomic whole-file writes.
#include "runtime/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestFiles)
#include "test_files.moc"
