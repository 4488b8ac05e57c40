#include "IdentityCalendar.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace glimmets {

namespace {

qint64 wholeMilliseconds(Timestamp instant) {
    return static_cast<qint64>(std::floor(instant.secondsSince1970 * 1000.0));
}

std::optional<QTimeZone> zoneNamed(const std::string& id) {
    QTimeZone zone(QByteArray::fromStdString(id));
    if (!zone.isValid()) return std::nullopt;
    return zone;
}

}  // namespace

bool IdentityCalendar::isDateInSameDay(Timestamp a, Timestamp b) const {
    const auto zone = zoneNamed(timeZoneID_);
    if (!zone) return false;
    return QDateTime::fromMSecsSinceEpoch(wholeMilliseconds(a), *zone).date() ==
           QDateTime::fromMSecsSinceEpoch(wholeMilliseconds(b), *zone).date();
}

std::optional<std::int64_t> IdentityCalendar::wholeDays(Timestamp from, Timestamp to) const {
    const auto zone = zoneNamed(timeZoneID_);
    if (!zone) return std::nullopt;
    const qint64 fromMilliseconds = wholeMilliseconds(from);
    const QDateTime fromLocal = QDateTime::fromMSecsSinceEpoch(fromMilliseconds, *zone);
    const QDateTime toLocal = QDateTime::fromMSecsSinceEpoch(wholeMilliseconds(to), *zone);
    std::int64_t days = fromLocal.date().daysTo(toLocal.date());
    // The instant `days` calendar days after `from`, at the same wall-clock time; the fraction of a
    // millisecond that the conversion dropped is added back so that exact boundaries stay exact.
    const auto shiftedBy = [&](std::int64_t count) {
        const qint64 shift = fromLocal.addDays(count).toMSecsSinceEpoch() - fromMilliseconds;
        return from.secondsSince1970 + static_cast<double>(shift) / 1000.0;
    };
    if (days > 0 && shiftedBy(days) > to.secondsSince1970) --days;
    if (days < 0 && shiftedBy(days) < to.secondsSince1970) ++days;
    return days;
}

}  // namespace glimmets
