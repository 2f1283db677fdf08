#pragma once
// What the benchmarks share: their start, timing a handler over repeated
// runs, and the settings and pictures of a generated contest.
#include "support/test_contest.h"

#include <QElapsedTimer>

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

// Benchmarks run headless unless a platform is named. Called before the
// application object exists, which reads the setting once.
inline void run_headless_by_default()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// How many timed runs: the first argument, or `fallback` without one.
inline int repetitions_argument(int argc, char **argv, int fallback)
{
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
}

// The first run and the median and maximum of the runs after it (of the
// first when there are none), in milliseconds; `prepare` runs untimed before
// each run.
struct Times {
    double first = 0;
    double median = 0;
    double max = 0;
};

inline Times time_runs(int repetitions, const std::function<void()> &run,
                       const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i <= repetitions; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double first = times.front();
    if (times.size() > 1)
        times.erase(times.begin());
    std::sort(times.begin(), times.end());
    return {first, times[times.size() / 2], times.back()};
}

// The blue theme with all its pages, the ranking size and the judge names
// shown, and the photo "p.jpg" that the generated contestants name.
inline void write_look(TestContest &contest)
{
    using namespace Qt::StringLiterals;
    contest.write_settings({u"界面风格|界面风格|蓝"_s, u"字号|排名字号|14"_s,
                            u"比赛信息|显示评委姓名|真"_s});
    contest.write_bytes(u"选手照片/p.jpg"_s, test_jpeg(Qt::gray, 300, 400));
    for (const QString &picture : {u"封面.jpg"_s, u"单个选手信息背景.jpg"_s, u"评委打分背景.jpg"_s,
                                   u"计时.jpg"_s, u"选手一览背景.jpg"_s, u"评委一览背景.jpg"_s,
                                   u"比赛规则.jpg"_s, u"排名.jpg"_s})
        contest.write_bytes(u"skin/蓝/"_s + picture, test_jpeg(Qt::blue, 1024, 768));
}
