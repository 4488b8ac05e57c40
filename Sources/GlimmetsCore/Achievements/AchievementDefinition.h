#pragma once

#include "AchievementIdentity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Whether the journal may show an achievement before it is earned.
enum class AchievementDisclosure { visible, secret };
std::string_view toString(AchievementDisclosure disclosure);
std::optional<AchievementDisclosure> achievementDisclosureFromString(std::string_view raw);

// How an achievement may be credited; the reducer treats every policy alike.
enum class AchievementCreditPolicy { futureEventsOnly, safeStateReconciliation, migrationSeed, noRetroactiveCredit };
std::string_view toString(AchievementCreditPolicy policy);
std::optional<AchievementCreditPolicy> achievementCreditPolicyFromString(std::string_view raw);

// Which events unlock an achievement.
class AchievementProgressionRule {
public:
    enum class Kind { boolean, count, anyOf, allOf };

    static AchievementProgressionRule boolean(AchievementEventType event);
    static AchievementProgressionRule count(AchievementEventType event, std::int64_t target);
    static AchievementProgressionRule anyOf(std::vector<AchievementEventType> events);
    static AchievementProgressionRule allOf(std::vector<AchievementEventType> events);

    Kind kind() const { return kind_; }
    // The authored target of a count rule (0 for the other kinds).
    std::int64_t target() const { return target_; }
    // One type for boolean and count; the authored list, order and repeats kept, for anyOf and allOf.
    const std::vector<AchievementEventType>& events() const { return events_; }
    // The one type, or the first listed (the empty type for an empty list).
    AchievementEventType event() const;
    // count: the target raised to at least 1; allOf: the number of distinct non-empty types (none when 0).
    std::optional<std::int64_t> countedTarget() const;

    bool operator==(const AchievementProgressionRule&) const = default;

private:
    AchievementProgressionRule(Kind kind, std::vector<AchievementEventType> events, std::int64_t target)
        : kind_(kind), events_(std::move(events)), target_(target) {}

    Kind kind_;
    std::vector<AchievementEventType> events_;
    std::int64_t target_ = 0;
};

// One authored achievement.
struct AchievementDefinition {
    AchievementID id;
    AchievementCategory category;
    std::vector<std::string> speciesIDs;  // species that can earn it, authored order
    AchievementDisclosure disclosure = AchievementDisclosure::visible;
    AchievementProgressionRule progression = AchievementProgressionRule::boolean(AchievementEventType{});
    LocalizedContentID titleKey;
    LocalizedContentID descriptionKey;
    std::optional<LocalizedContentID> hintKey;
    std::optional<LocalizedContentID> iconKey;
    AchievementCreditPolicy creditPolicy = AchievementCreditPolicy::futureEventsOnly;

    bool operator==(const AchievementDefinition&) const = default;
};

}  // namespace glimmets
