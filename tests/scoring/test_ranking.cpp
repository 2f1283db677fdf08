// The ranking: the order of the final scores with its tolerance, the ranking
// file, and the table on both halves.
#include "scoring_fixture.h"

#include "runtime/text.h"
#include "scoring/score_file.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

// Both paths are relative to the contest's folder.
const QString scores_file = u"data/打分.txt"_s;
const QString ranking_file = u"data/排名.txt"_s;

// A score file of one line per final, named A, B, C... in file order; "-"
// stands for an unscored contestant.
QString score_file_of(const QStringList &finals)
{
    QStringList lines;
    for (qsizetype i = 0; i < finals.size(); ++i) {
        const QString name = QChar(u'A' + int(i));
        // Line i starts with number, name and unit: index 0 gives "1#A#UA#". A scored line adds
        // three judges' 9s, the final and a timestamp, so the final is the field just before the
        // time.
        const QString start = QString::number(i + 1) + u'#' + name + u"#U"_s + name + u'#';
        lines.append(finals[i] == u"-"_s
                         ? start
                         : start + u"9#9#9#"_s + finals[i] + u"#2026-12-14 10:30:00"_s);
    }
    // Lines are joined by CR LF with no break after the last one.
    return lines.join(u"\r\n"_s);
}

// Reads columns 0 to 3 of one row as text; row 0 is the header row.
QStringList grid_row(rt::Grid *grid, int row)
{
    QStringList cells;
    for (int column = 0; column < 4; ++column)
        cells.append(grid->cell(row, column));
    return cells;
}

QList<QStringList> grid_rows(rt::Grid *grid)
{
    QList<QStringList> rows;
    for (int row = 0; row < grid->row_count(); ++row)
        rows.append(grid_row(grid, row));
    return rows;
}

// The order as the passes give it, written out literally: R - 1 passes over
// every neighbour pair, no early end.
std::vector<qsizetype> order_by_all_passes(const std::vector<double> &keys)
{
    // The order starts as file order. A swap happens only when the right key exceeds the left by
    // more than 1e-7, so equal or nearly equal keys keep file order, and the result ranks the
    // highest first. For example, 9 then 9.0000002 swap (difference -2e-7), while 9 then
    // 9.00000005 stay.
    std::vector<qsizetype> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    // Every pass runs over all neighbour pairs, and there is no stop once a pass makes no swap.
    for (std::size_t pass = 1; pass < order.size(); ++pass)
        for (std::size_t k = 0; k + 1 < order.size(); ++k)
            if (keys[std::size_t(order[k])] - keys[std::size_t(order[k + 1])] < -1e-7)
                std::swap(order[k], order[k + 1]);
    return order;
}

} // namespace

class TestRanking : public QObject {
    Q_OBJECT
private slots:
    void ranking_file_and_both_grids();
    void order_of_the_finals_data();
    void order_of_the_finals();
    void order_equals_the_full_passes_data();
    void order_equals_the_full_passes();
    void grids_show_the_ranking_file_and_later_rows_take_the_size();
    void names_and_units_are_copied_byte_for_byte();
    void empty_score_file_gives_the_header_alone_data();
    void empty_score_file_gives_the_header_alone();
    void failed_write_is_reported_and_the_ranking_shown();
    void final_line_break_is_no_contestant();
    void foreign_line_breaks_are_refused_data();
    void foreign_line_breaks_are_refused();
    void both_grids_scroll_as_one_data();
    void both_grids_scroll_as_one();
};

