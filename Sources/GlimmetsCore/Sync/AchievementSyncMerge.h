#pragma once

#include "Achievements/AchievementDefinition.h"
#include "AchievementSyncActorID.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace glimmets {

// Each device's contribution to a synced counter.
using AchievementSyncContributions = std::map<AchievementSyncActorID, std::int64_t>;
// The event types already seen for an all-of achievement, as raw values.
using AchievementSyncMembers = std::set<std::string>;

// How two devices' records of one achievement combine.
enum class AchievementSyncMergeClass {
    boolean,           // logical or
    setMembership,     // union, bounded to memberLimit members
    monotonicCounter,  // per-actor maximum, bounded to actorLimit actors
};

// Pure merges of two values of one class; a result beyond a limit is no value.
namespace AchievementSyncMerge {

inline constexpr std::int64_t actorLimit = 64;
inline constexpr std::int64_t memberLimit = 64;

AchievementSyncMergeClass mergeClass(const AchievementProgressionRule& rule);

inline bool mergeBoolean(bool a, bool b) { return a || b; }

// The union restricted to member tokens; no value above memberLimit members.
std::optional<AchievementSyncMembers> mergeMembers(const AchievementSyncMembers& a, const AchievementSyncMembers& b);

// The larger count per actor, negative counts dropped; no value above actorLimit actors.
std::optional<AchievementSyncContributions> mergeContributions(const AchievementSyncContributions& a,
                                                               const AchievementSyncContributions& b);

// The sum of the counts that are 0 or more; no value when it overflows 64 bits.
std::optional<std::int64_t> contributionTotal(const AchievementSyncContributions& contributions);

// 1 to 80 characters, each an ASCII letter, an ASCII digit, "-", "." or "_": the form of a synced
// achievement id and of a set member.
bool isMemberToken(std::string_view text);

}  // namespace AchievementSyncMerge

}  // namespace glimmets
