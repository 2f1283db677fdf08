// The stopwatch and the clock, driven by calling the timer handlers directly,
// the help message and the exit button.
#include "runtime/text.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"
#include "stage/stopwatch.h"
#include "support/test_contest.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Every place the stopwatch time appears must agree: the operator's contestant page, the projector
// half's copy of it, and the timing control label.
void verify_stopwatch_shows(MainWindow &w, const QString &text)
{
    QCOMPARE(w.选手页秒表时间->text(), text);
    QCOMPARE(w.右屏选手页秒表时间->text(), text);
    QCOMPARE(w.计时控制时间->text(), text);
}

} // namespace

// Each slot builds its own TestContest, so no state carries over from one test to the next.
class TestStopwatchHelpExit : public QObject {
    Q_OBJECT
private slots:
    void text_of_minutes_and_seconds_data();
    void text_of_minutes_and_seconds();
    void tick_rolls_over_data();
    void tick_rolls_over();
    void pause_resume_and_reset();
    void option_follows_the_operators_click();
    void clock_shows_the_date_and_time();
    void help_message();
    void exit_ends_the_message_loop();
};

// Seconds are always padded to two digits and minutes to at least two, with no cut above 99: 123
// minutes and 5 seconds give "123:05".
void TestStopwatchHelpExit::text_of_minutes_and_seconds_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << 0 << u"00:00"_s;
    QTest::newRow("one second") << 0 << 1 << u"00:01"_s;
    QTest::newRow("single digits") << 9 << 59 << u"09:59"_s;
    QTest::newRow("three-digit minutes") << 123 << 5 << u"123:05"_s;
}

void TestStopwatchHelpExit::text_of_minutes_and_seconds()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(stopwatch_text(minutes, seconds), text);
}

// Each row gives the time before one tick and the text after it. Seconds at 59 roll to 00 and add
// a minute, so 09:59 gives 10:00, and minutes grow with no cap. The last row starts at the largest
// qint32 minutes with 0 seconds, so the tick only adds a second.
void TestStopwatchHelpExit::tick_rolls_over_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("first second") << 0 << 0 << u"00:01"_s;
    QTest::newRow("00:59") << 0 << 59 << u"01:00"_s;
    QTest::newRow("09:59") << 9 << 59 << u"10:00"_s;
    QTest::newRow("99:59 never wraps") << 99 << 59 << u"100:00"_s;
    QTest::newRow("999:59") << 999 << 58 << u"999:59"_s;
    QTest::newRow("1000:00") << 999 << 59 << u"1000:00"_s;
    QTest::newRow("the most minutes") << std::numeric_limits<qint32>::max() << 0 << u"2147483647:01"_s;
}

void TestStopwatchHelpExit::tick_rolls_over()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    TestContest contest;
    MainWindow &w = contest.start();
    // Setting the state directly means the single tick below starts from exactly the row's time.
    w.state.stopwatch_minutes = minutes;
    w.state.stopwatch_seconds = seconds;

    tick_stopwatch(w);

    verify_stopwatch_shows(w, text);
    QCOMPARE(stopwatch_text(w.state.stopwatch_minutes, w.state.stopwatch_seconds), text);
    // Whatever the start, the tick must leave the seconds in the range 0 to 59.
    QVERIFY(w.state.stopwatch_seconds < 60);
    // Every text is drawn whole within its label on both halves, however
    // small that makes it; a reset gives the form's size back.
    const std::pair<rt::Label *, int> labels[] = {{w.选手页秒表时间, 32}, {w.右屏选手页秒表时间, 51}, {w.计时控制时间, 32}};
    // The drawn text must match, and its width in the drawn font must fit the label's content
    // width; the object name tells which label failed.
    for (const auto &[label, pixels] : labels) {
        const rt::FittedText drawn = label->drawn_text();
        QCOMPARE(drawn.text, text);
        QVERIFY2(QFontMetrics(drawn.font).horizontalAdvance(text) <= label->contentsRect().width(),
                 qPrintable(label->objectName()));
    }
    // After the reset the fitted sizes return to 32 pixels on the operator's labels and 51 on the
    // projector's.
    reset_stopwatch(w);
    for (const auto &[label, pixels] : labels)
        QCOMPARE(label->drawn_text().font.pixelSize(), pixels);
}

