// Times showing camera-size pictures (4000×3000 JPEG of 3–4 MB, as phones
// take them) against floors measured in the same run. A floor is the least
// work any correct program must do for the same frame:
// - start-up to the first painted frame: the cover file read and decoded once,
//   at the projector's 1024×768, scaled down for the operator's 640×480, and
//   both painted in a bare window of the program's size;
// - the first visit of each page: each picture file the page shows for the
//   first time decoded once, at the largest size a box shows it, scaled down
//   for the smaller boxes, the files side by side (one thread each: they are
//   independent), then both halves of the page painted: its pictures and,
//   from ready strings, its texts. Photos are read at the visit; the theme's
//   pictures count as read at start, as the program reads them (a lower
//   bound: the start-up floor reads only the cover). The floor's threads find
//   memory already used for their decodings, as the program's decoding thread
//   does after its first pages, and the program has finished painting before
//   the floor's clock starts;
// - a repeat visit of each page: the size and times of each picture file of
//   the page checked (a file changed since must show anew) and both halves
//   painted from the pictures already decoded and ready strings;
// - peak resident memory after visiting every page twice: the same window and
//   pages without picture files, plus every picture decoded once at each size
//   a box shows it and kept at that size (what lets a repeat visit paint without
//   decoding again), one decoding at a time, the file's bytes dropped after it
//   (a changed file is known by its size and times, not by its bytes).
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
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPaintEvent>
#include <QPainter>
#include <QProcess>
#include <QRegion>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize camera_size(4000, 3000);
constexpr int photo_count = 3; // judges and contestants each

const QString theme_folder = u"skin/蓝"_s;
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

// A contest whose theme pictures, custom cover and photos all have `size`,
// or none when `size` is empty. Gives the mean size of its picture files in
// bytes.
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
    if (size.isEmpty())
        return 0;
    qint64 total = 0;
    int seed = 1;
    const auto picture = [&](const QString &path) {
        const QByteArray bytes = jpeg(camera_like_picture(size, seed++));
        total += bytes.size();
        write_settled_picture(contest, path, bytes);
    };
    for (const QString &file : theme_pictures)
        picture(theme_folder + u'/' + file);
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

// The sizes in device pixels of a page's two panels, and where they lie in
// the window.
const QSize operator_page(640, 480), projector_page(1024, 768);
const QPoint operator_place(20, 118), projector_place(1024, 0);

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

// Pictures decoded for boxes, by size.
using Decodings = std::vector<std::pair<QSize, QImage>>;

// A file's bytes decoded once, at the largest of `sizes`; each smaller size
// that it covers is scaled down from that decoding, as the program scales.
Decodings decode_once(const QByteArray &bytes, QList<QSize> sizes)
{
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize &a, const QSize &b) { return a.width() * a.height() > b.width() * b.height(); });
    const QImage largest = decode_at(bytes, sizes.front());
    Decodings images{{sizes.front(), largest}};
    for (const QSize &size : sizes.mid(1)) {
        const bool covered = largest.width() >= size.width() && largest.height() >= size.height();
        images.emplace_back(size, covered ? largest.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                          : decode_at(bytes, size));
    }
    return images;
}

// A picture placed for a floor to paint.
struct PlacedPicture {
    QPoint at;
    QImage image;
};

// One half of the floor's window: it paints its pictures and then its texts,
// filling only what no picture covers.
class FloorHalf : public QWidget {
public:
    FloorHalf(QWidget *window, const QRect &place) : QWidget(window)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(place);
    }
    std::vector<PlacedPicture> pictures; // in the half's coordinates
    std::vector<ScreenText> texts;
    // Where its pictures and texts lie: what a switch to them repaints.
    QRect changed() const
    {
        QRect place;
        for (const PlacedPicture &picture : pictures)
            place |= QRect(picture.at, picture.image.size());
        for (const ScreenText &text : texts)
            place |= text.rect;
        return place;
    }
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        QRegion uncovered = event->region();
        for (const PlacedPicture &picture : pictures)
            uncovered -= QRect(picture.at, picture.image.size());
        for (const QRect &rect : uncovered)
            painter.fillRect(rect, palette().window());
        for (const PlacedPicture &picture : pictures)
            painter.drawImage(picture.at, picture.image);
        draw_texts(painter, texts);
    }
};

