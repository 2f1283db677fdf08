// Data file access: paths, list lines and fields, settings flags, reported writes.
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "shell/data_files.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDataFiles : public QObject {
    Q_OBJECT
private slots:
    void paths_follow_the_current_folder();
    void list_lines_and_fields();
    void one_line_reads_as_in_the_whole_file_data();
    void one_line_reads_as_in_the_whole_file();
    void flags_read_yes_only_for_exactly_yes_data();
    void flags_read_yes_only_for_exactly_yes();
    void integers_from_settings();
    void failed_write_is_reported_with_the_file_name();
    void current_contestant_is_loaded_or_emptied_data();
    void current_contestant_is_loaded_or_emptied();
    void record_numbers_show_as_integers_or_nothing();
    void pictures_stop_at_their_cap();
};

// data_path follows the process's current folder, while program_data_path stays on the contest
// folder.
void TestDataFiles::paths_follow_the_current_folder()
{
    TestContest contest;
    QCOMPARE(data_path(paths::scores), contest.folder() + u"/data/打分.txt"_s);
    QDir(contest.folder()).mkpath(u"other"_s);
    QDir::setCurrent(contest.folder() + u"/other"_s);
    QCOMPARE(data_path(paths::scores), contest.folder() + u"/other/data/打分.txt"_s);
    QCOMPARE(program_data_path(paths::rules), contest.folder() + u"/data/规则.txt"_s);
    // The current folder belongs to the whole process, so it is set back before the test ends.
    QDir::setCurrent(contest.folder());
}

void TestDataFiles::list_lines_and_fields()
{
    TestContest contest;
    // A missing list file reads as no lines at all.
    QCOMPARE(read_list_lines(paths::judges), QStringList{});
    contest.write_text(paths::judges, u"1#林一#主任#1.jpg\r\n2#陈  晖\r\n"_s);
    const QStringList lines = read_list_lines(paths::judges);
    // A final CRLF yields a trailing empty line, and blanks inside a field are kept as they are.
    QCOMPARE(lines, (QStringList{u"1#林一#主任#1.jpg"_s, u"2#陈  晖"_s, QString()}));
    // Fields missing from a short line read as empty strings.
    const JudgeEntry second = JudgeEntry::from_line(lines.at(1));
    QCOMPARE(second.name, u"陈  晖"_s);
    QCOMPARE(second.title, QString());
    QCOMPARE(second.photo_file, QString());
    // A trailing "#" gives a fourth, empty field; it is not dropped.
    QCOMPARE(split_fields(u"1#A#U#"_s), (QStringList{u"1"_s, u"A"_s, u"U"_s, QString()}));
}

void TestDataFiles::one_line_reads_as_in_the_whole_file_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line") << QByteArray("1#A");
    QTest::newRow("final line break") << QByteArray("1#A\r\n2#B\r\n");
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n1#A");
    // Only CRLF ends a line; a lone LF or CR stays inside the line's text.
    QTest::newRow("foreign line breaks stay inside lines") << QByteArray("1#A\n2#B\r3#C\r\r\n4");
    // A lead byte left without its trail byte before the break must decode the same way when one
    // line is read alone.
    QTest::newRow("lone lead byte before a line break") << QByteArray("1#\x81\r\n2#\xd6\xdc");
    QTest::newRow("long lines") << QByteArray("9#").repeated(300) + "\r\n" + QByteArray("8#").repeated(300);
}

// Each line decoded alone, and the count, as when the whole file is decoded and split.
void TestDataFiles::one_line_reads_as_in_the_whole_file()
{
    QFETCH(QByteArray, bytes);
    const QStringList lines = rt::split_text(rt::decode_text(bytes), line_break);
    // Line numbers start at 1. The loop also tries 0 and one past the last line, both of which
    // must give no value.
    for (qsizetype number = 0; number <= lines.size() + 1; ++number) {
        // Starts at -1, so the check shows that list_line sets the count even for a number that is
        // out of range.
        qsizetype count = -1;
        const std::optional<QString> line = list_line(bytes, number, &count);
        QCOMPARE(line.has_value(), number >= 1 && number <= lines.size());
        QCOMPARE(line.value_or(QString()), rt::item_at(lines, number));
        // The form without a count pointer gives the same line.
        QCOMPARE(list_line(bytes, number), line);
        QCOMPARE(count, lines.size());
    }
}

void TestDataFiles::flags_read_yes_only_for_exactly_yes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << u"真"_s << true;
    // An ASCII blank or tab around the stored word is dropped, but a full-width blank is not, and
    // "1" is not a yes either.
    QTest::newRow("trailing blank, no part of the value") << u"真 "_s << true;
    QTest::newRow("leading tab, no part of the value") << u"\t真"_s << true;
    QTest::newRow("full-width blank") << u"真　"_s << false;
    QTest::newRow("one") << u"1"_s << false;
    QTest::newRow("no") << u"假"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestDataFiles::flags_read_yes_only_for_exactly_yes()
{
    QFETCH(QString, stored);
    QFETCH(bool, yes);
    TestContest contest;
    contest.write_settings({u"比赛信息|是否计时|"_s + stored});
    QCOMPARE(setting_is_yes(ContestSettings::info, ContestSettings::stopwatch), yes);
    // A flag absent from the file reads as no.
    QCOMPARE(setting_is_yes(ContestSettings::info, ContestSettings::custom_cover), false);
}

