// The look applied from the settings file: sizes, judge-name column, themes, pictures.
#include "support/test_contest.h"

#include "runtime/files.h"
#include "runtime/text.h"
#include "shell/appearance.h"
#include "shell/data_files.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The eight file names every theme folder is given by write_theme; the theme test expects each
// picture box to hold the file with the name it is paired with here.
const QStringList page_pictures = {
    u"封面.jpg"_s, u"单个选手信息背景.jpg"_s, u"评委打分背景.jpg"_s, u"计时.jpg"_s,
    u"选手一览背景.jpg"_s, u"评委一览背景.jpg"_s, u"比赛规则.jpg"_s, u"排名.jpg"_s};

// Each theme's pictures differ from every other theme's and from each other.
void write_theme(TestContest &contest, const QString &theme, int hue)
{
    // Value steps by 25 with the index, so pictures within one theme differ: index 0 gets value 40
    // and index 7 gets 215, still under 255. The hue keeps themes apart.
    for (int i = 0; i < page_pictures.size(); ++i)
        contest.write_bytes(u"skin/"_s + theme + u"/"_s + page_pictures.at(i),
                            test_jpeg(QColor::fromHsv(hue, 200, 40 + 25 * i)));
}

// Reads back the bytes write_theme stored, so picture checks compare against the exact file
// content on disk.
QByteArray theme_bytes(TestContest &contest, const QString &theme, const QString &picture)
{
    return contest.bytes(u"skin/"_s + theme + u"/"_s + picture);
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private slots:
    void projector_sizes_are_times_1_6_data();
    void projector_sizes_are_times_1_6();
    void judge_names_off_then_on_restores_the_list_places();
    void theme_switch_changes_every_themed_colour_and_picture();
    void custom_cover_serves_all_three_covers();
    void picture_changed_on_disk_shows_on_the_next_read();
    void picture_replaced_at_once_by_one_of_its_size_shows();
    void first_start_without_settings();
};

// Projector sizes are the operator size times 1.6 with the fraction dropped: 36 gives 57.6 and so
// 57, 24 gives 38, 12 gives 19, 72 gives 115, 16 gives 25.
void TestAppearance::projector_sizes_are_times_1_6_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("organiser");
    QTest::addColumn<QString>("ranking");
    QTest::addColumn<QList<int>>("sizes"); // operator title, organiser, grid; projector title, organiser, grid
    QTest::newRow("36/24/12") << u"36"_s << u"24"_s << u"12"_s << QList<int>{36, 24, 12, 57, 38, 19};
    QTest::newRow("72/10/16") << u"72"_s << u"10"_s << u"16"_s << QList<int>{72, 10, 16, 115, 16, 25};
    // With the three sizes left empty, every size reads as 0 on both screens.
    QTest::newRow("empty") << QString() << QString() << QString() << QList<int>{0, 0, 0, 0, 0, 0};
}

void TestAppearance::projector_sizes_are_times_1_6()
{
    QFETCH(QString, title);
    QFETCH(QString, organiser);
    QFETCH(QString, ranking);
    QFETCH(QList<int>, sizes);
    TestContest contest;
    // Each setting is passed as three parts joined by "|", with the value last.
    contest.write_settings({u"字号|主标题字号|"_s + title, u"字号|副标题字号|"_s + organiser,
                            u"字号|排名字号|"_s + ranking});
    MainWindow &w = contest.start();
    // The grid sizes, the third and sixth entries, are checked below on a cell made after
    // start-up.
    QCOMPARE(rt::font_points(w.封面比赛名称), sizes[0]);
    QCOMPARE(rt::font_points(w.封面主办单位), sizes[1]);
    QCOMPARE(rt::font_points(w.右屏封面比赛名称), sizes[3]);
    QCOMPARE(rt::font_points(w.右屏2投影封面比赛名称), sizes[3]);
    QCOMPARE(rt::font_points(w.右屏封面主办单位), sizes[4]);
    QCOMPARE(rt::font_points(w.右屏2投影封面主办单位), sizes[4]);
    // Rows added to the grids later take the size as well.
    w.排名表格->set_row_count(3);
    w.右屏排名表格->set_row_count(3);
    w.排名表格->set_cell(2, 3, u"9"_s);
    w.右屏排名表格->set_cell(2, 3, u"9"_s);
    // When the size is 0 the cell font is not compared.
    if (sizes[2] > 0) {
        // Points turn into pixels at 96 per 72: a 12-point grid gives 16 pixels, and its projector
        // size of 19 gives 25.33, rounded to 25.
        QCOMPARE(w.排名表格->cell_font(2, 3).pixelSize(), qRound(sizes[2] * 96.0 / 72));
        QCOMPARE(w.右屏排名表格->cell_font(2, 3).pixelSize(), qRound(sizes[5] * 96.0 / 72));
    }
}

