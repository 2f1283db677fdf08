// Times the handlers of a big contest against floors measured in the same run:
//  - ranking 50,000 contestants with 15 judges, first call and warm, random
//    and near-tie finals, against reading the score file, taking the fields,
//    sorting, formatting and writing the ranking file, all on bytes; painting
//    the grids after it, against painting them after a 40-row ranking;
//  - the cover, rules and overview pages after a 50,000-row ranking, against
//    the same pages after an 8-row ranking (the contest is otherwise equal);
//  - the scoring page and previous/next at 50,000 contestants with 50 judges,
//    against reading the score and the contestant file and decoding the two
//    lines needed.
// Pictures are read but never decoded; the grids are painted (timed apart),
// the pages not.
// Run by hand: bench_contest [repetitions]
#include "support/bench_support.h"

#include "runtime/text.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"
#include "stage/stage_pages.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

constexpr int big_contest = 50000;

void print_figure(const char *figure, double time, double floor, double target)
{
    const double ratio = time / floor;
    std::printf("%-34s %9.2f %9.2f %7.2f %7.1f  %s\n", figure, time, floor, ratio, target,
                ratio <= target ? "ok" : "OVER");
}

enum class Finals { Random, NearTies };

// `contestants` scored lines of `judges` scores each, in file order. Near
// ties rise in file order in chains of three finals 6e-8 apart, the first and
// the last of a chain more than the tolerance apart, so the tolerance decides
// inside every chain.
QString score_file(int contestants, int judges, Finals finals = Finals::Random)
{
    QRandomGenerator random(20261214);
    QString text;
    for (int i = 1; i <= contestants; ++i) {
        text += QString::number(i) + u"#选手"_s + QString::number(i) + u"#单位"_s
                + QString::number(i % 40) + u'#';
        for (int j = 0; j < judges; ++j)
            text += QString::number(6 + random.bounded(400) / 100.0) + u'#';
        text += (finals == Finals::NearTies
                     ? rt::real64_text(5 + (i / 3) * 1e-6 + (i % 3) * 6e-8)
                     : rt::real32_text(float(6 + random.bounded(400000) / 100000.0)))
                + u"#2026-12-14 10:30:00"_s;
        if (i < contestants)
            text += u"\r\n"_s;
    }
    return text;
}

void write_contest(TestContest &contest, int contestants, int judges, int scoreLines)
{
    contest.write_text(u"data/评委.txt"_s, generated_judge_list(judges));
    contest.write_text(u"data/选手.txt"_s, generated_contestant_list(contestants));
    contest.write_text(u"data/打分.txt"_s, score_file(scoreLines, judges));
    contest.write_text(u"data/规则.txt"_s, u"一、比赛规则\r\n二、评分办法"_s);
    write_look(contest);
}

// ---------------------------------------------------------------- floors

// Where a line's texts lie: name, unit and final as [begin, end) offsets.
struct FloorRow {
    qsizetype name = 0, nameEnd = 0, unit = 0, unitEnd = 0, final = 0, finalEnd = 0;
    double key = 0;
};

const char *find_byte(const char *from, const char *to, char byte)
{
    const void *found = std::memchr(from, byte, std::size_t(to - from));
    return found ? static_cast<const char *>(found) : to;
}

// The least a ranking has to do, on bytes: read, take the fields, sort
// stably by final, format and write the ranking file.
void ranking_floor()
{
    const QByteArray bytes = rt::read_file_bytes(data_path(paths::scores));
    const char *const data = bytes.constData();
    const char *const end = data + bytes.size();
    std::vector<FloorRow> rows;
    for (const char *line = data; line < end;) {
        const char *lineEnd = find_byte(line, end, '\r');
        const char *nameBegin = find_byte(line, lineEnd, '#') + 1;
        const char *nameEnd = find_byte(nameBegin, lineEnd, '#');
        const char *unitEnd = find_byte(nameEnd + 1, lineEnd, '#');
        const char *last = lineEnd;
        while (*--last != '#') {}
        const char *finalBegin = last;
        while (*--finalBegin != '#') {}
        ++finalBegin;
        FloorRow row{nameBegin - data, nameEnd - data, nameEnd + 1 - data, unitEnd - data,
                     finalBegin - data, last - data, 0};
        std::from_chars(finalBegin, last, row.key);
        rows.push_back(row);
        line = lineEnd + 2;
    }
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&rows](std::size_t a, std::size_t b) { return rows[a].key > rows[b].key; });
    // Sized once (rank numbers have at most 6 digits here) and filled in place.
    qsizetype size = 0;
    for (const FloorRow &row : rows)
        size += 6 + 5 + (row.nameEnd - row.name) + (row.unitEnd - row.unit) + (row.finalEnd - row.final);
    QByteArray out(size, Qt::Uninitialized);
    char *to = out.data();
    const auto put = [&to, data](qsizetype begin, qsizetype end) {
        std::memcpy(to, data + begin, std::size_t(end - begin));
        to += end - begin;
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        const FloorRow &row = rows[order[i]];
        to = std::to_chars(to, out.data() + size, i + 1).ptr;
        *to++ = '#';
        put(row.name, row.nameEnd);
        *to++ = '#';
        put(row.unit, row.unitEnd);
        *to++ = '#';
        put(row.final, row.finalEnd);
        *to++ = '\r';
        *to++ = '\n';
    }
    out.truncate(to - out.data());
    rt::write_file_bytes(data_path(paths::ranking), out);
}

// Line `number` (1-based) of CR LF separated bytes, decoded.
QString floor_line(const QByteArray &bytes, int number)
{
    const char *line = bytes.constData();
    const char *const end = line + bytes.size();
    for (int i = 1; i < number; ++i)
        line = find_byte(line, end, '\n') + 1;
    return rt::decode_text(QByteArray(line, find_byte(line, end, '\r') - line));
}

