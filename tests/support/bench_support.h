#pragma once
// What the benchmarks share: their start, timing a handler over repeated
// runs, and the settings and pictures of a generated contest.
#include "support/test_contest.h"

#include "runtime/files.h"
#include "shell/data_files.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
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

// Writes a picture a minute old: the program reads a picture file again on
// every showing while it was modified in the last two seconds, which a
// benchmark started right after writing its contest would otherwise time.
inline void write_settled_picture(TestContest &contest, const QString &relativePath, const QByteArray &bytes)
{
    contest.write_bytes(relativePath, bytes);
    QFile file(contest.folder() + u'/' + relativePath);
    if (!file.open(QIODevice::ReadWrite)
        || !file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime))
        qFatal("could not date %s back", qPrintable(relativePath));
}

// The blue theme with all its pages, the ranking size and the judge names
// shown, and the photo "p.jpg" that the generated contestants name.
inline void write_look(TestContest &contest)
{
    using namespace Qt::StringLiterals;
    contest.write_settings({u"界面风格|界面风格|蓝"_s, u"字号|排名字号|14"_s,
                            u"比赛信息|显示评委姓名|真"_s});
    write_settled_picture(contest, u"选手照片/p.jpg"_s, test_jpeg(Qt::gray, 300, 400));
    for (const QString &picture : {u"封面.jpg"_s, u"单个选手信息背景.jpg"_s, u"评委打分背景.jpg"_s,
                                   u"计时.jpg"_s, u"选手一览背景.jpg"_s, u"评委一览背景.jpg"_s,
                                   u"比赛规则.jpg"_s, u"排名.jpg"_s})
        write_settled_picture(contest, u"skin/蓝/"_s + picture, test_jpeg(Qt::blue, 1024, 768));
}

// A text on screen as a floor paints it: from a ready string, in the place,
// font, colour and alignment the program shows it in.
struct ScreenText {
    QRect rect;
    QFont font;
    QColor colour;
    int flags = 0;
    QString text;
};

// The texts that the shown labels and the rows on screen of the shown lists
// and grids under `root` show, in `root`'s coordinates. Taken untimed, so a
// floor starts from ready strings.
inline std::vector<ScreenText> texts_on_screen(const QWidget *root)
{
    std::vector<ScreenText> texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts.push_back({QRect(label->mapTo(root, QPoint(0, 0)), label->size()), label->font(),
                             label->palette().color(QPalette::WindowText),
                             int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text()});
    }
    QList<const QAbstractItemView *> views;
    if (const auto *rootView = qobject_cast<const QAbstractItemView *>(root))
        views.append(rootView);
    for (const QAbstractItemView *view : root->findChildren<QAbstractItemView *>())
        if (view->isVisibleTo(root))
            views.append(view);
    for (const QAbstractItemView *view : views) {
        const QWidget *viewport = view->viewport();
        const QAbstractItemModel *model = view->model();
        const QRect screen = viewport->rect();
        for (int row = std::max(0, view->indexAt(QPoint(0, 0)).row()); row < model->rowCount(); ++row) {
            if (view->visualRect(model->index(row, 0)).top() > screen.bottom())
                break;
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QRect place = view->visualRect(cell).intersected(screen);
                const QString text = cell.data().toString();
                if (place.isEmpty() || text.isEmpty())
                    continue;
                const QVariant font = cell.data(Qt::FontRole);
                const QVariant alignment = cell.data(Qt::TextAlignmentRole);
                texts.push_back({QRect(viewport->mapTo(root, place.topLeft()), place.size()),
                                 font.isValid() ? font.value<QFont>() : view->font(),
                                 view->palette().color(QPalette::Text),
                                 alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter),
                                 text});
            }
        }
    }
    return texts;
}

inline void draw_texts(QPainter &painter, const std::vector<ScreenText> &texts)
{
    painter.save();
    for (const ScreenText &text : texts) {
        painter.setFont(text.font);
        painter.setPen(text.colour);
        painter.setClipRect(text.rect); // as a control clips its text to itself
        painter.drawText(text.rect, text.flags, text.text);
    }
    painter.restore();
}

// ---------------------------------------------------------------- ranking floor

// Where a line's texts lie: name, unit and final as [begin, end) offsets.
struct FloorRow {
    qsizetype name = 0, nameEnd = 0, unit = 0, unitEnd = 0, final = 0, finalEnd = 0;
    double key = 0;
};

inline const char *find_byte(const char *from, const char *to, char byte)
{
    const void *found = std::memchr(from, byte, std::size_t(to - from));
    return found ? static_cast<const char *>(found) : to;
}

// The least a ranking has to do, on bytes: read, take the fields, sort
// stably by final, format and write the ranking file.
inline void ranking_floor()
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

