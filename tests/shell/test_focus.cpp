// Where the focus goes when the control that has it disappears: never to a
// control the operator did not choose, so a stray Space or Enter does nothing
// in front of the audience.
#include "shell/main_window.h"
#include "runtime/text.h"
#include "support/test_contest.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Event = void (*)(MainWindow &);

// Everything the audience or the files could show of a stray key.
struct Snapshot {
    bool projectorCover;
    int stopwatchInterval;
    QString stopwatchText;
    QList<bool> pagesShown;
    QList<bool> panelsShown;
    QString scoreBox;
    QStringList scores;
    QMap<QString, QByteArray> files;

    bool operator==(const Snapshot &) const = default;
};

Snapshot snapshot(MainWindow &w, const TestContest &contest)
{
    Snapshot s{rt::shown(w.右屏2投影封面), w.秒表定时器->interval_ms(), w.计时控制时间->text(), {}, {},
               w.编辑框单个分数->text(), w.分数列表->items(), {}};
    for (StagePage page : stage_pages)
        s.pagesShown.append(rt::shown(w.operator_panel(page)));
    for (QWidget *panel : {w.比赛设置面板, w.评委设置面板, w.选手设置面板, w.规则设置面板,
                           w.启动提示面板})
        s.panelsShown.append(rt::shown(panel));
    for (const QString &name : QDir(contest.folder() + u"/data"_s).entryList(QDir::Files))
        s.files.insert(name, contest.bytes(u"data/"_s + name));
    return s;
}

// A key as typed on the keyboard: it goes to whatever has the focus.
void type_key(MainWindow &w, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target ? target : &w, key);
}

void start_up(MainWindow &) {}
void next_reaches_the_last_contestant(MainWindow &w)
{
    w.选手界面按钮->click();
    w.下一个按钮->click();
}
void previous_reaches_the_first_contestant(MainWindow &w)
{
    w.打分界面按钮->click();
    w.下一个按钮->click();
    w.上一个按钮->click();
}
void confirm_settings(MainWindow &w) { w.比赛设置按钮->click(); w.比赛设置确定按钮->click(); }
void close_settings(MainWindow &w) { w.比赛设置按钮->click(); w.比赛设置关闭按钮->click(); }
void confirm_judges(MainWindow &w) { w.评委设置按钮->click(); w.评委设置确定按钮->click(); }
void close_judges(MainWindow &w) { w.评委设置按钮->click(); w.评委设置关闭按钮->click(); }
void confirm_contestants(MainWindow &w) { w.选手设置按钮->click(); w.选手设置确定按钮->click(); }
void close_contestants(MainWindow &w) { w.选手设置按钮->click(); w.选手设置关闭按钮->click(); }
void confirm_rules(MainWindow &w) { w.规则设置按钮->click(); w.规则设置确定按钮->click(); }
void close_rules(MainWindow &w) { w.规则设置按钮->click(); w.规则设置关闭按钮->click(); }
void confirm_startup_hint(MainWindow &w) { w.启动提示确定按钮->click(); }

} // namespace

Q_DECLARE_METATYPE(Event)

class TestFocus : public QObject {
    Q_OBJECT
private slots:
    void focus_falls_to_the_score_box_data();
    void focus_falls_to_the_score_box();
    void focus_falls_to_the_window_when_the_score_box_cannot_take_it();
    void click_that_also_activates_the_window();
};

void TestFocus::focus_falls_to_the_score_box_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("onScoringPage");
    const std::pair<const char *, Event> events[] = {
        {"start-up", start_up},
        {"下一个 at the last contestant", next_reaches_the_last_contestant},
        {"上一个 at the first contestant", previous_reaches_the_first_contestant},
        {"settings 确定", confirm_settings},
        {"settings 关闭", close_settings},
        {"judges 确定", confirm_judges},
        {"judges 关闭", close_judges},
        {"contestants 确定", confirm_contestants},
        {"contestants 关闭", close_contestants},
        {"rules 确定", confirm_rules},
        {"rules 关闭", close_rules},
        {"start-up hint 确定", confirm_startup_hint},
    };
    for (const auto &[name, event] : events) {
        QTest::addRow("%s", name) << event << false;
        QTest::addRow("%s, scoring page", name) << event << true;
    }
}

void TestFocus::focus_falls_to_the_score_box()
{
    QFETCH(Event, event);
    QFETCH(bool, onScoringPage);
    TestContest contest;
    const bool hint = event == confirm_startup_hint;
    contest.write_settings({u"比赛信息|是否计时|真"_s, u"比赛信息|显示评委姓名|真"_s,
                            u"启动提示|启动提示|"_s + rt::yes_no_text(hint), u"规则字号|规则字号|32"_s});
    contest.write_text(u"data/评委.txt"_s, u"1#甲#主任#1.jpg\r\n2#乙#教师#2.jpg\r\n3#丙#部长#3.jpg"_s);
    contest.write_text(u"data/选手.txt"_s, u"1#张三#一中#题目#1.jpg\r\n2#李四#二中#题目#2.jpg"_s);
    contest.write_text(u"data/打分.txt"_s, u"1#张三#一中#\r\n2#李四#二中#"_s);
    contest.write_text(u"data/规则.txt"_s, u"规则"_s);
    MainWindow &w = contest.start();
    if (onScoringPage)
        w.打分界面按钮->click();

    event(w);

    QCOMPARE(QApplication::focusWidget(), w.编辑框单个分数);
    const Snapshot before = snapshot(w, contest);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        type_key(w, key);
    QVERIFY(snapshot(w, contest) == before);
    QCOMPARE(contest.messages.size(), 0);
}

// The score box is never disabled by the program; should it be, the focus
// rests on no control at all.
void TestFocus::focus_falls_to_the_window_when_the_score_box_cannot_take_it()
{
    TestContest contest;
    contest.write_settings({u"比赛信息|是否计时|真"_s});
    contest.write_text(u"data/选手.txt"_s, u"1#张三#一中#题目#1.jpg\r\n2#李四#二中#题目#2.jpg"_s);
    MainWindow &w = contest.start();
    w.编辑框单个分数->setEnabled(false);

    next_reaches_the_last_contestant(w);

    QCOMPARE(QApplication::focusWidget(), &w);
    const Snapshot before = snapshot(w, contest);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        type_key(w, key);
    QVERIFY(snapshot(w, contest) == before);
}

// Without a window manager a click on the inactive window first runs the
// button's handler and only then activates the window: the start-up hint's
// "确定" hides its panel while the window is inactive, and the activation
// must not hand the focus to the stopwatch button.
void TestFocus::click_that_also_activates_the_window()
{
    TestContest contest;
    contest.write_settings({u"比赛信息|是否计时|真"_s, u"启动提示|启动提示|真"_s});
    MainWindow &w = contest.start();
    w.启动提示确定按钮->setFocus();
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

    w.启动提示确定按钮->click();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QCOMPARE(QApplication::focusWidget(), w.编辑框单个分数);
    const Snapshot before = snapshot(w, contest);
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        type_key(w, key);
    QVERIFY(snapshot(w, contest) == before);
}

QTEST_MAIN(TestFocus)
#include "test_focus.moc"
