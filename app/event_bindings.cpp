#include "app/event_bindings.h"

#include "scoring/keypad.h"
#include "scoring/scoring_page.h"
#include "setup/setup_panels.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

namespace {

void on_click(MainWindow &w, rt::Button *button, void (*handler)(MainWindow &))
{
    QObject::connect(button, &QAbstractButton::clicked, &w, [&w, handler] { handler(w); });
}

} // namespace

void bind_events(MainWindow &w)
{
    const std::pair<rt::Button *, int> keys[] = {
        {w.数字按钮0, 0x30}, {w.数字按钮1, 0x31}, {w.数字按钮2, 0x32}, {w.数字按钮3, 0x33},
        {w.数字按钮4, 0x34}, {w.数字按钮5, 0x35}, {w.数字按钮6, 0x36}, {w.数字按钮7, 0x37},
        {w.数字按钮8, 0x38}, {w.数字按钮9, 0x39}, {w.数字按钮退格, 0x08},
    };
    for (const auto &[button, code] : keys)
        QObject::connect(button, &QAbstractButton::clicked, &w,
                         [&w, code = code] { press_keypad_key(w, code); });
    on_click(w, w.数字按钮小数点, press_decimal_point);
    on_click(w, w.数字按钮清零, clear_score_entry);
    on_click(w, w.数字按钮确定, confirm_score);
    on_click(w, w.数字按钮删除, delete_score);
    on_click(w, w.按钮打分计算, compute_result);
    QObject::connect(w.编辑框单个分数, &QLineEdit::textChanged, &w, [&w] { update_confirm_key(w); });
    QObject::connect(w.编辑框单个分数, &rt::EditBox::got_focus, &w, [&w] { update_confirm_key(w); });

    on_click(w, w.按钮10, show_help);
    on_click(w, w.按钮12, exit_program);
    on_click(w, w.按钮开始暂停, toggle_stopwatch);
    on_click(w, w.按钮归零, reset_stopwatch);
    QObject::connect(w.时钟1, &QTimer::timeout, &w, [&w] { tick_clock(w); });
    QObject::connect(w.时钟2, &QTimer::timeout, &w, [&w] { tick_stopwatch(w); });

    on_click(w, w.功能按钮1, show_cover);
    on_click(w, w.功能按钮2, show_contestant_overview);
    on_click(w, w.功能按钮3, show_judge_overview);
    on_click(w, w.功能按钮9, show_rules_page);
    on_click(w, w.功能按钮4, show_ranking);
    on_click(w, w.功能按钮5, show_contestant_page);
    on_click(w, w.功能按钮8, show_scoring_page);
    on_click(w, w.功能按钮6, go_previous);
    on_click(w, w.功能按钮7, go_next);
    on_click(w, w.功能按钮10, toggle_projector_cover);

    on_click(w, w.功能按钮20, open_settings_panel);
    on_click(w, w.功能按钮19, open_contestant_setup);
    on_click(w, w.功能按钮11, open_judge_setup);
    on_click(w, w.功能按钮16, open_rules_setup);
    on_click(w, w.按钮3, save_settings);
    on_click(w, w.按钮2, close_settings_panel);
    // The operator's click, not the program setting the state, applies the option.
    QObject::connect(w.选择框1, &QAbstractButton::clicked, &w, [&w] { apply_stopwatch_option(w); });
    on_click(w, w.按钮7, confirm_judge_setup);
    on_click(w, w.按钮1, close_judge_setup);
    on_click(w, w.按钮6, confirm_contestant_setup);
    on_click(w, w.按钮5, close_contestant_setup);
    on_click(w, w.按钮9, confirm_rules_setup);
    on_click(w, w.按钮8, close_rules_setup);
    on_click(w, w.按钮11, confirm_startup_hint);
}
