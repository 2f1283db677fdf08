// Times showing camera-size pictures (4000×3000 JPEG of 3–4 MB, as phones
// take them) against floors measured in the same run:
// - start-up to the first painted frame, against decoding the cover at the
//   sizes it is shown plus showing a bare window;
// - the first visit of each page, against decoding just the pictures that
//   page shows for the first time, at the sizes it shows them;
// - a repeat visit of each page, against the same visit with 1024×768 pictures;
// - peak resident memory after visiting every page, against the same with
//   1024×768 pictures.
// Every measurement runs in a child process of its own, so heaps and caches
// are not shared. Run by hand: bench_pictures [runs]
#include "support/bench_support.h"
#include "support/test_contest.h"

#include "runtime/text.h"
#include "scoring/scoring_page.h"
#include "shell/data_files.h"
#include "app/event_bindings.h"
#include "app/startup.h"
#include "stage/stage_pages.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize camera_size(4000, 3000);
constexpr QSize screen_size(1024, 768);
constexpr int photo_count = 3; // judges and contestants each

const QStringList theme_pictures = {u"封面.jpg"_s, u"单个选手信息背景.jpg"_s, u"评委打分背景.jpg"_s,
                                    u"计时.jpg"_s, u"选手一览背景.jpg"_s, u"评委一览背景.jpg"_s,
                                    u"比赛规则.jpg"_s, u"排名.jpg"_s};

// ------------------------------------------------------------ the contest

// A photo-like picture: light and colour that change over the frame, soft
// shapes, and sensor noise, so that a 4000×3000 JPEG is as large as a phone's.
// The same seed gives the same scene at any size.
QImage camera_like_picture(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    const int hue = random.bounded(360);
    {
        QPainter painter(&image);
        QLinearGradient light(0, 0, size.width(), size.height());
        light.setColorAt(0, QColor::fromHsv(hue, 90, 235));
        light.setColorAt(1, QColor::fromHsv((hue + 50) % 360, 200, 80));
        painter.fillRect(image.rect(), light);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor::fromHsv(random.bounded(360), 160, 60 + random.bounded(190), 150));
            const double x = random.bounded(1.0) * size.width(), y = random.bounded(1.0) * size.height();
            const double r = (0.02 + random.bounded(0.15)) * size.width();
            painter.drawEllipse(QPointF(x, y), r, r * (0.5 + random.bounded(1.0)));
        }
    }
    quint32 noise = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 27) - 16;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + grain, 0, 255), std::clamp(qGreen(pixel) + grain, 0, 255),
                           std::clamp(qBlue(pixel) + grain, 0, 255));
        }
    }
    return image;
}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    writer.write(image);
    return bytes;
}

QString photo_name(char kind, int i) { return QString(QChar::fromLatin1(kind)) + QString::number(i) + u".jpg"_s; }

// A contest whose theme pictures, custom cover and photos all have `size`.
// Gives the mean size of its picture files in bytes.
qint64 write_contest(TestContest &contest, const QSize &size)
{
    QStringList judges, contestants, scores;
    for (int i = 1; i <= photo_count; ++i) {
        judges.append(QString::number(i) + u"#评委"_s + QString::number(i) + u"#教授#"_s + photo_name('j', i));
        contestants.append(QString::number(i) + u"#选手"_s + QString::number(i) + u"#单位#题目#"_s
                           + photo_name('p', i));
        scores.append(QString::number(i) + u"#选手"_s + QString::number(i) + u"#单位#"_s);
    }
    contest.write_text(u"data/评委.txt"_s, judges.join(u"\r\n"_s));
    contest.write_text(u"data/选手.txt"_s, contestants.join(u"\r\n"_s));
    contest.write_text(u"data/打分.txt"_s, scores.join(u"\r\n"_s));
    contest.write_text(u"data/规则.txt"_s, u"一、比赛规则。\r\n二、评分办法。"_s);
    contest.write_settings({u"界面风格|界面风格|蓝"_s, u"比赛信息|显示评委姓名|真"_s,
                            u"比赛信息|是否计时|真"_s, u"比赛信息|比赛名称|演讲比赛"_s});
    qint64 total = 0;
    int seed = 1;
    const auto picture = [&](const QString &path) {
        const QByteArray bytes = jpeg(camera_like_picture(size, seed++));
        total += bytes.size();
        contest.write_bytes(path, bytes);
    };
    for (const QString &file : theme_pictures)
        picture(u"skin/蓝/"_s + file);
    for (int i = 1; i <= photo_count; ++i) {
        picture(u"评委照片/"_s + photo_name('j', i));
        picture(u"选手照片/"_s + photo_name('p', i));
    }
    return total / (seed - 1);
}