// Contestant 乙 is unscored. The finals 8, 9.5 and 9.275 rank 丙, 丁, 甲, with 乙 last.
void TestRanking::ranking_file_and_both_grids()
{
    TestContest contest;
    contest.write_text(scores_file, u"1#甲#一中#8#8#8#8#2026-12-14 10:00:00\r\n"
                                    u"2#乙#二中#\r\n"
                                    u"3#丙#三中#9#10#9.5#9.5#2026-12-14 10:10:00\r\n"
                                    u"4#丁#四中#9#9.275#9.55#9.275#2026-12-14 10:20:00"_s);
    MainWindow &w = contest.start();
    w.打分界面按钮->click();

    w.名次一览按钮->click();

    const QString expected = u"1#丙#三中#9.5\r\n2#丁#四中#9.275\r\n3#甲#一中#8\r\n4#乙#二中#\r\n"_s;
    // The file is compared as bytes, so its encoding and its CR LF after every line, the last one
    // included, are checked too.
    QCOMPARE(contest.bytes(ranking_file), rt::encode_text(expected));
    // The ranking file keeps each stored final as written ("9.275", and nothing for 乙), while the
    // grid rounds to two decimals and shows the unscored one as "0".
    QCOMPARE(w.排名文本缓冲->text(), expected);
    const QList<QStringList> rows = {
        {u"名次"_s, u"姓 名"_s, u"单    位"_s, u"分数"_s},
        {u"1"_s, u"丙"_s, u"三中"_s, u"9.5"_s},
        {u"2"_s, u"丁"_s, u"四中"_s, u"9.28"_s}, // as the scoring page shows it
        {u"3"_s, u"甲"_s, u"一中"_s, u"8"_s},
        {u"4"_s, u"乙"_s, u"二中"_s, u"0"_s},
    };
    // Column widths in pixels, the operator's grid first and the projector's second.
    const QList<QList<int>> widths = {{55, 135, 259, 100}, {100, 220, 410, 159}};
    const QList<rt::Grid *> grids = {w.排名表格, w.右屏排名表格};
    for (int g = 0; g < 2; ++g) {
        rt::Grid *grid = grids[g];
        QCOMPARE(grid->column_count(), 4);
        QCOMPARE(grid_rows(grid), rows);
        for (int column = 0; column < 4; ++column)
            QCOMPARE(grid->columnWidth(column), widths[g][column]);
        for (int row = 0; row < rows.size(); ++row) {
            QCOMPARE(grid->cell_font(row, 3).family(), u"微软雅黑"_s);
            QCOMPARE(grid->cell_alignment(row, 0), Qt::AlignCenter);
        }
    }
    QVERIFY(rt::shown(w.排名页));
    QVERIFY(rt::shown(w.右屏排名页));
    // Every other stage page is hidden on both halves, so the ranking is the only page shown.
    for (StagePage page : {StagePage::Cover, StagePage::ContestantOverview, StagePage::JudgeOverview,
                           StagePage::Contestant, StagePage::Scoring, StagePage::Rules}) {
        QVERIFY(!rt::shown(w.operator_panel(page)));
        QVERIFY(!rt::shown(w.projector_panel(page)));
    }
    QVERIFY(contest.messages.isEmpty());
}

void TestRanking::order_of_the_finals_data()
{
    QTest::addColumn<QStringList>("finals");
    QTest::addColumn<QString>("ranking");
    QTest::newRow("8.5, 9.25, 7") << QStringList{u"8.5"_s, u"9.25"_s, u"7"_s}
                                  << u"1#B#UB#9.25\r\n2#A#UA#8.5\r\n3#C#UC#7\r\n"_s;
    // Equal finals keep file order, and ranks still count 1, 2, 3 without shared places.
    QTest::newRow("equal finals in file order, consecutive ranks")
        << QStringList{u"8"_s, u"9"_s, u"9"_s} << u"1#B#UB#9\r\n2#C#UC#9\r\n3#A#UA#8\r\n"_s;
    QTest::newRow("5e-8 apart keep their order") << QStringList{u"9"_s, u"9.00000005"_s}
                                                 << u"1#A#UA#9\r\n2#B#UB#9.00000005\r\n"_s;
    QTest::newRow("2e-7 apart change places") << QStringList{u"9"_s, u"9.0000002"_s}
                                              << u"1#B#UB#9.0000002\r\n2#A#UA#9\r\n"_s;
    // Each neighbour pair is 8e-8 apart, within the tolerance, so nothing moves, although the
    // first and third differ by 1.6e-7.
    QTest::newRow("only neighbours are compared")
        << QStringList{u"9"_s, u"9.00000008"_s, u"9.00000016"_s}
        << u"1#A#UA#9\r\n2#B#UB#9.00000008\r\n3#C#UC#9.00000016\r\n"_s;
    // An unscored contestant ranks as a final of 0: after 0.5 and among the zero final in file
    // order, so A, B, D follow C.
    QTest::newRow("unscored after every final above 0, among the zeros in file order")
        << QStringList{u"-"_s, u"0"_s, u"0.5"_s, u"-"_s}
        << u"1#C#UC#0.5\r\n2#A#UA#\r\n3#B#UB#0\r\n4#D#UD#\r\n"_s;
    QTest::newRow("single line") << QStringList{u"9"_s} << u"1#A#UA#9\r\n"_s;
}

