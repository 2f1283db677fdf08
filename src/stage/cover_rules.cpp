// The cover, the rules page and the projector cover overlay.
#include "runtime/controls.h"
#include "runtime/text.h"
#include "shell/appearance.h"
#include "shell/data_files.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

// The appearance runs after the page switch, so the cover picture and the
// cover captions are taken anew from the settings file on every press.
void show_cover(MainWindow &w)
{
    show_stage_page(w, StagePage::Cover);
    apply_appearance(w);
}

// The rules labels get their size and text before the rules pair is shown.
void show_rules_page(MainWindow &w)
{
    apply_appearance(w);
    hide_other_pages(w, StagePage::Rules);
    apply_rules_text(w);
    w.规则页->show();
    w.右屏规则页->show();
}

// The stored size is the projector's; the operator page is 1.6 times smaller.
// Both values and the rules text are read anew for each label; the text comes
// from the program's own folder.
void apply_rules_text(MainWindow &w)
{
    using ContestSettings::rules_size;
    rt::set_font_points(w.规则文本,
                        rt::divided_by_1_6(setting_integer(rules_size, rules_size)));
    rt::set_font_points(w.右屏规则文本, setting_integer(rules_size, rules_size));
    w.规则文本->setText(read_whole_text(program_data_path(paths::rules)));
    w.右屏规则文本->setText(read_whole_text(program_data_path(paths::rules)));
}

// Raised on every press, so whenever the overlay is shown it lies over every
// projector page; the operator half is left alone.
void toggle_projector_cover(MainWindow &w)
{
    w.右屏2投影封面->raise();
    w.右屏2投影封面->setVisible(!rt::shown(w.右屏2投影封面));
}
