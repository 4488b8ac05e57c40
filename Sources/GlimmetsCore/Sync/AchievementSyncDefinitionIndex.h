#pragma once

#include "Achievements/AchievementDefinition.h"

#include <algorithm>
#include <vector>

namespace glimmets {

// This build's definitions looked up by id, without copying them; they must outlive the index. The ids
// are expected to be distinct; of repeated ones the first listed is found.
class AchievementSyncDefinitionIndex {
public:
    explicit AchievementSyncDefinitionIndex(const std::vector<AchievementDefinition>& definitions) {
        sorted_.reserve(definitions.size());
        for (const auto& definition : definitions) sorted_.push_back(&definition);
        std::stable_sort(sorted_.begin(), sorted_.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
    }

    // No definition for an id this build does not know.
    const AchievementDefinition* find(const AchievementID& id) const {
        const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), id,
                                            [](const auto* definition, const AchievementID& key) { return definition->id < key; });
        return found != sorted_.end() && (*found)->id == id ? *found : nullptr;
    }

private:
    std::vector<const AchievementDefinition*> sorted_;
};

}  // namespace glimmets
