// The compute button: the result on both halves, the contestant's line in the
// score file replaced byte for byte, what the operator is told when the
// result cannot be stored, and the final shown alike on every page.
#include "scoring_fixture.h"

#include "runtime/text.h"
#include "scoring/score_file.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"

#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace scoring_fixture;

namespace {

// Path of the score file inside the contest folder, in the form TestContest's read and write
// helpers take. The existence check further down joins it to folder().
const QString scores_file = u"data/打分.txt"_s;

// Expected bytes go through the same rt::encode_text as the program's own text, so the date-time
// field compares byte for byte with what was written.
QByteArray gbk(const QString &text) { return rt::encode_text(text); }

// Opens the scoring page at contestant `index`, deletes the saved scores it
// shows, keys the new scores and computes.
MainWindow &score_contestant(TestContest &contest, int index, const QString &scores)
{
    MainWindow &w = contest.start();
    w.state.current_contestant_index = index;
    w.打分界面按钮->click();
    // The delete key acts on a selection, so item 0 is selected before each press. The loop
    // empties the lists whatever number of saved scores the page loaded.
    while (w.分数列表->item_count() > 0) {
        w.分数列表->set_selection(0);
        w.数字按钮删除->click();
    }
    key_in_all(w, scores);
    w.按钮打分计算->click();
    // The caller reads labels, lists and the compute button from the window the contest started.
    return w;
}

} // namespace

// QTest runs each private slot, giving every slot named with _data its rows through QFETCH in the
// slot of the same name without the suffix.
class TestComputeResult : public QObject {
    Q_OBJECT
private slots:
    void worked_examples_data();
    void worked_examples();
    void only_the_contestants_line_changes_data();
    void only_the_contestants_line_changes();
    void line_that_cannot_take_the_result_data();
    void line_that_cannot_take_the_result();
    void foreign_line_breaks_data();
    void foreign_line_breaks();
    void failed_write_is_reported_and_keeps_the_file();
    void fewer_than_three_scores_only_disable_compute();
    void text_left_in_the_box_keeps_compute_enabled();
    void final_shown_alike_on_every_page_data();
    void final_shown_alike_on_every_page();
};

// The highest and lowest score are dropped and the rest averaged. For 9 10 8 9.5 9, dropping 10
// and 8 leaves 27.5 / 3 = 9.1666…, shown as 9.17 and stored as 9.166667. For 10 10 8 9, only one
// 10 is dropped: (10 + 9) / 2 = 9.5.
void TestComputeResult::worked_examples_data()
{
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QStringList>("labels"); // highest, lowest, final
    QTest::addColumn<QString>("stored");     // the fields after "1#A#U#", without the date-time
    QTest::newRow("9 10 8 9.5 9") << u"9 10 8 9.5 9"_s << QStringList{u"10"_s, u"8"_s, u"9.17"_s}
                                  << u"9#10#8#9.5#9#9.166667"_s;
    QTest::newRow("9.5 9 8.5") << u"9.5 9 8.5"_s << QStringList{u"9.5"_s, u"8.5"_s, u"9"_s}
                               << u"9.5#9#8.5#9"_s;
    QTest::newRow("8 9 9 10") << u"8 9 9 10"_s << QStringList{u"10"_s, u"8"_s, u"9"_s}
                              << u"8#9#9#10#9"_s;
    QTest::newRow("9 9 9") << u"9 9 9"_s << QStringList{u"9"_s, u"9"_s, u"9"_s} << u"9#9#9#9"_s;
    QTest::newRow("10 10 8 9") << u"10 10 8 9"_s << QStringList{u"10"_s, u"8"_s, u"9.5"_s}
                               << u"10#10#8#9#9.5"_s;
    QTest::newRow("kept in keyed order") << u"7 9 8"_s << QStringList{u"9"_s, u"7"_s, u"8"_s}
                                         << u"7#9#8#8"_s;
    // Dropping 10 and 7 leaves 35 / 4 = 8.75. The judge file lists only four judges, and six keyed
    // scores are still accepted.
    QTest::newRow("six scores, four judges")
        << u"9 8.5 9.5 10 7 8"_s << QStringList{u"10"_s, u"7"_s, u"8.75"_s}
        << u"9#8.5#9.5#10#7#8#8.75"_s;
    // The 32-bit arithmetic that stored files rely on.
    QTest::newRow("9.11 9.12 9.13") << u"9.11 9.12 9.13"_s
                                    << QStringList{u"9.13"_s, u"9.11"_s, u"9.12"_s}
                                    << u"9.11#9.12#9.13#9.119999"_s;
}