void TestDataFiles::integers_from_settings()
{
    TestContest contest;
    QCOMPARE(setting_integer(ContestSettings::sizes, ContestSettings::title_size), 0);
    contest.write_settings({u"字号|主标题字号|36"_s, u"字号|排名字号|abc"_s});
    QCOMPARE(setting_integer(ContestSettings::sizes, ContestSettings::title_size), 36);
    // A value that is not a number reads as 0, just as a missing one does.
    QCOMPARE(setting_integer(ContestSettings::sizes, ContestSettings::ranking_size), 0);
}

void TestDataFiles::failed_write_is_reported_with_the_file_name()
{
    TestContest contest(false);
    // A failed write returns false and records one message titled 错误 that names the file; the data
    // folder is not created.
    QVERIFY(!write_whole_text_or_report(nullptr, paths::scores, u"x"_s));
    QCOMPARE(contest.messages.size(), 1);
    QCOMPARE(contest.messages.at(0).title, u"错误"_s);
    QVERIFY(contest.messages.at(0).text.contains(u"打分.txt"_s));
    QVERIFY(!QDir(contest.folder() + u"/data"_s).exists());

    // Settings writes report a failure the same way, naming the ini file.
    QVERIFY(!write_setting_or_report(nullptr, ContestSettings::info, ContestSettings::title, u"x"_s));
    QCOMPARE(contest.messages.size(), 2);
    QVERIFY(contest.messages.at(1).text.contains(u"比赛信息.ini"_s));
}

void TestDataFiles::current_contestant_is_loaded_or_emptied_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("photo");
    // The first record's number is stored as "01" and loads as 1.
    const QString two = u"01#周小禾#销售部#答卷#1.jpg\r\n2#陈  晖#市场部#清泉#晖晖.jpg"_s;
    QTest::newRow("first") << two << 1 << true << 2 << 1 << u"周小禾"_s << u"1.jpg"_s;
    QTest::newRow("second") << two << 2 << true << 2 << 2 << u"陈  晖"_s << u"晖晖.jpg"_s;
    // An index past the end returns false; the count is still set, and the name, number and photo
    // are emptied.
    QTest::newRow("past the end") << two << 3 << false << 2 << 0 << QString() << QString();
    QTest::newRow("missing file") << QString() << 1 << false << 0 << 0 << QString() << QString();
    QTest::newRow("short line") << u"7#王"_s << 1 << true << 1 << 7 << u"王"_s << QString();
    // The final CRLF counts as a second line, so the count is 2, yet that empty line is not a
    // contestant.
    QTest::newRow("final line break") << u"1#A#U#T#p.jpg\r\n"_s << 2 << false << 2 << 0 << QString()
                                      << QString();
}

void TestDataFiles::current_contestant_is_loaded_or_emptied()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(bool, exists);
    QFETCH(int, count);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, photo);
    TestContest contest;
    if (!list.isEmpty())
        contest.write_text(paths::contestants, list);
    // A stale name is set first to show that a failed load overwrites it with empty.
    contest.state.current_contestant_name = u"old"_s;
    contest.state.current_contestant_index = index;
    QCOMPARE(load_current_contestant(contest.state), exists);
    QCOMPARE(contest.state.contestant_count, count);
    QCOMPARE(contest.state.current_contestant_number, number);
    QCOMPARE(contest.state.current_contestant_name, name);
    QCOMPARE(contest.state.current_contestant_photo_file, photo);
    // The load never moves the current index.
    QCOMPARE(contest.state.current_contestant_index, index);
}

void TestDataFiles::record_numbers_show_as_integers_or_nothing()
{
    // The number field reads as an integer: "01" gives "1" and an empty field gives "0". A record
    // with no fields at all gives an empty string.
    QCOMPARE(record_number_text({u"01"_s, u"周"_s}, 1), u"1"_s);
    QCOMPARE(record_number_text({QString(), u"周"_s}, 0), u"0"_s);
    QCOMPARE(record_number_text({}, 0), QString());
}

// A picture is read up to its cap and reads as missing above it; the large
// files are sparse and take no room on the disk.
void TestDataFiles::pictures_stop_at_their_cap()
{
    TestContest contest;
    contest.write_bytes(u"自定义封面.jpg"_s, test_jpeg(Qt::red));
    QCOMPARE(read_picture(paths::custom_cover), test_jpeg(Qt::red));
    QFile file(data_path(paths::custom_cover));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Exactly at the cap, the whole file is read; one byte more and the picture reads as empty.
    QVERIFY(file.resize(rt::picture_file_cap));
    QCOMPARE(read_picture(paths::custom_cover).size(), rt::picture_file_cap);
    QVERIFY(file.resize(rt::picture_file_cap + 1));
    QVERIFY(read_picture(paths::custom_cover).isEmpty());
}

QTEST_MAIN(TestDataFiles)
#include "test_data_files.moc"
