// The contest settings panel: fills itself from the settings file, writes it
// back, and applies the new look and titles to both halves at once.
#include "setup/setup_panels.h"

#include "runtime/text.h"
#include "setup/panel_support.h"
#include "shell/appearance.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

#include <array>

namespace {

// The theme radio buttons, in the order of the themes.
std::array<rt::RadioButton *, 3> theme_buttons(MainWindow &w)
{
    return {w.蓝色梦想单选框, w.青青子衿单选框, w.鲜橙果味单选框};
}

bool info_flag(const QString &key)
{
    return setting_is_yes(ContestSettings::info, key);
}

// The operator cover label follows its option; the projector copies keep
// their visibility until the next start.
void set_cover_option(QCheckBox *box, QWidget *coverLabel, bool shown)
{
    box->setChecked(shown);
    coverLabel->setVisible(shown);
}

// Setting a check box from here does not run its click handler (the
// stopwatch option reacts to the operator's click only).
void fill_settings(MainWindow &w)
{
    using namespace ContestSettings;
    w.排名字号编辑框->setText(read_setting(sizes, ranking_size));
    w.比赛名称编辑框->setText(read_setting(info, title));
    w.主办单位编辑框->setText(read_setting(info, organiser));
    w.主标题字号编辑框->setText(read_setting(sizes, title_size));
    w.副标题字号编辑框->setText(read_setting(sizes, organiser_size));
    w.计时功能选择框->setChecked(info_flag(stopwatch));
    w.显示评委姓名选择框->setChecked(info_flag(show_judge_names));
    w.自定义封面选择框->setChecked(info_flag(custom_cover));
    set_cover_option(w.封面显示比赛名称选择框, w.封面比赛名称, info_flag(cover_shows_title));
    set_cover_option(w.封面显示主办单位选择框, w.封面主办单位, info_flag(cover_shows_organiser));
}

// Any other stored theme, an empty one included, leaves the choice as it is.
// Checking one radio button of the group unchecks the other two.
void fill_theme(MainWindow &w)
{
    const QString word = read_setting(ContestSettings::theme, ContestSettings::theme);
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (word == QString::fromUtf16(themes[i].word)) {
            theme_buttons(w)[i]->setChecked(true);
            w.state.theme_folder = QString::fromUtf16(themes[i].folder);
            return;
        }
    }
}

// The ten values in their order, then the theme when a radio button is
// checked (with none checked the stored theme is left as it is).
QList<rt::IniValue> panel_values(MainWindow &w)
{
    using namespace ContestSettings;
    QList<rt::IniValue> values = {
        {info, title, w.比赛名称编辑框->text()},
        {info, show_judge_names, rt::yes_no_text(w.显示评委姓名选择框->isChecked())},
        {info, organiser, w.主办单位编辑框->text()},
        {info, custom_cover, rt::yes_no_text(w.自定义封面选择框->isChecked())},
        {info, cover_shows_title, rt::yes_no_text(w.封面显示比赛名称选择框->isChecked())},
        {info, cover_shows_organiser, rt::yes_no_text(w.封面显示主办单位选择框->isChecked())},
        {info, stopwatch, rt::yes_no_text(w.计时功能选择框->isChecked())},
        {sizes, ranking_size, w.排名字号编辑框->text()},
        {sizes, title_size, w.主标题字号编辑框->text()},
        {sizes, organiser_size, w.副标题字号编辑框->text()},
    };
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (theme_buttons(w)[i]->isChecked()) {
            values.append({theme, theme, QString::fromUtf16(themes[i].word)});
            break;
        }
    }
    return values;
}

// The panel shows what the file gives back.
void read_back(MainWindow &w)
{
    using namespace ContestSettings;
    w.比赛名称编辑框->setText(read_setting(info, title));
    w.主办单位编辑框->setText(read_setting(info, organiser));
    w.自定义封面选择框->setChecked(info_flag(custom_cover));
    set_cover_option(w.封面显示比赛名称选择框, w.封面比赛名称, info_flag(cover_shows_title));
    set_cover_option(w.封面显示主办单位选择框, w.封面主办单位, info_flag(cover_shows_organiser));
}


// The title and the organiser are the settings' only free texts: bytes in
// them that are no GBK show as undecodable marks, which a save would store in
// their place.
QStringList free_texts(MainWindow &w)
{
    return {w.比赛名称编辑框->text(), w.主办单位编辑框->text()};
}

} // namespace

void open_settings_panel(MainWindow &w)
{
    open_panel_at(w.比赛设置面板, 318, 150);
    fill_settings(w);
    fill_theme(w);
    tell_undecodable_text(&w, free_texts(w), paths::settings);
}

// All values go to the file in one write. After a failure the file keeps
// every old byte, the panel stays open and nothing is applied.
void save_settings(MainWindow &w)
{
    if (refuse_undecodable_text(&w, free_texts(w), paths::settings)
        || !write_settings_or_report(&w, panel_values(w)))
        return;
    read_back(w);
    apply_appearance(w);
    w.比赛设置面板->hide();
    write_title_labels(w);
}

void close_settings_panel(MainWindow &w)
{
    w.比赛设置面板->hide();
}
