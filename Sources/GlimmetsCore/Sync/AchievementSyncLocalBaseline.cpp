/*
 * Reads and writes the local sync baseline as JSON. It holds the object codec shared with the
 * account cache, the error type for unusable baselines, and the standalone baseline document. The
 * shared decode checks shape only. The document decode adds the schema version check and requires
 * a usable actor id. encode leaves absent optional fields out, so they decode back as absent.
 */
#include "AchievementSyncLocalBaseline.h"

#include "AchievementSyncBaselineJson.h"
#include "Foundation/JsonDocumentParse.h"

namespace glimmets {

namespace {

using AchievementDocumentJson::Json;
using AchievementDocumentJson::int64Member;
using AchievementDocumentJson::isAbsent;

}  // namespace

namespace AchievementSyncBaselineJson {

std::optional<AchievementSyncLocalBaseline> decode(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    AchievementSyncLocalBaseline baseline;
    const auto version = int64Member(json, "schemaVersion");
    const auto actor = json.find("actorRawValue");
    const auto generation = int64Member(json, "resetGeneration");
    const auto imported = json.find("localProgressImported");
    // Every required key is checked before any is stored, so a failure returns nothing rather than
    // a half-filled baseline.
    if (!version || actor == json.end() || !actor->is_string() || !generation || imported == json.end() ||
        !imported->is_boolean()) {
        return std::nullopt;
    }
    baseline.schemaVersion = *version;
    baseline.actorRawValue = actor->get<std::string>();
    baseline.resetGeneration = *generation;
    baseline.localProgressImported = imported->get<bool>();
    // An absent optional key leaves its field empty. A present value of the wrong type fails the
    // whole decode.
    if (!isAbsent(json, "accountToken")) {
        const auto& token = json.at("accountToken");
        if (!token.is_string()) return std::nullopt;
        baseline.accountToken = token.get<std::string>();
    }
    // Both optional generations share one loop through pointers into baseline. int64Member's
    // result is stored and then tested, so a value that is not an integer fails the decode.
    for (auto [key, field] : {std::pair{"handedOffResetGeneration", &baseline.handedOffResetGeneration},
                              std::pair{"pendingResetGeneration", &baseline.pendingResetGeneration}}) {
        if (isAbsent(json, key)) continue;
        *field = int64Member(json, key);
        if (!*field) return std::nullopt;
    }
    if (!isAbsent(json, "handedOffUnlockIDs")) {
        baseline.handedOffUnlockIDs = AchievementDocumentJson::stringListMember(json, "handedOffUnlockIDs");
        if (!baseline.handedOffUnlockIDs) return std::nullopt;
    }
    return baseline;
}

Json encode(const AchievementSyncLocalBaseline& baseline) {
    Json json = Json::object();
    json["schemaVersion"] = baseline.schemaVersion;
    json["actorRawValue"] = baseline.actorRawValue;
    json["resetGeneration"] = baseline.resetGeneration;
    json["localProgressImported"] = baseline.localProgressImported;
    if (baseline.accountToken) json["accountToken"] = *baseline.accountToken;
    if (baseline.handedOffResetGeneration) json["handedOffResetGeneration"] = *baseline.handedOffResetGeneration;
    if (baseline.handedOffUnlockIDs) json["handedOffUnlockIDs"] = *baseline.handedOffUnlockIDs;
    if (baseline.pendingResetGeneration) json["pendingResetGeneration"] = *baseline.pendingResetGeneration;
    return json;
}

}  // namespace AchievementSyncBaselineJson

AchievementSyncBaselineError::AchievementSyncBaselineError(Code code, std::int64_t version)
    : std::runtime_error(code == Code::corrupt ? "the achievement sync baseline cannot be used"
                                               : "the achievement sync baseline has schema version " +
                                                     std::to_string(version) + ", newer than this version understands"),
      code_(code),
      schemaVersion_(version) {}

std::string AchievementSyncBaselineDocument::encode(const AchievementSyncLocalBaseline& baseline) {
    return AchievementDocumentJson::encode(AchievementSyncBaselineJson::encode(baseline));
}

AchievementSyncBaselineRead AchievementSyncBaselineDocument::decode(std::string_view bytes) {
    const Json json = parseJsonDocument<Json>(bytes);
    if (json.is_discarded() || !json.is_object()) return AchievementSyncBaselineRead::corrupt();
    const auto version = int64Member(json, "schemaVersion");
    // Order matters: a missing or non-positive version is corrupt, a version above the current one
    // is unsupportedSchema, and a lower positive version goes on to decode.
    if (!version || *version <= 0) return AchievementSyncBaselineRead::corrupt();
    if (*version > AchievementSyncLocalBaseline::currentSchemaVersion) {
        return AchievementSyncBaselineRead::unsupportedSchema(*version);
    }
    auto baseline = AchievementSyncBaselineJson::decode(json);
    // Unlike the account cache, the document also rejects a baseline whose actor raw value yields
    // no actor id.
    if (!baseline || !baseline->actorID()) return AchievementSyncBaselineRead::corrupt();
    // The baseline document has no revision, so 0 is passed.
    return AchievementSyncBaselineRead::ready(std::move(*baseline), 0);
}

}  // namespace glimmets
