// make_demo_contest <base folder>
//
// Writes a complete demo contest of our own making into a base folder: the
// settings file, the judge and contestant lists, the unscored score file, the
// rules, the eight pictures of each of the three themes, the custom cover and
// a drawn placeholder portrait for every judge and contestant. Every picture is
// painted here; nothing is copied from anywhere.
//
// It refuses to touch a folder that already holds data/比赛信息.ini, so that a
// second run never overwrites the scores and edits made since the first.
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// ---------------------------------------------------------------- contest data

const QString kSettingsFile = u"data/比赛信息.ini"_s;

struct Setting {
    QString section, key, value;
};

// All thirteen keys, section by section.
const std::vector<Setting> kSettings = {
    {u"比赛信息"_s, u"比赛名称"_s, u"2026年青年演讲比赛"_s},
    {u"比赛信息"_s, u"主办单位"_s, u"澜栖市青年联合会"_s},
    {u"比赛信息"_s, u"显示评委姓名"_s, u"真"_s},
    {u"比赛信息"_s, u"自定义封面"_s, u"假"_s},
    {u"比赛信息"_s, u"封面显示比赛名称"_s, u"真"_s},
    {u"比赛信息"_s, u"封面显示主办单位"_s, u"真"_s},
    {u"比赛信息"_s, u"是否计时"_s, u"真"_s},
    {u"字号"_s, u"主标题字号"_s, u"40"_s},
    {u"字号"_s, u"副标题字号"_s, u"24"_s},
    {u"字号"_s, u"排名字号"_s, u"14"_s},
    {u"界面风格"_s, u"界面风格"_s, u"蓝"_s},
    {u"启动提示"_s, u"启动提示"_s, u"真"_s},
    {u"规则字号"_s, u"规则字号"_s, u"32"_s},
};

// number#name#title#photo
const QStringList kJudges = {
    u"1#许文清#评委会主任#1.jpg"_s,
    u"2#唐雨桐#播音主持教师#2.jpg"_s,
    u"3#韩立新#宣传部部长#3.jpg"_s,
    u"4#苏婉华#语文教研组组长#4.jpg"_s,
    u"5#程家宁#青年志愿者代表#5.jpg"_s,
};

// number#name#unit#topic#photo; "01" and the blanks inside "郑  岚" are on purpose.
const QStringList kContestants = {
    u"01#罗思远#澜栖第一中学#青春的模样#01.jpg"_s,
    u"2#郑  岚#澜栖职业技术学院#脚下的土地#郑岚.jpg"_s,
    u"3#马骁#城南街道社区#一盏灯的温度#3.jpg"_s,
    u"4#叶清扬#澜栖第二中学#书页间的远方#4.jpg"_s,
    u"5#黄子墨#新区科技园#从一颗螺丝说起#5.jpg"_s,
    u"6#沈若溪#市图书馆#把时间留给阅读#6.jpg"_s,
    u"7#吴北辰#澜栖师范学院#平凡的坚守#7.jpg"_s,
    u"8#蒋一诺#江畔小学#我和我的家乡#8.jpg"_s,
};

// Short lines, so that the whole rules text fits the rules page of both
// halves at the demo's size (规则字号 32).
const QStringList kRules = {
    u"一、每位选手演讲5至7分钟，超时扣分。"_s,
    u"二、演讲须脱稿，内容紧扣比赛主题。"_s,
    u"三、评委按10分制打分，可保留一位小数。"_s,
    u"四、去掉最高分和最低分，其余取平均分。"_s,
    u"五、比赛结果当场公布，按得分排定名次。"_s,
};

QString field(const QString &line, qsizetype position)
{
    return rt::item_at(rt::split_text(line, u"#"_s), position);
}

// The unscored score line, exactly as the contestant editor makes it.
QString unscored_line(const QString &contestant)
{
    return field(contestant, 1) + u'#' + field(contestant, 2) + u'#' + field(contestant, 3) + u'#';
}

// ---------------------------------------------------------------- writing files

class Writer {
public:
    explicit Writer(const QString &base) : m_base(base) {}

    void bytes(const QString &relativePath, const QByteArray &content)
    {
        const QString path = QDir(m_base).filePath(relativePath);
        if (!rt::write_file_bytes(path, content)) {
            std::fprintf(stderr, "make_demo_contest: cannot write %s\n", path.toUtf8().constData());
            m_ok = false;
        }
    }

