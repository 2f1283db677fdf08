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
    rt::set_font_points(w.透明标签比赛名称2, setting_integer(sizes, title_size));
    rt::set_font_points(w.透明标签主办单位, setting_integer(sizes, organiser_size));
    rt::set_font_points(w.右屏透明标签比赛名称2, rt::times_1_6(setting_integer(sizes, title_size)));
    rt::set_font_points(w.右屏透明标签主办单位, rt::times_1_6(setting_integer(sizes, organiser_size)));
    rt::set_font_points(w.右屏2透明标签比赛名称2, rt::times_1_6(setting_integer(sizes, title_size)));
    rt::set_font_points(w.右屏2透明标签主办单位, rt::times_1_6(setting_integer(sizes, organiser_size)));
}

// The font size covers the rows the grids hold now and the rows added later.
void apply_ranking_sizes(MainWindow &w)
{
    using namespace ContestSettings;
    const int size = setting_integer(sizes, ranking_size);
    w.高级表格1->set_block_font_points(0, 0, w.高级表格1->row_count(), 3, size);
    w.右屏高级表格1->set_block_font_points(0, 0, w.高级表格1->row_count(), 3, rt::times_1_6(size));
}

// Without the judge names each score list spreads over its name list's place.
void apply_judge_name_column(MainWindow &w)
{
    const bool shown = setting_is_yes(ContestSettings::info, ContestSettings::show_judge_names);
    w.列表框评委->setVisible(shown);
    w.右屏列表框评委->setVisible(shown);
    const QRect operatorPlace = w.列表框->geometry();
    const QRect projectorPlace = w.右屏列表框->geometry();
    w.列表框->setGeometry(shown ? 339 : 262, operatorPlace.y(), shown ? 71 : 147, operatorPlace.height());
    w.右屏列表框->setGeometry(shown ? 551 : 419, projectorPlace.y(), shown ? 110 : 239,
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
        for (rt::ListBox *list : {w.列表框, w.右屏列表框, w.列表框评委, w.右屏列表框评委})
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
    show_picture_file({w.图片框封面, w.右屏图片框封面, w.右屏2图片框封面}, cover);
}

void apply_page_backgrounds(MainWindow &w)
{
    const std::pair<const char16_t *, std::pair<rt::PictureBox *, rt::PictureBox *>> pages[] = {
        {u"单个选手信息背景.jpg", {w.图片框选手, w.右屏图片框选手}},
        {u"评委打分背景.jpg", {w.图片框打分, w.右屏图片框打分}},
        {u"计时.jpg", {w.图片框计时, w.右屏图片框计时}},
        {u"选手一览背景.jpg", {w.图片框选手一览, w.右屏图片框选手一览}},
        {u"评委一览背景.jpg", {w.图片框评委一览, w.右屏图片框评委一览}},
        {u"比赛规则.jpg", {w.图片框比赛规则, w.右屏图片框比赛规则}},
        {u"排名.jpg", {w.图片框排名, w.右屏图片框排名}},
    };
    for (const auto &[file, pair] : pages)
        show_mirrored_picture(pair.first, pair.second, theme_picture(w, QString::fromUtf16(file)));
}

void apply_theme_text_colour(MainWindow &w)
{
    QWidget *const themed[] = {
        w.透明标签比赛名称2, w.右屏透明标签比赛名称2, w.右屏2透明标签比赛名称2,
        w.透明标签主办单位, w.右屏透明标签主办单位, w.右屏2透明标签主办单位,
        w.透明标签比赛规则, w.右屏透明标签比赛规则, w.透明标签选手姓名1, w.右屏透明标签选手姓名1,
        w.列表框, w.右屏列表框, w.列表框评委, w.右屏列表框评委,
        w.透明标签选手姓名, w.透明标签选手序号, w.透明标签选手标题, w.透明标签选手单位,
        w.右屏透明标签选手姓名, w.右屏透明标签选手序号, w.右屏透明标签选手标题, w.右屏透明标签选手单位,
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
    for (rt::Label *label : {w.透明标签比赛名称, w.右屏透明标签比赛名称, w.透明标签比赛名称1,
                             w.右屏透明标签比赛名称1, w.透明标签比赛名称2, w.右屏透明标签比赛名称2,
                             w.右屏2透明标签比赛名称2})
        label->setText(read_setting(ContestSettings::info, ContestSettings::title));
    for (rt::Label *label : {w.透明标签主办单位, w.右屏透明标签主办单位, w.右屏2透明标签主办单位})
        label->setText(read_setting(ContestSettings::info, ContestSettings::organiser));
}