void TestAppearance::judge_names_off_then_on_restores_the_list_places()
{
    TestContest contest;
    contest.write_settings({u"比赛信息|显示评委姓名|真"_s});
    MainWindow &w = contest.start();
    const QRect operatorForm = w.分数列表->geometry();
    const QRect projectorForm = w.右屏分数列表->geometry();
    // With judge names shown, the operator list sits at x 339 and is 71 wide. These rects are kept
    // to check that turning the names off and on again lands back on them.
    QCOMPARE(operatorForm, QRect(339, 136, 71, 257));
    QCOMPARE(projectorForm, QRect(551, 219, 110, 411));

    // The settings change under a running window; apply_appearance is called again without
    // restarting.
    contest.write_settings({u"比赛信息|显示评委姓名|假"_s});
    apply_appearance(w);
    QVERIFY(!rt::shown(w.评委姓名列表));
    QVERIFY(!rt::shown(w.右屏评委姓名列表));
    // With names hidden, each score list starts further left and widens, 262 and 147 on the
    // operator screen instead of 339 and 71.
    QCOMPARE(w.分数列表->geometry(), QRect(262, 136, 147, 257));
    QCOMPARE(w.右屏分数列表->geometry(), QRect(419, 219, 239, 411));

    contest.write_settings({u"比赛信息|显示评委姓名|真"_s});
    apply_appearance(w);
    QVERIFY(rt::shown(w.评委姓名列表));
    QVERIFY(rt::shown(w.右屏评委姓名列表));
    // Turning names back on must return the very first rects, so repeated toggles do not shift the
    // lists.
    QCOMPARE(w.分数列表->geometry(), operatorForm);
    QCOMPARE(w.右屏分数列表->geometry(), projectorForm);
}

void TestAppearance::theme_switch_changes_every_themed_colour_and_picture()
{
    TestContest contest;
    write_theme(contest, u"蓝"_s, 220);
    write_theme(contest, u"橙"_s, 30);
    contest.write_settings({u"界面风格|界面风格|蓝"_s});
    MainWindow &w = contest.start();
    // Taken before any theme change; this label's colour must stay the same under every theme.
    const QColor untouched = rt::text_colour(w.最终分标签);
    // The theme folder is kept as a relative path written with backslashes before and after it.
    QCOMPARE(w.state.theme_folder, u"\\skin\\蓝\\"_s);
    QCOMPARE(rt::text_colour(w.打分页选手), QColor(2, 72, 134));
    QCOMPARE(w.右屏打分页->picture_bytes(), theme_bytes(contest, u"蓝"_s, u"评委打分背景.jpg"_s));

    // Checked twice: once after switching to orange, and again after an unrecognised theme, to
    // show that the orange state stays.
    const auto expect_orange = [&] {
        QCOMPARE(w.state.theme_folder, u"\\skin\\橙\\"_s);
        // A sample of text controls from both screens, all expected to take the theme's text
        // colour.
        for (QWidget *control : std::initializer_list<QWidget *>{
                 w.封面比赛名称, w.右屏2投影封面主办单位, w.规则文本, w.右屏打分页选手,
                 w.分数列表, w.右屏评委姓名列表, w.选手页序号, w.右屏选手页单位})
            QCOMPARE(rt::text_colour(control), QColor(204, 51, 0));
        for (rt::ListBox *list : {w.分数列表, w.右屏分数列表, w.评委姓名列表, w.右屏评委姓名列表})
            QCOMPARE(rt::background_colour(list), QColor(255, 235, 174));
        QCOMPARE(rt::text_colour(w.最终分标签), untouched);
        // This label is expected in white under the orange theme, not in the theme's text colour.
        QCOMPARE(rt::text_colour(w.打分页比赛名称), QColor(255, 255, 255));
        // All three covers show the theme's one cover file.
        for (rt::PictureBox *cover : {w.封面页, w.右屏封面页, w.右屏2投影封面})
            QCOMPARE(cover->picture_bytes(), theme_bytes(contest, u"橙"_s, u"封面.jpg"_s));
        const std::pair<rt::PictureBox *, const char16_t *> pages[] = {
            {w.选手页, u"单个选手信息背景.jpg"}, {w.右屏打分页, u"评委打分背景.jpg"},
            {w.右屏选手页秒表框, u"计时.jpg"}, {w.选手一览页, u"选手一览背景.jpg"},
            {w.右屏评委一览页, u"评委一览背景.jpg"}, {w.规则页, u"比赛规则.jpg"},
            {w.右屏排名页, u"排名.jpg"}};
        for (const auto &[box, file] : pages)
            QCOMPARE(box->picture_bytes(), theme_bytes(contest, u"橙"_s, QString::fromUtf16(file)));
    };
    contest.write_settings({u"界面风格|界面风格|橙"_s});
    apply_appearance(w);
    expect_orange();
    // A theme word with a full-width blank is not recognised: the last theme stays.
    contest.write_settings({u"界面风格|界面风格|青　"_s});
    // Applying an unknown theme leaves the previous theme in place; it does not clear it.
    apply_appearance(w);
    expect_orange();
}