// Contestant 1 is scored in a two-line file; the second line must come back untouched and no
// message may appear.
void TestComputeResult::worked_examples()
{
    QFETCH(QString, scores);
    QFETCH(QStringList, labels);
    QFETCH(QString, stored);
    TestContest contest;
    contest.write_text(u"data/评委.txt"_s, u"1#甲#x#a.jpg\r\n2#乙#x#b.jpg\r\n3#丙#x#c.jpg\r\n4#丁#x#d.jpg"_s);
    // Neither line has scores yet, and the file has no final line break.
    contest.write_text(scores_file, u"1#A#U#\r\n2#B#V#"_s);

    MainWindow &w = score_contestant(contest, 1, scores);

    QCOMPARE(operator_labels(w), labels);
    QCOMPARE(projector_labels(w), labels);
    // The date-time field is TestContest::fixed_now_text, so the expected line is known in
    // advance.
    QCOMPARE(contest.text(scores_file),
             QString(u"1#A#U#"_s + stored + u"#"_s + TestContest::fixed_now_text + u"\r\n2#B#V#"_s));
    QVERIFY(contest.messages.isEmpty());
    // The box was empty, so the compute button waits for the next score.
    QVERIFY(!w.按钮打分计算->isEnabled());
}

void TestComputeResult::only_the_contestants_line_changes_data()
{
    // Keying 9 9 9 gives highest, lowest and final all 9, so the new fields are the three scores,
    // the final and the date-time.
    const QByteArray scored = "9#9#9#9#" + gbk(TestContest::fixed_now_text);
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("middle line") << QByteArray("1#A#U#\r\n2#B#V#\r\n3#C#W#") << 2
                                 << QByteArray("1#A#U#\r\n2#B#V#" + scored + "\r\n3#C#W#");
    QTest::newRow("last line") << QByteArray("1#A#U#\r\n2#B#V#\r\n3#C#W#") << 3
                               << QByteArray("1#A#U#\r\n2#B#V#\r\n3#C#W#" + scored);
    // The line is picked by its position counted at CR LF, not by its content, so the second of
    // two equal lines is the one replaced.
    QTest::newRow("two identical lines") << QByteArray("1#A#U#\r\n1#A#U#") << 2
                                         << QByteArray("1#A#U#\r\n1#A#U#" + scored);
    // No prefix match: contestant 2's line starts with 1#A#U# and is still the one chosen by
    // position.
    QTest::newRow("1#A#U# after 11#A#U#") << QByteArray("11#A#U#\r\n1#A#U#") << 2
                                          << QByteArray("11#A#U#\r\n1#A#U#" + scored);
    QTest::newRow("1#A#U# before 11#A#U#") << QByteArray("1#A#U#\r\n11#A#U#") << 1
                                           << QByteArray("1#A#U#" + scored + "\r\n11#A#U#");
    // Scores, final and date-time already on the line are all replaced, not appended to.
    QTest::newRow("scored again") << QByteArray("1#A#U#8#8#8#8#2020-01-01 08:00:00\r\n2#B#V#") << 1
                                  << QByteArray("1#A#U#" + scored + "\r\n2#B#V#");
    // Bytes that are no GBK, one of them just before a line break.
    QTest::newRow("invalid GBK elsewhere") << QByteArray("1#\x80\xff#U\x81\r\n2#B#V#\r\n3#\x81#\xfe") << 2
                                           << QByteArray("1#\x80\xff#U\x81\r\n2#B#V#" + scored + "\r\n3#\x81#\xfe");
    // The leading zero, the double space and the ideographic space survive, because the first
    // three fields are not reparsed.
    QTest::newRow("fields copied as they stand")
        << gbk(u"01#陈  晖#某　单位#\r\n2#B#V#"_s) << 1
        << QByteArray(gbk(u"01#陈  晖#某　单位#"_s) + scored + "\r\n2#B#V#");
    // With only three fields, a separator is added before the new scores.
    QTest::newRow("three fields") << QByteArray("1#A#U") << 1 << QByteArray("1#A#U#" + scored);
    QTest::newRow("final line break kept") << QByteArray("1#A#U#\r\n") << 1
                                           << QByteArray("1#A#U#" + scored + "\r\n");
    // Fields 1 to 3 go back as the bytes they were, even where they are no GBK.
    const QByteArray utf8Name = QByteArray::fromHex("e7bd97e6809de8bf9c"); // 罗思远 in UTF-8
    QTest::newRow("UTF-8 name") << QByteArray("1#" + utf8Name + "#U#\r\n2#B#V#") << 1
                                << QByteArray("1#" + utf8Name + "#U#" + scored + "\r\n2#B#V#");
    QTest::newRow("byte 0x80") << QByteArray("1#\x80#U\x80#") << 1
                               << QByteArray("1#\x80#U\x80#" + scored);
    // The lone lead byte 0x81 stays at the end of field 3, and the separator follows it.
    QTest::newRow("incomplete character ends field 3") << QByteArray("1#A#U\x81") << 1
                                                       << QByteArray("1#A#U\x81#" + scored);
    // Only line breaks up to the end of the contestant's line matter.
    QTest::newRow("lone LF after the line") << QByteArray("1#A#U#\r\n2#B#V#\n3#C#W#") << 1
                                            << QByteArray("1#A#U#" + scored + "\r\n2#B#V#\n3#C#W#");
}

