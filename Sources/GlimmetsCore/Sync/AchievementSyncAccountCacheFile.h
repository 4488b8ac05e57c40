#pragma once

#include "Achievements/AchievementProgressFile.h"
#include "AchievementSyncLocalBaseline.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One account's local state, parked while another account uses this device.
struct AchievementSyncParkedAccount {
    std::string token;  // compared exactly, letter case included
    AchievementSyncLocalBaseline baseline;  // stored as given, not checked
    std::int64_t revision = 1;              // of the parked progress document
    std::vector<AchievementProgressFileRecord> records;  // ascending by id
    std::vector<std::string> acceptedOccurrenceIDs;      // oldest first, as the progress document keeps them

    bool operator==(const AchievementSyncParkedAccount&) const = default;
};

using AchievementSyncAccountCacheRead = AchievementDocumentRead<std::vector<AchievementSyncParkedAccount>>;

// "sync-account-cache.json": the parked accounts, oldest parking first, at most one per token. Compact
// UTF-8 JSON with sorted keys (nested objects too), absent values left out, RFC 3339 UTC dates in whole
// seconds (a date with a fraction of a second does not read).
struct AchievementSyncAccountCacheFile {
    using State = std::vector<AchievementSyncParkedAccount>;
    static constexpr std::int64_t currentSchemaVersion = 1;
    static constexpr std::string_view fileName = "sync-account-cache.json";

    std::int64_t schemaVersion = currentSchemaVersion;
    std::vector<AchievementSyncParkedAccount> accounts;

    bool operator==(const AchievementSyncAccountCacheFile&) const = default;

    // The parked form of a progress state: empty ids and types dropped, negative counts stored as 0.
    static AchievementSyncParkedAccount park(std::string token, AchievementSyncLocalBaseline baseline,
                                             const AchievementProgressState& state, std::int64_t revision);
    // The progress state a parked entry holds.
    static AchievementProgressState state(const AchievementSyncParkedAccount& account);

    // Throws AchievementDocumentError for text that is not valid UTF-8 or a date outside the years 0000 to 9999.
    static std::string encode(const std::vector<AchievementSyncParkedAccount>& accounts);
    // `ready` with the accounts in document order (revision 0); any other version than 1 is
    // `unsupportedSchema` (above) or `corrupt` (0 or less), as is anything that does not decode whole.
    static AchievementSyncAccountCacheRead decode(std::string_view bytes);
};

}  // namespace glimmets