// ------------------------------------------------------------ in a child

// Runs the event loop until `widget` has been painted: the frame it belongs
// to is complete when the pass that painted it returns.
void wait_until_painted(QWidget *widget)
{
    struct PaintSpy : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted |= event->type() == QEvent::Paint;
            return false;
        }
    } spy;
    widget->installEventFilter(&spy);
    while (!spy.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    widget->removeEventFilter(&spy);
}

// Milliseconds since `clock` started.
double ms(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

// The sizes in device pixels of the cover boxes a first frame shows.
const QSize operator_page(640, 480), projector_page(1024, 768);

QImage decode_at(const QByteArray &bytes, const QSize &size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setScaledSize(size);
    return reader.read();
}

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's own start: state, window, start-up routine, shown and painted.
struct StartedProgram {
    ContestState state;
    std::unique_ptr<MainWindow> window;
    StartedProgram()
    {
        rt::install_font_substitutions();
        init_contest_state(state);
        window = std::make_unique<MainWindow>(state);
        bind_events(*window);
        init_main_window(*window);
        window->show();
        wait_until_painted(window->封面页);
    }
};

int child_startup(const QElapsedTimer &clock)
{
    StartedProgram program;
    std::printf("%.3f\n", ms(clock));
    return 0;
}

// The floor of the start: the cover decoded at the sizes it is shown, and a
// bare window of the program's size shown and painted.
int child_startup_floor(const QElapsedTimer &clock)
{
    const QByteArray cover = file_bytes(u"skin/蓝/封面.jpg"_s);
    const QImage covers[] = {decode_at(cover, operator_page), decode_at(cover, projector_page)};
    Q_UNUSED(covers);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 2048, 768);
    window.show();
    wait_until_painted(&window);
    std::printf("%.3f\n", ms(clock));
    return 0;
}

struct Page {
    const char *name;
    std::function<void(MainWindow &)> show;
};

const std::vector<Page> pages = {
    {"contestant", show_contestant_page}, {"scoring", show_scoring_page},
    {"contestant overview", show_contestant_overview}, {"judge overview", show_judge_overview},
    {"rules", show_rules_page}, {"ranking", show_ranking}, {"cover", show_cover},
};

// One page switch as the operator sees it: the handler, then the frame painted.
double time_visit(MainWindow &w, const Page &page)
{
    QElapsedTimer clock;
    clock.start();
    page.show(w);
    QCoreApplication::processEvents();
    return ms(clock);
}

// Decoding, at the sizes shown, the pictures now on screen that no earlier
// page showed: what a first visit of the page cannot do without.
double first_visit_floor(MainWindow &w, QSet<QPair<QByteArray, QSize>> &seen)
{
    double total = 0;
    for (const rt::PictureBox *box : w.findChildren<rt::PictureBox *>()) {
        const QByteArray bytes = box->picture_bytes();
        const QSize size = (QSizeF(box->size()) * box->devicePixelRatioF()).toSize();
        if (bytes.isEmpty() || !box->isVisible() || seen.contains({bytes, size}))
            continue;
        seen.insert({bytes, size});
        QElapsedTimer clock;
        clock.start();
        const QImage image = decode_at(bytes, size);
        total += ms(clock);
        if (image.isNull())
            std::fprintf(stderr, "a picture did not decode\n");
    }
    return total;
}