    // A list or text file: GBK, CR LF between lines, none after the last.
    void lines(const QString &relativePath, const QStringList &lines)
    {
        bytes(relativePath, rt::encode_text(lines.join(u"\r\n"_s)));
    }

    void picture(const QString &relativePath, const QImage &image)
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "JPEG", 90)) {
            std::fprintf(stderr, "make_demo_contest: cannot encode %s as JPEG\n",
                         relativePath.toUtf8().constData());
            m_ok = false;
            return;
        }
        bytes(relativePath, jpeg);
    }

    bool ok() const { return m_ok; }

private:
    QString m_base;
    bool m_ok = true;
};

// ---------------------------------------------------------------- drawing helpers

struct Palette {
    QColor dark, mid, light, accent;
};

struct Theme {
    QString word;  // the folder name under skin/
    Palette colours;
};

const std::vector<Theme> kThemes = {
    {u"蓝"_s, {QColor(12, 38, 96), QColor(32, 96, 178), QColor(232, 242, 252), QColor(130, 190, 245)}},
    {u"青"_s, {QColor(0, 66, 58), QColor(18, 138, 118), QColor(226, 247, 240), QColor(110, 215, 185)}},
    {u"橙"_s, {QColor(128, 44, 0), QColor(226, 116, 18), QColor(255, 244, 226), QColor(255, 196, 96)}},
};

QColor with_alpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QFont cjk_font(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies({u"Noto Sans CJK SC"_s, u"WenQuanYi Micro Hei"_s, u"Noto Sans SC"_s});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void draw_text(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
               const QColor &colour, Qt::Alignment align = Qt::AlignCenter)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, int(align), text);
}

QImage new_image(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

void fill_gradient(QPainter &p, const QRectF &area, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    p.fillRect(area, gradient);
}

// A light rounded panel with a soft shadow: the calm area that labels are drawn over.
void draw_card(QPainter &p, const QRectF &card, const Palette &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(card.translated(5, 6), 18, 18);
    p.setBrush(c.light);
    p.setPen(QPen(with_alpha(c.accent, 200), 3));
    p.drawRoundedRect(card, 18, 18);
}

void draw_star(QPainter &p, QPointF centre, qreal radius)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? radius : radius * 0.42;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    p.drawPolygon(star);
}

// ---------------------------------------------------------------- page motifs
// Each page has its own motif, drawn over the whole picture before the calm
// cards cover its middle, so the pages are told apart at a glance.

using Motif = std::function<void(QPainter &, const QSize &, const Palette &)>;

void motif_ribbons(QPainter &p, const QSize &size, const Palette &c)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(with_alpha(i % 2 ? c.accent : c.light, 70 + 15 * i), 10 + 6 * i,
                      Qt::SolidLine, Qt::RoundCap));
        QPainterPath top(QPointF(-40, 60 + 18 * i));
        top.cubicTo(size.width() * 0.3, -40.0 + 30 * i, size.width() * 0.6, 200.0 - 20 * i,
                    size.width() + 40, 40.0 + 22 * i);
        p.drawPath(top);
        QPainterPath bottom(QPointF(-40, size.height() - 40 - 20 * i));
        bottom.cubicTo(size.width() * 0.35, size.height() - 200.0 + 25 * i, size.width() * 0.7,
                       size.height() + 20.0 - 10 * i, size.width() + 40, size.height() - 120.0 + 14 * i);
        p.drawPath(bottom);
    }
}

void motif_stripes(QPainter &p, const QSize &size, const Palette &c)
{
    p.setPen(QPen(with_alpha(c.accent, 60), 18));
    for (int x = -size.height(); x < size.width(); x += 56)
        p.drawLine(QPointF(x, size.height()), QPointF(x + size.height(), 0));
}

void motif_stars(QPainter &p, const QSize &size, const Palette &c)
{
    QRandomGenerator random(7);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        p.setBrush(with_alpha(i % 3 ? c.accent : c.light, 60 + int(random.bounded(120))));
        draw_star(p, QPointF(random.bounded(size.width()), random.bounded(size.height())),
                  6 + random.bounded(22));
    }
}

