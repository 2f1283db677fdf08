// The stopwatch of the contestant page and the wall clock.
#include "stage/stopwatch.h"

#include "runtime/clock.h"
#include "runtime/text.h"
#include "shell/main_window.h"
#include "stage/stage_pages.h"

using namespace Qt::StringLiterals;

namespace {

QString two_digits_at_least(qint32 value)
{
    const QString digits = rt::integer_text(value);
    return value < 10 ? u"0"_s + digits : digits;
}

// The stopwatch shows on the contestant page of both halves and in the
// operator's control group, which is visible on every page. From 100 minutes
// on the text is wider than the labels were made for; the labels draw it
// smaller (the form has them fit their text).
void show_stopwatch_text(MainWindow &w, const QString &text)
{
    w.选手页秒表时间->setText(text);
    w.右屏选手页秒表时间->setText(text);
    w.计时控制时间->setText(text);
}

} // namespace

QString stopwatch_text(qint32 minutes, qint32 seconds)
{
    return two_digits_at_least(minutes) + u":"_s + two_digits_at_least(seconds);
}

void set_stopwatch_controls(MainWindow &w, bool on)
{
    w.选手页秒表框->setVisible(on);
    w.右屏选手页秒表框->setVisible(on);
    w.按钮开始暂停->setEnabled(on);
    w.按钮归零->setEnabled(on);
}

// The timer's interval is the only record of whether the stopwatch runs.
void toggle_stopwatch(MainWindow &w)
{
    w.秒表定时器->set_interval_ms(w.秒表定时器->interval_ms() == 0 ? 1000 : 0);
}

// One timer event is one second; the system clock is never read.
void tick_stopwatch(MainWindow &w)
{
    ContestState &s = w.state;
    s.stopwatch_seconds += 1;
    if (s.stopwatch_seconds == 60) {
        s.stopwatch_seconds = 0;
        s.stopwatch_minutes += 1;
    }
    show_stopwatch_text(w, stopwatch_text(s.stopwatch_minutes, s.stopwatch_seconds));
}

void reset_stopwatch(MainWindow &w)
{
    w.秒表定时器->set_interval_ms(0);
    w.state.stopwatch_minutes = 0;
    w.state.stopwatch_seconds = 0;
    show_stopwatch_text(w, u"00:00"_s);
}

// Follows the settings panel's check box at once, without saving it; the
// stored option applies again when the contestant page is next shown.
void apply_stopwatch_option(MainWindow &w)
{
    set_stopwatch_controls(w, w.计时功能选择框->isChecked());
}

void tick_clock(MainWindow &w)
{
    w.时钟标签->setText(rt::date_time_text(rt::current_date_time()));
}
