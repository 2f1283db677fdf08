// The rules editor: the rules text and its font size, saved under the base
// folder and shown at once on the rules labels.
#include "setup/setup_panels.h"

#include "setup/panel_support.h"
#include "shell/data_files.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

// Every opening reloads both boxes, so edits that were not confirmed are dropped.
void open_rules_setup(MainWindow &w)
{
    open_panel_at(w.规则设置面板, 304, 150);
    load_into_editor(w.规则编辑框, paths::rules);
    w.规则字号编辑框->setText(read_setting(ContestSettings::rules_size, ContestSettings::rules_size));
}

// The size is stored as typed. After a failed write the panel stays open with
// the text, and the rules labels keep what they show. A settings file that
// would refuse the size (unreadable or write-protected) is known before the
// rules are written, so neither file changes then; nor do they while the
// rules text holds undecodable marks.
void confirm_rules_setup(MainWindow &w)
{
    using namespace ContestSettings;
    if (refuse_undecodable_text(w.规则编辑框, {w.规则编辑框->text()}, paths::rules)
        || refuse_unreadable_settings(&w) || refuse_protected_file(&w, paths::settings))
        return;
    if (!write_whole_text_or_report(&w, paths::rules, editor_file_text(w.规则编辑框)))
        return;
    if (!write_setting_or_report(&w, rules_size, rules_size, w.规则字号编辑框->text()))
        return;
    w.规则设置面板->hide();
    apply_rules_text(w);
}

void close_rules_setup(MainWindow &w)
{
    w.规则设置面板->hide();
}