// The least one record needs: both files read, the two lines decoded.
void record_floor(int index)
{
    const QString scoreLine = floor_line(rt::read_file_bytes(data_path(paths::scores)), index);
    const QString contestantLine =
        floor_line(rt::read_file_bytes(data_path(paths::contestants)), index);
    if (scoreLine.isEmpty() || contestantLine.isEmpty())
        std::puts("record floor found no line");
}

// ---------------------------------------------------------------- figures

void paint_grids(MainWindow &w)
{
    // Only the grids: what lies beneath them is the pages' own cost.
    w.排名表格->viewport()->grab();
    w.右屏排名表格->viewport()->grab();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The floor and the handler are timed in turns, so that both meet the same
// disk: the atomic write of the ranking file waits for it, and that wait
// varies more between seconds than anything else here. The first call is
// timed in new windows; their median leaves out what only the process's
// first window pays (loading the fonts, for one). Painting the grids is
// timed on its own, against painting them after a 40-row ranking.
void bench_ranking(int repetitions)
{
    TestContest contest;
    write_contest(contest, big_contest, 15, big_contest);
    const auto rank = [&contest] { show_ranking(contest.window()); };
    std::vector<double> floors, firstCalls;
    for (int window = 0; window < 9; ++window) {
        floors.push_back(time_runs(0, ranking_floor).first);
        contest.start();
        firstCalls.push_back(time_runs(0, rank).first);
        contest.stop();
    }
    contest.start();
    const auto warmTimes = [&] {
        std::vector<double> floorTimes, handlerTimes;
        for (int i = 0; i < repetitions; ++i) {
            floorTimes.push_back(time_runs(0, ranking_floor).first);
            handlerTimes.push_back(time_runs(0, rank).first);
        }
        return std::pair(median(floorTimes), median(handlerTimes));
    };
    const auto [floor, warm] = warmTimes();
    floors.push_back(floor);
    print_figure("ranking 50,000 x 15, first call", median(firstCalls), median(floors), 3);
    print_figure("ranking 50,000 x 15, warm", warm, floor, 2);
    const double bigPaint = time_runs(repetitions, [&] { paint_grids(contest.window()); }, rank).median;

    contest.write_text(u"data/打分.txt"_s, score_file(big_contest, 15, Finals::NearTies));
    const auto [tiesFloor, ties] = warmTimes();
    print_figure("ranking 50,000 near ties, warm", ties, tiesFloor, 2);

    // Forty rows fill both grids, as many rows as 50,000 show.
    contest.write_text(u"data/打分.txt"_s, score_file(40, 15));
    const double smallPaint = time_runs(repetitions, [&] { paint_grids(contest.window()); }, rank).median;
    print_figure("painting both grids, 50,000 rows", bigPaint, smallPaint, 1.3);
}

// Each page shown after a ranking of 8 and of 50,000 rows, in turns, in one
// window of a contest of eight contestants: only the score file and so the
// ranking grids differ between the two. The page is timed at its second
// showing after the ranking: the first one meets the processor's caches as
// the 50,000-row ranking left them, which says nothing about the page.
void bench_page_switches(int repetitions)
{
    TestContest contest;
    write_contest(contest, 8, 15, 8);
    const QByteArray small = contest.bytes(u"data/打分.txt"_s);
    const QByteArray big = rt::encode_text(score_file(big_contest, 15));
    MainWindow &w = contest.start();
    const std::pair<const char *, void (*)(MainWindow &)> pages[] = {
        {"cover after 50,000-row ranking", show_cover},
        {"rules after 50,000-row ranking", show_rules_page},
        {"contestants overview after 50,000", show_contestant_overview},
        {"judges overview after 50,000", show_judge_overview},
    };
    for (const auto &[figure, page] : pages) {
        const auto timeAfterRanking = [&, page = page](const QByteArray &scores) {
            contest.write_bytes(u"data/打分.txt"_s, scores);
            show_ranking(w);
            page(w);
            return time_runs(0, [&] { page(w); }).first;
        };
        std::vector<double> afterSmall, afterBig;
        for (int i = 0; i < repetitions; ++i) {
            afterSmall.push_back(timeAfterRanking(small));
            afterBig.push_back(timeAfterRanking(big));
        }
        print_figure(figure, median(afterBig), median(afterSmall), 1.3);
    }
}

void bench_records(int repetitions)
{
    TestContest contest;
    write_contest(contest, big_contest, 50, big_contest);
    MainWindow &w = contest.start();
    const int middle = big_contest / 2;
    w.state.current_contestant_index = middle;
    const Times floor = time_runs(repetitions, [&] { record_floor(middle); });
    const Times page = time_runs(repetitions, [&] { show_scoring_page(w); });
    // Alternately forward and back around the middle contestant.
    bool forward = false;
    const Times step = time_runs(repetitions, [&] {
        forward = !forward;
        forward ? go_next(w) : go_previous(w);
    });
    print_figure("scoring page 50,000 x 50", page.median, floor.median, 2);
    print_figure("previous/next 50,000 x 50", step.median, floor.median, 2);
}

} // namespace

int main(int argc, char **argv)
{
    run_headless_by_default();
    QApplication app(argc, argv);
    const int repetitions = repetitions_argument(argc, argv, 11);
    std::printf("%-34s %9s %9s %7s %7s\n", "figure", "ms", "floor ms", "ratio", "target");
    bench_ranking(repetitions);
    bench_page_switches(repetitions);
    bench_records(repetitions);
    return 0;
}