// As many files as a page shows for the first time, at most.
constexpr int floor_thread_count = 3;

// Threads that decode for the floors, kept for the whole process as a
// program keeps its own: a fresh thread's first decoding also pays for fresh
// memory, a page fault for each 4 KiB of its buffers.
std::future<Decodings> decode_on_floor_thread(std::function<Decodings()> decoding)
{
    static QThreadPool threads;
    threads.setMaxThreadCount(floor_thread_count);
    threads.setExpiryTimeout(-1);
    auto result = std::make_shared<std::promise<Decodings>>();
    threads.start([decoding, result] { result->set_value(decoding()); });
    return result->get_future();
}

// Each floor thread decodes a camera picture for both halves, untimed, just
// before each first visit, so that the floor's decodings find memory the
// process has used before, as the program's decoding thread finds it. A camera
// picture decoded for 1024×768 passes through a 1500×1125 buffer: taken fresh
// from the system, that is about 1,650 page faults, 15–20 ms on a virtual
// machine, a third of the decoding. The program's decoding thread decodes page
// after page, and from the contestant overview on its decodings take no fresh
// memory (1 page fault each). A floor thread keeps the pictures it decoded on
// its own heap, and with one decoding before the first visits only its first
// picture for a 1024×768 box found used memory: the floors of the contestant overview, the judge
// overview and the ranking took fresh memory for their backgrounds (62 ms
// against the program's 46 ms) and came out slower than the program.
void warm_floor_threads(const QByteArray &picture)
{
    std::vector<std::future<Decodings>> decodings;
    for (int i = 0; i < floor_thread_count; ++i)
        decodings.push_back(decode_on_floor_thread(
            [picture] { return decode_once(picture, {operator_page, projector_page}); }));
    for (auto &decoding : decodings)
        decoding.get();
}

// A bare window of the program's size that paints what a floor gives it:
// pictures at their places and texts from ready strings. Each half is a widget
// of its own, as each of the program's pages is, so that each paints within one
// rectangle: painting through a clip of many rectangles costs more than the
// drawing itself.
class FloorWindow : public QWidget {
public:
    FloorWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
          m_halves{new FloorHalf(this, QRect(0, 0, 1024, 768)), new FloorHalf(this, QRect(1024, 0, 1024, 768))}
    {
        setGeometry(0, 0, 2048, 768);
    }
    // Paints the places that change and returns when the frame is complete.
    void paint(const std::vector<PlacedPicture> &pictures, const std::vector<ScreenText> &texts)
    {
        for (FloorHalf *half : m_halves) {
            half->pictures.clear();
            half->texts.clear();
        }
        for (PlacedPicture picture : pictures) {
            FloorHalf *half = half_at(picture.at);
            picture.at -= half->pos();
            half->pictures.push_back(picture);
        }
        for (ScreenText text : texts) {
            FloorHalf *half = half_at(text.rect.topLeft());
            text.rect.translate(-half->pos());
            half->texts.push_back(text);
        }
        if (!isVisible()) {
            show();
            wait_until_painted(m_halves[1]);
            return;
        }
        QWidget *painted = nullptr;
        for (FloorHalf *half : m_halves) {
            if (!half->changed().isEmpty()) {
                half->update(half->changed());
                painted = half;
            }
        }
        if (painted)
            wait_until_painted(painted);
    }
private:
    FloorHalf *half_at(const QPoint &point) const { return m_halves[point.x() >= 1024 ? 1 : 0]; }
    FloorHalf *m_halves[2];
};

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

