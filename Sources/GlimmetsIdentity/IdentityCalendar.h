#pragma once

#include "Timestamp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace glimmets {

// The Gregorian calendar in one time zone, by which the identity rules count calendar days. The caller
// picks the zone, so its idea of "today" decides. A zone unknown to this computer counts no days.
class IdentityCalendar {
public:
    // An IANA time zone identifier ("Europe/Berlin"), "UTC", or a fixed offset such as "UTC+09:00".
    explicit IdentityCalendar(std::string timeZoneID) : timeZoneID_(std::move(timeZoneID)) {}

    const std::string& timeZoneID() const { return timeZoneID_; }

    // Whether both instants fall on the same calendar day in the zone; false for an unknown zone.
    bool isDateInSameDay(Timestamp a, Timestamp b) const;
    // The signed number of whole calendar days from `from` to `to`: a day is reached when the same wall-clock
    // time on a later date is reached (so across a daylight-saving change a day may be 23 or 25 hours), a
    // partial day does not count, and it is negative when `to` lies a day or more before `from`. None for an
    // unknown zone.
    std::optional<std::int64_t> wholeDays(Timestamp from, Timestamp to) const;

private:
    std::string timeZoneID_;
};

}  // namespace glimmets
