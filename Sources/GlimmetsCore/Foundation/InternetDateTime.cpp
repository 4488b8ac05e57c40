/*
 * Parses the strict internet date-time form into a UTC time point in microseconds. Fixed positions
 * and field ranges are checked first, then the fraction when the caller requires one, then the
 * zone. The local fields minus the offset give the instant, and any deviation returns no value.
 */
#include "InternetDateTime.h"

#include <cstddef>

namespace glimmets::InternetDateTime {

namespace {

namespace chrono = std::chrono;

// Reads exactly `count` ASCII digits from `at`; a sign, a space or running past the end gives no
// value, so "0a" fails instead of reading 0.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<Moment> parse(std::string_view text, Fraction fraction) {
    // 20 is the length of the shortest valid text, "YYYY-MM-DDThh:mm:ssZ", which also guarantees
    // that index 19 exists below.
    if (text.size() < 20) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // A leap second of 60 is refused. Month lengths and leap years are left to year_month_day::ok,
    // so 2023-02-29 fails.
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const chrono::year_month_day ymd{chrono::year{*year}, chrono::month{static_cast<unsigned>(*month)},
                                     chrono::day{static_cast<unsigned>(*day)}};
    if (!ymd.ok()) return std::nullopt;

    std::size_t at = 19;
    chrono::microseconds fractionPart{0};
    // With Fraction::absent a "." at index 19 is not skipped, so the zone check below rejects it.
    if (fraction == Fraction::required) {
        if (text[at] != '.') return std::nullopt;
        ++at;
        const std::size_t first = at;
        long long micros = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            // Digits past the sixth are consumed but not added: ".1234567" keeps 123456
            // microseconds.
            if (at - first < 6) micros = micros * 10 + (text[at] - '0');
        }
        if (at == first) return std::nullopt;
        // Pads short fractions: ".5" reads 5, multiplied by 10 five times, giving 500000
        // microseconds.
        for (std::size_t kept = at - first; kept < 6; ++kept) micros *= 10;
        fractionPart = chrono::microseconds{micros};
    }

    const std::string_view zone = text.substr(at);
    chrono::seconds offset{0};
    if (zone != "Z") {
        // Anything but "Z" must be exactly "+hh:mm" or "-hh:mm"; "z", "+0100" and an empty zone
        // all fail.
        if (zone.size() != 6 || zone[3] != ':') return std::nullopt;
        const char sign = zone[0];
        const auto offsetHours = digits(zone, 1, 2), offsetMinutes = digits(zone, 4, 2);
        if ((sign != '+' && sign != '-') || !offsetHours || !offsetMinutes) return std::nullopt;
        if (*offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        offset = chrono::hours{*offsetHours} + chrono::minutes{*offsetMinutes};
        if (sign == '-') offset = -offset;
    }
    const auto local = chrono::sys_days{ymd} + chrono::hours{*hour} + chrono::minutes{*minute} + chrono::seconds{*second};
    // Subtracting the offset gives UTC: 10:00:00+02:00 becomes 08:00:00Z, and the fraction is
    // added last.
    return chrono::time_point_cast<chrono::microseconds>(local - offset) + fractionPart;
}

}  // namespace glimmets::InternetDateTime
