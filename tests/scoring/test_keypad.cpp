// The score keypad: keys typing at the caret, the point at the end, the two
// score lists kept alike, deletion, and the enabling of "确定" and compute.
#include "scoring_fixture.h"

#include "runtime/text.h"
#include "scoring/keypad.h"
#include "scoring/scoring_page.h"

#include <QApplication>

using namespace Qt::StringLiterals;
using namespace scoring_fixture;

namespace {

// Taps keys given as characters: digits, "." for the point, "<" for backspace
// and "C" for "清零".
void tap(MainWindow &w, const QString &keys)
{
    // Each character picks one button; any character other than ".", "<" or "C" is taken as a
    // digit, and its button is found by object name, so "7" clicks the child named 数字按钮7.
    for (const QChar c : keys) {
        if (c == u'.')
            w.数字按钮小数点->click();
        else if (c == u'<')
            w.数字按钮退格->click();
        else if (c == u'C')
            w.数字按钮清零->click();
        else
            w.findChild<rt::Button *>(u"数字按钮"_s + c)->click();
    }
}

} // namespace

// Each private slot is a Qt Test case; a slot ending in _data fills the table of rows that the
// slot of the same name without it runs once per row.
class TestKeypad : public QObject {
    Q_OBJECT
private slots:
    void keys_type_into_the_score_box_data();
    void keys_type_into_the_score_box();
    void confirm_lists_the_value_and_the_third_score_enables_compute();
    void delete_score_data();
    void delete_score();
    void scores_beyond_32_bits_are_not_listed_data();
    void scores_beyond_32_bits_are_not_listed();
    void keys_are_enabled_from_the_first_scoring_page_on();
};

// Each row gives the box's text and selection before the keys, then the text, the caret and the
// state of "确定" after them. For example, in "digit at the caret", "95" with the caret at 1 takes
// "0" between the digits, giving "905" with the caret at 2.
void TestKeypad::keys_type_into_the_score_box_data()
{
    QTest::addColumn<QString>("text");      // the box before
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("confirmEnabled");
    QTest::newRow("9 . 5") << QString() << 0 << 0 << u"9.5"_s << u"9.5"_s << 3 << true;
    QTest::newRow("digit at the caret") << u"95"_s << 1 << 0 << u"0"_s << u"905"_s << 2 << true;
    // A point always goes to the end: "95" with the caret at 1 becomes "95." and the caret moves
    // to 3.
    QTest::newRow("point at the end, not the caret") << u"95"_s << 1 << 0 << u"."_s << u"95."_s << 3 << true;
    // With a point already present the text stays "9.5", yet the caret still jumps from 1 to the
    // end at 3.
    QTest::newRow("second point ignored, caret to the end")
        << u"9.5"_s << 1 << 0 << u"."_s << u"9.5"_s << 3 << true;
    // The second point finds one already in the box, so ".." leaves "." and "确定" stays enabled for
    // it.
    QTest::newRow("two points give one") << QString() << 0 << 0 << u".."_s << u"."_s << 1 << true;
    QTest::newRow("digit replaces the selection") << u"95"_s << 0 << 2 << u"7"_s << u"7"_s << 1 << true;
    // Backspace on nothing leaves the box empty, and an empty box keeps "确定" disabled.
    QTest::newRow("backspace on an empty box") << QString() << 0 << 0 << u"<"_s << QString() << 0 << false;
    QTest::newRow("backspace at the end") << u"9.5"_s << 3 << 0 << u"<"_s << u"9."_s << 2 << true;
    QTest::newRow("backspace deletes the selection") << u"905"_s << 1 << 1 << u"<"_s << u"95"_s << 1 << true;
    // "清零" empties the box wherever the caret stands, which disables "确定" again.
    QTest::newRow("clear") << u"9.5"_s << 3 << 0 << u"C"_s << QString() << 0 << false;
}