// Comparing the whole file's bytes catches any change outside the contestant's line.
void TestComputeResult::only_the_contestants_line_changes()
{
    QFETCH(QByteArray, before);
    QFETCH(int, index);
    QFETCH(QByteArray, after);
    TestContest contest;
    contest.write_bytes(scores_file, before);

    score_contestant(contest, index, u"9 9 9"_s);

    QCOMPARE(contest.bytes(scores_file), after);
    QVERIFY(contest.messages.isEmpty());
}

// Missing or empty files give the "unreadable" text. Too few lines give "no line". Any lone CR or
// LF up to the end of the contestant's line gives "foreign".
void TestComputeResult::line_that_cannot_take_the_result_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message"); // which one: "unreadable", "foreign" or "no line"
    const QString unreadable = u"unreadable"_s, foreign = u"foreign"_s, no_line = u"no line"_s;
    QTest::newRow("missing file") << false << QByteArray() << 1 << unreadable;
    QTest::newRow("empty file") << true << QByteArray() << 1 << unreadable;
    QTest::newRow("fewer lines") << true << QByteArray("1#A#U#\r\n2#B#V#") << 3 << no_line;
    // A line needs at least three fields; contrast the three-field row that is written.
    QTest::newRow("line of two fields") << true << QByteArray("1#A#U#\r\n2#B") << 2 << no_line;
    // The trailing CR LF leaves an empty piece, which does not count as contestant 2's line.
    QTest::newRow("empty piece after the last line break") << true << QByteArray("1#A#U#\r\n") << 2
                                                           << no_line;
    QTest::newRow("LF line breaks") << true << QByteArray("1#A#U#\n2#B#V#\n3#C#W#") << 1
                                    << foreign;
    QTest::newRow("CR line breaks") << true << QByteArray("1#A#U#\r2#B#V#") << 1
                                    << foreign;
    // Line 3 as counted at CR LF is contestant 4's.
    QTest::newRow("lone LF before the line")
        << true << QByteArray("1#A#U#\n2#B#V#\r\n3#C#W#\r\n4#D#X#7#7#7#7#2020-01-01 08:00:00") << 3
        << foreign;
    QTest::newRow("lone CR before an earlier CR LF") << true << QByteArray("1#A#U#\r\r\n2#B#V#") << 2
                                                     << foreign;
    // The lone LF closes contestant 2's own line, so it is counted too.
    QTest::newRow("lone LF ends the line") << true << QByteArray("1#A#U#\r\n2#B#V#\n") << 2
                                           << foreign;
    // At CR LF there is no third line, yet the foreign text is given rather than the "no line"
    // one.
    QTest::newRow("no line after a lone LF") << true << QByteArray("1#A#U#\r\n2#B#V#\n3#C#W#") << 3
                                             << foreign;
}

