/*
 * Pure helpers that combine two devices' values of one merge class and keep the results within
 * bounds. mergeClass maps a progression rule's kind onto boolean, set membership or counter.
 * mergeMembers and mergeContributions build unions, dropping invalid entries and giving no value
 * once a limit is passed. contributionTotal sums a counter's counts without overflowing.
 */
#include "AchievementSyncMerge.h"

#include <algorithm>
#include <limits>

namespace glimmets::AchievementSyncMerge {

namespace {
bool isMemberCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}
}  // namespace

bool isMemberToken(std::string_view text) {
    // Allowed characters are single ASCII bytes, so the byte count is the character count.
    if (text.empty() || text.size() > 80) return false;
    return std::all_of(text.begin(), text.end(), isMemberCharacter);
}

AchievementSyncMergeClass mergeClass(const AchievementProgressionRule& rule) {
    switch (rule.kind()) {
        case AchievementProgressionRule::Kind::boolean:
        case AchievementProgressionRule::Kind::anyOf:
            return AchievementSyncMergeClass::boolean;
        case AchievementProgressionRule::Kind::count:
            return AchievementSyncMergeClass::monotonicCounter;
        case AchievementProgressionRule::Kind::allOf:
            return AchievementSyncMergeClass::setMembership;
    }
    // Reached only for a kind value outside the listed cases, which falls back to boolean.
    return AchievementSyncMergeClass::boolean;
}

std::optional<AchievementSyncMembers> mergeMembers(const AchievementSyncMembers& a, const AchievementSyncMembers& b) {
    AchievementSyncMembers merged;
    // Entries from a are added before those from b, and the limit is checked after each insert.
    // For example, 40 valid members in a plus 30 new ones in b pass 64 partway through b and give
    // no value.
    for (const auto* side : {&a, &b}) {
        for (const auto& member : *side) {
            if (!isMemberToken(member)) continue;
            merged.insert(member);
            if (static_cast<std::int64_t>(merged.size()) > memberLimit) return std::nullopt;
        }
    }
    return merged;
}

std::optional<AchievementSyncContributions> mergeContributions(const AchievementSyncContributions& a,
                                                               const AchievementSyncContributions& b) {
    AchievementSyncContributions merged;
    for (const auto* side : {&a, &b}) {
        for (const auto& [actor, count] : *side) {
            // Negative counts are skipped on both sides. For an actor on both sides the larger
            // count wins: {x:3} with {x:5, y:1} gives {x:5, y:1}.
            if (count < 0) continue;
            auto [entry, inserted] = merged.try_emplace(actor, count);
            if (!inserted) entry->second = std::max(entry->second, count);
            // The limit counts distinct actors after each insert, so a 65th actor ends the merge
            // with no value.
            if (static_cast<std::int64_t>(merged.size()) > actorLimit) return std::nullopt;
        }
    }
    return merged;
}

std::optional<std::int64_t> contributionTotal(const AchievementSyncContributions& contributions) {
    std::int64_t total = 0;
    for (const auto& [actor, count] : contributions) {
        if (count < 0) continue;
        // Overflow is tested before adding, as count > max - total, so the running sum itself
        // never overflows.
        if (count > std::numeric_limits<std::int64_t>::max() - total) return std::nullopt;
        total += count;
    }
    return total;
}

}  // namespace glimmets::AchievementSyncMerge