void TestKeypad::keys_type_into_the_score_box()
{
    QFETCH(QString, text);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    QFETCH(bool, confirmEnabled);
    TestContest contest;
    MainWindow &w = contest.start();
    // The scoring page is opened first, because the keys stay disabled until then.
    w.打分界面按钮->click();
    rt::EditBox *box = w.编辑框单个分数;
    box->setText(text);
    // The cursor is placed before the selection; for a selection, QLineEdit::setSelection then
    // puts the cursor at its end, so "905" selected from 1 for 1 has it at 2 before backspace.
    box->setCursorPosition(selectionStart);
    if (selectionLength > 0)
        box->setSelection(selectionStart, selectionLength);

    tap(w, keys);

    QCOMPARE(box->text(), expected);
    QCOMPARE(box->cursorPosition(), caret);
    QCOMPARE(w.数字按钮确定->isEnabled(), confirmEnabled);
    // After every key the focus must be back in the box, so typing on a real keyboard carries on.
    QCOMPARE(QApplication::focusWidget(), box);
}

// A confirmed value is listed in its shortest form ("9.50" becomes "9.5"), selected on both lists,
// and the box is emptied. Compute needs three listed scores: it stays disabled after the first and
// second.
void TestKeypad::confirm_lists_the_value_and_the_third_score_enables_compute()
{
    TestContest contest;
    MainWindow &w = contest.start();
    w.打分界面按钮->click();

    key_in(w, u"9.50"_s);
    COMPARE_SCORE_LISTS(w, QStringList{u"9.5"_s});
    QCOMPARE(w.分数列表->selection(), 0);
    QCOMPARE(w.右屏分数列表->selection(), 0);
    QCOMPARE(w.编辑框单个分数->text(), QString());
    QVERIFY(!w.数字按钮确定->isEnabled());
    QVERIFY(!w.按钮打分计算->isEnabled());

    key_in(w, u"10"_s);
    QVERIFY(!w.按钮打分计算->isEnabled());

    key_in(w, u"."_s); // a lone point is the score 0
    // The parentheses keep the braced list one macro argument; its commas would otherwise split
    // it.
    COMPARE_SCORE_LISTS(w, (QStringList{u"9.5"_s, u"10"_s, u"0"_s}));
    QCOMPARE(w.分数列表->selection(), 2);
    QCOMPARE(w.右屏分数列表->selection(), 2);
    QVERIFY(w.按钮打分计算->isEnabled());
    QCOMPARE(QApplication::focusWidget(), w.编辑框单个分数);
}

// Scores are typed space-separated and all confirmed; "selected" is the operator list's row before
// "删除". For example, removing row 1 of "6 7 8 9" leaves "6 8 9" with row 1 (now 8) selected, while
// removing the last row moves the selection up to 2.
void TestKeypad::delete_score_data()
{
    QTest::addColumn<QString>("scores");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("computeEnabled");
    QTest::newRow("last of four") << u"6 7 8 9"_s << 3 << QStringList{u"6"_s, u"7"_s, u"8"_s} << 2 << true;
    QTest::newRow("second of four") << u"6 7 8 9"_s << 1 << QStringList{u"6"_s, u"8"_s, u"9"_s} << 1 << true;
    // Three scores less one leave two, too few for compute.
    QTest::newRow("one of three") << u"6 7 8"_s << 0 << QStringList{u"7"_s, u"8"_s} << 0 << false;
    QTest::newRow("the only one") << u"6"_s << 0 << QStringList{} << -1 << false;
    // With no row selected nothing is removed, and three scores keep compute enabled.
    QTest::newRow("nothing selected") << u"6 7 8"_s << -1 << QStringList{u"6"_s, u"7"_s, u"8"_s} << -1 << true;
}

