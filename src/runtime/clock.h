#pragma once
// The current date-time and its text. Tests replace the clock.
#include <QDateTime>
#include <QString>
#include <functional>

namespace rt {

QDateTime current_date_time();
// "yyyy-MM-dd HH:mm:ss", local time.
QString date_time_text(const QDateTime &moment);

// Replaces the clock until the guard goes out of scope (tests only).
class ClockOverride {
public:
    explicit ClockOverride(std::function<QDateTime()> clock);
    ~ClockOverride();
    ClockOverride(const ClockOverride &) = delete;
    ClockOverride &operator=(const ClockOverride &) = delete;
private:
    std::function<QDateTime()> m_previous;
};

} // namespace rt
