// The start-up hint panel: its setting takes effect at the next start.
#include "setup/setup_panels.h"

#include "runtime/text.h"
#include "shell/data_files.h"
#include "shell/main_window.h"

// The panel hides whether or not the setting could be saved; a failure is reported.
void confirm_startup_hint(MainWindow &w)
{
    using namespace ContestSettings;
    write_setting_or_report(&w, startup_hint, startup_hint, rt::yes_no_text(!w.不再显示选择框->isChecked()));
    w.启动提示面板->hide();
}
