// Times compute_result, show_scoring_page and show_ranking on generated
// contests of 50, 500 and 5,000 contestants with 15 judges, all scored, the
// current contestant in the middle. Pictures are read but never painted, so
// no decoding is timed; the atomic write of the score file is timed alone as
// well. Run by hand: bench_scoring [repetitions]
#include "support/bench_support.h"

#include "runtime/text.h"
#include "scoring/score_file.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"

#include <QApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int judge_count = 15;

enum class Order { Random, Ascending, NearTies };

// Fifteen scores per contestant and the final that the compute button gives.
// Ascending finals in file order are the sort's worst case; with pairs of
// finals 5e-8 apart the tolerance decides, so the passes themselves run,
// about one per row.
QString score_file(int contestants, Order order, QRandomGenerator &random)
{
    QStringList lines;
    for (int i = 1; i <= contestants; ++i) {
        QStringList scores;
        for (int j = 0; j < judge_count; ++j)
            scores.append(rt::real64_text(6 + random.bounded(400) / 100.0));
        const QString start = QString::number(i) + u"#选手"_s + QString::number(i) + u"#单位"_s
                              + QString::number(i % 40) + u'#';
        QString finalScore = rt::real32_text(compute_scores(scores).final_score);
        if (order == Order::Ascending)
            finalScore = rt::real64_text(5 + i / 1000.0);
        else if (order == Order::NearTies)
            finalScore = rt::real64_text(5 + (i / 2) * 1e-6 + (i % 2) * 5e-8);
        lines.append(start + scores.join(u'#') + u'#' + finalScore + u"#2026-12-14 10:30:00"_s);
    }
    return lines.join(u"\r\n"_s);
}

void write_contest(TestContest &contest, int contestants, Order order)
{
    QRandomGenerator random(20261214);
    contest.write_text(u"data/评委.txt"_s, generated_judge_list(judge_count));
    contest.write_text(u"data/选手.txt"_s, generated_contestant_list(contestants));
    contest.write_text(u"data/打分.txt"_s, score_file(contestants, order, random));
    write_look(contest);
}

// The first run (the grids' first rows) and the median and maximum of the
// runs after it, in milliseconds.
void time_handler(const char *name, int contestants, const char *order, int repetitions,
                  const std::function<void()> &run, const std::function<void()> &prepare = {})
{
    const Times times = time_runs(repetitions, run, prepare);
    std::printf("%-18s %6d  %-10s %9.3f %9.3f %9.3f\n", name, contestants, order, times.first,
                times.median, times.max);
}

void bench_contest(int contestants, int repetitions)
{
    TestContest contest;
    write_contest(contest, contestants, Order::Random);
    MainWindow &w = contest.start();
    w.state.current_contestant_index = contestants / 2;
    time_handler("show_scoring_page", contestants, "random", repetitions,
                 [&] { show_scoring_page(w); });
    // The page loaded the contestant's fifteen saved scores into the lists.
    time_handler("compute_result", contestants, "random", repetitions, [&] { compute_result(w); });
    time_handler("show_ranking", contestants, "random", repetitions, [&] { show_ranking(w); });
    // A ranking after a new final: the last contestant alternately tops the
    // ranking and has 0, so every row of the table changes.
    const QString scores = contest.text(u"data/打分.txt"_s);
    const qsizetype lastLine = scores.lastIndexOf(u"\r\n"_s) + 2;
    bool top = false;
    time_handler("show_ranking moved", contestants, "random", repetitions, [&] { show_ranking(w); },
                 [&] {
                     top = !top;
                     contest.write_text(u"data/打分.txt"_s,
                                        scores.left(lastLine) + (top ? u"0#甲#乙#10#10#10#10#x"_s
                                                                     : u"0#甲#乙#"_s));
                 });
    // The atomic write of the score file alone, part of compute_result's time.
    const QByteArray scoreBytes = contest.bytes(u"data/打分.txt"_s);
    time_handler("write score file", contestants, "random", repetitions,
                 [&] { rt::write_file_bytes(data_path(paths::scores), scoreBytes); });
}

void bench_ranking_order(int contestants, Order order, const char *orderName, int repetitions)
{
    TestContest contest;
    write_contest(contest, contestants, order);
    MainWindow &w = contest.start();
    time_handler("show_ranking", contestants, orderName, repetitions, [&] { show_ranking(w); });
}

} // namespace

int main(int argc, char **argv)
{
    run_headless_by_default();
    QApplication app(argc, argv);
    const int repetitions = repetitions_argument(argc, argv, 21);
    std::printf("%-18s %6s  %-10s %9s %9s %9s\n", "handler", "count", "finals", "first ms",
                "median ms", "max ms");
    for (int contestants : {50, 500, 5000})
        bench_contest(contestants, repetitions);
    for (int contestants : {500, 5000}) {
        bench_ranking_order(contestants, Order::Ascending, "ascending", repetitions);
        bench_ranking_order(contestants, Order::NearTies, "near ties", std::min(repetitions, 5));
    }
    return 0;
}