void TestComputeResult::line_that_cannot_take_the_result()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);
    QFETCH(int, index);
    QFETCH(QString, message);
    TestContest contest;
    if (fileExists)
        contest.write_bytes(scores_file, before);

    // 8 9 10 drops 10 and 8, leaving a final of 9.
    MainWindow &w = score_contestant(contest, index, u"8 9 10"_s);

    // The result shows, and the operator learns why it was not stored.
    QCOMPARE(operator_labels(w), (QStringList{u"10"_s, u"8"_s, u"9"_s}));
    QCOMPARE(projector_labels(w), (QStringList{u"10"_s, u"8"_s, u"9"_s}));
    QCOMPARE(contest.messages.size(), 1);
    // The texts name the file under the contest's folder, known only now.
    const QString expected = message == u"unreadable"_s ? unreadable_file_text()
                             : message == u"foreign"_s  ? foreign_line_break_text()
                                                        : no_line_text;
    QCOMPARE(contest.messages[0].text, expected);
    QCOMPARE(contest.messages[0].title, u"错误"_s);
    // Neither the bytes nor, for the missing-file row, the file's absence may change.
    QCOMPARE(contest.bytes(scores_file), before);
    QCOMPARE(QFileInfo::exists(contest.folder() + u"/"_s + scores_file), fileExists);
}

// The injected failure makes writing the score file fail. The result still shows, the message
// comes from write_failure_text, and the file keeps its previous bytes.
void TestComputeResult::failed_write_is_reported_and_keeps_the_file()
{
    TestContest contest;
    const QByteArray before = "1#A#U#7#7#7#7#2020-01-01 08:00:00\r\n2#B#V#";
    contest.write_bytes(scores_file, before);
    // The predicate matches only paths ending in the score file's name.
    rt::WriteFailureInjection failure(
        [](const QString &path) { return path.endsWith(u"打分.txt"_s); });

    MainWindow &w = score_contestant(contest, 1, u"8 9 10"_s);

    QCOMPARE(operator_labels(w), (QStringList{u"10"_s, u"8"_s, u"9"_s}));
    QCOMPARE(contest.messages.size(), 1);
    QCOMPARE(contest.messages[0].text, write_failure_text(paths::scores));
    QVERIFY(contest.messages[0].text.contains(u"打分.txt"_s));
    QCOMPARE(contest.messages[0].title, u"错误"_s);
    QCOMPARE(contest.bytes(scores_file), before);
}

// Three scores keyed for contestant 1 keep the compute button enabled. Moving to contestant 2,
// whose line is empty, then leaves fewer than three scores in the lists.
void TestComputeResult::fewer_than_three_scores_only_disable_compute()
{
    TestContest contest;
    const QByteArray before = "1#A#U#\r\n2#B#V#";
    contest.write_bytes(scores_file, before);
    MainWindow &w = contest.start();
    w.打分界面按钮->click();
    key_in_all(w, u"8 9 10"_s);
    // Moving to another contestant refills the lists and leaves the button as it was.
    w.state.current_contestant_index = 2;
    load_saved_scores(w);
    // A placeholder that any result would overwrite, so untouched labels prove nothing was
    // computed.
    for (rt::Label *label : {w.最终分标签, w.右屏最终分标签})
        label->setText(u"x"_s);
    QVERIFY(w.按钮打分计算->isEnabled());

    w.按钮打分计算->click();

    QVERIFY(!w.按钮打分计算->isEnabled());
    QCOMPARE(w.最终分标签->text(), u"x"_s);
    QCOMPARE(w.右屏最终分标签->text(), u"x"_s);
    QCOMPARE(contest.bytes(scores_file), before);
    QVERIFY(contest.messages.isEmpty());
}

// The 7 is typed but not confirmed, so it stays out of the lists and the final comes from 8 9 10
// alone.
void TestComputeResult::text_left_in_the_box_keeps_compute_enabled()
{
    TestContest contest;
    contest.write_bytes(scores_file, "1#A#U#");
    MainWindow &w = contest.start();
    w.打分界面按钮->click();
    key_in_all(w, u"8 9 10"_s);
    w.数字按钮7->click();

    w.按钮打分计算->click();

    // Unlike worked_examples, the box still holds text, so compute stays enabled after the result
    // is stored.
    QVERIFY(w.按钮打分计算->isEnabled());
    QCOMPARE(w.编辑框单个分数->text(), u"7"_s);
    QCOMPARE(contest.text(scores_file), QString(u"1#A#U#8#9#10#9#"_s + TestContest::fixed_now_text));
}