void TestRanking::order_of_the_finals()
{
    QFETCH(QStringList, finals);
    QFETCH(QString, ranking);
    TestContest contest;
    contest.write_text(scores_file, score_file_of(finals));
    MainWindow &w = contest.start();

    w.名次一览按钮->click();

    QCOMPARE(contest.text(ranking_file), ranking);
    // One grid row per contestant plus the header row.
    QCOMPARE(w.排名表格->row_count(), finals.size() + 1);
}

void TestRanking::order_equals_the_full_passes_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("step"); // keys are multiples of it; below 1e-7 the tolerance decides
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("bases"); // groups of keys 0.25 apart, each a base plus multiples of step
    // Keys are 9 + 0.25 × a base drawn below "bases" + step × a value drawn below "values". With
    // step 4e-8 and 12 values, keys span 4.4e-7, mixing pairs inside and outside the 1e-7
    // tolerance.
    QTest::newRow("well apart") << 300 << 0.01 << 1000 << 1;
    QTest::newRow("many equal") << 300 << 0.5 << 5 << 1;
    QTest::newRow("near ties") << 300 << 4e-8 << 12 << 1;
    QTest::newRow("near ties among far apart") << 300 << 6e-8 << 400 << 1;
    // Chains of keys each within the tolerance of the next, whose ends are
    // not, with rows of other chains between their rows.
    QTest::newRow("chains among other chains") << 200 << 5e-8 << 6 << 5;
    QTest::newRow("short chains beside equal keys") << 300 << 3e-8 << 4 << 3;
    QTest::newRow("chains of few rows") << 12 << 7e-8 << 5 << 2;
}

void TestRanking::order_equals_the_full_passes()
{
    QFETCH(int, rows);
    QFETCH(double, step);
    QFETCH(int, values);
    QFETCH(int, bases);
    // A fixed seed draws the same keys on every run, so a failure repeats.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 200; ++round) {
        std::vector<double> keys;
        for (int i = 0; i < rows; ++i)
            keys.push_back(9.0 + 0.25 * random.bounded(bases) + step * random.bounded(values));
        // The program's ranking_order must give exactly the permutation of the full passes, ties
        // and near ties included.
        QCOMPARE(ranking_order(keys), order_by_all_passes(keys));
    }
}

void TestRanking::grids_show_the_ranking_file_and_later_rows_take_the_size()
{
    QStringList finals;
    for (int i = 0; i < 26; ++i)
        finals.append(i % 5 == 0 ? u"-"_s : rt::real64_text(8 + (i % 7) * 0.123456 + i * 4e-8));
    TestContest contest;
    // The ranking font size is set to 20 before any ranking rows exist.
    contest.write_settings({u"字号|排名字号|20"_s});
    contest.write_text(scores_file, score_file_of(finals));
    MainWindow &w = contest.start();

    w.名次一览按钮->click();

    // Every row as the ranking file holds it, the final rounded as shown.
    const QStringList lines = contest.text(ranking_file).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), finals.size());
    for (rt::Grid *grid : {w.排名表格, w.右屏排名表格}) {
        QCOMPARE(grid->row_count(), lines.size() + 1);
        for (int row = 1; row <= lines.size(); ++row) {
            QStringList fields = lines[row - 1].split(u'#');
            // The file's final is rounded as the grid shows it, so the whole row can be compared.
            fields[3] = shown_final_text(fields[3]);
            QCOMPARE(grid_row(grid, row), fields);
        }
    }
    // The size was set before the rows existed and still reaches the last row.
    QCOMPARE(w.排名表格->cell_font(lines.size(), 3).pixelSize(), qRound(20 * 96.0 / 72));
    QCOMPARE(w.右屏排名表格->cell_font(lines.size(), 1).pixelSize(), qRound(32 * 96.0 / 72));

    // A shorter ranking afterwards leaves nothing of the longer one.
    contest.write_text(scores_file, score_file_of({u"7"_s, u"9"_s}));
    w.名次一览按钮->click();
    for (rt::Grid *grid : {w.排名表格, w.右屏排名表格}) {
        QCOMPARE(grid->row_count(), 3);
        QCOMPARE(grid_row(grid, 2), (QStringList{u"2"_s, u"A"_s, u"UA"_s, u"7"_s}));
        QCOMPARE(grid_row(grid, 3), QStringList(4, QString()));
    }
}

