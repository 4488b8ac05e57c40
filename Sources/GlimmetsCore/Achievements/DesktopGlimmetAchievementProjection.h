#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// One achievement worth showing on a species' detail card.
struct DesktopGlimmetAchievementSummaryRow {
    struct Kind {
        enum class Case { inProgress, unlocked, secretLocked };

        Case kind = Case::unlocked;
        std::int64_t current = 0;  // inProgress only
        std::int64_t target = 0;   // inProgress only

        static Kind inProgress(std::int64_t current, std::int64_t target) {
            return {Case::inProgress, current, target};
        }
        static Kind unlocked() { return {Case::unlocked, 0, 0}; }
        static Kind secretLocked() { return {Case::secretLocked, 0, 0}; }

        bool operator==(const Kind&) const = default;
    };

    AchievementID achievementID;  // the row's identity
    Kind kind;
    std::optional<LocalizedContentID> titleKey;  // absent while a secret achievement is locked

    bool operator==(const DesktopGlimmetAchievementSummaryRow&) const = default;
};

// How the user stands with one species' achievements.
struct DesktopGlimmetAchievementSummary {
    std::int64_t unlockedCount = 0;
    std::int64_t inProgressCount = 0;                       // locked, counted, and counted at least once
    std::vector<DesktopGlimmetAchievementSummaryRow> rows;  // at most maxDetailRows

    bool operator==(const DesktopGlimmetAchievementSummary&) const = default;
};

// The achievement part of a species' detail card, projected from the definitions and the progress.
namespace DesktopGlimmetAchievementProjection {

inline constexpr std::size_t maxDetailRows = 2;
// What the collection shows for a row without a title key.
inline constexpr std::string_view secretTitle = "???";

// None for a blank species id, without progress, or when no definition names the species (after trimming
// the id). Rows prefer achievements under way, then unlocked ones, then locked secrets, each in catalogue
// order.
std::optional<DesktopGlimmetAchievementSummary> summary(std::string_view speciesId,
                                                        const std::vector<AchievementDefinition>& definitions,
                                                        const std::optional<AchievementProgressState>& state);

}  // namespace DesktopGlimmetAchievementProjection

}  // namespace glimmets
