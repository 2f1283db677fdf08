// Times the handlers of a big contest against floors measured in the same
// run. A floor is the least work any correct program must do for the same
// result:
//  - ranking 50,000 contestants with 15 judges, first call and warm, random
//    finals, near-tie finals in runs of three, and one run of 10,000 finals
//    5e-8 apart: reading the score file, taking the fields, sorting,
//    formatting and writing the ranking file, all on bytes;
//  - painting both grids after it: the rows on screen drawn with QPainter
//    from ready strings, each grid into an image of its viewport;
//  - the cover, rules and overview pages after a 50,000-row ranking: reading
//    the settings file and taking the keys the page shows, checking the page's
//    picture files for a new size or time, reading the text the page shows
//    from its file, and hiding the ranking's panels and showing the page's;
//  - the scoring page and previous/next at 50,000 contestants with 50 judges:
//    reading the score and the contestant file and decoding the two lines
//    needed.
// Pictures are read but never decoded; the grids are painted (timed apart),
// the pages not.
// Run by hand: bench_contest [repetitions]
#include "support/bench_support.h"

#include "runtime/ini.h"
#include "runtime/text.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"
#include "stage/stage_pages.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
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

enum class Finals { Random, NearTies, LongTieRun };

constexpr int long_tie_run = 10000;

// The final of contestant `i` (1-based) in file order. Near ties rise in
// chains of three finals 6e-8 apart, the first and the last of a chain more
// than the tolerance apart, so the tolerance decides inside every chain. The
// long run puts `long_tie_run` finals 5e-8 apart, shuffled over the file,
// among random ones: each neighbour is within the tolerance, the run's ends
// are far apart.
QString final_text(Finals finals, int i, const std::vector<int> &runPlace, QRandomGenerator &random)
{
    switch (finals) {
    case Finals::NearTies: return rt::real64_text(5 + (i / 3) * 1e-6 + (i % 3) * 6e-8);
    case Finals::LongTieRun:
        if (runPlace[i - 1] >= 0)
            return rt::real64_text(8 + runPlace[i - 1] * 5e-8);
        [[fallthrough]];
    case Finals::Random: break;
    }
    return rt::real32_text(float(6 + random.bounded(400000) / 100000.0));
}

// For each contestant its place in the long tie run, or -1: the run's
// members are spread over the file in a shuffled order.
std::vector<int> long_run_places(int contestants)
{
    std::vector<int> places(std::size_t(contestants), -1);
    std::iota(places.begin(), places.begin() + std::min(contestants, long_tie_run), 0);
    std::shuffle(places.begin(), places.end(), QRandomGenerator(5));
    return places;
}