// Bytes that are no GBK character (a lone lead byte) and a character outside
// GBK go to the ranking file as the score file holds them.
void TestRanking::names_and_units_are_copied_byte_for_byte()
{
    const QByteArray oddName = "A\x81";
    const QByteArray farUnit = rt::encode_text(u"\U00020000"_s);
    TestContest contest;
    contest.write_bytes(scores_file, "1#" + oddName + "#U#9#9#9#9#x\r\n2#B#" + farUnit
                                         + "#9#9#9#9.5#x");
    MainWindow &w = contest.start();

    w.名次一览按钮->click();

    // B ranks first with 9.5. Both odd fields must reach the file unchanged.
    QCOMPARE(contest.bytes(ranking_file),
             "1#B#" + farUnit + "#9.5\r\n2#" + oddName + "#U#9\r\n");
    // The grids show the decoded text, the character outside GBK included.
    QCOMPARE(w.排名表格->cell(1, 2), u"\U00020000"_s);
    QCOMPARE(w.右屏排名表格->cell(2, 1), rt::decode_text(oddName));
}

void TestRanking::empty_score_file_gives_the_header_alone_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("empty") << true;
    QTest::newRow("missing") << false;
}

void TestRanking::empty_score_file_gives_the_header_alone()
{
    QFETCH(bool, fileExists);
    TestContest contest;
    if (fileExists)
        contest.write_bytes(scores_file, QByteArray());
    // A ranking from before, and grids of four rows, let the test see both cut back.
    contest.write_bytes(ranking_file, "1#A#U#9\r\n");
    MainWindow &w = contest.start();
    w.排名表格->set_row_count(4);
    w.右屏排名表格->set_row_count(4);

    w.名次一览按钮->click();

    // The ranking file is written empty rather than removed, whether the score file is empty or
    // missing.
    QCOMPARE(contest.bytes(ranking_file), QByteArray());
    QVERIFY(QFileInfo::exists(contest.folder() + u"/"_s + ranking_file));
    for (rt::Grid *grid : {w.排名表格, w.右屏排名表格})
        QCOMPARE(grid_rows(grid), (QList<QStringList>{{u"名次"_s, u"姓 名"_s, u"单    位"_s, u"分数"_s}}));
    QVERIFY(rt::shown(w.排名页));
}

void TestRanking::failed_write_is_reported_and_the_ranking_shown()
{
    TestContest contest;
    contest.write_text(scores_file, score_file_of({u"8"_s, u"9"_s}));
    const QByteArray old = "1#X#UX#5\r\n";
    contest.write_bytes(ranking_file, old);
    // Writes fail only for paths ending in 排名.txt; reading the score file is unaffected.
    rt::WriteFailureInjection failure(
        [](const QString &path) { return path.endsWith(u"排名.txt"_s); });
    MainWindow &w = contest.start();
    // The message stands over the ranking, not over two blank halves.
    QList<RecordedMessage> messages;
    bool rankingShownUnderMessage = false;
    // The override records each message and notes whether, at that moment, both ranking pages
    // already show the two contestants plus the header. It returns false as the answer.
    rt::MessageBoxOverride box([&](const QString &text, const QString &title, rt::MessageButtons) {
        messages.append({text, title});
        rankingShownUnderMessage = rt::shown(w.排名页) && rt::shown(w.右屏排名页)
                                   && w.排名表格->row_count() == 3 && w.右屏排名表格->row_count() == 3;
        return false;
    });

    w.名次一览按钮->click();

    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, write_failure_text(paths::ranking));
    QCOMPARE(messages[0].title, u"错误"_s);
    QVERIFY(rankingShownUnderMessage);
    // The failed write leaves the previous ranking file's bytes in place.
    QCOMPARE(contest.bytes(ranking_file), old);
    for (rt::Grid *grid : {w.排名表格, w.右屏排名表格}) {
        QCOMPARE(grid->row_count(), 3);
        QCOMPARE(grid_row(grid, 1), (QStringList{u"1"_s, u"B"_s, u"UB"_s, u"9"_s}));
        QCOMPARE(grid_row(grid, 2), (QStringList{u"2"_s, u"A"_s, u"UA"_s, u"8"_s}));
    }
}

