#pragma once

#include "Achievements/AchievementIdentity.h"
#include "AchievementSyncMerge.h"

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

namespace glimmets {

// One achievement's mergeable progress across devices. `unlockedAt` is the first unlock on any device,
// absent while locked or while no moment is known yet.
class AchievementSyncProgress {
public:
    struct Boolean {
        bool onceSatisfied = false;  // met on at least one device; never undone within a reset generation
        std::optional<AchievementDate> unlockedAt;
        bool operator==(const Boolean&) const = default;
    };
    struct Counter {
        AchievementSyncContributions contributions;  // an entry of 0 is a real entry
        std::optional<AchievementDate> unlockedAt;
        bool operator==(const Counter&) const = default;
    };
    struct Set {
        AchievementSyncMembers members;
        std::optional<AchievementDate> unlockedAt;
        bool operator==(const Set&) const = default;
    };

    AchievementSyncProgress(Boolean value) : value_(std::move(value)) {}
    AchievementSyncProgress(Counter value) : value_(std::move(value)) {}
    AchievementSyncProgress(Set value) : value_(std::move(value)) {}

    static AchievementSyncProgress boolean(bool onceSatisfied, std::optional<AchievementDate> unlockedAt = {}) {
        return Boolean{onceSatisfied, unlockedAt};
    }
    static AchievementSyncProgress counter(AchievementSyncContributions contributions,
                                           std::optional<AchievementDate> unlockedAt = {}) {
        return Counter{std::move(contributions), unlockedAt};
    }
    static AchievementSyncProgress set(AchievementSyncMembers members, std::optional<AchievementDate> unlockedAt = {}) {
        return Set{std::move(members), unlockedAt};
    }

    // The merge class this case belongs to.
    AchievementSyncMergeClass mergeClass() const {
        static constexpr AchievementSyncMergeClass byIndex[] = {AchievementSyncMergeClass::boolean,
                                                                AchievementSyncMergeClass::monotonicCounter,
                                                                AchievementSyncMergeClass::setMembership};
        return byIndex[value_.index()];
    }
    const Boolean* asBoolean() const { return std::get_if<Boolean>(&value_); }
    const Counter* asCounter() const { return std::get_if<Counter>(&value_); }
    const Set* asSet() const { return std::get_if<Set>(&value_); }

    std::optional<AchievementDate> unlockedAt() const {
        return std::visit([](const auto& value) { return value.unlockedAt; }, value_);
    }
    void setUnlockedAt(std::optional<AchievementDate> date) {
        std::visit([&](auto& value) { value.unlockedAt = date; }, value_);
    }

    bool operator==(const AchievementSyncProgress&) const = default;

private:
    std::variant<Boolean, Counter, Set> value_;
};

using AchievementSyncProgressMap = std::map<AchievementID, AchievementSyncProgress>;

// Achievement progress as it travels between devices. Checks nothing; the validator owns every limit.
struct AchievementSyncSnapshot {
    static constexpr std::int64_t currentSchemaVersion = 1;
    static constexpr std::int64_t achievementLimit = 256;

    std::int64_t schemaVersion = currentSchemaVersion;
    std::int64_t resetGeneration = 0;  // a higher generation replaces a lower one whole
    std::int64_t syncRevision = 0;     // within a generation
    AchievementSyncProgressMap progress;

    bool operator==(const AchievementSyncSnapshot&) const = default;
};

// A validated snapshot: the records this build knows, and apart from them the valid records of
// achievements it does not know, kept so that they pass through this device unchanged but for merging.
struct AchievementSyncAccepted {
    AchievementSyncSnapshot snapshot;
    AchievementSyncProgressMap preservedUnknown;

    bool operator==(const AchievementSyncAccepted&) const = default;
};

}  // namespace glimmets
