// Program entry and the start-up sequence.
#include "app/startup.h"

#include "app/event_bindings.h"

#include "runtime/controls.h"
#include "scoring/keypad.h"
#include "shell/appearance.h"
#include "shell/data_files.h"
#include "shell/main_window.h"
#include "stage/stopwatch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

void place_pages(MainWindow &w)
{
    for (rt::PictureBox *panel : {w.打分页, w.选手页, w.选手一览页, w.评委一览页,
                                  w.规则页, w.排名页})
        panel->move(20, 118);
    w.启动提示面板->move(352, w.启动提示面板->y());
    w.封面页->move(20, 118);
    for (rt::PictureBox *panel : {w.右屏封面页, w.右屏2投影封面, w.右屏选手一览页,
                                  w.右屏评委一览页, w.右屏规则页, w.右屏排名页,
                                  w.右屏选手页, w.右屏打分页})
        panel->move(0, 0);
}

bool info_flag(const QString &key)
{
    return setting_is_yes(ContestSettings::info, key);
}

void apply_start_options(MainWindow &w)
{
    const bool showTitle = info_flag(ContestSettings::cover_shows_title);
    w.封面显示比赛名称选择框->setChecked(showTitle);
    for (rt::Label *label : {w.封面比赛名称, w.右屏封面比赛名称, w.右屏2投影封面比赛名称})
        label->setVisible(showTitle);

    const bool showOrganiser = info_flag(ContestSettings::cover_shows_organiser);
    w.封面显示主办单位选择框->setChecked(showOrganiser);
    for (rt::Label *label : {w.封面主办单位, w.右屏封面主办单位, w.右屏2投影封面主办单位})
        label->setVisible(showOrganiser);

    set_stopwatch_controls(w, info_flag(ContestSettings::stopwatch));

    const bool hint = setting_is_yes(ContestSettings::startup_hint, ContestSettings::startup_hint);
    w.不再显示选择框->setChecked(!hint);
    w.启动提示面板->setVisible(hint);
}

// The settings read above came out empty. The message waits for the message
// loop, so that it stands over the shown window.
void report_unreadable_settings(MainWindow &w)
{
    const SettingsFault fault = settings_file_fault();
    if (fault == SettingsFault::none)
        return;
    QMetaObject::invokeMethod(
        &w, [&w, fault] { rt::show_message(&w, settings_fault_text(fault), u"错误"_s); },
        Qt::QueuedConnection);
}

} // namespace

void init_main_window(MainWindow &w)
{
    w.启动提示面板->raise();
    // The covers are marked visible before they get their picture, so it
    // decodes in the background while the rest of the window is set up.
    w.封面页->setVisible(true);
    w.右屏封面页->setVisible(true);
    apply_appearance(w);
    place_pages(w);
    apply_start_options(w);
    w.state.current_contestant_index = 1;
    w.state.judge_card_index = 1;
    w.state.overview_index = 1;
    w.state.judge_lines = read_list_lines(paths::judges);
    w.state.judge_count = qint32(w.state.judge_lines.size());
    w.按钮打分计算->setEnabled(w.数字按钮确定->isEnabled());
    update_keypad_enabled(w);
    write_title_labels(w);
    // Otherwise the first control in creation order would have it (the
    // stopwatch button), and a stray Space would start the stopwatch.
    w.rest_focus();
    report_unreadable_settings(w);
}

namespace {

// Set before the application object exists, which reads them once.
void choose_platform_settings()
{
    // A Wayland session does not let a window place itself; prefer X11 there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The window is laid out in device pixels for two 1024x768 screens. A
    // desktop scaled to 125 % would make it 2560x960 and push the operator
    // half onto the projector, so no scale factor applies, whatever the
    // desktop or the environment asks for.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

} // namespace

// Chinese whatever the system's language: every text of the program is
// Chinese, and Qt's own would otherwise be English beside them.
void install_qt_translations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

int run_program(int argc, char **argv)
{
    choose_platform_settings();
    QApplication app(argc, argv);
    install_qt_translations();
    rt::install_font_substitutions();
    rt::use_pixel_sized_default_font();
    ContestState state;
    MainWindow window(state);
    bind_events(window);
    init_main_window(window);
    window.show();
    return QApplication::exec();
}
