#include "AchievementDocumentJson.h"

#include <cstdio>
#include <limits>

namespace glimmets::AchievementDocumentJson {

namespace {

namespace chrono = std::chrono;

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::optional<std::int64_t> int64Member(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value == nullptr) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto raw = value->get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(raw);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    return std::nullopt;
}

std::optional<std::vector<std::string>> stringListMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> list;
    list.reserve(value->size());
    for (const auto& element : *value) {
        if (!element.is_string()) return std::nullopt;
        list.push_back(element.get<std::string>());
    }
    return list;
}

std::string rfc3339(AchievementDate date) {
    const auto seconds = chrono::floor<chrono::seconds>(date);
    const auto days = chrono::floor<chrono::days>(seconds);
    const chrono::year_month_day ymd{days};
    const chrono::hh_mm_ss time{seconds - days};
    const int year = static_cast<int>(ymd.year());
    if (year < 0 || year > 9999) {
        throw AchievementDocumentError("cannot encode the document: a date lies outside the years 0000 to 9999");
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", year, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<AchievementDate> parseRfc3339(std::string_view text) {
    if (text.size() != 20 && text.size() != 25) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') return std::nullopt;
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const chrono::year_month_day ymd{chrono::year{*year}, chrono::month{static_cast<unsigned>(*month)},
                                     chrono::day{static_cast<unsigned>(*day)}};
    if (!ymd.ok()) return std::nullopt;

    chrono::seconds offset{0};
    if (text.size() == 20) {
        if (text[19] != 'Z') return std::nullopt;
    } else {
        const char sign = text[19];
        const auto offsetHours = digits(text, 20, 2), offsetMinutes = digits(text, 23, 2);
        if ((sign != '+' && sign != '-') || text[22] != ':' || !offsetHours || !offsetMinutes) return std::nullopt;
        if (*offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        offset = chrono::hours{*offsetHours} + chrono::minutes{*offsetMinutes};
        if (sign == '-') offset = -offset;
    }
    const auto local = chrono::sys_days{ymd} + chrono::hours{*hour} + chrono::minutes{*minute} +
                       chrono::seconds{*second};
    return chrono::time_point_cast<AchievementDate::duration>(local - offset);
}

bool isAbsent(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    return value == nullptr || value->is_null();
}

std::string encode(const Json& document) {
    try {
        return document.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        throw AchievementDocumentError(std::string("cannot encode the document: ") + error.what());
    }
}

}  // namespace glimmets::AchievementDocumentJson