void TestKeypad::delete_score()
{
    QFETCH(QString, scores);
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    QFETCH(int, selection);
    QFETCH(bool, computeEnabled);
    TestContest contest;
    MainWindow &w = contest.start();
    w.打分界面按钮->click();
    key_in_all(w, scores);
    // The projector list's own selection plays no part.
    w.分数列表->set_selection(selected);
    // The projector list starts at row 0 whatever the operator's row, to show that deletion goes
    // by the operator's selection.
    w.右屏分数列表->set_selection(0);
    // All six result labels hold "9" beforehand, so the test sees that a deletion clears the
    // highest, lowest and final on both halves.
    const QList<rt::Label *> labels = {w.最高分标签, w.最低分标签, w.最终分标签,
                                      w.右屏最高分标签, w.右屏最低分标签, w.右屏最终分标签};
    for (rt::Label *label : labels)
        label->setText(u"9"_s);

    w.数字按钮删除->click();

    COMPARE_SCORE_LISTS(w, remaining);
    QCOMPARE(w.分数列表->selection(), selection);
    // The projector list ends on the operator's selection, except when nothing was selected; then
    // it keeps the 0 it was given.
    QCOMPARE(w.右屏分数列表->selection(), selected == -1 ? 0 : selection);
    for (rt::Label *label : labels)
        QCOMPARE(label->text(), QString());
    QCOMPARE(w.按钮打分计算->isEnabled(), computeEnabled);
    QCOMPARE(QApplication::focusWidget(), w.编辑框单个分数);
}

// A value is refused when it exceeds the largest 32-bit float. The largest one itself is listed
// rounded to 15 significant digits, and thirty-eight nines round up to 1e38, still in range.
void TestKeypad::scores_beyond_32_bits_are_not_listed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("forty nines") << QString(40, u'9') << QStringList{};
    QTest::newRow("1e39") << u"1"_s + QString(39, u'0') << QStringList{};
    QTest::newRow("too large for 64 bits too") << QString(400, u'9') << QStringList{};
    QTest::newRow("just past the 32-bit limit")
        << u"340282356779733661637539395458142568448"_s << QStringList{};
    QTest::newRow("the largest 32-bit real")
        << u"340282346638528859811704183484516925440"_s
        << QStringList{u"340282346638529000000000000000000000000"_s};
    QTest::newRow("thirty-eight nines") << QString(38, u'9')
                                        << QStringList{u"1"_s + QString(38, u'0')};
    // Values below the 32-bit range are not refused: 1e-50 is listed in its 64-bit text, and one
    // that underflows even a 64-bit real is listed as "0".
    QTest::newRow("too small for 32 bits") << u"0."_s + QString(49, u'0') + u"1"_s
                                           << QStringList{rt::real64_text(1e-50)};
    QTest::newRow("a tiny value is 0") << u"0."_s + QString(400, u'0') + u"1"_s
                                       << QStringList{u"0"_s};
}

// The text is put in the box directly, so the lengths tested do not depend on the keys. Only "确定"
// is clicked.
void TestKeypad::scores_beyond_32_bits_are_not_listed()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    TestContest contest;
    MainWindow &w = contest.start();
    w.打分界面按钮->click();
    w.编辑框单个分数->setText(typed);

    w.数字按钮确定->click();

    COMPARE_SCORE_LISTS(w, listed);
    // What was not listed stays in the box for the operator to correct.
    QCOMPARE(w.编辑框单个分数->text(), listed.isEmpty() ? typed : QString());
}

// Before any scoring page every key is disabled. The box is given "8" beforehand so that "确定",
// which follows the box, is enabled on the first opening as well.
void TestKeypad::keys_are_enabled_from_the_first_scoring_page_on()
{
    TestContest contest;
    MainWindow &w = contest.start();
    for (rt::Button *key : keypad_keys(w))
        QVERIFY2(!key->isEnabled(), qPrintable(key->objectName()));

    w.编辑框单个分数->setText(u"8"_s);
    w.打分界面按钮->click();
    for (rt::Button *key : keypad_keys(w))
        QVERIFY2(key->isEnabled(), qPrintable(key->objectName()));

    // Another page leaves the keys enabled; "确定" follows the box alone.
    w.比赛封面按钮->click();
    // The box is emptied while another page is shown; on reopening every key but "确定" is enabled,
    // and compute stays off with no scores listed.
    w.编辑框单个分数->setText(QString());
    w.打分界面按钮->click();
    for (rt::Button *key : keypad_keys(w))
        QVERIFY2(key->isEnabled() == (key != w.数字按钮确定), qPrintable(key->objectName()));
    QVERIFY(!w.按钮打分计算->isEnabled());
}

QTEST_MAIN(TestKeypad)
#include "test_keypad.moc"