void motif_bubbles(QPainter &p, const QSize &size, const Palette &c)
{
    QRandomGenerator random(11);
    for (int i = 0; i < 60; ++i) {
        const qreal r = 10 + random.bounded(60);
        const QPointF centre(random.bounded(size.width()), random.bounded(size.height()));
        p.setPen(QPen(with_alpha(c.light, 110), 3));
        p.setBrush(with_alpha(c.accent, 40 + int(random.bounded(60))));
        p.drawEllipse(centre, r, r);
    }
}

void motif_diamonds(QPainter &p, const QSize &size, const Palette &c)
{
    p.setPen(QPen(with_alpha(c.light, 90), 2));
    for (int y = 0, row = 0; y < size.height() + 64; y += 48, ++row) {
        for (int x = (row % 2) * 48; x < size.width() + 96; x += 96) {
            p.setBrush(with_alpha(c.accent, (x / 96 + row) % 3 == 0 ? 110 : 45));
            QPolygonF diamond{QPointF(x, y - 44), QPointF(x + 44, y), QPointF(x, y + 44), QPointF(x - 44, y)};
            p.drawPolygon(diamond);
        }
    }
}

void motif_ruling(QPainter &p, const QSize &size, const Palette &c)
{
    p.setPen(QPen(with_alpha(c.accent, 90), 2));
    for (int y = 20; y < size.height(); y += 26)
        p.drawLine(0, y, size.width(), y);
    p.setPen(QPen(with_alpha(c.light, 140), 4));
    p.drawLine(36, 0, 36, size.height());
    p.drawLine(size.width() - 36, 0, size.width() - 36, size.height());
}

void motif_podium(QPainter &p, const QSize &size, const Palette &c)
{
    p.setPen(Qt::NoPen);
    const int barWidth = 40;
    for (int x = 0, i = 0; x < size.width(); x += barWidth + 12, ++i) {
        const int height = 30 + (i * 37) % 90;
        p.setBrush(with_alpha(i % 2 ? c.accent : c.light, 90));
        p.drawRect(x, 100 - height, barWidth, height);
        p.drawRect(x, size.height() - height / 3, barWidth, height / 3);
    }
}

// ---------------------------------------------------------------- theme pages

const int kPageWidth = 1024;
const int kPageHeight = 768;

struct PageDesign {
    QString file;
    QString word;               // the faint page word
    QRectF wordBox;             // where it stays clear of the page's labels
    std::vector<QRectF> cards;  // the calm light areas under the dark labels
    Motif motif;
    std::function<void(QPainter &, const Palette &)> extras;  // captions, frames
};

void caption(QPainter &p, const QRectF &box, const QString &text, const Palette &c)
{
    draw_text(p, box, text, cjk_font(24, true), with_alpha(c.dark, 190), Qt::AlignLeft | Qt::AlignVCenter);
}

