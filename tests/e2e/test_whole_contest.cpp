// A whole contest run as an operator would, only through the window's controls:
// settings, judges, contestants, three contestants scored on the keypad,
// a full disk while a result is stored, the ranking, and a restart that
// brings the saved scores back.
#include "support/test_contest.h"

#include "runtime/text.h"
#include "shell/data_files.h"
#include "support/real_faults.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void click(QWidget *control)
{
    QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QTest::mouseClick(control, Qt::LeftButton);
}

// Types text as key presses carrying each character, as a keyboard with an
// input method delivers Chinese text.
void type_text(QWidget *control, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
        QApplication::sendEvent(control, &release);
    }
}

// Types a multi-line list into an editor, Enter between the lines.
void type_lines(QWidget *editor, const QStringList &lines)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        type_text(editor, lines.at(i));
    }
}

void type_into(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    type_text(box, text);
}

// Taps a score on the keypad, digit by digit, and confirms it.
void key_in(MainWindow &w, const QString &score)
{
    for (QChar c : score) {
        if (c == u'.')
            click(w.数字按钮小数点);
        else
            click(w.findChild<QWidget *>(u"数字按钮"_s + c));
    }
    click(w.数字按钮确定);
}

void score_contestant(MainWindow &w, const QStringList &scores)
{
    for (const QString &score : scores)
        key_in(w, score);
    click(w.按钮打分计算);
}

} // namespace

class TestWholeContest : public QObject {
    Q_OBJECT
private slots:
    void operator_runs_a_contest();
};

void TestWholeContest::operator_runs_a_contest()
{
    TestContest contest;
    MainWindow *w = &contest.start();

    click(w->比赛设置按钮);
    type_into(w->比赛名称编辑框, u"青年演讲比赛"_s);
    type_into(w->主办单位编辑框, u"澜栖青联"_s);
    type_into(w->排名字号编辑框, u"14"_s);
    click(w->显示评委姓名选择框);
    click(w->青青子衿单选框);
    click(w->比赛设置确定按钮);
    QVERIFY(!rt::shown(w->比赛设置面板));
    QCOMPARE(w->打分页比赛名称->text(), u"青年演讲比赛"_s);

    click(w->评委设置按钮);
    type_lines(w->评委名单编辑框, {u"1#林一帆#主任#1.jpg"_s, u"2#王二#教授#2.jpg"_s, u"3#张三#老师#3.jpg"_s});
    click(w->评委设置确定按钮);
    QVERIFY(!rt::shown(w->评委设置面板));

    click(w->选手设置按钮);
    type_lines(w->选手名单编辑框, {u"1#周小禾#销售部#青春的答卷#1.jpg"_s, u"2#陈  晖#市场部#山间的清泉#晖晖.jpg"_s,
                            u"3#李四#技术部#远方#3.jpg"_s});
    click(w->选手设置确定按钮);
    QVERIFY(!rt::shown(w->选手设置面板));

    click(w->打分界面按钮);
    QCOMPARE(w->打分页选手->text(), u"1/周小禾"_s);
    QCOMPARE(w->评委姓名列表->items(), (QStringList{u"林一帆"_s, u"王二"_s, u"张三"_s}));
    // Contestant 1, with one wrong score corrected on the keypad.
    key_in(*w, u"9"_s);
    key_in(*w, u"1"_s);
    click(w->数字按钮删除);
    score_contestant(*w, {u"10"_s, u"8"_s, u"9.5"_s, u"9"_s});
    QCOMPARE(w->分数列表->items(), (QStringList{u"9"_s, u"10"_s, u"8"_s, u"9.5"_s, u"9"_s}));
    QCOMPARE(w->右屏最终分标签->text(), u"9.17"_s);

    click(w->下一个按钮);
    QCOMPARE(w->右屏打分页选手->text(), u"2/陈  晖"_s);
    score_contestant(*w, {u"9.5"_s, u"9"_s, u"8.5"_s});
    click(w->下一个按钮);
    for (const QString &score : {u"10"_s, u"10"_s, u"8"_s, u"9"_s})
        key_in(*w, score);
    // The disk fills up: the result does not fit, the score file keeps its
    // old bytes, and the operator is told which file was not saved.
    const QByteArray beforeFullDisk = contest.bytes(u"data/打分.txt"_s);
    {
        const FileSizeLimit fullDisk(beforeFullDisk.size());
        QVERIFY(fullDisk.active());
        click(w->按钮打分计算);
    }
    QCOMPARE(contest.bytes(u"data/打分.txt"_s), beforeFullDisk);
    QCOMPARE(contest.messages.size(), 1);
    QCOMPARE(contest.messages.first().title, u"错误"_s);
    QVERIFY(contest.messages.first().text.contains(data_path(paths::scores)));
    // With room again, the operator keys the last score anew and stores the result.
    click(w->数字按钮删除);
    score_contestant(*w, {u"9"_s});
    QVERIFY(!w->下一个按钮->isEnabled());

    click(w->名次一览按钮);
    const QString at = TestContest::fixed_now_text;
    QCOMPARE(contest.bytes(u"data/打分.txt"_s),
             rt::encode_text(u"1#周小禾#销售部#9#10#8#9.5#9#9.166667#"_s + at + u"\r\n"_s
                             + u"2#陈  晖#市场部#9.5#9#8.5#9#"_s + at + u"\r\n"_s
                             + u"3#李四#技术部#10#10#8#9#9.5#"_s + at));
    QCOMPARE(contest.bytes(u"data/排名.txt"_s),
             rt::encode_text(u"1#李四#技术部#9.5\r\n2#周小禾#销售部#9.166667\r\n3#陈  晖#市场部#9\r\n"_s));
    QCOMPARE(w->右屏排名表格->cell(2, 3), u"9.17"_s);
    QVERIFY(rt::shown(w->右屏排名页));

    // A new start on the same folder brings the saved scores back.
    contest.stop();
    w = &contest.start();
    click(w->打分界面按钮);
    QCOMPARE(w->分数列表->items(), (QStringList{u"9"_s, u"10"_s, u"8"_s, u"9.5"_s, u"9"_s}));
    QCOMPARE(w->右屏分数列表->items(), w->分数列表->items());
    QCOMPARE(w->最终分标签->text(), u"9.17"_s);
    QCOMPARE(w->最高分标签->text(), u"10"_s);
    QCOMPARE(w->最低分标签->text(), u"8"_s);
    QCOMPARE(contest.messages.size(), 1); // the full disk's
}

QTEST_MAIN(TestWholeContest)
#include "test_whole_contest.moc"
