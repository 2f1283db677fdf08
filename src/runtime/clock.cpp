#include "clock.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace rt {

namespace {
// Empty: the system clock.
std::function<QDateTime()> &replaced_clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime current_date_time()
{
    if (const auto &clock = replaced_clock())
        return clock();
    return QDateTime::currentDateTime();
}

QString date_time_text(const QDateTime &moment)
{
    // A format string gives the same digits whatever the system locale is.
    return moment.toLocalTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

ClockOverride::ClockOverride(std::function<QDateTime()> clock)
    : m_previous(std::exchange(replaced_clock(), std::move(clock)))
{
}

ClockOverride::~ClockOverride() { replaced_clock() = std::move(m_previous); }

} // namespace rt