// The scoring page: headers over the two lists and captions over the three results.
void scoring_captions(QPainter &p, const Palette &c)
{
    caption(p, QRectF(414, 180, 137, 34), u"评委"_s, c);
    caption(p, QRectF(551, 180, 110, 34), u"分数"_s, c);
    caption(p, QRectF(780, 184, 160, 34), u"最高分"_s, c);
    caption(p, QRectF(780, 316, 160, 34), u"最低分"_s, c);
    caption(p, QRectF(767, 450, 180, 34), u"最后得分"_s, c);
    p.setPen(QPen(with_alpha(c.accent, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(756, 176, 200, 396), 12, 12);
}

void contestant_captions(QPainter &p, const Palette &c)
{
    caption(p, QRectF(417, 334, 300, 34), u"参赛题目"_s, c);
    caption(p, QRectF(417, 459, 300, 34), u"所在单位"_s, c);
    p.setPen(QPen(with_alpha(c.accent, 200), 3));
    p.drawLine(417, 320, 945, 320);
}

// The overview pages: a badge behind the white number, a light frame for the
// photo and a dark plate behind the white unit and name.
void overview_frames(QPainter &p, const Palette &c)
{
    p.setPen(QPen(with_alpha(c.light, 200), 4));
    p.setBrush(c.mid);
    p.drawEllipse(QPointF(510, 111), 56, 56);
    p.setBrush(c.light);
    p.drawRoundedRect(QRectF(356, 167, 311, 389), 14, 14);
    p.setPen(QPen(with_alpha(c.accent, 200), 2));
    p.setBrush(with_alpha(c.dark, 210));
    p.drawRoundedRect(QRectF(350, 562, 324, 154), 14, 14);
}

std::vector<PageDesign> page_designs()
{
    const QRectF bottomRight(620, 700, 380, 60);
    const QRectF bottomLeft(24, 700, 320, 60);
    const QRectF topBand(262, 22, 500, 64);
    const std::function<void(QPainter &, const Palette &)> none = [](QPainter &, const Palette &) {};
    return {
        {u"封面.jpg"_s, u"欢迎光临"_s, QRectF(262, 630, 500, 70), {QRectF(40, 196, 944, 376)}, motif_ribbons, none},
        {u"单个选手信息背景.jpg"_s, u"选手风采"_s, bottomRight, {QRectF(30, 86, 964, 600)}, motif_stripes,
         contestant_captions},
        {u"评委打分背景.jpg"_s, u"评委打分"_s, bottomRight, {QRectF(30, 86, 964, 600)}, motif_stars,
         scoring_captions},
        {u"选手一览背景.jpg"_s, u"选手一览"_s, bottomLeft, {}, motif_bubbles, overview_frames},
        {u"评委一览背景.jpg"_s, u"评委一览"_s, bottomLeft, {}, motif_diamonds, overview_frames},
        {u"比赛规则.jpg"_s, u"比赛规则"_s, topBand, {QRectF(48, 122, 928, 606)}, motif_ruling, none},
        {u"排名.jpg"_s, u"名次一览"_s, topBand, {QRectF(40, 104, 944, 634)}, motif_podium, none},
    };
}

QImage draw_page(const PageDesign &design, const Palette &c)
{
    QImage image = new_image(kPageWidth, kPageHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fill_gradient(p, image.rect(), c.dark, c.mid);
    design.motif(p, image.size(), c);
    for (const QRectF &card : design.cards)
        draw_card(p, card, c);
    design.extras(p, c);
    draw_text(p, design.wordBox, design.word, cjk_font(44, true), with_alpha(c.light, 80));
    return image;
}

// The stopwatch box: red digits are drawn over its right part, so it stays light there.
QImage draw_stopwatch(const Palette &c)
{
    QImage image = new_image(262, 101);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fill_gradient(p, image.rect(), c.light, c.accent.lighter(130));
    p.setPen(QPen(c.dark, 6));
    p.setBrush(Qt::NoBrush);
    // Square corners: the box is a plain rectangle over the page picture.
    p.drawRect(QRectF(3, 3, 256, 95));
    // A small stopwatch face at the left.
    p.setPen(QPen(c.mid, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(42, 54), 26, 26);
    p.drawLine(QPointF(42, 28), QPointF(42, 18));
    p.drawLine(QPointF(34, 16), QPointF(50, 16));
    p.setPen(QPen(c.dark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(42, 54), QPointF(42, 36));
    p.drawLine(QPointF(42, 54), QPointF(56, 60));
    return image;
}

// ---------------------------------------------------------------- custom cover

QImage draw_custom_cover()
{
    QImage image = new_image(kPageWidth, kPageHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    fill_gradient(p, image.rect(), QColor(92, 14, 30), QColor(160, 38, 44));
    // Stage spotlights from the top.
    for (int i = 0; i < 3; ++i) {
        const qreal x = 170 + i * 342;
        QRadialGradient light(QPointF(x, 0), 520);
        light.setColorAt(0, QColor(255, 236, 170, 120));
        light.setColorAt(1, QColor(255, 236, 170, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPolygon(QPolygonF{QPointF(x - 30, 0), QPointF(x + 30, 0), QPointF(x + 220, kPageHeight),
                                QPointF(x - 220, kPageHeight)});
    }
    const Palette gold{QColor(92, 14, 30), QColor(190, 120, 30), QColor(255, 248, 232), QColor(235, 190, 90)};
    draw_card(p, QRectF(40, 196, 944, 376), gold);
    draw_text(p, QRectF(520, 690, 480, 60), u"自定义封面"_s, cjk_font(40, true), QColor(255, 230, 170, 110));
    return image;
}

// ---------------------------------------------------------------- portraits

// A placeholder portrait: a head-and-shoulders silhouette on its own colour,
// with the person's number in a badge.
QImage draw_portrait(const QString &number, const QString &kind, int hue)
{
    QImage image = new_image(350, 440);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor background = QColor::fromHsv(hue % 360, 90, 215);
    fill_gradient(p, image.rect(), background.lighter(115), background.darker(115));
    const QColor figure = QColor::fromHsv(hue % 360, 60, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    p.drawEllipse(QRectF(40, 300, 270, 300));   // shoulders, cut by the bottom edge
    p.drawRect(QRectF(145, 240, 60, 80));       // neck
    p.drawEllipse(QPointF(175, 178), 74, 88);   // head
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPointF(52, 52), 38, 38);
    draw_text(p, QRectF(14, 14, 76, 76), number, cjk_font(number.size() > 1 ? 32 : 40, true), figure);
    draw_text(p, QRectF(0, 380, 350, 50), kind, cjk_font(30, true), QColor(255, 255, 255, 170));
    return image;
}

// Person k of all judges and contestants gets hue k*360/n, so no two share a colour.
void write_portraits(Writer &out, const QStringList &lines, qsizetype photoField, const QString &folder,
                     const QString &kind, int firstPerson)
{
    const int people = int(kJudges.size() + kContestants.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString number = field(lines[i], 1);
        out.picture(folder + u'/' + field(lines[i], photoField),
                    draw_portrait(number, kind, (firstPerson + int(i)) * 360 / people));
    }
}

// ---------------------------------------------------------------- the whole contest

QByteArray settings_bytes()
{
    QByteArray ini;
    for (const Setting &s : kSettings)
        ini = rt::ini_with_value(ini, s.section, s.key, s.value);
    return ini;
}

bool make_folders(const QString &base)
{
    QStringList folders = {u"data"_s, u"评委照片"_s, u"选手照片"_s};
    for (const Theme &theme : kThemes)
        folders << u"skin/"_s + theme.word;
    for (const QString &folder : folders) {
        if (!QDir(base).mkpath(folder)) {
            std::fprintf(stderr, "make_demo_contest: cannot create %s\n",
                         QDir(base).filePath(folder).toUtf8().constData());
            return false;
        }
    }
    return true;
}

bool write_contest(const QString &base)
{
    Writer out(base);
    QStringList scoreLines;
    for (const QString &contestant : kContestants)
        scoreLines << unscored_line(contestant);
    out.lines(u"data/评委.txt"_s, kJudges);
    out.lines(u"data/选手.txt"_s, kContestants);
    out.lines(u"data/打分.txt"_s, scoreLines);
    out.lines(u"data/规则.txt"_s, kRules);

    for (const Theme &theme : kThemes) {
        const QString folder = u"skin/"_s + theme.word + u'/';
        for (const PageDesign &design : page_designs())
            out.picture(folder + design.file, draw_page(design, theme.colours));
        out.picture(folder + u"计时.jpg"_s, draw_stopwatch(theme.colours));
    }
    out.picture(u"自定义封面.jpg"_s, draw_custom_cover());
    write_portraits(out, kJudges, 4, u"评委照片"_s, u"评委"_s, 0);
    write_portraits(out, kContestants, 5, u"选手照片"_s, u"选手"_s, int(kJudges.size()));

    // The settings file last, and only when all else was written: its presence
    // marks a finished demo contest, so a failed run can simply be repeated.
    if (!out.ok())
        return false;
    out.bytes(kSettingsFile, settings_bytes());
    return out.ok();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo_contest <base folder>\n");
        return 2;
    }
    const QString base = QFileInfo(QFile::decodeName(argv[1])).absoluteFilePath();
    if (QFileInfo::exists(QDir(base).filePath(kSettingsFile))) {
        std::fprintf(stderr,
                     "make_demo_contest: %s already holds a contest (%s); nothing was changed.\n",
                     base.toUtf8().constData(), kSettingsFile.toUtf8().constData());
        return 1;
    }

    // Pictures are painted into images only; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!make_folders(base) || !write_contest(base))
        return 1;
    std::printf("make_demo_contest: demo contest written to %s\n", base.toUtf8().constData());
    return 0;
}
