// "上一个" and "下一个" on each record page, the shared current contestant of
// the contestant and scoring pages, and the stopwatch reset of "下一个".
#include "record_pages_fixture.h"

#include <QTest>

namespace {

// std::array::at throws for a row outside the four entries.
const RecordPage &page_at(int row) { return record_pages.at(row); }

// Writes the contestant list (entry 0) and the judge list (entry 1). Entries 2 and 3 are not judge
// pages, so they read the same contestant file, and these two files serve all four pages.
void write_both_lists(TestContest &contest, int records)
{
    write_list(contest, record_pages[0], records);
    write_list(contest, record_pages[1], records);
}

// One data row per record page, named after the page and carrying its index into record_pages.
void add_page_rows()
{
    QTest::addColumn<int>("page");
    for (int page = 0; page < int(record_pages.size()); ++page)
        QTest::newRow(page_at(page).name) << page;
}

// One toggle starts the stopwatch, then each tick counts one second. For example, 65 ticks read
// 01:05 in next_resets_the_stopwatch.
void run_stopwatch_for(MainWindow &w, int seconds)
{
    toggle_stopwatch(w);
    for (int i = 0; i < seconds; ++i)
        tick_stopwatch(w);
}

// A zeroed stopwatch is stopped (timer interval 0), holds 0 minutes and 0 seconds, and shows 00:00
// on both contestant pages and on the timing control.
void verify_stopwatch_zeroed(MainWindow &w)
{
    QCOMPARE(w.秒表定时器->interval_ms(), 0);
    QCOMPARE(w.state.stopwatch_minutes, 0);
    QCOMPARE(w.state.stopwatch_seconds, 0);
    QCOMPARE(w.选手页秒表时间->text(), u"00:00"_s);
    QCOMPARE(w.右屏选手页秒表时间->text(), u"00:00"_s);
    QCOMPARE(w.计时控制时间->text(), u"00:00"_s);
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void first_to_last_and_back_data() { add_page_rows(); }
    void first_to_last_and_back();
    void one_record_disables_both_data() { add_page_rows(); }
    void one_record_disables_both();
    void nothing_steps_on_the_other_pages();
    void contestant_step_moves_the_scoring_page_too();
    void both_pages_agree_on_odd_records_data();
    void both_pages_agree_on_odd_records();
    void next_resets_the_stopwatch_data();
    void next_resets_the_stopwatch();
    void previous_leaves_the_stopwatch_running();
};

void TestNavigation::first_to_last_and_back()
{
    QFETCH(int, page);
    const RecordPage &p = page_at(page);
    TestContest contest;
    write_both_lists(contest, 3);
    MainWindow &w = contest.start();
    p.open(w);

    // A step presses a button, or nothing for the first step, which checks the state right after
    // opening. It then expects the index, the name shown and the enabled state of both buttons.
    struct Step {
        void (*press)(MainWindow &);
        int index;
        bool previousEnabled, nextEnabled;
    };
    // With 3 records, Previous is disabled at 1 and Next at 3, and a press beyond either end keeps
    // the index where it is.
    const Step steps[] = {
        {nullptr, 1, false, true},     {go_next, 2, true, true},
        {go_next, 3, true, false},     {go_next, 3, true, false}, // no wrap-around
        {go_previous, 2, true, true},  {go_previous, 1, false, true},
        {go_previous, 1, false, true},
    };
    for (const Step &step : steps) {
        if (step.press)
            step.press(w);
        // p.index is a pointer to a ContestState member, so this one line reads whichever index
        // the row's page uses.
        QCOMPARE(w.state.*p.index, step.index);
        QCOMPARE(p.shown_name(w), record_name(step.index));
        QCOMPARE(w.上一个按钮->isEnabled(), step.previousEnabled);
        QCOMPARE(w.下一个按钮->isEnabled(), step.nextEnabled);
    }
}

void TestNavigation::one_record_disables_both()
{
    QFETCH(int, page);
    const RecordPage &p = page_at(page);
    TestContest contest;
    write_both_lists(contest, 1);
    MainWindow &w = contest.start();
    p.open(w);
    QVERIFY(!w.上一个按钮->isEnabled());
    QVERIFY(!w.下一个按钮->isEnabled());

    go_next(w);
    go_previous(w);

    QCOMPARE(w.state.*p.index, 1);
    QCOMPARE(p.shown_name(w), record_name(1));
    show_cover(w); // the cover keeps the state of the last load
    QVERIFY(!w.上一个按钮->isEnabled());
    QVERIFY(!w.下一个按钮->isEnabled());
}

// On pages without records, the step buttons must change none of the three indexes, which all
// start at 1.
void TestNavigation::nothing_steps_on_the_other_pages()
{
    TestContest contest;
    write_both_lists(contest, 3);
    MainWindow &w = contest.start();
    for (void (*open)(MainWindow &) : {show_cover, show_rules_page, show_ranking}) {
        open(w);
        go_next(w);
        go_previous(w);
        go_next(w);
        QCOMPARE(w.state.judge_card_index, 1);
        QCOMPARE(w.state.current_contestant_index, 1);
        QCOMPARE(w.state.overview_index, 1);
    }
}

void TestNavigation::contestant_step_moves_the_scoring_page_too()
{
    TestContest contest;
    write_both_lists(contest, 3);
    // Only the second line carries saved values after its unit field. Contestant 2 is therefore
    // expected to list 9, 8.5 and 9.5, while 1 and 3 have none.
    contest.write_text(u"data/打分.txt"_s,
                       u"1#名1#单位1#\r\n"
                       u"2#名2#单位2#9#8.5#9.5#9#2026-12-14 10:30:00\r\n"
                       u"3#名3#单位3#"_s);
    MainWindow &w = contest.start();
    // The overview first moves its own index to 2, which must not move the contestant page.
    show_contestant_overview(w);
    go_next(w);
    QCOMPARE(w.state.overview_index, 2);

    show_contestant_page(w);
    QCOMPARE(w.选手页姓名->text(), record_name(1)); // not the overview's contestant
    go_next(w);

    const QStringList saved{u"9"_s, u"8.5"_s, u"9.5"_s};
    QCOMPARE(w.state.current_contestant_index, 2);
    QCOMPARE(w.分数列表->items(), saved);
    QCOMPARE(w.右屏分数列表->items(), saved);
    // Moving the current contestant leaves overview_index at the 2 the overview reached on its
    // own.
    QCOMPARE(w.state.overview_index, 2);
    show_scoring_page(w);
    QCOMPARE(w.state.current_contestant_name, record_name(2));
    QCOMPARE(w.分数列表->items(), saved);

    go_next(w); // on the scoring page: the contestant page follows
    QCOMPARE(w.选手页姓名->text(), record_name(3));
    QCOMPARE(w.右屏选手页姓名->text(), record_name(3));
    // Contestant 3's line has no scores, so the list is emptied rather than keeping contestant
    // 2's.
    QCOMPARE(w.分数列表->item_count(), 0);

    // Stepping back on the overview moves only overview_index; the current contestant stays at 3.
    show_contestant_overview(w);
    go_previous(w);
    QCOMPARE(w.state.overview_index, 1);
    QCOMPARE(w.state.current_contestant_index, 3);
}

void TestNavigation::both_pages_agree_on_odd_records_data()
{
    QTest::addColumn<QString>("second"); // the text after the first line's CR LF
    QTest::addColumn<QString>("number"); // as both pages show it
    QTest::addColumn<QString>("header"); // the scoring page's header
    // "" as a number shows 0 and "07" shows 7, so the number is read as an integer. The header
    // joins number and name with a slash, as in "7/短".
    QTest::newRow("empty number field") << u"#无号#单位#题目#p.jpg"_s << u"0"_s << u"0/无号"_s;
    QTest::newRow("short line") << u"07#短"_s << u"7"_s << u"7/短"_s;
    // A list ending in CR LF leaves an empty piece as record 2, and both pages show an empty
    // number and header for it.
    QTest::newRow("empty line after the last") << QString() << QString() << QString();
}

// Stepping onto the second record from either page shows it the same way on
// both, through the one routine that loads the current contestant.
void TestNavigation::both_pages_agree_on_odd_records()
{
    QFETCH(QString, second);
    QFETCH(QString, number);
    QFETCH(QString, header);
    TestContest contest;
    contest.write_text(u"data/选手.txt"_s, u"1#甲#单位#题目#1.jpg\r\n"_s + second);
    MainWindow &w = contest.start();
    show_contestant_page(w);
    go_next(w);
    QCOMPARE(w.state.current_contestant_index, 2);
    QCOMPARE(w.选手页序号->text(), number);
    QCOMPARE(w.右屏选手页序号->text(), number);
    QCOMPARE(w.打分页选手->text(), header);
    QCOMPARE(w.右屏打分页选手->text(), header);
    // The list has two pieces, so index 2 is the last record and Next is disabled in every row.
    QVERIFY(!w.下一个按钮->isEnabled());
}

void TestNavigation::next_resets_the_stopwatch_data()
{
    QTest::addColumn<int>("index"); // current contestant before the press
    QTest::addColumn<bool>("contestantPage");
    // On the cover, Next resets without any step. At 1 of 3 a step follows, and at 3 of 3 no step
    // is possible, yet both must reset.
    QTest::newRow("cover, no step") << 1 << false;
    QTest::newRow("contestant page, a step follows") << 1 << true;
    QTest::newRow("contestant page at the last, no step") << 3 << true;
}

void TestNavigation::next_resets_the_stopwatch()
{
    QFETCH(int, index);
    QFETCH(bool, contestantPage);
    TestContest contest;
    write_both_lists(contest, 3);
    MainWindow &w = contest.start();
    // Set before any page load, so the contestant page, once shown, opens on this record.
    w.state.current_contestant_index = index;
    if (contestantPage)
        show_contestant_page(w);
    // 65 ticks make 1 minute 5 seconds, so the reset has nonzero minutes and seconds to clear.
    run_stopwatch_for(w, 65);
    QCOMPARE(w.计时控制时间->text(), u"01:05"_s);

    go_next(w);

    verify_stopwatch_zeroed(w);
}

// Unlike Next, Previous keeps the stopwatch. After 5 ticks and a step from 2 to 1, the timer still
// runs at 1000 ms and shows 00:05.
void TestNavigation::previous_leaves_the_stopwatch_running()
{
    TestContest contest;
    write_both_lists(contest, 3);
    MainWindow &w = contest.start();
    w.state.current_contestant_index = 2;
    show_contestant_page(w);
    run_stopwatch_for(w, 5);

    go_previous(w);

    QCOMPARE(w.state.current_contestant_index, 1);
    QCOMPARE(w.秒表定时器->interval_ms(), 1000);
    QCOMPARE(w.计时控制时间->text(), u"00:05"_s);
}

QTEST_MAIN(TestNavigation)
#include "test_navigation.moc"
