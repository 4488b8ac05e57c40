#include "AchievementProgressEngine.h"

#include <algorithm>
#include <limits>

namespace glimmets::AchievementProgressEngine {

namespace {

using Rule = AchievementProgressionRule;

void incrementSaturating(std::int64_t& value) {
    if (value < std::numeric_limits<std::int64_t>::max()) ++value;
}

// Returns whether the record unlocked.
bool apply(const Rule& rule, AchievementProgressRecord& record, const AchievementEventType& type,
           AchievementDate when) {
    switch (rule.kind()) {
        case Rule::Kind::boolean:
            if (record.isUnlocked()) return false;
            record.count = 1;
            break;
        case Rule::Kind::count: {
            incrementSaturating(record.count);
            if (record.isUnlocked()) return false;
            const std::int64_t target = rule.target();
            const bool reached = target >= 1 ? record.count >= target : record.count > 0;
            if (!reached) return false;
            break;
        }
        case Rule::Kind::anyOf:
            if (record.isUnlocked()) return false;
            record.count = 1;
            record.completedEventTypes.insert(type);
            break;
        case Rule::Kind::allOf: {
            const std::set<AchievementEventType> required(rule.events().begin(), rule.events().end());
            if (required.empty()) return false;
            if (required.contains(type) && record.completedEventTypes.insert(type).second) {
                record.count = std::count_if(required.begin(), required.end(), [&](const auto& t) {
                    return record.completedEventTypes.contains(t);
                });
            }
            const bool complete = std::all_of(required.begin(), required.end(), [&](const auto& t) {
                return record.completedEventTypes.contains(t);
            });
            if (record.isUnlocked() || !complete) return false;
            break;
        }
    }
    record.unlockedAt = when;
    return true;
}

}  // namespace

AchievementProgressUpdate reduce(const AchievementProgressState& state, const AchievementSemanticEvent& event,
                                 const std::vector<AchievementDefinition>& definitions) {
    std::set<AchievementEventType> knownTypes;
    for (const auto& d : definitions) knownTypes.insert(d.progression.events().begin(), d.progression.events().end());

    const auto unchanged = [&] { return AchievementProgressUpdate{state, {}}; };
    if (event.disposition(knownTypes).kind != AchievementEventDisposition::Kind::recognized) return unchanged();
    if (state.acceptedOccurrenceIDs.contains(event.id)) return unchanged();

    const auto matches = [&](const AchievementDefinition& d) {
        const auto& events = d.progression.events();
        return std::find(events.begin(), events.end(), event.type) != events.end();
    };
    if (std::none_of(definitions.begin(), definitions.end(), matches)) return unchanged();

    AchievementProgressUpdate update{state, {}};
    for (const auto& d : definitions) {
        if (!matches(d)) continue;
        AchievementProgressRecord& record = update.state.records[d.id];
        if (apply(d.progression, record, event.type, event.occurredAt)) {
            update.newlyUnlocked.push_back({d.id, event.occurredAt});
        }
    }
    update.state.acceptedOccurrenceIDs.insert(event.id);
    return update;
}

}  // namespace glimmets::AchievementProgressEngine
