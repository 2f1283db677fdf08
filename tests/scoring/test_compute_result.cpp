// The compute button: the result on both halves, the contestant's line in the
// score file replaced byte for byte, and what the operator is told when the
// result cannot be stored.
#include "scoring_fixture.h"

#include "runtime/text.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace scoring_fixture;

namespace {

const QString scores_file = u"data/打分.txt"_s;
const QString no_line_text =
    u"打分文件中没有该选手的记录，成绩未能保存！请先在“选手设置”中保存选手名单。"_s;

QByteArray gbk(const QString &text) { return rt::encode_text(text); }

// Opens the scoring page at contestant `index`, deletes the saved scores it
// shows, keys the new scores and computes.
MainWindow &score_contestant(TestContest &contest, int index, const QString &scores)
{
    MainWindow &w = contest.start();
    w.state.current_contestant_index = index;
    w.功能按钮8->click();
    while (w.列表框->item_count() > 0) {
        w.列表框->set_selection(0);
        w.数字按钮删除->click();
    }
    key_in_all(w, scores);
    w.按钮打分计算->click();
    return w;
}

} // namespace

class TestComputeResult : public QObject {
    Q_OBJECT
private slots:
    void worked_examples_data();
    void worked_examples();
    void only_the_contestants_line_changes_data();
    void only_the_contestants_line_changes();
    void no_line_for_the_contestant_data();
    void no_line_for_the_contestant();
    void failed_write_is_reported_and_keeps_the_file();
    void fewer_than_three_scores_only_disable_compute();
    void text_left_in_the_box_keeps_compute_enabled();
};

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
    QTest::newRow("six scores, four judges")
        << u"9 8.5 9.5 10 7 8"_s << QStringList{u"10"_s, u"7"_s, u"8.75"_s}
        << u"9#8.5#9.5#10#7#8#8.75"_s;
    // The 32-bit arithmetic that stored files rely on.
    QTest::newRow("9.11 9.12 9.13") << u"9.11 9.12 9.13"_s
                                    << QStringList{u"9.13"_s, u"9.11"_s, u"9.12"_s}
                                    << u"9.11#9.12#9.13#9.119999"_s;
}

void TestComputeResult::worked_examples()
{
    QFETCH(QString, scores);
    QFETCH(QStringList, labels);
    QFETCH(QString, stored);
    TestContest contest;
    contest.write_text(u"data/评委.txt"_s, u"1#甲#x#a.jpg\r\n2#乙#x#b.jpg\r\n3#丙#x#c.jpg\r\n4#丁#x#d.jpg"_s);
    contest.write_text(scores_file, u"1#A#U#\r\n2#B#V#"_s);

    MainWindow &w = score_contestant(contest, 1, scores);

    QCOMPARE(operator_labels(w), labels);
    QCOMPARE(projector_labels(w), labels);
    QCOMPARE(contest.text(scores_file),
             QString(u"1#A#U#"_s + stored + u"#"_s + TestContest::fixed_now_text + u"\r\n2#B#V#"_s));
    QVERIFY(contest.messages.isEmpty());
    // The box was empty, so the compute button waits for the next score.
    QVERIFY(!w.按钮打分计算->isEnabled());
}

void TestComputeResult::only_the_contestants_line_changes_data()
{
    const QByteArray scored = "9#9#9#9#" + gbk(TestContest::fixed_now_text);
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("middle line") << QByteArray("1#A#U#\r\n2#B#V#\r\n3#C#W#") << 2
                                 << QByteArray("1#A#U#\r\n2#B#V#" + scored + "\r\n3#C#W#");
    QTest::newRow("last line") << QByteArray("1#A#U#\r\n2#B#V#\r\n3#C#W#") << 3
                               << QByteArray("1#A#U#\r\n2#B#V#\r\n3#C#W#" + scored);
    QTest::newRow("two identical lines") << QByteArray("1#A#U#\r\n1#A#U#") << 2
                                         << QByteArray("1#A#U#\r\n1#A#U#" + scored);
    QTest::newRow("1#A#U# after 11#A#U#") << QByteArray("11#A#U#\r\n1#A#U#") << 2
                                          << QByteArray("11#A#U#\r\n1#A#U#" + scored);
    QTest::newRow("1#A#U# before 11#A#U#") << QByteArray("1#A#U#\r\n11#A#U#") << 1
                                           << QByteArray("1#A#U#" + scored + "\r\n11#A#U#");
    QTest::newRow("scored again") << QByteArray("1#A#U#8#8#8#8#2020-01-01 08:00:00\r\n2#B#V#") << 1
                                  << QByteArray("1#A#U#" + scored + "\r\n2#B#V#");
    // Bytes that are no GBK, one of them just before a line break.
    QTest::newRow("invalid GBK elsewhere") << QByteArray("1#\x80\xff#U\x81\r\n2#B#V#\r\n3#\x81#\xfe") << 2
                                           << QByteArray("1#\x80\xff#U\x81\r\n2#B#V#" + scored + "\r\n3#\x81#\xfe");
    QTest::newRow("fields copied as they stand")
        << gbk(u"01#陈  晖#某　单位#\r\n2#B#V#"_s) << 1
        << QByteArray(gbk(u"01#陈  晖#某　单位#"_s) + scored + "\r\n2#B#V#");
    QTest::newRow("three fields") << QByteArray("1#A#U") << 1 << QByteArray("1#A#U#" + scored);
    QTest::newRow("final line break kept") << QByteArray("1#A#U#\r\n") << 1
                                           << QByteArray("1#A#U#" + scored + "\r\n");
}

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