// The floor of the start: the cover read and decoded once at the projector's
// size and scaled down for the operator's, on a thread while a bare window
// is made, then both painted in it.
int child_startup_floor(const QElapsedTimer &clock)
{
    auto decoding = std::async(std::launch::async, [] {
        return decode_once(file_bytes(theme_folder + u"/封面.jpg"_s), {operator_page, projector_page});
    });
    FloorWindow window;
    (void)window.winId(); // the platform window, made while the cover decodes
    const auto covers = decoding.get();
    window.paint({{projector_place, covers.at(0).second}, {operator_place, covers.at(1).second}}, {});
    std::printf("%.3f\n", ms(clock));
    return 0;
}

// A page, and what its floors must do besides reading the settings file
// (every page takes its look from it anew on each visit) and showing its
// pictures and texts: the ranking page ranks the scores and writes the
// ranking file on every visit. The other pages read a few short lines, which
// the floors leave out.
struct Page {
    const char *name;
    std::function<void(MainWindow &)> show;
    StagePage stage;
    std::function<void()> floorWork;
};

const std::vector<Page> pages = {
    {"contestant", show_contestant_page, StagePage::Contestant, {}},
    {"scoring", show_scoring_page, StagePage::Scoring, {}},
    {"contestant overview", show_contestant_overview, StagePage::ContestantOverview, {}},
    {"judge overview", show_judge_overview, StagePage::JudgeOverview, {}},
    {"rules", show_rules_page, StagePage::Rules, {}},
    {"ranking", show_ranking, StagePage::Ranking, ranking_floor},
    {"cover", show_cover, StagePage::Cover, {}},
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

// Runs the event loop until a turn paints nothing in `window`. The scoring
// page's lists and the ranking's grids lay out again after the frame that
// shows them and paint a second time in the next turn; that is the program's
// work, and it would otherwise fall inside the floor timed next.
void finish_painting(const QWidget *window)
{
    struct PaintSpy : QObject {
        const QWidget *window = nullptr;
        bool painted = false;
        bool eventFilter(QObject *object, QEvent *event) override
        {
            const auto *widget = qobject_cast<const QWidget *>(object);
            painted |= event->type() == QEvent::Paint && widget && widget->window() == window;
            return false;
        }
    } spy;
    spy.window = window;
    qApp->installEventFilter(&spy);
    do {
        spy.painted = false;
        QCoreApplication::processEvents();
    } while (spy.painted);
    qApp->removeEventFilter(&spy);
}

// The settings file, read as each visit reads it.
void take_settings()
{
    if (rt::read_file_bytes(data_path(paths::settings)).isEmpty())
        std::fprintf(stderr, "no settings file\n");
}

// A picture a page shows: where, at which size, from which file.
struct ShownPicture {
    QPoint at;
    QSize size;
    QString path;
};

struct PageContent {
    std::vector<ShownPicture> pictures;
    std::vector<ScreenText> texts;
    std::function<void()> work;
};

// The picture files of the contest by their bytes: the boxes tell the bytes
// they show, a floor reads the file.
QHash<QByteArray, QString> picture_files()
{
    QHash<QByteArray, QString> files;
    for (const QString &folder : {theme_folder, u"评委照片"_s, u"选手照片"_s})
        for (const QFileInfo &file : QDir(folder).entryInfoList({u"*.jpg"_s}, QDir::Files))
            files.insert(file_bytes(file.filePath()), file.absoluteFilePath());
    return files;
}

// The bytes of the theme's pictures by file. A program may read them all at
// start, as this one does, so a first visit need not read them: the start-up
// floor reads only the cover, so between them the floors read fewer files
// than any program must. A photo is read when a page first shows it, and held
// after that.
QHash<QString, QByteArray> theme_files_read_at_start(const QHash<QByteArray, QString> &files)
{
    QHash<QString, QByteArray> theme;
    for (auto file = files.begin(); file != files.end(); ++file)
        if (file.value().contains(u'/' + theme_folder + u'/'))
            theme.insert(file.value(), file.key());
    return theme;
}

// What both halves of a page show now, taken from the program's window.
PageContent page_content(MainWindow &w, const Page &page, const QHash<QByteArray, QString> &files)
{
    PageContent content;
    content.work = page.floorWork;
    for (rt::PictureBox *panel : {w.operator_panel(page.stage), w.projector_panel(page.stage)}) {
        const QPoint origin = panel->mapTo(&w, QPoint(0, 0));
        for (ScreenText text : texts_on_screen(panel)) {
            text.rect.translate(origin);
            content.texts.push_back(text);
        }
        QList<rt::PictureBox *> boxes = panel->findChildren<rt::PictureBox *>();
        boxes.prepend(panel);
        for (const rt::PictureBox *box : boxes)
            if ((box == panel || box->isVisibleTo(panel)) && files.contains(box->picture_bytes()))
                content.pictures.push_back({box->mapTo(&w, QPoint(0, 0)), box->size(), files[box->picture_bytes()]});
    }
    return content;
}

// The floor's pictures, decoded or scaled, by file and size.
using FloorPictures = QHash<QPair<QString, QSize>, QImage>;

std::vector<PlacedPicture> pictures_to_paint(const PageContent &page, const FloorPictures &decoded)
{
    std::vector<PlacedPicture> pictures;
    for (const ShownPicture &picture : page.pictures)
        pictures.push_back({picture.at, decoded.value({picture.path, picture.size})});
    return pictures;
}

// A picture of the same file decoded for a box at least as large, if any.
std::optional<QImage> larger_decoding(const FloorPictures &decoded, const ShownPicture &picture)
{
    for (auto kept = decoded.begin(); kept != decoded.end(); ++kept)
        if (kept.key().first == picture.path && kept->width() >= picture.size.width()
            && kept->height() >= picture.size.height())
            return kept.value();
    return std::nullopt;
}

// The first visit's floor: what the page shows and no earlier page showed,
// each file read (unless held already) and decoded once, the files side by
// side, scaled down from a decoding at least as large where one exists; then
// both halves painted.
double first_visit_floor(const PageContent &page, QHash<QString, QByteArray> &held, FloorPictures &decoded,
                         FloorWindow &floor)
{
    std::map<QString, QList<QSize>> toDecode;
    std::vector<std::pair<ShownPicture, QImage>> toScale;
    for (const ShownPicture &picture : page.pictures) {
        if (decoded.contains({picture.path, picture.size}))
            continue;
        if (const std::optional<QImage> larger = larger_decoding(decoded, picture))
            toScale.emplace_back(picture, *larger);
        else if (!toDecode[picture.path].contains(picture.size))
            toDecode[picture.path].append(picture.size);
    }
    QElapsedTimer clock;
    clock.start();
    std::vector<std::future<Decodings>> decodings;
    for (const auto &[path, sizes] : toDecode) {
        const QByteArray bytes = held.value(path);
        decodings.push_back(decode_on_floor_thread([path, sizes, bytes] {
            return decode_once(bytes.isEmpty() ? file_bytes(path) : bytes, sizes);
        }));
    }
    // The page's own work needs none of the pictures: it goes on meanwhile.
    take_settings();
    if (page.work)
        page.work();
    for (const auto &[picture, larger] : toScale)
        decoded.insert({picture.path, picture.size},
                       larger.scaled(picture.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    auto file = toDecode.begin();
    for (auto &decoding : decodings) {
        for (const auto &[size, image] : decoding.get())
            decoded.insert({file->first, size}, image);
        ++file;
    }
    floor.paint(pictures_to_paint(page, decoded), page.texts);
    const double time = ms(clock);
    for (const auto &[path, sizes] : toDecode)
        if (!held.contains(path))
            held.insert(path, file_bytes(path));
    return time;
}

// The repeat visit's floor: each picture file of the page checked for a new
// size or time, and both halves painted from pictures already decoded.
double repeat_visit_floor(const PageContent &page, const FloorPictures &decoded, FloorWindow &floor)
{
    QStringList paths;
    for (const ShownPicture &picture : page.pictures)
        if (!paths.contains(picture.path))
            paths.append(picture.path);
    std::vector<PlacedPicture> pictures = pictures_to_paint(page, decoded);
    QElapsedTimer clock;
    clock.start();
    take_settings();
    if (page.work)
        page.work();
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (file.size() == 0 || !file.lastModified().isValid())
            std::fprintf(stderr, "a picture file is gone\n");
    }
    floor.paint(std::move(pictures), page.texts);
    return ms(clock);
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
// start), "repeat|<page>|<ms>|<floor ms>", the medians of `repeats` rounds over
// every page, and "shows|<file>|<width>|<height>" for each size a file is shown at.
int child_pages(int repeats)
{
    StartedProgram program;
    MainWindow &window = *program.window;
    const QHash<QByteArray, QString> files = picture_files();
    QHash<QString, QByteArray> held = theme_files_read_at_start(files);
    const QByteArray cover = file_bytes(theme_folder + u"/封面.jpg"_s);
    FloorWindow floor;
    FloorPictures decoded;
    // The cover's pictures came with the start.
    warm_floor_threads(cover);
    (void)first_visit_floor(page_content(window, pages.back(), files), held, decoded, floor);
    for (const Page &page : pages) {
        if (page.stage == StagePage::Cover)
            continue;
        const double first = time_visit(window, page);
        finish_painting(&window);
        warm_floor_threads(cover);
        const double floorTime = first_visit_floor(page_content(window, page, files), held, decoded, floor);
        std::printf("first|%s|%.3f|%.3f\n", page.name, first, floorTime);
    }
    std::map<std::string, std::vector<double>> times, floorTimes;
    for (int round = 0; round < repeats; ++round) {
        for (const Page &page : pages) {
            times[page.name].push_back(time_visit(window, page));
            finish_painting(&window);
            floorTimes[page.name].push_back(
                repeat_visit_floor(page_content(window, page, files), decoded, floor));
        }
    }
    for (const Page &page : pages) {
        const auto middle = [](std::vector<double> &t) {
            std::sort(t.begin(), t.end());
            return t[t.size() / 2];
        };
        std::printf("repeat|%s|%.3f|%.3f\n", page.name, middle(times[page.name]), middle(floorTimes[page.name]));
    }
    for (auto shown = decoded.begin(); shown != decoded.end(); ++shown)
        std::printf("shows|%s|%d|%d\n", qUtf8Printable(shown.key().first), shown.key().second.width(),
                    shown.key().second.height());
    return 0;
}

void visit_every_page_twice(MainWindow &w)
{
    for (int round = 0; round < 2; ++round)
        for (const Page &page : pages)
            time_visit(w, page);
}

// Prints "peak|<KiB>" after visiting every page twice, with nothing else
// in the process that would hold pictures.
int child_memory()
{
    StartedProgram program;
    visit_every_page_twice(*program.window);
    std::printf("peak|%ld\n", peak_resident_kib());
    return 0;
}

// The memory floor, run in a contest without picture files: the same window
// and pages, then each file of `shows` ("file|width|height") read and decoded
// once, one at a time, and kept at every size shown; the bytes are dropped.
int child_memory_floor(const QStringList &shows)
{
    StartedProgram program;
    visit_every_page_twice(*program.window);
    std::map<QString, QList<QSize>> files;
    for (const QString &shown : shows) {
        const QStringList fields = shown.split(u'|');
        files[fields.at(0)].append(QSize(fields.at(1).toInt(), fields.at(2).toInt()));
    }
    std::vector<QImage> kept;
    for (const auto &[path, sizes] : files)
        for (const auto &[size, image] : decode_once(file_bytes(path), sizes))
            kept.push_back(image);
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
    if (mode == u"memory-floor"_s)
        return child_memory_floor(arguments.mid(3));
    return child_pages(arguments.value(3).toInt());
}

// ------------------------------------------------------------ in the parent

QStringList run_in_child(const QString &mode, const QString &folder, const QStringList &extra = {})
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{mode, folder} + extra);
    child.waitForFinished(-1);
    return rt::decode_text(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Every figure the children print over the runs, by "kind|page" and
// "kind|page|floor"; the peaks by "peak|" and "peak|floor".
struct Figures {
    std::map<QString, std::vector<double>> values;
    QStringList shows; // from the first run
};

Figures pages_figures(const QString &folder, const QString &bareFolder, int runs)
{
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        for (const QString &line : run_in_child(u"pages"_s, folder, {u"15"_s})) {
            const QStringList fields = line.split(u'|');
            if (fields.at(0) == u"shows"_s) {
                if (run == 0)
                    figures.shows.append(fields.mid(1).join(u'|'));
                continue;
            }
            const QString key = fields.at(0) + u'|' + fields.value(1);
            figures.values[key].push_back(fields.value(2).toDouble());
            figures.values[key + u"|floor"_s].push_back(fields.value(3).toDouble());
        }
    }
    for (int run = 0; run < runs; ++run) {
        figures.values[u"peak|"_s].push_back(run_in_child(u"memory"_s, folder).value(0).mid(5).toDouble());
        figures.values[u"peak|floor"_s].push_back(
            run_in_child(u"memory-floor"_s, bareFolder, figures.shows).value(0).mid(5).toDouble());
    }
    return figures;
}

// Every figure may take up to half as much again as its floor.
void print_row(const QString &figure, double value, double floor, const char *unit)
{
    constexpr double target = 1.5;
    const double ratio = floor > 0 ? value / floor : 0;
    std::printf("%-34s %9.1f %9.1f %-4s %6.2f  <= %.1f %s\n", qUtf8Printable(figure), value, floor, unit,
                ratio, target, ratio <= target ? "" : " OVER");
}

int run_parent(int runs)
{
    std::printf("Generating the contests...\n");
    TestContest camera;
    const qint64 cameraBytes = write_contest(camera, camera_size);
    TestContest bare;
    write_contest(bare, QSize());
    std::printf("pictures: %dx%d, %.2f MB each; %d runs; %d threads\n", camera_size.width(),
                camera_size.height(), cameraBytes / 1e6, runs, QThread::idealThreadCount());

    std::vector<double> startup, startupFloor;
    for (int run = 0; run < runs; ++run) {
        startup.push_back(run_in_child(u"startup"_s, camera.folder()).value(0).toDouble());
        startupFloor.push_back(run_in_child(u"startup-floor"_s, camera.folder()).value(0).toDouble());
    }
    Figures figures = pages_figures(camera.folder(), bare.folder(), runs);
    auto &values = figures.values;

    std::printf("\n%-34s %9s %9s %-4s %6s  %s\n", "figure (4000x3000 pictures)", "value", "floor", "", "ratio",
                "target");
    print_row(u"start-up to first frame"_s, median(startup), median(startupFloor), "ms");
    for (const char *kind : {"first", "repeat"}) {
        for (const Page &page : pages) {
            const QString key = QString::fromLatin1(kind) + u'|' + QString::fromUtf8(page.name);
            if (values.count(key))
                print_row(QString::fromLatin1(kind) + u" visit: "_s + QString::fromUtf8(page.name),
                          median(values[key]), median(values[key + u"|floor"_s]), "ms");
        }
    }
    print_row(u"peak memory after every page"_s, median(values[u"peak|"_s]) / 1024,
              median(values[u"peak|floor"_s]) / 1024, "MiB");
    std::printf("\nfloors: start-up = cover read, decoded once at 1024x768 and scaled to 640x480, bare window painted;\n"
                "first visit = each file the page shows first decoded once at its largest box size (photos read)\n"
                "  (files side by side), scaled for smaller boxes, both halves painted with texts from ready strings;\n"
                "repeat visit = picture files' size and times checked, both halves painted from decoded pictures;\n"
                "memory = window and pages without picture files + each picture kept at its shown sizes.\n");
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
