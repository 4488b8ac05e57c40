/*
 * Builds the achievement section of a species' detail card from the catalogue and the stored
 * progress. Each definition naming the trimmed species id is classified as unlocked, in progress
 * or locked secret, and counted where that applies. The rows are then taken from those three lists
 * in that order, capped at maxDetailRows. The counts cover every matching achievement, not just
 * the rows shown.
 */
#include "Achievements/DesktopGlimmetAchievementProjection.h"

#include "Collection/GlimmetTextTrimming.h"

#include <algorithm>

namespace glimmets::DesktopGlimmetAchievementProjection {

std::optional<DesktopGlimmetAchievementSummary> summary(std::string_view speciesId,
                                                        const std::vector<AchievementDefinition>& definitions,
                                                        const std::optional<AchievementProgressState>& state) {
    using Row = DesktopGlimmetAchievementSummaryRow;

    // The id is trimmed before both the blank check and the comparison, so " owl " matches a
    // definition listing "owl".
    const std::string species = trimmingWhitespaceAndNewlines(speciesId);
    if (species.empty() || !state) return std::nullopt;

    DesktopGlimmetAchievementSummary result;
    std::vector<Row> inProgress, unlocked, secret;
    bool named = false;
    for (const auto& definition : definitions) {
        if (std::ranges::find(definition.speciesIDs, species) == definition.speciesIDs.end()) continue;
        // Set for every matching definition, even one yielding no row. A species whose
        // achievements are all unstarted or not counted, and not secret, still gets a summary with
        // zero counts and no rows.
        named = true;

        const auto found = state->records.find(definition.id);
        // A definition with no stored record is judged on a default-constructed record.
        const AchievementProgressRecord record =
            found == state->records.end() ? AchievementProgressRecord{} : found->second;
        const bool isSecret = definition.disclosure == AchievementDisclosure::secret;
        std::optional<LocalizedContentID> titleKey;
        // The title is withheld only while a secret achievement is locked, so a secret in progress
        // gets an in-progress row with no title.
        if (!isSecret || record.isUnlocked()) titleKey = definition.titleKey;

        const auto target = definition.progression.countedTarget();
        if (record.isUnlocked()) {
            ++result.unlockedCount;
            unlocked.push_back({definition.id, Row::Kind::unlocked(), titleKey});
        } else if (target && record.count >= 1) {
            ++result.inProgressCount;
            inProgress.push_back(
                {definition.id, Row::Kind::inProgress(record.count, std::max<std::int64_t>(*target, 1)), titleKey});
        } else if (isSecret) {
            secret.push_back({definition.id, Row::Kind::secretLocked(), std::nullopt});
        }
    }
    if (!named) return std::nullopt;

    // The break leaves only the inner loop, but every later list then breaks at once. With a cap
    // of 2, one in-progress and three unlocked achievements give the in-progress row plus the
    // first unlocked one.
    for (const auto* list : {&inProgress, &unlocked, &secret}) {
        for (const auto& row : *list) {
            if (result.rows.size() == maxDetailRows) break;
            result.rows.push_back(row);
        }
    }
    return result;
}

}  // namespace glimmets::DesktopGlimmetAchievementProjection