void TestStopwatchHelpExit::pause_resume_and_reset()
{
    TestContest contest;
    MainWindow &w = contest.start();
    // An interval of 0 means the timer is stopped, which is how a fresh contest starts; 1000 means
    // it ticks once a second.
    QCOMPARE(w.秒表定时器->interval_ms(), 0);

    toggle_stopwatch(w);
    QCOMPARE(w.秒表定时器->interval_ms(), 1000);
    // 200 ticks from 00:00 make 3 minutes 20 seconds.
    for (int i = 0; i < 200; ++i)
        tick_stopwatch(w);
    toggle_stopwatch(w);
    QCOMPARE(w.秒表定时器->interval_ms(), 0);
    verify_stopwatch_shows(w, u"03:20"_s); // the pause keeps the time
    // Resuming continues from the paused time rather than from zero, so one tick gives 03:21.
    toggle_stopwatch(w);
    tick_stopwatch(w);
    verify_stopwatch_shows(w, u"03:21"_s);

    // The reset both stops the timer and zeroes the time, so the next toggle counts from 00:00.
    reset_stopwatch(w);
    QCOMPARE(w.秒表定时器->interval_ms(), 0);
    verify_stopwatch_shows(w, u"00:00"_s);
    toggle_stopwatch(w);
    tick_stopwatch(w);
    verify_stopwatch_shows(w, u"00:01"_s);
}

void TestStopwatchHelpExit::option_follows_the_operators_click()
{
    TestContest contest;
    // The setting turns the timing option on at start, so the stopwatch frames are already shown
    // before any click.
    contest.write_settings({u"比赛信息|是否计时|真"_s});
    MainWindow &w = contest.start();
    show_contestant_page(w);
    toggle_stopwatch(w);
    tick_stopwatch(w);

    w.计时功能选择框->setChecked(false); // the program setting the box applies nothing
    QVERIFY(rt::shown(w.选手页秒表框));

    // Each round first sets the box to the opposite state, so click() toggles it to `ticked`
    // through the operator's handler.
    for (bool ticked : {true, false, true}) {
        w.计时功能选择框->setChecked(!ticked);
        w.计时功能选择框->click();
        QCOMPARE(w.计时功能选择框->isChecked(), ticked);
        QCOMPARE(rt::shown(w.选手页秒表框), ticked);
        QCOMPARE(rt::shown(w.右屏选手页秒表框), ticked);
        QCOMPARE(w.按钮开始暂停->isEnabled(), ticked);
        QCOMPARE(w.按钮归零->isEnabled(), ticked);
        // The stopwatch runs on, unticked or not.
        QCOMPARE(w.秒表定时器->interval_ms(), 1000);
        tick_stopwatch(w);
    }
    // One tick before the loop and three inside it give 00:04.
    verify_stopwatch_shows(w, u"00:04"_s);
}

void TestStopwatchHelpExit::clock_shows_the_date_and_time()
{
    TestContest contest;
    MainWindow &w = contest.start();
    // The clock reads the TestContest's fixed time, so the label text can be compared exactly.
    tick_clock(w);
    QCOMPARE(w.时钟标签->text(), TestContest::fixed_now_text);
}

void TestStopwatchHelpExit::help_message()
{
    TestContest contest;
    MainWindow &w = contest.start();

    // Calling it twice shows that each call records its own message.
    show_help(w);
    show_help(w);

    const QString text = u"　　由于本软件是全屏运行，为了方便你查看帮助文档，请退出软件后，"
                         u"打开软件安装根目录下“说明文档.pdf”阅读"_s;
    QCOMPARE(contest.messages.size(), 2);
    for (const RecordedMessage &message : contest.messages) {
        QCOMPARE(message.title, u"帮助"_s);
        QCOMPARE(message.text, text);
        // The length of 54 characters and the 104 encoded bytes are pinned too, so a change to the
        // text or to its encoding shows up here.
        QCOMPARE(message.text.size(), 54);
        QVERIFY(message.text.startsWith(QString(2, QChar(0x3000))));
        QCOMPARE(rt::encode_text(message.text).size(), 104);
    }
}

void TestStopwatchHelpExit::exit_ends_the_message_loop()
{
    TestContest contest;
    MainWindow &w = contest.start();
    toggle_stopwatch(w); // a running stopwatch does not hold the program
    // With a zero delay the exit runs only once exec() below has started the loop.
    QTimer::singleShot(0, &w, [&w] { exit_program(w); });
    QTimer guard; // fails the test instead of hanging when the loop goes on
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // After ten seconds the guard ends the loop with code 1, which fails the comparison with 0.
    guard.start(10000);

    const int result = QApplication::exec();

    guard.stop();
    QCOMPARE(result, 0);
    // The window is hidden, and no message was recorded, so exiting asks the operator nothing.
    QVERIFY(!w.isVisible());
    QVERIFY(contest.messages.isEmpty());
}

QTEST_MAIN(TestStopwatchHelpExit)
#include "test_stopwatch_help_exit.moc"
