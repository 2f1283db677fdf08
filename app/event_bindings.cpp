/*
 * Connects each control signal of the main window to a free handler that takes the window, in
 * three groups: scoring, stage and setup, run in that order by bind_events. Every connection uses
 * the window as its context object, so the lambdas, which hold the window by reference, are
 * dropped along with it. The digit and backspace keys share one handler that is given a key code,
 * while other buttons map one to one through on_click. Connections are never made unique, so
 * calling bind_events twice would run each handler twice per click.
 */
#include "app/event_bindings.h"

#include "scoring/keypad.h"
#include "scoring/scoring_page.h"
#include "setup/setup_panels.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

namespace {

// The handler is a plain function pointer copied into the lambda, and the clicked signal's checked
// argument is ignored.
void on_click(MainWindow &w, rt::Button *button, void (*handler)(MainWindow &))
{
    QObject::connect(button, &QAbstractButton::clicked, &w, [&w, handler] { handler(w); });
}

// The keypad, the score box and the compute button.
void bind_scoring(MainWindow &w)
{
    // The codes are virtual-key codes of the same set rt::simulate_key_press takes: 0x30 to 0x39
    // for digits and 0x08 for backspace.
    const std::pair<rt::Button *, int> keys[] = {
        {w.数字按钮0, 0x30}, {w.数字按钮1, 0x31}, {w.数字按钮2, 0x32}, {w.数字按钮3, 0x33},
        {w.数字按钮4, 0x34}, {w.数字按钮5, 0x35}, {w.数字按钮6, 0x36}, {w.数字按钮7, 0x37},
        {w.数字按钮8, 0x38}, {w.数字按钮9, 0x39}, {w.数字按钮退格, 0x08},
    };
    // The code is captured by value, so each lambda keeps its own key after the loop ends.
    for (const auto &[button, code] : keys)
        QObject::connect(button, &QAbstractButton::clicked, &w,
                         [&w, code = code] { press_keypad_key(w, code); });
    on_click(w, w.数字按钮小数点, press_decimal_point);
    on_click(w, w.数字按钮清零, clear_score_entry);
    on_click(w, w.数字按钮确定, confirm_score);
    on_click(w, w.数字按钮删除, delete_score);
    on_click(w, w.按钮打分计算, compute_result);
    // The confirm key is refreshed both when the text changes and when the box gains focus, since
    // either can change whether it should be enabled.
    QObject::connect(w.编辑框单个分数, &QLineEdit::textChanged, &w, [&w] { update_confirm_key(w); });
    QObject::connect(w.编辑框单个分数, &rt::EditBox::got_focus, &w, [&w] { update_confirm_key(w); });
}

// Help, exit, the stopwatch, the clock and the page buttons.
void bind_stage(MainWindow &w)
{
    on_click(w, w.帮助按钮, show_help);
    on_click(w, w.退出按钮, exit_program);
    on_click(w, w.按钮开始暂停, toggle_stopwatch);
    on_click(w, w.按钮归零, reset_stopwatch);
    // Both timers tick through their own handlers, whose intervals are set elsewhere.
    QObject::connect(w.时钟定时器, &QTimer::timeout, &w, [&w] { tick_clock(w); });
    QObject::connect(w.秒表定时器, &QTimer::timeout, &w, [&w] { tick_stopwatch(w); });

    on_click(w, w.比赛封面按钮, show_cover);
    on_click(w, w.选手一览按钮, show_contestant_overview);
    on_click(w, w.评委一览按钮, show_judge_overview);
    on_click(w, w.比赛规则按钮, show_rules_page);
    on_click(w, w.名次一览按钮, show_ranking);
    on_click(w, w.选手界面按钮, show_contestant_page);
    on_click(w, w.打分界面按钮, show_scoring_page);
    on_click(w, w.上一个按钮, go_previous);
    on_click(w, w.下一个按钮, go_next);
    on_click(w, w.投影封面按钮, toggle_projector_cover);
}

// The setup panels and the start-up hint.
void bind_setup(MainWindow &w)
{
    on_click(w, w.比赛设置按钮, open_settings_panel);
    on_click(w, w.选手设置按钮, open_contestant_setup);
    on_click(w, w.评委设置按钮, open_judge_setup);
    on_click(w, w.规则设置按钮, open_rules_setup);
    on_click(w, w.比赛设置确定按钮, save_settings);
    on_click(w, w.比赛设置关闭按钮, close_settings_panel);
    // The operator's click, not the program setting the state, applies the option.
    QObject::connect(w.计时功能选择框, &QAbstractButton::clicked, &w, [&w] { apply_stopwatch_option(w); });
    on_click(w, w.评委设置确定按钮, confirm_judge_setup);
    on_click(w, w.评委设置关闭按钮, close_judge_setup);
    on_click(w, w.选手设置确定按钮, confirm_contestant_setup);
    on_click(w, w.选手设置关闭按钮, close_contestant_setup);
    on_click(w, w.规则设置确定按钮, confirm_rules_setup);
    on_click(w, w.规则设置关闭按钮, close_rules_setup);
    on_click(w, w.启动提示确定按钮, confirm_startup_hint);
    guard_covered_setup_panels(w);
}

} // namespace

void bind_events(MainWindow &w)
{
    bind_scoring(w);
    bind_stage(w);
    bind_setup(w);
}