void TestRanking::final_line_break_is_no_contestant()
{
    TestContest contest;
    // The extra CR LF at the end must not count as a third, empty contestant.
    contest.write_text(scores_file, score_file_of({u"8"_s, u"9"_s}) + u"\r\n"_s);
    MainWindow &w = contest.start();

    w.名次一览按钮->click();

    QCOMPARE(contest.text(ranking_file), u"1#B#UB#9\r\n2#A#UA#8\r\n"_s);
    for (rt::Grid *grid : {w.排名表格, w.右屏排名表格})
        QCOMPARE(grid->row_count(), 3);
    QVERIFY(contest.messages.isEmpty());
}

void TestRanking::foreign_line_breaks_are_refused_data()
{
    const QByteArray a = "1#A#UA#9#9#9#9#2026-12-14 10:00:00";
    const QByteArray b = "2#B#UB#8#8#8#8#2026-12-14 10:10:00";
    const QByteArray c = "3#C#UC#7#7#7#7#2026-12-14 10:20:00";
    QTest::addColumn<QByteArray>("scoreBytes");
    // An LF without its CR between the first and second lines.
    QTest::newRow("lone LF") << QByteArray(a + "\n" + b + "\r\n" + c);
    QTest::newRow("lone CR") << QByteArray(a + "\r\n" + b + "\r" + c);
    // A CR without its LF after the last line.
    QTest::newRow("lone CR at the end") << QByteArray(a + "\r\n" + b + "\r\n" + c + "\r");
}

// Counted at CR LF alone, the lines no longer stand at their contestants: the
// ranking would be wrong, so neither half shows it and the ranking file keeps
// the last one, and the operator learns why.
void TestRanking::foreign_line_breaks_are_refused()
{
    QFETCH(QByteArray, scoreBytes);
    TestContest contest;
    contest.write_text(scores_file, score_file_of({u"8"_s, u"9"_s}));
    MainWindow &w = contest.start();
    // A good ranking is made first and recorded, then the scoring page is opened again before the
    // score file is spoiled.
    w.名次一览按钮->click();
    const QByteArray lastRanking = contest.bytes(ranking_file);
    const QList<QList<QStringList>> lastGrids = {grid_rows(w.排名表格), grid_rows(w.右屏排名表格)};
    w.打分界面按钮->click();
    contest.write_bytes(scores_file, scoreBytes);

    w.名次一览按钮->click();

    QCOMPARE(contest.messages.size(), 1);
    QCOMPARE(contest.messages[0].text, scoring_fixture::foreign_line_break_text());
    QCOMPARE(contest.messages[0].title, u"错误"_s);
    QCOMPARE(contest.bytes(ranking_file), lastRanking);
    // The score file is only read: its bytes stay as written.
    QCOMPARE(contest.bytes(scores_file), scoreBytes);
    QVERIFY(rt::shown(w.打分页) && rt::shown(w.右屏打分页));
    QVERIFY(!rt::shown(w.排名页) && !rt::shown(w.右屏排名页));
    QCOMPARE((QList<QList<QStringList>>{grid_rows(w.排名表格), grid_rows(w.右屏排名表格)}), lastGrids);
}

namespace {

// The first ranking row a grid shows whole at its top, and whether row `row`
// stands whole within its viewport.
int first_shown_row(const rt::Grid *grid) { return grid->rowAt(0); }

bool shown_whole(const rt::Grid *grid, int row)
{
    // A row counts as whole when its column-0 cell lies fully inside the viewport.
    return grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, 0)));
}

