#include "AchievementProgressFile.h"

#include "AchievementDocumentJson.h"

#include <algorithm>
#include <cstdio>

namespace glimmets {

namespace {

using AchievementDocumentJson::Json;
namespace chrono = std::chrono;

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

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The internet date-time form without fractional seconds: "YYYY-MM-DDThh:mm:ss" then "Z" or "+hh:mm".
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

std::vector<std::string> withoutEmpty(std::vector<std::string> list) {
    std::erase(list, std::string{});
    return list;
}

std::optional<AchievementProgressFileRecord> decodeRecord(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto id = json.find("id");
    const auto count = AchievementDocumentJson::int64Member(json, "count");
    if (id == json.end() || !id->is_string() || !count) return std::nullopt;
    AchievementProgressFileRecord record{id->get<std::string>(), *count, std::nullopt, std::nullopt};
    if (!AchievementDocumentJson::isAbsent(json, "unlockedAt")) {
        const auto& text = json.at("unlockedAt");
        if (!text.is_string()) return std::nullopt;
        record.unlockedAt = parseRfc3339(text.get<std::string>());
        if (!record.unlockedAt) return std::nullopt;
    }
    if (!AchievementDocumentJson::isAbsent(json, "completedEventTypes")) {
        record.completedEventTypes = AchievementDocumentJson::stringListMember(json, "completedEventTypes");
        if (!record.completedEventTypes) return std::nullopt;
    }
    return record;
}

std::optional<AchievementProgressFile> decodeFile(const Json& json) {
    const auto records = json.find("records");
    auto accepted = AchievementDocumentJson::stringListMember(json, "acceptedOccurrenceIDs");
    if (records == json.end() || !records->is_array() || !accepted) return std::nullopt;
    AchievementProgressFile file;
    file.schemaVersion = *AchievementDocumentJson::int64Member(json, "schemaVersion");
    file.revision = *AchievementDocumentJson::int64Member(json, "revision");
    for (const auto& element : *records) {
        auto record = decodeRecord(element);
        if (!record) return std::nullopt;
        file.records.push_back(std::move(*record));
    }
    file.acceptedOccurrenceIDs = std::move(*accepted);
    return file;
}

Json encodeRecord(const AchievementProgressFileRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["count"] = record.count;
    if (record.unlockedAt) json["unlockedAt"] = rfc3339(*record.unlockedAt);
    if (record.completedEventTypes) json["completedEventTypes"] = *record.completedEventTypes;
    return json;
}

}  // namespace

AchievementProgressFile AchievementProgressFile::of(const State& state, std::int64_t revision) {
    AchievementProgressFile file;
    file.revision = revision;
    // The map is ordered by id, so the records come out sorted.
    for (const auto& [id, record] : state.records) {
        if (id.isEmpty()) continue;
        std::vector<std::string> types;
        for (const auto& type : record.completedEventTypes) {
            if (!type.isEmpty()) types.push_back(type.rawValue);
        }
        file.records.push_back({id.rawValue, std::max<std::int64_t>(record.count, 0), record.unlockedAt,
                                types.empty() ? std::nullopt : std::optional(std::move(types))});
    }
    for (const auto& id : state.acceptedOccurrenceIDs.oldestFirst()) file.acceptedOccurrenceIDs.push_back(id.rawValue);
    return file;
}

AchievementProgressState AchievementProgressFile::state() const {
    State result;
    for (const auto& record : records) {
        if (record.id.empty()) continue;
        AchievementProgressRecord progress{std::max<std::int64_t>(record.count, 0), record.unlockedAt, {}};
        for (const auto& type : withoutEmpty(record.completedEventTypes.value_or(std::vector<std::string>{}))) {
            progress.completedEventTypes.insert(AchievementEventType{type});
        }
        result.records[AchievementID{record.id}] = std::move(progress);
    }
    for (const auto& id : acceptedOccurrenceIDs) result.acceptedOccurrenceIDs.insert(AchievementEventID{id});
    return result;
}

std::string AchievementProgressFile::encode(const State& state, std::int64_t revision) {
    const AchievementProgressFile file = of(state, revision);
    Json records = Json::array();
    for (const auto& record : file.records) records.push_back(encodeRecord(record));
    Json document = Json::object();
    document["schemaVersion"] = file.schemaVersion;
    document["revision"] = file.revision;
    document["records"] = std::move(records);
    document["acceptedOccurrenceIDs"] = file.acceptedOccurrenceIDs;
    return AchievementDocumentJson::encode(document);
}

AchievementProgressFileRead AchievementProgressFile::decode(std::string_view bytes) {
    return AchievementDocumentJson::decode<State>(bytes, currentSchemaVersion, [](const Json& json) {
        const auto file = decodeFile(json);
        return file ? std::optional(file->state()) : std::nullopt;
    });
}

}  // namespace glimmets
