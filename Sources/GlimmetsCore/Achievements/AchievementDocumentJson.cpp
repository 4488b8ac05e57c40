/*
 * Gives small helpers for reading and writing achievement documents as nlohmann JSON. The readers
 * int64Member, stringListMember and isAbsent look up one member of an object and return nullopt or
 * false instead of throwing when it is missing or of the wrong type. rfc3339 and parseRfc3339
 * convert dates to and from whole-second UTC text, and encode serialises a document. The writers
 * turn their failures into AchievementDocumentError.
 */
#include "AchievementDocumentJson.h"

#include "Foundation/InternetDateTime.h"

#include <cstdio>
#include <limits>

namespace glimmets::AchievementDocumentJson {

namespace {

namespace chrono = std::chrono;

// Returns a pointer into object; it stays valid only while object is unchanged.
const Json* member(const Json& object, std::string_view key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
}  // namespace

std::optional<std::int64_t> int64Member(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value == nullptr) return std::nullopt;
    // Unsigned values are checked first; above the int64 maximum, as with 9223372036854775808, the
    // result is nullopt rather than a wrapped negative number.
    if (value->is_number_unsigned()) {
        const auto raw = value->get<std::uint64_t>();
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(raw);
    }
    if (value->is_number_integer()) return value->get<std::int64_t>();
    // Floating-point, string, boolean and null values give nullopt.
    return std::nullopt;
}

std::optional<std::vector<std::string>> stringListMember(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> list;
    list.reserve(value->size());
    for (const auto& element : *value) {
        // One non-string element rejects the whole list; an empty array gives an empty list.
        if (!element.is_string()) return std::nullopt;
        list.push_back(element.get<std::string>());
    }
    return list;
}

std::string rfc3339(AchievementDate date) {
    // Floors, so a fraction of a second is dropped, and a time before the epoch still lands on the
    // correct earlier day.
    const auto seconds = chrono::floor<chrono::seconds>(date);
    const auto days = chrono::floor<chrono::days>(seconds);
    const chrono::year_month_day ymd{days};
    const chrono::hh_mm_ss time{seconds - days};
    const int year = static_cast<int>(ymd.year());
    // The format's year field has four digits, so years outside 0 to 9999 throw instead of being
    // written.
    if (year < 0 || year > 9999) {
        throw AchievementDocumentError("cannot encode the document: a date lies outside the years 0000 to 9999");
    }
    char text[32];
    // Produces the 20 characters of YYYY-MM-DDTHH:MM:SSZ, well within the buffer.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", year, static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<AchievementDate> parseRfc3339(std::string_view text) {
    return InternetDateTime::parse(text, InternetDateTime::Fraction::absent);
}

bool isAbsent(const Json& object, std::string_view key) {
    const Json* value = member(object, key);
    // Treats an explicit null the same as a missing key.
    return value == nullptr || value->is_null();
}

std::string encode(const Json& document) {
    try {
        // Compact output with non-ASCII kept as UTF-8; the strict handler throws on invalid UTF-8,
        // and that exception is rethrown as AchievementDocumentError.
        return document.dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::exception& error) {
        throw AchievementDocumentError(std::string("cannot encode the document: ") + error.what());
    }
}

}  // namespace glimmets::AchievementDocumentJson
