// The contestant page, the judge overview and the contestant overview: what a
// loader shows on both halves, and what it does when its line is not there.
#include "record_pages_fixture.h"

#include "runtime/text.h"
#include "stage/stopwatch.h"
#include "support/real_faults.h"

#include <QFile>
#include <QTest>

namespace {

const RecordPage &page_at(int row) { return record_pages.at(row); }

// The labels and photos of a page's record, operator copy and projector twin.
struct ShownRecord {
    rt::Label *number, *projectorNumber, *name, *projectorName, *unit, *projectorUnit;
    rt::PictureBox *photo, *projectorPhoto;
};

// Chooses the widget set by comparing the page's loader pointer. The judge and contestant overview
// cards have their own labels, with the judge card's title label in the unit slot. Every other
// page, the scoring entry included, gets the contestant page's widgets.
ShownRecord shown_record(MainWindow &w, const RecordPage &page)
{
    if (page.load == show_judge_card)
        return {w.评委一览序号, w.右屏评委一览序号, w.评委一览姓名,
                w.右屏评委一览姓名, w.评委一览职务, w.右屏评委一览职务,
                w.评委一览照片, w.右屏评委一览照片};
    if (page.load == show_contestant_card)
        return {w.选手一览序号, w.右屏选手一览序号, w.选手一览姓名,
                w.右屏选手一览姓名, w.选手一览单位, w.右屏选手一览单位,
                w.选手一览照片, w.右屏选手一览照片};
    return {w.选手页序号, w.右屏选手页序号, w.选手页姓名,
            w.右屏选手页姓名, w.选手页单位, w.右屏选手页单位,
            w.选手页照片, w.右屏选手页照片};
}

// The photo boxes of a page (the scoring page has its own).
std::pair<rt::PictureBox *, rt::PictureBox *> photo_boxes(MainWindow &w, const RecordPage &page)
{
    if (page.stage == StagePage::Scoring)
        return {w.打分页照片, w.右屏打分页照片};
    const ShownRecord r = shown_record(w, page);
    // Pages other than scoring use the photo pair of their ShownRecord.
    return {r.photo, r.projectorPhoto};
}

// Both halves must show the same text, and it must equal the expected value.
void compare_both_halves(rt::Label *operatorCopy, rt::Label *projectorCopy, const QString &text)
{
    QCOMPARE(operatorCopy->text(), text);
    QCOMPARE(projectorCopy->text(), text);
}

} // namespace

class TestRecordPages : public QObject {
    Q_OBJECT
private slots:
    void record_shows_on_both_halves_data();
    void record_shows_on_both_halves();
    void missing_line_shows_an_empty_record_data();
    void missing_line_shows_an_empty_record();
    void stopwatch_option_of_the_contestant_page_data();
    void stopwatch_option_of_the_contestant_page();
    void photo_name_is_a_file_in_its_folder_data();
    void photo_name_is_a_file_in_its_folder();
};

void TestRecordPages::record_shows_on_both_halves_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("byteOrderMark"); // a UTF-8 mark before the GBK list, no part of it
    // The number column is what a page shows for the stored "01". The contestant page and the
    // judge overview show 1, and the contestant overview shows 01 unchanged.
    QTest::newRow("contestant page: 01 as an integer") << 0 << u"1"_s << false;
    QTest::newRow("judge overview: 01 as an integer") << 1 << u"1"_s << false;
    QTest::newRow("contestant overview: 01 as stored") << 2 << u"01"_s << false;
    QTest::newRow("contestant page, byte-order mark") << 0 << u"1"_s << true;
    QTest::newRow("judge overview, byte-order mark") << 1 << u"1"_s << true;
    QTest::newRow("contestant overview, byte-order mark") << 2 << u"01"_s << true;
}

