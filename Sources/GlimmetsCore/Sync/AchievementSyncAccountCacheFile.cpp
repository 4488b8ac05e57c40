/*
 * Converts parked accounts to and from the account cache JSON document, and between a parked entry
 * and a progress state. park and state both go through AchievementProgressFile, so parked records
 * take the same form a saved progress file gives them. encode writes one object per account under
 * "accounts", with one schema version for the whole document. decode judges that version before
 * reading any account, and a single account that fails to decode makes the whole read corrupt
 * rather than being dropped.
 */
#include "AchievementSyncAccountCacheFile.h"

#include "Achievements/AchievementDocumentJson.h"
#include "Achievements/AchievementProgressFileJson.h"
#include "AchievementSyncBaselineJson.h"
#include "Foundation/JsonDocumentParse.h"

namespace glimmets {

namespace {

using AchievementDocumentJson::Json;
using AchievementDocumentJson::int64Member;

// Returns none when any required key is missing or has the wrong type, or when the baseline or any
// record fails to decode, so a partly readable entry yields nothing.
std::optional<AchievementSyncParkedAccount> decodeAccount(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto token = json.find("token");
    const auto baseline = json.find("baseline");
    const auto revision = int64Member(json, "revision");
    const auto records = json.find("records");
    // The list is read before the checks below. A missing member or one that is not a string list
    // leaves it empty, which fails the test.
    auto accepted = AchievementDocumentJson::stringListMember(json, "acceptedOccurrenceIDs");
    if (token == json.end() || !token->is_string() || baseline == json.end() || !baseline->is_object() ||
        !revision || records == json.end() || !records->is_array() || !accepted) {
        return std::nullopt;
    }
    // The parked baseline is kept as it was, so only its shape is judged, not its version or actor.
    auto parkedBaseline = AchievementSyncBaselineJson::decode(*baseline);
    if (!parkedBaseline) return std::nullopt;
    // records starts empty and is filled in document order by the loop below.
    AchievementSyncParkedAccount account{token->get<std::string>(), std::move(*parkedBaseline), *revision, {},
                                         std::move(*accepted)};
    for (const auto& element : *records) {
        auto record = AchievementProgressFileJson::decodeRecord(element);
        // The first record that does not decode discards the whole account.
        if (!record) return std::nullopt;
        account.records.push_back(std::move(*record));
    }
    return account;
}

}  // namespace

AchievementSyncParkedAccount AchievementSyncAccountCacheFile::park(std::string token, AchievementSyncLocalBaseline baseline,
                                                                   const AchievementProgressState& state,
                                                                   std::int64_t revision) {
    // Passing the state through AchievementProgressFile::of normalizes the records and accepted
    // ids the way a saved progress file would. The file's schema version is not kept in the parked
    // entry.
    AchievementProgressFile file = AchievementProgressFile::of(state, revision);
    return {std::move(token), std::move(baseline), revision, std::move(file.records),
            std::move(file.acceptedOccurrenceIDs)};
}

AchievementProgressState AchievementSyncAccountCacheFile::state(const AchievementSyncParkedAccount& account) {
    // Rebuilds a progress file at the current schema version from the parked pieces and reads its
    // state back, reversing park.
    return AchievementProgressFile{AchievementProgressFile::currentSchemaVersion, account.revision, account.records,
                                   account.acceptedOccurrenceIDs}
        .state();
}

std::string AchievementSyncAccountCacheFile::encode(const std::vector<AchievementSyncParkedAccount>& accounts) {
    Json list = Json::array();
    for (const auto& account : accounts) {
        Json records = Json::array();
        for (const auto& record : account.records) records.push_back(AchievementProgressFileJson::encodeRecord(record));
        Json entry = Json::object();
        entry["token"] = account.token;
        entry["baseline"] = AchievementSyncBaselineJson::encode(account.baseline);
        entry["revision"] = account.revision;
        entry["records"] = std::move(records);
        entry["acceptedOccurrenceIDs"] = account.acceptedOccurrenceIDs;
        list.push_back(std::move(entry));
    }
    Json document = Json::object();
    // The version is written once for the document, not per account, and decode judges it before
    // looking at any account.
    document["schemaVersion"] = currentSchemaVersion;
    document["accounts"] = std::move(list);
    return AchievementDocumentJson::encode(document);
}

AchievementSyncAccountCacheRead AchievementSyncAccountCacheFile::decode(std::string_view bytes) {
    const Json json = parseJsonDocument<Json>(bytes);
    // Bytes that do not parse come back as a discarded value and read as corrupt, like a top level
    // that is not an object.
    if (json.is_discarded() || !json.is_object()) return AchievementSyncAccountCacheRead::corrupt();
    const auto version = int64Member(json, "schemaVersion");
    // Order matters: a missing or non-positive version is corrupt before any other check. Example:
    // 0 gives corrupt, 2 gives unsupportedSchema(2).
    if (!version || *version <= 0) return AchievementSyncAccountCacheRead::corrupt();
    if (*version != currentSchemaVersion) return AchievementSyncAccountCacheRead::unsupportedSchema(*version);
    const auto list = json.find("accounts");
    if (list == json.end() || !list->is_array()) return AchievementSyncAccountCacheRead::corrupt();
    std::vector<AchievementSyncParkedAccount> accounts;
    for (const auto& element : *list) {
        auto account = decodeAccount(element);
        if (!account) return AchievementSyncAccountCacheRead::corrupt();
        accounts.push_back(std::move(*account));
    }
    // The cache has no document revision of its own, so 0 is passed; each account keeps its own
    // revision field.
    return AchievementSyncAccountCacheRead::ready(std::move(accounts), 0);
}

}  // namespace glimmets
