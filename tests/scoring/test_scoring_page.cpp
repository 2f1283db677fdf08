// The scoring page: the saved scores of the current contestant, the header
// with number, name and photo, the step buttons and the judges' names.
#include "scoring_fixture.h"

#include "runtime/text.h"
#include "scoring/scoring_page.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <set>

using namespace Qt::StringLiterals;
using namespace scoring_fixture;

class TestScoringPage : public QObject {
    Q_OBJECT
private slots:
    void saved_scores_data();
    void saved_scores();
    void page_shows_the_same_after_a_second_opening();
    void header_and_step_buttons_data();
    void header_and_step_buttons();
    void judge_names_data();
    void judge_names();
    void names_stay_beside_their_scores_data();
    void names_stay_beside_their_scores();
    void projector_follows_the_operators_lists_data();
    void projector_follows_the_operators_lists();
    void hidden_names_give_the_scores_no_scroll_range();
};

void TestScoringPage::saved_scores_data()
{
    QTest::addColumn<QString>("scoreFile");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("labels"); // highest, lowest, final; empty texts below three scores
    const QStringList none = {QString(), QString(), QString()};
    QTest::newRow("scored line") << u"1#A#U#9#10#8#9.5#9#9.166667#2026-12-14 10:30:00"_s << 1
                                 << QStringList{u"9"_s, u"10"_s, u"8"_s, u"9.5"_s, u"9"_s}
                                 << QStringList{u"10"_s, u"8"_s, u"9.17"_s};
    QTest::newRow("unscored line") << u"1#A#U#\r\n2#B#V#"_s << 2 << QStringList{} << none;
    QTest::newRow("two saved scores") << u"1#A#U#9#8#8.5#2026-12-14 10:30:00"_s << 1
                                      << QStringList{u"9"_s, u"8"_s} << none;
    // An empty score is not listed but counts as 0 for the lowest.
    QTest::newRow("empty field among the scores") << u"1#A#U#9##8#7#9#8#2026-12-14 10:30:00"_s << 1
                                                  << QStringList{u"9"_s, u"8"_s, u"7"_s, u"9"_s}
                                                  << QStringList{u"9"_s, u"0"_s, u"8"_s};
    QTest::newRow("stored digits listed as values") << u"1#A#U#9.50#8.0#10#9.5#2026-12-14 10:30:00"_s << 1
                                                    << QStringList{u"9.5"_s, u"8"_s, u"10"_s}
                                                    << QStringList{u"10"_s, u"8"_s, u"9.5"_s};
    // The stored final is rounded on its digits: 9.275 as a real lies just below the half.
    QTest::newRow("final rounded as stored") << u"1#A#U#9#9.275#9.55#9.275#2026-12-14 10:30:00"_s << 1
                                             << QStringList{u"9"_s, u"9.275"_s, u"9.55"_s}
                                             << QStringList{u"9.55"_s, u"9"_s, u"9.28"_s};
    // A final that is no plain number is read for its leading number.
    QTest::newRow("final not a plain number") << u"1#A#U#9#9#9# 9.125abc#2026-12-14 10:30:00"_s << 1
                                              << QStringList{u"9"_s, u"9"_s, u"9"_s}
                                              << QStringList{u"9"_s, u"9"_s, u"9.13"_s};
    QTest::newRow("index past the end") << u"1#A#U#9#9#9#9#2026-12-14 10:30:00"_s << 2
                                        << QStringList{} << none;
    QTest::newRow("missing file") << QString() << 1 << QStringList{} << none;
}

void TestScoringPage::saved_scores()
{
    QFETCH(QString, scoreFile);
    QFETCH(int, index);
    QFETCH(QStringList, items);
    QFETCH(QStringList, labels);
    TestContest contest;
    if (!scoreFile.isEmpty())
        contest.write_text(u"data/打分.txt"_s, scoreFile);
    MainWindow &w = contest.start();
    w.state.current_contestant_index = index;
    // Whatever the lists and labels held before is replaced.
    w.分数列表->add_item(u"5"_s);
    w.右屏分数列表->add_item(u"5"_s);
    w.最终分标签->setText(u"5"_s);
    w.右屏最高分标签->setText(u"5"_s);

    w.打分界面按钮->click();

    COMPARE_SCORE_LISTS(w, items);
    QCOMPARE(w.分数列表->selection(), -1);
    QCOMPARE(operator_labels(w), labels);
    QCOMPARE(projector_labels(w), labels);
}