// The header row stands in view above the rows, the height of a row, and
// draws the header texts.
bool header_in_view(const rt::Grid *grid)
{
    // Row 0 of the grid holds the header texts but is hidden; the header view draws it above the
    // viewport instead, as high as an ordinary row (row 1).
    const QHeaderView *header = grid->horizontalHeader();
    return header->isVisible() && header->geometry().bottom() < grid->viewport()->geometry().top()
           && header->height() == grid->rowHeight(1) && grid->isRowHidden(0)
           && grid->drawn_cell(0, 1).text == u"姓 名"_s;
}

void scroll_to_the_end(rt::Grid *grid, const QString &how)
{
    // Four ways to scroll: setting the bar to its maximum, forty wheel notches downward over the
    // viewport's middle, Ctrl+End with the grid focused, or otherwise making the last row current.
    QScrollBar *bar = grid->verticalScrollBar();
    if (how == u"bar"_s) {
        bar->setValue(bar->maximum());
    } else if (how == u"wheel"_s) {
        const QPointF middle = grid->viewport()->rect().center();
        for (int turn = 0; turn < 40; ++turn) {
            QWheelEvent wheel(middle, grid->viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(grid->viewport(), &wheel);
        }
    } else if (how == u"keys"_s) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    } else {
        grid->setCurrentIndex(grid->model()->index(grid->row_count() - 1, 1));
    }
}

} // namespace

void TestRanking::both_grids_scroll_as_one_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("onProjector"); // the audience's grid scrolled directly
    // The four ways on the operator's grid, and the wheel once on the projector's.
    for (const char *how : {"bar", "wheel", "keys", "selected row"})
        QTest::newRow(how) << QString::fromLatin1(how) << false;
    QTest::newRow("projector's wheel") << u"wheel"_s << true;
}

// 24 contestants at the demo's size: the projector holds 11 rows, the
// operator fewer. Scrolled to its end, either grid brings the other to the
// same first row, down to rank 24, under a header that stays in view.
void TestRanking::both_grids_scroll_as_one()
{
    QFETCH(QString, how);
    QFETCH(bool, onProjector);
    QStringList finals;
    // Finals fall by 0.1 from 9.9 to 7.6, so rank follows file order and rank 24 is grid row 24.
    for (int i = 0; i < 24; ++i)
        finals.append(rt::real64_text(9.9 - i * 0.1));
    TestContest contest;
    contest.write_settings({u"字号|排名字号|14"_s});
    contest.write_text(scores_file, score_file_of(finals));
    MainWindow &w = contest.start();
    w.名次一览按钮->click();
    rt::Grid *const grids[] = {w.排名表格, w.右屏排名表格};
    // Before scrolling, row 24 is out of whole sight in both grids, so the test depends on the
    // scroll.
    for (rt::Grid *grid : grids)
        QVERIFY(!shown_whole(grid, 24));

    scroll_to_the_end(onProjector ? w.右屏排名表格 : w.排名表格, how);

    // QTRY waits, because the other grid may follow only once queued events are handled.
    QTRY_VERIFY(shown_whole(w.排名表格, 24));
    QTRY_COMPARE(first_shown_row(w.右屏排名表格), first_shown_row(w.排名表格));
    for (rt::Grid *grid : grids) {
        QVERIFY(first_shown_row(grid) > 1);
        QVERIFY(shown_whole(grid, 24));
        QVERIFY(shown_whole(grid, first_shown_row(grid))); // whole rows from the top
        // A bar value that is a multiple of the row height means no row is cut at the top.
        QCOMPARE(grid->verticalScrollBar()->value() % grid->rowHeight(1), 0);
        QVERIFY(header_in_view(grid));
        QCOMPARE(grid->cell(24, 0), u"24"_s);
    }

    // A new ranking starts both grids at rank 1.
    w.名次一览按钮->click();
    for (rt::Grid *grid : grids) {
        QCOMPARE(first_shown_row(grid), 1);
        QVERIFY(header_in_view(grid));
    }
}

QTEST_MAIN(TestRanking)
#include "test_ranking.moc"
