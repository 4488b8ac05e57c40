#include "AchievementProgressFile.h"

#include "AchievementDocumentJson.h"
#include "AchievementProgressFileJson.h"

#include <algorithm>

namespace glimmets {

namespace {

using AchievementDocumentJson::Json;
using AchievementDocumentJson::parseRfc3339;
using AchievementDocumentJson::rfc3339;

std::vector<std::string> withoutEmpty(std::vector<std::string> list) {
    std::erase(list, std::string{});
    return list;
}

std::optional<AchievementProgressFile> decodeFile(const Json& json) {
    const auto records = json.find("records");
    auto accepted = AchievementDocumentJson::stringListMember(json, "acceptedOccurrenceIDs");
    if (records == json.end() || !records->is_array() || !accepted) return std::nullopt;
    AchievementProgressFile file;
    file.schemaVersion = *AchievementDocumentJson::int64Member(json, "schemaVersion");
    file.revision = *AchievementDocumentJson::int64Member(json, "revision");
    for (const auto& element : *records) {
        auto record = AchievementProgressFileJson::decodeRecord(element);
        if (!record) return std::nullopt;
        file.records.push_back(std::move(*record));
    }
    file.acceptedOccurrenceIDs = std::move(*accepted);
    return file;
}

}  // namespace

namespace AchievementProgressFileJson {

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

Json encodeRecord(const AchievementProgressFileRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["count"] = record.count;
    if (record.unlockedAt) json["unlockedAt"] = rfc3339(*record.unlockedAt);
    if (record.completedEventTypes) json["completedEventTypes"] = *record.completedEventTypes;
    return json;
}

}  // namespace AchievementProgressFileJson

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
    for (const auto& record : file.records) records.push_back(AchievementProgressFileJson::encodeRecord(record));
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