void TestScoringPage::page_shows_the_same_after_a_second_opening()
{
    TestContest contest;
    contest.write_text(u"data/打分.txt"_s, u"1#A#U#9#8#7#8#2026-12-14 10:30:00"_s);
    contest.write_text(u"data/评委.txt"_s, u"1#甲#x#a.jpg\r\n2#乙#x#b.jpg"_s);
    contest.write_text(u"data/选手.txt"_s, u"1#A#U#T#a.jpg"_s);
    MainWindow &w = contest.start();

    w.打分界面按钮->click();
    key_in(w, u"6"_s); // keyed but not computed: dropped on reopening
    w.打分界面按钮->click();

    COMPARE_SCORE_LISTS(w, (QStringList{u"9"_s, u"8"_s, u"7"_s}));
    QCOMPARE(w.评委姓名列表->items(), (QStringList{u"甲"_s, u"乙"_s}));
    QCOMPARE(w.右屏评委姓名列表->items(), (QStringList{u"甲"_s, u"乙"_s}));
    QVERIFY(rt::shown(w.打分页));
    QVERIFY(rt::shown(w.右屏打分页));
    QVERIFY(!rt::shown(w.封面页));
}

void TestScoringPage::header_and_step_buttons_data()
{
    QTest::addColumn<QString>("contestants");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("photo"); // file under 选手照片, or empty for none
    QTest::addColumn<bool>("previousEnabled");
    QTest::addColumn<bool>("nextEnabled");
    const QString three = u"01#陈  晖#一中#题一#a.jpg\r\n2#乙#二中#题二#b.jpg\r\n3#丙#三中#题三#c.jpg"_s;
    QTest::newRow("first, number without its zero") << three << 1 << u"1/陈  晖"_s << u"a.jpg"_s << false << true;
    QTest::newRow("middle") << three << 2 << u"2/乙"_s << u"b.jpg"_s << true << true;
    QTest::newRow("last") << three << 3 << u"3/丙"_s << u"c.jpg"_s << true << false;
    QTest::newRow("only one") << u"1#甲#一中#题#a.jpg"_s << 1 << u"1/甲"_s << u"a.jpg"_s << false << false;
    QTest::newRow("past the end") << three << 5 << QString() << QString() << true << false;
    QTest::newRow("missing photo") << u"1#甲#一中#题#gone.jpg"_s << 1 << u"1/甲"_s << QString() << false << false;
    QTest::newRow("short line") << u"7#甲"_s << 1 << u"7/甲"_s << QString() << false << false;
    QTest::newRow("no contestant file") << QString() << 1 << QString() << QString() << false << false;
}

void TestScoringPage::header_and_step_buttons()
{
    QFETCH(QString, contestants);
    QFETCH(int, index);
    QFETCH(QString, header);
    QFETCH(QString, photo);
    QFETCH(bool, previousEnabled);
    QFETCH(bool, nextEnabled);
    TestContest contest;
    if (!contestants.isEmpty())
        contest.write_text(u"data/选手.txt"_s, contestants);
    for (const auto &[file, colour] : {std::pair{u"a.jpg"_s, QColor(Qt::red)},
                                       std::pair{u"b.jpg"_s, QColor(Qt::green)},
                                       std::pair{u"c.jpg"_s, QColor(Qt::blue)}})
        contest.write_bytes(u"选手照片/"_s + file, test_jpeg(colour));
    MainWindow &w = contest.start();
    // A photo from before must not stay.
    w.打分页照片->set_picture(test_jpeg(Qt::yellow));
    w.右屏打分页照片->set_picture(test_jpeg(Qt::yellow));
    w.state.current_contestant_index = index;

    w.打分界面按钮->click();

    QCOMPARE(w.打分页选手->text(), header);
    QCOMPARE(w.右屏打分页选手->text(), header);
    const QByteArray photoBytes = photo.isEmpty() ? QByteArray() : contest.bytes(u"选手照片/"_s + photo);
    QCOMPARE(w.打分页照片->picture_bytes(), photoBytes);
    QCOMPARE(w.右屏打分页照片->picture_bytes(), photoBytes);
    QCOMPARE(w.上一个按钮->isEnabled(), previousEnabled);
    QCOMPARE(w.下一个按钮->isEnabled(), nextEnabled);
    QCOMPARE(w.state.current_contestant_index, index);
}

