/*
 * Gives the raw-string mappings for disclosure and credit policy and the factories and derived
 * values of AchievementProgressionRule. The private constructor is reached only through the four
 * factories, so boolean and count rules always hold exactly one event type, and only count carries
 * a target other than 0. countedTarget is the number of steps a rule needs, computed from the
 * authored values rather than stored.
 */
#include "AchievementDefinition.h"

#include "Foundation/RawValueTable.h"

#include <set>

namespace glimmets {

namespace {
constexpr RawValueNames<AchievementDisclosure, 2> disclosureRawValues{"visible", "secret"};

// Listed in the enum's declaration order, which the lookups rely on.
constexpr RawValueNames<AchievementCreditPolicy, 4> creditPolicyRawValues{
    "future_events_only", "safe_state_reconciliation", "migration_seed", "no_retroactive_credit"
};
}  // namespace

std::string_view toString(AchievementDisclosure disclosure) { return rawValueOf(disclosureRawValues, disclosure); }

std::optional<AchievementDisclosure> achievementDisclosureFromString(std::string_view raw) {
    return caseForRawValue(disclosureRawValues, raw);
}

std::string_view toString(AchievementCreditPolicy policy) { return rawValueOf(creditPolicyRawValues, policy); }

std::optional<AchievementCreditPolicy> achievementCreditPolicyFromString(std::string_view raw) {
    return caseForRawValue(creditPolicyRawValues, raw);
}

AchievementProgressionRule AchievementProgressionRule::boolean(AchievementEventType event) {
    return {Kind::boolean, {std::move(event)}, 0};
}

AchievementProgressionRule AchievementProgressionRule::count(AchievementEventType event, std::int64_t target) {
    return {Kind::count, {std::move(event)}, target};
}

AchievementProgressionRule AchievementProgressionRule::anyOf(std::vector<AchievementEventType> events) {
    return {Kind::anyOf, std::move(events), 0};
}

AchievementProgressionRule AchievementProgressionRule::allOf(std::vector<AchievementEventType> events) {
    return {Kind::allOf, std::move(events), 0};
}

AchievementEventType AchievementProgressionRule::event() const {
    // An empty list can only come from anyOf or allOf given an empty vector.
    return events_.empty() ? AchievementEventType{} : events_.front();
}

std::optional<std::int64_t> AchievementProgressionRule::countedTarget() const {
    switch (kind_) {
        case Kind::count:
            // Raises a target below 1 to 1: count(x, 0) and count(x, -3) both need one event,
            // while count(x, 5) needs five.
            return target_ < 1 ? 1 : target_;
        case Kind::allOf: {
            // Repeats and empty types do not add steps; for example, the types {a, a, b, ""} give
            // a target of 2, and a list of only empty types gives nullopt.
            std::set<AchievementEventType> distinct;
            for (const auto& type : events_) {
                if (!type.isEmpty()) distinct.insert(type);
            }
            if (distinct.empty()) return std::nullopt;
            return static_cast<std::int64_t>(distinct.size());
        }
        case Kind::boolean:
        case Kind::anyOf:
            break;
    }
    return std::nullopt;
}

}  // namespace glimmets
