#pragma once

#include "AchievementDocumentRead.h"
#include "AchievementPresentationState.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace glimmets {

using AchievementPresentationFileRead = AchievementDocumentRead<AchievementPresentationState>;

// The unread document "presentation.json", beside "progress.json" and encoded the same way:
// {"revision":…,"schemaVersion":1,"unreadAchievementIDs":[sorted ids]}. In a ready read the state's
// presentationRevision is the stored revision.
struct AchievementPresentationFile {
    using State = AchievementPresentationState;
    static constexpr std::int64_t currentSchemaVersion = 1;
    static constexpr std::string_view fileName = "presentation.json";

    // Stores the unread ids under `revision`; the state's own revision is not used.
    static std::string encode(const State& state, std::int64_t revision);
    static AchievementPresentationFileRead decode(std::string_view bytes);
};

}  // namespace glimmets
