#pragma once

#include "Achievements/AchievementIdentity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The achievement sync payload as JSON structure, before its content is judged. Used by the payload
// codec only.
namespace glimmets::AchievementSyncPayloadWire {

struct Contribution {
    std::string actor;
    std::int64_t count = 0;
};

// Every key a record may carry, read whatever its kind.
struct Record {
    std::string id;
    std::string kind;
    std::optional<bool> onceSatisfied;
    std::optional<AchievementDate> unlockedAt;
    std::vector<Contribution> contributions;  // absent reads as empty
    std::vector<std::string> members;         // absent reads as empty
};

struct Document {
    std::int64_t schemaVersion = 0;
    std::int64_t resetGeneration = 0;
    std::int64_t syncRevision = 0;
    std::vector<Record> records;
};

// Throws AchievementSyncPayloadDecodingError for malformed JSON, a missing required key, a value of the
// wrong type, a number that is not exactly a signed 64-bit integer, or a date that is not RFC 3339 in
// whole seconds. Unknown keys are skipped; null stands for an absent optional key.
Document read(std::string_view bytes);

// The value of a JSON number text when it is exactly a signed 64-bit integer ("12", "1.0", "5e2");
// no value for a fraction or a value out of range.
std::optional<std::int64_t> exactInteger(std::string_view text);

}  // namespace glimmets::AchievementSyncPayloadWire