void TestRecordPages::record_shows_on_both_halves()
{
    QFETCH(int, page);
    QFETCH(QString, number);
    QFETCH(bool, byteOrderMark);
    const RecordPage &p = page_at(page);
    TestContest contest;
    write_list(contest, p, 2);
    // Rewrites the list so record 2, numbered "01", is the first line, followed by record 1. The
    // page opens on the first line, so it must show 名2, 单位2 and the red p2.jpg written by
    // write_list. The optional EF BB BF bytes come before the encoded lines, and rows with and
    // without them expect the same labels.
    contest.write_bytes(list_file(p), (byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray())
                                          + rt::encode_text(record_line(p, 2, u"01"_s) + u"\r\n"_s + record_line(p, 1)));
    MainWindow &w = contest.start();

    p.open(w);

    QVERIFY(rt::shown(w.operator_panel(p.stage)));
    QVERIFY(rt::shown(w.projector_panel(p.stage)));
    const ShownRecord r = shown_record(w, p);
    compare_both_halves(r.number, r.projectorNumber, number);
    compare_both_halves(r.name, r.projectorName, u"名2"_s);
    compare_both_halves(r.unit, r.projectorUnit, u"单位2"_s);
    QCOMPARE(r.photo->picture_bytes(), test_jpeg(Qt::red));
    QCOMPARE(r.projectorPhoto->picture_bytes(), test_jpeg(Qt::red));
    // Two lines were written, so the page's count must be 2.
    QCOMPARE(w.state.*p.count, 2);
    if (page == 0) {
        compare_both_halves(w.选手页题目, w.右屏选手页题目, u"题目2"_s);
        // The stored "01" becomes the integer 1 in the current contestant's number.
        QCOMPARE(w.state.current_contestant_number, 1);
        QCOMPARE(w.state.current_contestant_topic, u"题目2"_s);
    }
    if (page == 1) {
        QCOMPARE(w.state.current_judge_number, 1);
        QCOMPARE(w.state.current_judge_title, u"单位2"_s);
    }
    if (page == 2) // the overview never touches the current contestant
        QCOMPARE(w.state.contestant_count, 0);
}

void TestRecordPages::missing_line_shows_an_empty_record_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("previousEnabled");

    // Only the first three entries are used; the scoring page is left out.
    for (int page = 0; page < 3; ++page) {
        const RecordPage &p = page_at(page);
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", p.name, name) << page;
        };
        // A one-line list with index 3 shows an empty record while the count becomes 1. Previous
        // stays enabled because the index is above 1.
        row("list shortened below the index")
            << true << record_line(p, 1) << 3 << 1 << QString() << QString() << true;
        // A missing file and an empty one both give count 0 and leave Previous disabled at index
        // 1.
        row("missing file") << false << QString() << 1 << 0 << QString() << QString() << false;
        row("empty file") << true << QString() << 1 << 0 << QString() << QString() << false;
        // The final CR LF leaves an empty third piece, so two records count as 3, and index 3
        // lands on the empty piece.
        row("final CR LF, index on the empty piece")
            << true << record_line(p, 1) + u"\r\n"_s + record_line(p, 2) + u"\r\n"_s << 3 << 3
            << QString() << QString() << true;
        // A two-field line fills only the number and the name; the unit, topic and photo stay
        // empty.
        row("short line") << true << u"7#名7"_s << 1 << 1 << u"7"_s << u"名7"_s << false;
    }
}

void TestRecordPages::missing_line_shows_an_empty_record()
{
    QFETCH(int, page);
    QFETCH(bool, fileExists);
    QFETCH(QString, content);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(bool, previousEnabled);
    const RecordPage &p = page_at(page);
    TestContest contest;
    write_list(contest, p, 3);
    MainWindow &w = contest.start();
    // The index is set directly before the first load, so that load shows the full record at this
    // index.
    w.state.*p.index = index;
    p.load(w); // a full record is on the page before the list changes

    contest.remove(list_file(p));
    if (fileExists)
        contest.write_text(list_file(p), content);
    // Read before the second load and compared after it, so the load must leave the list's bytes
    // unchanged. The exists check below shows it also creates no missing list.
    const QByteArray before = contest.bytes(list_file(p));
    p.load(w);

    const ShownRecord r = shown_record(w, p);
    compare_both_halves(r.number, r.projectorNumber, number);
    compare_both_halves(r.name, r.projectorName, name);
    compare_both_halves(r.unit, r.projectorUnit, QString());
    QVERIFY(!r.photo->has_picture());
    QVERIFY(!r.projectorPhoto->has_picture());
    QCOMPARE(w.state.*p.index, index);
    QCOMPARE(w.state.*p.count, count);
    // In every row the index is at or past the count, so Next is disabled throughout.
    QVERIFY(!w.下一个按钮->isEnabled());
    QCOMPARE(w.上一个按钮->isEnabled(), previousEnabled);
    QCOMPARE(contest.bytes(list_file(p)), before);
    QCOMPARE(QFile::exists(contest.folder() + u"/"_s + list_file(p)), fileExists);
    if (page == 0) {
        compare_both_halves(w.选手页题目, w.右屏选手页题目, QString());
        QCOMPARE(w.state.current_contestant_name, name);
        QCOMPARE(w.state.current_contestant_number, rt::to_integer(number));
        QVERIFY(w.state.current_contestant_photo_file.isEmpty());
        QVERIFY(w.state.current_contestant_topic.isEmpty());
    }
    if (page == 1) {
        QCOMPARE(w.state.current_judge_name, name);
        QCOMPARE(w.state.current_judge_number, rt::to_integer(number));
        QVERIFY(w.state.current_judge_title.isEmpty());
        QVERIFY(w.state.current_judge_photo_file.isEmpty());
        // The short line "7#名7" gives two judge fields; a record with no line gives none.
        QCOMPARE(w.state.current_judge_fields.size(), name.isEmpty() ? 0 : 2);
    }
}