void TestComputeResult::no_line_for_the_contestant_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("index");
    QTest::newRow("missing file") << false << QByteArray() << 1;
    QTest::newRow("empty file") << true << QByteArray() << 1;
    QTest::newRow("fewer lines") << true << QByteArray("1#A#U#\r\n2#B#V#") << 3;
    QTest::newRow("line of two fields") << true << QByteArray("1#A#U#\r\n2#B") << 2;
    QTest::newRow("empty piece after the last line break") << true << QByteArray("1#A#U#\r\n") << 2;
    QTest::newRow("LF line breaks") << true << QByteArray("1#A#U#\n2#B#V#\n3#C#W#") << 1;
    QTest::newRow("CR line breaks") << true << QByteArray("1#A#U#\r2#B#V#") << 1;
}

void TestComputeResult::no_line_for_the_contestant()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);
    QFETCH(int, index);
    TestContest contest;
    if (fileExists)
        contest.write_bytes(scores_file, before);

    MainWindow &w = score_contestant(contest, index, u"8 9 10"_s);

    // The result shows, and the operator learns that it was not stored.
    QCOMPARE(operator_labels(w), (QStringList{u"10"_s, u"8"_s, u"9"_s}));
    QCOMPARE(projector_labels(w), (QStringList{u"10"_s, u"8"_s, u"9"_s}));
    QCOMPARE(contest.messages.size(), 1);
    QCOMPARE(contest.messages[0].text, no_line_text);
    QCOMPARE(contest.messages[0].title, u"错误"_s);
    QCOMPARE(contest.bytes(scores_file), before);
    QCOMPARE(QFileInfo::exists(contest.folder() + u"/"_s + scores_file), fileExists);
}

void TestComputeResult::failed_write_is_reported_and_keeps_the_file()
{
    TestContest contest;
    const QByteArray before = "1#A#U#7#7#7#7#2020-01-01 08:00:00\r\n2#B#V#";
    contest.write_bytes(scores_file, before);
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

void TestComputeResult::fewer_than_three_scores_only_disable_compute()
{
    TestContest contest;
    const QByteArray before = "1#A#U#\r\n2#B#V#";
    contest.write_bytes(scores_file, before);
    MainWindow &w = contest.start();
    w.功能按钮8->click();
    key_in_all(w, u"8 9 10"_s);
    // Moving to another contestant refills the lists and leaves the button as it was.
    w.state.current_contestant_index = 2;
    load_saved_scores(w);
    for (rt::Label *label : {w.透明标签最终分, w.右屏透明标签最终分})
        label->setText(u"x"_s);
    QVERIFY(w.按钮打分计算->isEnabled());

    w.按钮打分计算->click();

    QVERIFY(!w.按钮打分计算->isEnabled());
    QCOMPARE(w.透明标签最终分->text(), u"x"_s);
    QCOMPARE(w.右屏透明标签最终分->text(), u"x"_s);
    QCOMPARE(contest.bytes(scores_file), before);
    QVERIFY(contest.messages.isEmpty());
}

void TestComputeResult::text_left_in_the_box_keeps_compute_enabled()
{
    TestContest contest;
    contest.write_bytes(scores_file, "1#A#U#");
    MainWindow &w = contest.start();
    w.功能按钮8->click();
    key_in_all(w, u"8 9 10"_s);
    w.数字按钮7->click();

    w.按钮打分计算->click();

    QVERIFY(w.按钮打分计算->isEnabled());
    QCOMPARE(w.编辑框单个分数->text(), u"7"_s);
    QCOMPARE(contest.text(scores_file), QString(u"1#A#U#8#9#10#9#"_s + TestContest::fixed_now_text));
}

QTEST_MAIN(TestComputeResult)
#include "test_compute_result.moc"