void TestAppearance::custom_cover_serves_all_three_covers()
{
    TestContest contest;
    write_theme(contest, u"青"_s, 160);
    // The custom cover sits at the root of the data files, outside any theme folder.
    contest.write_bytes(u"自定义封面.jpg"_s, test_jpeg(Qt::magenta));
    contest.write_settings({u"界面风格|界面风格|青"_s, u"比赛信息|自定义封面|真"_s});
    MainWindow &w = contest.start();
    for (rt::PictureBox *cover : {w.封面页, w.右屏封面页, w.右屏2投影封面})
        QCOMPARE(cover->picture_bytes(), test_jpeg(Qt::magenta));
    // Once the custom cover file is gone, a new apply leaves this cover with no picture at all.
    contest.remove(u"自定义封面.jpg"_s);
    apply_appearance(w);
    QVERIFY(!w.右屏2投影封面->has_picture());
}

// Pictures are read anew on each apply: a theme picture replaced between two
// applies shows at once, and its three covers hold one copy of it.
// A file rewritten with as many bytes again and again, faster than the file
// system's times change, shows each new content.
void TestAppearance::picture_replaced_at_once_by_one_of_its_size_shows()
{
    TestContest contest;
    // The photo folder is made first, because the loop writes straight into it.
    QVERIFY(QDir(contest.folder()).mkpath(u"选手照片"_s));
    const QString photo = u"\\选手照片\\1.jpg"_s;
    rt::PictureBox operatorCopy;
    rt::PictureBox projectorCopy;
    for (int i = 0; i < 100; ++i) {
        // Both contents are 13 bytes long, so size cannot tell them apart, and they alternate over
        // 100 rounds.
        const QByteArray bytes = i % 2 ? QByteArray("first picture") : QByteArray("other picture");
        QVERIFY(rt::write_file_bytes(data_path(photo), bytes));
        // Both boxes are filled from the one path; each round must show the content just written.
        show_mirrored_picture(&operatorCopy, &projectorCopy, photo);
        QCOMPARE(operatorCopy.picture_bytes(), bytes);
        QCOMPARE(projectorCopy.picture_bytes(), bytes);
    }
}

void TestAppearance::picture_changed_on_disk_shows_on_the_next_read()
{
    TestContest contest;
    write_theme(contest, u"蓝"_s, 220);
    // Replaces the theme's cover with a small 64 by 48 red picture, so the sampled point shows its
    // colour only if the picture is drawn over that point.
    contest.write_bytes(u"skin/蓝/封面.jpg"_s, test_jpeg(Qt::red, 64, 48));
    contest.write_settings({u"界面风格|界面风格|蓝"_s});
    MainWindow &w = contest.start();
    const auto coverCentre = [&] {
        // Samples the rendered page, so the check sees what is drawn and not only the stored
        // bytes.
        return w.右屏封面页->grab().toImage().pixel(512, 384);
    };
    QVERIFY(qRed(coverCentre()) > 200);

    contest.write_bytes(u"skin/蓝/封面.jpg"_s, test_jpeg(Qt::green, 64, 48));
    apply_appearance(w);
    // Green high and red low shows that the new picture replaced the old one rather than being
    // mixed with it.
    QVERIFY(qGreen(coverCentre()) > 200 && qRed(coverCentre()) < 60);
    QCOMPARE(w.封面页->picture_bytes(), test_jpeg(Qt::green, 64, 48));
    // The three covers share one byte buffer instead of reading the file three times.
    QVERIFY(w.右屏封面页->picture_bytes().isSharedWith(w.封面页->picture_bytes()));
    QVERIFY(w.右屏2投影封面->picture_bytes().isSharedWith(w.封面页->picture_bytes()));
}

void TestAppearance::first_start_without_settings()
{
    TestContest contest;
    // Pictures of the base folder itself must not be mistaken for a theme's.
    write_theme(contest, u"蓝"_s, 220);
    MainWindow &w = contest.start();
    // With no settings file, no theme is chosen, even though a theme folder exists on disk.
    QCOMPARE(w.state.theme_folder, QString());
    QCOMPARE(rt::text_colour(w.封面比赛名称), QColor(0, 0, 0));
    QCOMPARE(rt::text_colour(w.右屏分数列表), QColor(0, 0, 0));
    QCOMPARE(rt::background_colour(w.分数列表), QColor(211, 242, 236));
    QVERIFY(!w.封面页->has_picture());
    QVERIFY(!w.右屏打分页->has_picture());
    QVERIFY(!rt::shown(w.评委姓名列表));
    // The default layout equals the one used when judge names are hidden.
    QCOMPARE(w.分数列表->geometry(), QRect(262, 136, 147, 257));
    QCOMPARE(rt::font_points(w.封面比赛名称), 0);
}

QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