void TestRecordPages::stopwatch_option_of_the_contestant_page_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("on");
    // 真 turns the stopwatch parts on, while 假, an empty value and a missing key turn them off.
    // ASCII blanks on either side are ignored, but a trailing full-width blank leaves the value
    // not equal to 真.
    QTest::newRow("真") << QStringList{u"比赛信息|是否计时|真"_s} << true;
    QTest::newRow("假") << QStringList{u"比赛信息|是否计时|假"_s} << false;
    QTest::newRow("empty") << QStringList{u"比赛信息|是否计时|"_s} << false;
    QTest::newRow("missing key") << QStringList{u"比赛信息|比赛名称|x"_s} << false;
    QTest::newRow("blank before") << QStringList{u"比赛信息|是否计时| 真"_s} << true;
    QTest::newRow("blank after") << QStringList{u"比赛信息|是否计时|真 "_s} << true;
    QTest::newRow("full-width blank after") << QStringList{u"比赛信息|是否计时|真　"_s} << false;
}

void TestRecordPages::stopwatch_option_of_the_contestant_page()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, on);
    TestContest contest;
    write_list(contest, page_at(0), 1);
    MainWindow &w = contest.start();
    // The stopwatch is running and its controls start opposite to the expected state, so the page
    // must set them itself. The settings are written after start, so the page reads them when it
    // is shown.
    toggle_stopwatch(w); // running before the page is shown
    set_stopwatch_controls(w, !on);
    contest.write_settings(settings);

    show_contestant_page(w);

    QCOMPARE(rt::shown(w.选手页秒表框), on);
    QCOMPARE(rt::shown(w.右屏选手页秒表框), on);
    QCOMPARE(w.按钮开始暂停->isEnabled(), on);
    QCOMPARE(w.按钮归零->isEnabled(), on);
    QCOMPARE(w.秒表定时器->interval_ms(), 1000); // the page leaves the stopwatch alone
}


// A photo name from a list line names a file inside its photo folder and
// nothing else: a name that leads elsewhere, or a file that is no regular
// file, shows no picture on any page, at once.
void TestRecordPages::photo_name_is_a_file_in_its_folder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("photo");
    // These names cover parent paths with either separator, subfolder paths, a FIFO and a bare
    // "..", giving six names for each of the four pages, 24 rows in all.
    const QStringList names = {u"../secret.jpg"_s, u"..\\secret.jpg"_s, u"sub/p.jpg"_s,
                               u"sub\\p.jpg"_s, u"fifo.jpg"_s, u".."_s};
    for (int page = 0; page < int(record_pages.size()); ++page) {
        for (const QString &name : names)
            QTest::addRow("%s: %s", page_at(page).name, qPrintable(name)) << page << name;
    }
}

void TestRecordPages::photo_name_is_a_file_in_its_folder()
{
    QFETCH(int, page);
    QFETCH(QString, photo);
    const RecordPage &p = page_at(page);
    TestContest contest;
    // A picture at every place the names lead to.
    contest.write_bytes(u"secret.jpg"_s, test_jpeg(Qt::blue));
    contest.write_bytes(photo_folder(p) + u"sub/p.jpg"_s, test_jpeg(Qt::blue));
    // Opening a FIFO for reading blocks while no writer exists, so a page that reads it would
    // hang. This is why a watchdog is set before the page opens.
    QVERIFY(make_fifo(contest.folder() + u'/' + photo_folder(p) + u"fifo.jpg"_s));
    // Swaps record 1's photo field, p1.jpg, for the name under test.
    contest.write_text(list_file(p), record_line(p, 1).replace(u"p1.jpg"_s, photo));
    MainWindow &w = contest.start();

    const HangWatchdog watchdog(20);
    p.open(w);

    const auto [operatorPhoto, projectorPhoto] = photo_boxes(w, p);
    QVERIFY(!operatorPhoto->has_picture());
    QVERIFY(!projectorPhoto->has_picture());
    // The name still shows, so the record loaded and only its photo was refused.
    QCOMPARE(p.shown_name(w), record_name(1));
}

QTEST_MAIN(TestRecordPages)
#include "test_record_pages.moc"