// `contestants` scored lines of `judges` scores each, in file order.
QString score_file(int contestants, int judges, Finals finals = Finals::Random)
{
    QRandomGenerator random(20261214);
    const std::vector<int> runPlace = long_run_places(contestants);
    QString text;
    for (int i = 1; i <= contestants; ++i) {
        text += QString::number(i) + u"#选手"_s + QString::number(i) + u"#单位"_s
                + QString::number(i % 40) + u'#';
        for (int j = 0; j < judges; ++j)
            text += QString::number(6 + random.bounded(400) / 100.0) + u'#';
        text += final_text(finals, i, runPlace, random) + u"#2026-12-14 10:30:00"_s;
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

// Where a grid's rows on screen go and what they say, taken untimed.
struct GridOnScreen {
    QSize size;
    QColor background;
    std::vector<ScreenText> texts;
};

GridOnScreen grid_on_screen(const rt::Grid *grid)
{
    const QWidget *viewport = grid->viewport();
    std::vector<ScreenText> texts = texts_on_screen(grid);
    for (ScreenText &text : texts)
        text.rect.translate(-viewport->mapTo(grid, QPoint(0, 0)));
    return {viewport->size(), viewport->palette().color(QPalette::Base), texts};
}

// The least painting a grid needs: its viewport filled and the rows on
// screen drawn from ready strings, into an image as grabbing gives one.
void grid_floor(const GridOnScreen &grid)
{
    QPixmap pixmap(grid.size);
    pixmap.fill(grid.background);
    QPainter painter(&pixmap);
    draw_texts(painter, grid.texts);
}

// What a page shows and where it comes from, for the floor of a page switch.
struct PageSources {
    StagePage page;
    std::vector<std::pair<QString, QString>> settings; // section, key
    QStringList pictures;                              // under the base folder
    QString textFile;                                  // data file, or none
    int line = 0;                                      // the line shown, or 0 for the whole text
};

// The least a page switch must do: read the settings file and take the keys
// the page shows (the pages take their look anew from it on every press),
// check the page's picture files for a new size or time, read what the page
// shows from its text file, and hide the ranking's panels and show the page's.
void page_switch_floor(MainWindow &w, const QString &base, const PageSources &page)
{
    const QByteArray settings = rt::read_file_bytes(data_path(paths::settings));
    QStringList values;
    for (const auto &[section, key] : page.settings)
        values.append(rt::ini_value(settings, section, key));
    for (const QString &picture : page.pictures) {
        const QFileInfo file(base + picture);
        values.append(QString::number(file.size()) + file.lastModified().toString());
    }
    if (!page.textFile.isEmpty()) {
        const QByteArray text = rt::read_file_bytes(data_path(page.textFile));
        values.append(page.line > 0 ? floor_line(text, page.line) : rt::decode_text(text));
    }
    if (values.isEmpty())
        std::puts("page floor read nothing");
    w.operator_panel(StagePage::Ranking)->hide();
    w.projector_panel(StagePage::Ranking)->hide();
    w.operator_panel(page.page)->show();
    w.projector_panel(page.page)->show();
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
// timed on its own.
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
    print_figure("ranking 50,000 x 15, first call", median(firstCalls), median(floors), 2);
    print_figure("ranking 50,000 x 15, warm", warm, floor, 1.5);
    const double paint = time_runs(repetitions, [&] { paint_grids(contest.window()); }, rank).median;
    const GridOnScreen grids[] = {grid_on_screen(contest.window().排名表格),
                                  grid_on_screen(contest.window().右屏排名表格)};
    const double paintFloor = time_runs(repetitions, [&] {
                                  for (const GridOnScreen &grid : grids)
                                      grid_floor(grid);
                              }).median;
    print_figure("painting both grids, 50,000 rows", paint, paintFloor, 1.5);

    contest.write_text(u"data/打分.txt"_s, score_file(big_contest, 15, Finals::NearTies));
    const auto [tiesFloor, ties] = warmTimes();
    print_figure("ranking 50,000 near ties, warm", ties, tiesFloor, 1.5);

    contest.write_text(u"data/打分.txt"_s, score_file(big_contest, 15, Finals::LongTieRun));
    const auto [runFloor, run] = warmTimes();
    print_figure("ranking 50,000, tie run of 10,000", run, runFloor, 1.5);
}

// Each page shown after a ranking of 50,000 rows, in one window of a contest
// of eight contestants, and its floor in the same state. The page is timed at
// its second showing after the ranking: the first one meets the processor's
// caches as the 50,000-row ranking left them, which says nothing about the
// page.
void bench_page_switches(int repetitions)
{
    using namespace ContestSettings;
    TestContest contest;
    write_contest(contest, 8, 15, big_contest);
    MainWindow &w = contest.start();
    const QString skin = u"/skin/蓝/"_s;
    const std::pair<const char *, void (*)(MainWindow &)> pages[] = {
        {"cover after 50,000-row ranking", show_cover},
        {"rules after 50,000-row ranking", show_rules_page},
        {"contestants overview after 50,000", show_contestant_overview},
        {"judges overview after 50,000", show_judge_overview},
    };
    const PageSources sources[] = {
        {StagePage::Cover,
         {{theme, theme}, {info, custom_cover}, {info, title}, {info, organiser}, {info, cover_shows_title},
          {info, cover_shows_organiser}},
         {skin + u"封面.jpg"_s}, {}, 0},
        {StagePage::Rules, {{theme, theme}, {rules_size, rules_size}}, {skin + u"比赛规则.jpg"_s}, paths::rules, 0},
        {StagePage::ContestantOverview, {{theme, theme}}, {skin + u"选手一览背景.jpg"_s, u"/选手照片/p.jpg"_s},
         paths::contestants, 1},
        {StagePage::JudgeOverview, {{theme, theme}}, {skin + u"评委一览背景.jpg"_s, u"/评委照片/j.jpg"_s},
         paths::judges, 1},
    };
    for (std::size_t i = 0; i < std::size(pages); ++i) {
        const auto page = pages[i].second;
        std::vector<double> handler, floor;
        for (int run = 0; run < repetitions; ++run) {
            show_ranking(w);
            page(w);
            handler.push_back(time_runs(0, [&] { page(w); }).first);
            floor.push_back(time_runs(0, [&] { page_switch_floor(w, contest.folder(), sources[i]); }).first);
        }
        print_figure(pages[i].first, median(handler), median(floor), 1.5);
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
    print_figure("scoring page 50,000 x 50", page.median, floor.median, 1.5);
    print_figure("previous/next 50,000 x 50", step.median, floor.median, 1.5);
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