long peak_resident_kib()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Prints "first|<page>|<ms>|<floor ms>" for each page but the cover (shown at
// start) and "repeat|<page>|<ms>", the median of `repeats` rounds over every
// page.
int child_pages(int repeats)
{
    StartedProgram program;
    MainWindow &window = *program.window;
    QSet<QPair<QByteArray, QSize>> seen;
    (void)first_visit_floor(window, seen); // the cover's pictures came with the start
    for (const Page &page : pages) {
        if (page.name == pages.back().name)
            continue;
        const double first = time_visit(window, page);
        std::printf("first|%s|%.3f|%.3f\n", page.name, first, first_visit_floor(window, seen));
    }
    std::map<std::string, std::vector<double>> times;
    for (int round = 0; round < repeats; ++round)
        for (const Page &page : pages)
            times[page.name].push_back(time_visit(window, page));
    for (const Page &page : pages) {
        std::vector<double> &t = times[page.name];
        std::sort(t.begin(), t.end());
        std::printf("repeat|%s|%.3f\n", page.name, t[t.size() / 2]);
    }
    return 0;
}

// Prints "peak|<KiB>" after visiting every page twice, with nothing else
// in the process that would hold pictures.
int child_memory()
{
    StartedProgram program;
    for (int round = 0; round < 2; ++round)
        for (const Page &page : pages)
            time_visit(*program.window, page);
    std::printf("peak|%ld\n", peak_resident_kib());
    return 0;
}

int run_child(const QStringList &arguments, const QElapsedTimer &clock)
{
    QDir::setCurrent(arguments.at(2));
    rt::ProgramFolderOverride programFolder(arguments.at(2));
    const QString mode = arguments.at(1);
    if (mode == u"startup"_s)
        return child_startup(clock);
    if (mode == u"startup-floor"_s)
        return child_startup_floor(clock);
    if (mode == u"memory"_s)
        return child_memory();
    return child_pages(arguments.value(3).toInt());
}

// ------------------------------------------------------------ in the parent

QStringList run_in_child(const QString &mode, const QString &folder, const QString &extra = {})
{
    QProcess child;
    QStringList arguments{mode, folder};
    if (!extra.isEmpty())
        arguments.append(extra);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    return rt::decode_text(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Medians over the runs of every figure a pages child prints, by "kind|page".
std::map<QString, std::vector<double>> pages_figures(const QString &folder, int runs)
{
    std::map<QString, std::vector<double>> figures;
    for (int run = 0; run < runs; ++run) {
        for (const QString &line : run_in_child(u"pages"_s, folder, u"15"_s) + run_in_child(u"memory"_s, folder)) {
            const QStringList fields = line.split(u'|');
            const bool perPage = fields.size() > 2;
            const QString key = fields.value(0) + u'|' + (perPage ? fields.value(1) : QString());
            figures[key].push_back(fields.value(perPage ? 2 : 1).toDouble());
            if (fields.size() > 3)
                figures[key + u"|floor"_s].push_back(fields.at(3).toDouble());
        }
    }
    return figures;
}

void print_row(const QString &figure, double value, double floor, const char *unit, double target)
{
    const double ratio = floor > 0 ? value / floor : 0;
    std::printf("%-34s %9.1f %9.1f %-4s %6.2f  <= %.1f %s\n", qUtf8Printable(figure), value, floor, unit,
                ratio, target, ratio <= target ? "" : " MISSED");
}

int run_parent(int runs)
{
    std::printf("Generating the contests...\n");
    TestContest camera;
    const qint64 cameraBytes = write_contest(camera, camera_size);
    TestContest screen;
    const qint64 screenBytes = write_contest(screen, screen_size);
    std::printf("pictures: %dx%d, %.2f MB each; %dx%d, %.2f MB each; %d runs; %d threads\n",
                camera_size.width(), camera_size.height(), cameraBytes / 1e6, screen_size.width(),
                screen_size.height(), screenBytes / 1e6, runs, QThread::idealThreadCount());

    std::vector<double> startup, startupFloor;
    for (int run = 0; run < runs; ++run) {
        startup.push_back(run_in_child(u"startup"_s, camera.folder()).value(0).toDouble());
        startupFloor.push_back(run_in_child(u"startup-floor"_s, camera.folder()).value(0).toDouble());
    }
    auto cameraPages = pages_figures(camera.folder(), runs);
    auto screenPages = pages_figures(screen.folder(), runs);

    std::printf("\n%-34s %9s %9s %-4s %6s  %s\n", "figure (4000x3000 pictures)", "value", "floor", "", "ratio",
                "target");
    print_row(u"start-up to first frame"_s, median(startup), median(startupFloor), "ms", 1.3);
    for (const Page &page : pages) {
        const QString name = QString::fromUtf8(page.name);
        if (cameraPages.count(u"first|"_s + name))
            print_row(u"first visit: "_s + name, median(cameraPages[u"first|"_s + name]),
                      median(cameraPages[u"first|"_s + name + u"|floor"_s]), "ms", 1.3);
    }
    for (const Page &page : pages) {
        const QString key = u"repeat|"_s + QString::fromUtf8(page.name);
        print_row(u"repeat visit: "_s + QString::fromUtf8(page.name), median(cameraPages[key]),
                  median(screenPages[key]), "ms", 1.5);
    }
    print_row(u"peak memory after every page"_s, median(cameraPages[u"peak|"_s]) / 1024,
              median(screenPages[u"peak|"_s]) / 1024, "MiB", 1.5);
    std::printf("\nfloors: start-up = cover decoded at 640x480 and 1024x768 + bare 2048x768 window shown;\n"
                "first visit = decoding at shown size the pictures the page shows first;\n"
                "repeat visit and memory = the same with 1024x768 pictures.\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    run_headless_by_default();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 2)
        return run_child(arguments, clock);
    return run_parent(arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 5);
}