// Traced: 9 9.1 9 9.2 10 8 drops 10 and 8, giving 36.3 / 4 = 9.075. 7.6 7.7 9.8 7.9 7.1 8.3 gives
// 31.5 / 4 = 7.875. 8.6 8.9 6.8 6.4 0.4 6.3 gives 28.1 / 4 = 7.025. All three must round up.
void TestComputeResult::final_shown_alike_on_every_page_data()
{
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QString>("shown"); // empty: only the pages must agree
    // Stored as 9.075, 7.875 and 7.025, whose nearest reals lie below the half.
    QTest::newRow("9.075") << u"9 9.1 9 9.2 10 8"_s << u"9.08"_s;
    QTest::newRow("7.875") << u"7.6 7.7 9.8 7.9 7.1 8.3"_s << u"7.88"_s;
    QTest::newRow("7.025") << u"8.6 8.9 6.8 6.4 0.4 6.3"_s << u"7.03"_s;
    QTest::newRow("9.166667") << u"9 10 8 9.5 9"_s << u"9.17"_s;
    // Scores in tenths over four to six judges' averages give many halves.
    QRandomGenerator random(20261214);
    // A fixed seed gives the same 40 rows on each run. Each row has 3 to 7 scores.
    for (int set = 1; set <= 40; ++set) {
        QStringList scores;
        for (int i = 0, count = random.bounded(3, 8); i < count; ++i) {
            // tenths ranges from 0 to 100. For example, 57 becomes "5.7" and 100 becomes "10.0".
            const int tenths = random.bounded(101);
            scores.append(QString::number(tenths / 10) + u'.' + QString::number(tenths % 10));
        }
        // An empty expected text means only agreement across the pages is checked. The row name
        // carries the scores, so a failure shows the exact set.
        QTest::newRow(qPrintable(u"random "_s + scores.join(u' '))) << scores.join(u' ') << QString();
    }
}

// The final after computing, after the contestant is shown again, and in the
// ranking, on both halves.
void TestComputeResult::final_shown_alike_on_every_page()
{
    QFETCH(QString, scores);
    QFETCH(QString, shown);
    TestContest contest;
    contest.write_text(scores_file, u"1#A#U#"_s);

    MainWindow &w = score_contestant(contest, 1, scores);
    const QString computed = w.最终分标签->text();
    QCOMPARE(w.右屏最终分标签->text(), computed);
    if (!shown.isEmpty())
        QCOMPARE(computed, shown);

    // Opening the scoring page again reloads the contestant from the score file.
    w.打分界面按钮->click();
    QCOMPARE(w.最终分标签->text(), computed);
    QCOMPARE(w.右屏最终分标签->text(), computed);

    // The file holds a single contestant, so the ranking's first row is this one.
    w.名次一览按钮->click();
    QCOMPARE(w.排名表格->cell(1, 3), computed);
    QCOMPARE(w.右屏排名表格->cell(1, 3), computed);
    QVERIFY(contest.messages.isEmpty());
}

// The check over whole files: every CR and LF must belong to a CR LF.
void TestComputeResult::foreign_line_breaks_data()
{
    // A file is foreign when any CR or LF is not part of a CR LF pair. In "a\n\rb", neither byte
    // belongs to a pair.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("foreign");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("CR LF only") << QByteArray("a\r\nb\r\n\r\nc") << false;
    QTest::newRow("final CR LF") << QByteArray("a\r\n") << false;
    QTest::newRow("lone LF") << QByteArray("a\nb") << true;
    QTest::newRow("LF first") << QByteArray("\na") << true;
    QTest::newRow("lone CR") << QByteArray("a\rb") << true;
    // The final CR has no LF after it.
    QTest::newRow("CR last") << QByteArray("a\r\nb\r") << true;
    QTest::newRow("CR before CR LF") << QByteArray("a\r\r\nb") << true;
    QTest::newRow("LF after CR LF") << QByteArray("a\r\n\nb") << true;
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << true;
}

void TestComputeResult::foreign_line_breaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, foreign);
    // Called directly on the bytes; no window or contest folder is involved.
    QCOMPARE(has_foreign_line_break(bytes), foreign);
}

QTEST_MAIN(TestComputeResult)
#include "test_compute_result.moc"
