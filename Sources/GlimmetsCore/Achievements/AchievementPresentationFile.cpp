#include "AchievementPresentationFile.h"

#include "AchievementDocumentJson.h"

namespace glimmets {

using AchievementDocumentJson::Json;

std::string AchievementPresentationFile::encode(const State& state, std::int64_t revision) {
    Json unread = Json::array();
    // The set is ordered, so the list comes out sorted.
    for (const auto& id : state.unreadAchievementIDs) {
        if (!id.isEmpty()) unread.push_back(id.rawValue);
    }
    Json document = Json::object();
    document["schemaVersion"] = currentSchemaVersion;
    document["revision"] = revision;
    document["unreadAchievementIDs"] = std::move(unread);
    return AchievementDocumentJson::encode(document);
}

AchievementPresentationFileRead AchievementPresentationFile::decode(std::string_view bytes) {
    return AchievementDocumentJson::decode<State>(
        bytes, currentSchemaVersion, [](const Json& json) -> std::optional<State> {
            const auto unread = AchievementDocumentJson::stringListMember(json, "unreadAchievementIDs");
            if (!unread) return std::nullopt;
            State state;
            state.presentationRevision = *AchievementDocumentJson::int64Member(json, "revision");
            for (const auto& id : *unread) {
                if (!id.empty()) state.unreadAchievementIDs.insert(AchievementID{id});
            }
            return state;
        });
}

}  // namespace glimmets
