// The look of both halves, applied anew from the settings file at each call.
#include "shell/appearance.h"

#include "runtime/text.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

const std::array<Theme, 3> themes = {{
    {u"蓝", u"\\skin\\蓝\\", QColor(2, 72, 134), QColor(181, 223, 247)},
    {u"青", u"\\skin\\青\\", QColor(2, 119, 90), QColor(211, 242, 236)},
    {u"橙", u"\\skin\\橙\\", QColor(204, 51, 0), QColor(255, 235, 174)},
}};

namespace {

void apply_cover_sizes(MainWindow &w)
{
    using namespace ContestSettings;
    rt::set_font_points(w.封面比赛名称, setting_integer(sizes, title_size));
    rt::set_font_points(w.封面主办单位, setting_integer(sizes, organiser_size));
    rt::set_font_points(w.右屏封面比赛名称, rt::times_1_6(setting_integer(sizes, title_size)));
    rt::set_font_points(w.右屏封面主办单位, rt::times_1_6(setting_integer(sizes, organiser_size)));
    rt::set_font_points(w.右屏2投影封面比赛名称, rt::times_1_6(setting_integer(sizes, title_size)));
    rt::set_font_points(w.右屏2投影封面主办单位, rt::times_1_6(setting_integer(sizes, organiser_size)));
}

// The font size covers the rows the grids hold now and the rows added later.
void apply_ranking_sizes(MainWindow &w)
{
    using namespace ContestSettings;
    const int size = setting_integer(sizes, ranking_size);
    w.排名表格->set_block_font_points(0, 0, w.排名表格->row_count(), 3, size);
    w.右屏排名表格->set_block_font_points(0, 0, w.排名表格->row_count(), 3, rt::times_1_6(size));
}

// Without the judge names each score list spreads over its name list's place.
void apply_judge_name_column(MainWindow &w)
{
    const bool shown = setting_is_yes(ContestSettings::info, ContestSettings::show_judge_names);
    w.评委姓名列表->setVisible(shown);
    w.右屏评委姓名列表->setVisible(shown);
    const QRect operatorPlace = w.分数列表->geometry();
    const QRect projectorPlace = w.右屏分数列表->geometry();
    w.分数列表->setGeometry(shown ? 339 : 262, operatorPlace.y(), shown ? 71 : 147, operatorPlace.height());
    w.右屏分数列表->setGeometry(shown ? 551 : 419, projectorPlace.y(), shown ? 110 : 239,
                            projectorPlace.height());
}

// An unrecognised theme word changes nothing: the last theme stays.
void apply_theme(MainWindow &w)
{
    const QString word = read_setting(ContestSettings::theme, ContestSettings::theme);
    for (const Theme &theme : themes) {
        if (word != QString::fromUtf16(theme.word))
            continue;
        w.state.theme_folder = QString::fromUtf16(theme.folder);
        w.state.theme_text_colour = theme.text_colour;
        for (rt::ListBox *list : {w.分数列表, w.右屏分数列表, w.评委姓名列表, w.右屏评委姓名列表})
            rt::set_background_colour(list, theme.list_background);
        return;
    }
}

QString theme_picture(const MainWindow &w, const QString &fileName)
{
    return w.state.theme_folder + fileName;
}

void apply_cover_pictures(MainWindow &w)
{
    const QString cover = setting_is_yes(ContestSettings::info, ContestSettings::custom_cover)
                              ? paths::custom_cover
                              : theme_picture(w, QStringLiteral(u"封面.jpg"));
    show_picture_file({w.封面页, w.右屏封面页, w.右屏2投影封面}, cover);
}

void apply_page_backgrounds(MainWindow &w)
{
    const std::pair<const char16_t *, std::pair<rt::PictureBox *, rt::PictureBox *>> pages[] = {
        {u"单个选手信息背景.jpg", {w.选手页, w.右屏选手页}},
        {u"评委打分背景.jpg", {w.打分页, w.右屏打分页}},
        {u"计时.jpg", {w.选手页秒表框, w.右屏选手页秒表框}},
        {u"选手一览背景.jpg", {w.选手一览页, w.右屏选手一览页}},
        {u"评委一览背景.jpg", {w.评委一览页, w.右屏评委一览页}},
        {u"比赛规则.jpg", {w.规则页, w.右屏规则页}},
        {u"排名.jpg", {w.排名页, w.右屏排名页}},
    };
    std::vector<PictureFile> files;
    for (const auto &[file, pair] : pages)
        files.push_back({{pair.first, pair.second}, theme_picture(w, QString::fromUtf16(file))});
    show_picture_files(files);
}

void apply_theme_text_colour(MainWindow &w)
{
    QWidget *const themed[] = {
        w.封面比赛名称, w.右屏封面比赛名称, w.右屏2投影封面比赛名称,
        w.封面主办单位, w.右屏封面主办单位, w.右屏2投影封面主办单位,
        w.规则文本, w.右屏规则文本, w.打分页选手, w.右屏打分页选手,
        w.分数列表, w.右屏分数列表, w.评委姓名列表, w.右屏评委姓名列表,
        w.选手页姓名, w.选手页序号, w.选手页题目, w.选手页单位,
        w.右屏选手页姓名, w.右屏选手页序号, w.右屏选手页题目, w.右屏选手页单位,
    };
    for (QWidget *control : themed)
        rt::set_text_colour(control, w.state.theme_text_colour);
}

} // namespace

void apply_appearance(MainWindow &w)
{
    apply_cover_sizes(w);
    apply_ranking_sizes(w);
    apply_judge_name_column(w);
    apply_theme(w);
    apply_cover_pictures(w);
    apply_page_backgrounds(w);
    apply_theme_text_colour(w);
}

void write_title_labels(MainWindow &w)
{
    for (rt::Label *label : {w.选手页比赛名称, w.右屏选手页比赛名称, w.打分页比赛名称,
                             w.右屏打分页比赛名称, w.封面比赛名称, w.右屏封面比赛名称,
                             w.右屏2投影封面比赛名称})
        label->setText(read_setting(ContestSettings::info, ContestSettings::title));
    for (rt::Label *label : {w.封面主办单位, w.右屏封面主办单位, w.右屏2投影封面主办单位})
        label->setText(read_setting(ContestSettings::info, ContestSettings::organiser));
}