void TestScoringPage::judge_names_data()
{
    QTest::addColumn<QString>("judges");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("five judges in file order")
        << u"1#甲#教授#a.jpg\r\n2#乙#x#b.jpg\r\n3#丙#x#c.jpg\r\n4#丁#x#d.jpg\r\n5#戊#x#e.jpg"_s
        << QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s, u"戊"_s};
    QTest::newRow("empty and absent names keep their place")
        << u"1##x#a.jpg\r\n2#乙#x#b.jpg\r\n3"_s << QStringList{QString(), u"乙"_s, QString()};
    QTest::newRow("empty judge file") << QString() << QStringList{};
}

void TestScoringPage::judge_names()
{
    QFETCH(QString, judges);
    QFETCH(QStringList, names);
    TestContest contest;
    contest.write_text(u"data/评委.txt"_s, judges);
    MainWindow &w = contest.start();
    w.评委姓名列表->add_item(u"旧"_s);
    w.右屏评委姓名列表->add_item(u"旧"_s);

    w.打分界面按钮->click();

    QCOMPARE(w.评委姓名列表->items(), names);
    QCOMPARE(w.右屏评委姓名列表->items(), names);
}

namespace {

// The scoring page with `judges` judges' names shown and `scores` scores
// keyed for the one contestant; with `reopen`, the scores saved and the page
// opened anew.
MainWindow &open_scored_page(TestContest &contest, int judges, int scores, bool reopen)
{
    contest.write_settings({u"比赛信息|显示评委姓名|真"_s});
    contest.write_text(u"data/评委.txt"_s, generated_judge_list(judges));
    contest.write_text(u"data/选手.txt"_s, u"1#A#U#T#a.jpg"_s);
    contest.write_text(u"data/打分.txt"_s, u"1#A#U#"_s);
    MainWindow &w = contest.start();
    w.打分界面按钮->click();
    for (int i = 0; i < scores; ++i)
        key_in(w, rt::integer_text(80 + i));
    if (reopen) {
        w.按钮打分计算->click();
        w.比赛封面按钮->click();
        w.打分界面按钮->click();
    }
    return w;
}

// Every row is whole in sight or out of sight, and the first row in sight
// starts exactly at the top of the viewport: no row is cut in half.
void check_rows_whole(rt::ListBox *list)
{
    const int height = list->viewport()->height();
    bool first = true;
    for (int i = 0; i < list->item_count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        if (row.bottom() < 0 || row.top() >= height)
            continue;
        const QString where = u"%1: row %2 spans %3 to %4 of %5"_s.arg(list->objectName())
                                  .arg(i)
                                  .arg(row.top())
                                  .arg(row.bottom())
                                  .arg(height);
        QVERIFY2(row.top() >= 0 && row.bottom() < height, qPrintable(where));
        QVERIFY2(!first || row.top() == 0, qPrintable(where));
        first = false;
    }
}

// Each name row lies level with the score row of the same index, no row is
// cut, and no scroll bar takes room from the names.
void check_rows_line_up(rt::ListBox *names, rt::ListBox *scores)
{
    QVERIFY(names->isVisible());
    QVERIFY(!names->verticalScrollBar()->isVisible());
    QCOMPARE(names->viewport()->width(), names->width() - 2 * names->frameWidth());
    QCOMPARE(names->verticalScrollBar()->value(), scores->verticalScrollBar()->value());
    for (int i = 0; i < qMin(names->item_count(), scores->item_count()); ++i)
        QCOMPARE(names->visualItemRect(names->item(i)).top(), scores->visualItemRect(scores->item(i)).top());
    check_rows_whole(names);
    check_rows_whole(scores);
}

// Both halves, stopping the test at the first fault.
#define CHECK_ROWS_LINE_UP(w)                                                                      \
    do {                                                                                           \
        check_rows_line_up((w).评委姓名列表, (w).分数列表);                                            \
        check_rows_line_up((w).右屏评委姓名列表, (w).右屏分数列表);                                    \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

// Counts how often a scroll bar is shown or hidden while events are handled.
// It counts in rounds of the event loop, not in milliseconds, so a busy
// machine that handles events late gives the same count as an idle one.
class ScrollBarFlips : public QObject {
public:
    explicit ScrollBarFlips(const QList<rt::ListBox *> &lists) : m_lists(lists)
    {
        for (rt::ListBox *list : lists)
            list->verticalScrollBar()->installEventFilter(this);
    }

    // Runs rounds until `quiet` rounds in a row show or hide no bar: one
    // round may only start the layout that the next one carries out (one
    // quiet round was seen to be too few). False when the bars do not come
    // to rest within `limit` rounds.
    bool settle(int quiet = 10, int limit = 1000)
    {
        int quietRounds = 0;
        for (int round = 0; round < limit && m_count < runaway; ++round) {
            const int before = m_count;
            run_round();
            quietRounds = m_count == before ? quietRounds + 1 : 0;
            if (quietRounds == quiet)
                return true;
        }
        return false;
    }

    // How often a bar is shown or hidden over `rounds` further rounds.
    int count_over(int rounds)
    {
        const int before = m_count;
        for (int round = 0; round < rounds; ++round)
            run_round();
        return m_count - before;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        // Lists that lay each other out without end keep a single round of
        // the event loop busy for good; hidden, they stop, and the count
        // tells the fault instead of a test that never ends.
        if (++m_count == runaway) {
            for (rt::ListBox *list : m_lists)
                list->hide();
        }
        return false;
    }

private:
    static constexpr int runaway = 10000;
    // The events waiting now, layout requests among them, and the timers due.
    static void run_round() { QCoreApplication::processEvents(); }
    QList<rt::ListBox *> m_lists;
    int m_count = 0;
};

// Fails the test when the score lists' bars do not come to rest: shown and
// hidden without end, they would keep the program busy and deaf to clicks.
#define QVERIFY_BARS_SETTLE(flips) \
    QVERIFY2((flips).settle(), "the score lists' scroll bars are shown and hidden without end")

} // namespace

void TestScoringPage::names_stay_beside_their_scores_data()
{
    QTest::addColumn<int>("judges");
    QTest::addColumn<int>("scores");
    QTest::addColumn<bool>("reopen"); // the scores saved, then the page opened anew
    for (int judges : {3, 9, 20}) {
        for (int scores : std::set{3, judges - 1, judges, judges + 5}) {
            QTest::addRow("%d judges, %d scores keyed", judges, scores) << judges << scores << false;
            if (scores >= 3) // fewer give no result to save
                QTest::addRow("%d judges, %d scores saved", judges, scores) << judges << scores << true;
        }
    }
}

void TestScoringPage::names_stay_beside_their_scores()
{
    QFETCH(int, judges);
    QFETCH(int, scores);
    QFETCH(bool, reopen);
    TestContest contest;
    MainWindow &w = open_scored_page(contest, judges, scores, reopen);
    ScrollBarFlips flips({w.分数列表, w.右屏分数列表});
    QVERIFY_BARS_SETTLE(flips);
    QCOMPARE(flips.count_over(50), 0);

    QCOMPARE(w.分数列表->item_count(), scores);
    CHECK_ROWS_LINE_UP(w);
    // The audience sees the lists without a scroll bar.
    QVERIFY(!w.右屏分数列表->verticalScrollBar()->isVisible());
    // The newest score keyed is whole in sight on both halves; a page opened
    // anew starts with the first judge.
    for (rt::ListBox *list : {w.分数列表, w.右屏分数列表}) {
        if (reopen) {
            QCOMPARE(list->verticalScrollBar()->value(), 0);
        } else {
            const QRect newest = list->visualItemRect(list->item(scores - 1));
            QVERIFY(newest.top() >= 0);
            QVERIFY(newest.bottom() < list->viewport()->height());
        }
    }
    // Scrolling either list scrolls the other with it, also when the bar is
    // dragged to a point within a row.
    for (rt::ListBox *list : {w.评委姓名列表, w.分数列表, w.右屏评委姓名列表, w.右屏分数列表}) {
        QScrollBar *bar = list->verticalScrollBar();
        for (int value : {bar->maximum(), bar->maximum() / 2 + 1, 0}) {
            bar->setValue(value);
            CHECK_ROWS_LINE_UP(w);
        }
    }
}

namespace {

// The first row in sight: rows stand whole at the top.
int first_row_shown(const rt::ListBox *list) { return list->indexAt(QPoint(1, 1)).row(); }

// The operator scrolls the lists to their top or their end: by the score
// list's bar, by its Home and End keys, or by the wheel over the names, which
// have no bar.
void scroll_operator_lists(MainWindow &w, const QString &how, bool toEnd)
{
    if (how == u"bar"_s) {
        QScrollBar *bar = w.分数列表->verticalScrollBar();
        bar->setValue(toEnd ? bar->maximum() : 0);
    } else if (how == u"keys"_s) {
        QTest::keyClick(w.分数列表, toEnd ? Qt::Key_End : Qt::Key_Home);
    } else {
        QWidget *names = w.评委姓名列表->viewport();
        const QScrollBar *bar = w.评委姓名列表->verticalScrollBar();
        for (int notch = 0; notch < 100 && bar->value() != (toEnd ? bar->maximum() : 0); ++notch) {
            QWheelEvent wheel(QPointF(5, 5), names->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, toEnd ? -120 : 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(names, &wheel);
        }
    }
}

// All four lists show the operator's score list's first row, and row `row`
// stands whole in sight in each of them.
void check_same_rows_shown(MainWindow &w, int row)
{
    const int first = first_row_shown(w.分数列表);
    for (rt::ListBox *list : {w.评委姓名列表, w.分数列表, w.右屏评委姓名列表, w.右屏分数列表}) {
        const QRect shown = list->visualItemRect(list->item(row));
        const QString where = u"%1 shows row %2 first, row %3 at %4 to %5 of %6"_s.arg(list->objectName())
                                  .arg(first_row_shown(list))
                                  .arg(row)
                                  .arg(shown.top())
                                  .arg(shown.bottom())
                                  .arg(list->viewport()->height());
        QVERIFY2(first_row_shown(list) == first, qPrintable(where));
        QVERIFY2(shown.top() >= 0 && shown.bottom() < list->viewport()->height(), qPrintable(where));
    }
}

} // namespace

void TestScoringPage::projector_follows_the_operators_lists_data()
{
    QTest::addColumn<int>("judges");
    QTest::addColumn<bool>("reopen"); // the scores saved, then the page opened anew
    QTest::addColumn<QString>("how");
    for (int judges : {9, 12, 20})
        for (bool reopen : {false, true})
            for (const char *how : {"bar", "keys", "wheel"})
                QTest::addRow("%d judges, %s, %s", judges, reopen ? "reloaded" : "keyed", how)
                    << judges << reopen << QString::fromLatin1(how);
}

// Whatever the operator scrolls to, the audience sees the same judges with
// their scores: up to the first one, and down to the last one.
void TestScoringPage::projector_follows_the_operators_lists()
{
    QFETCH(int, judges);
    QFETCH(bool, reopen);
    QFETCH(QString, how);
    TestContest contest;
    MainWindow &w = open_scored_page(contest, judges, judges, reopen);
    ScrollBarFlips flips({w.分数列表, w.右屏分数列表});

    for (bool toEnd : {false, true}) {
        scroll_operator_lists(w, how, toEnd);
        QVERIFY_BARS_SETTLE(flips);
        check_same_rows_shown(w, toEnd ? judges - 1 : 0);
        if (QTest::currentTestFailed())
            return;
        CHECK_ROWS_LINE_UP(w);
    }
    QVERIFY(!w.右屏分数列表->verticalScrollBar()->isVisible());
}

// Once the judges' names are switched off, the score list scrolls by its
// own rows alone.
void TestScoringPage::hidden_names_give_the_scores_no_scroll_range()
{
    TestContest contest;
    contest.write_settings({u"比赛信息|显示评委姓名|真"_s});
    contest.write_text(u"data/评委.txt"_s, generated_judge_list(20));
    MainWindow &w = contest.start();
    w.打分界面按钮->click();
    key_in_all(w, u"9 8 7"_s);
    QApplication::processEvents();
    w.比赛设置按钮->click();
    w.显示评委姓名选择框->setChecked(false);
    w.比赛设置确定按钮->click();
    QApplication::processEvents();

    for (rt::ListBox *scores : {w.分数列表, w.右屏分数列表}) {
        QCOMPARE(scores->verticalScrollBar()->maximum(), 0);
        QVERIFY(!scores->verticalScrollBar()->isVisible());
    }
}

QTEST_MAIN(TestScoringPage)
#include "test_scoring_page.moc"
