#pragma once

#include "AchievementDocumentRead.h"
#include "AchievementProgressEngine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One achievement's entry in the progress document (also the record form of the sync's account cache).
struct AchievementProgressFileRecord {
    std::string id;
    std::int64_t count = 0;
    std::optional<AchievementDate> unlockedAt;
    std::optional<std::vector<std::string>> completedEventTypes;  // left out when there are none

    bool operator==(const AchievementProgressFileRecord&) const = default;
};

using AchievementProgressFileRead = AchievementDocumentRead<AchievementProgressState>;

// The progress document "progress.json": compact UTF-8 JSON with sorted keys, no nulls, dates as
// RFC 3339 UTC text in whole seconds ("2026-03-01T08:15:00Z"), records sorted by id and completed types
// sorted. Occurrence ids are listed oldest first, so that their bound keeps the newest across launches.
struct AchievementProgressFile {
    using State = AchievementProgressState;
    static constexpr std::int64_t currentSchemaVersion = 1;
    static constexpr std::string_view fileName = "progress.json";

    std::int64_t schemaVersion = currentSchemaVersion;
    std::int64_t revision = 0;
    std::vector<AchievementProgressFileRecord> records;
    std::vector<std::string> acceptedOccurrenceIDs;

    bool operator==(const AchievementProgressFile&) const = default;

    // The document of a state at a revision. Empty ids and types are dropped and negative counts stored as 0.
    static AchievementProgressFile of(const State& state, std::int64_t revision);
    // The state the document holds: empty ids and types dropped, negative counts read as 0, a later
    // record replacing an earlier one of the same id.
    State state() const;

    // Throws AchievementDocumentError when the state cannot be encoded (invalid UTF-8, a date outside
    // the years 0000 to 9999); nothing is written then.
    static std::string encode(const State& state, std::int64_t revision);
    static AchievementProgressFileRead decode(std::string_view bytes);
};

}  // namespace glimmets
