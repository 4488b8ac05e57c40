#pragma once

#include "AchievementDefinition.h"

#include <optional>

namespace glimmets {

// The localisation keys a view may show for one achievement. A secret achievement shows only its id
// until it is unlocked.
struct AchievementPresentationProjection {
    AchievementID id;
    bool isUnlocked = false;
    std::optional<LocalizedContentID> titleKey;        // absent while masked
    std::optional<LocalizedContentID> descriptionKey;  // absent while masked
    std::optional<LocalizedContentID> hintKey;         // absent without a hint, and while masked
    LocalizedContentID accessibilityLabelKey;
    LocalizedContentID accessibilityHintKey;

    bool operator==(const AchievementPresentationProjection&) const = default;
};

namespace AchievementPresentation {

inline const LocalizedContentID secretLockedLabel{"achievement.secret.locked.label"};
inline const LocalizedContentID secretLockedHint{"achievement.secret.locked.hint"};

// Everything of a visible or unlocked definition; of a locked secret one, its id and the two secret
// accessibility keys. Without a hint the description serves as the accessibility hint.
AchievementPresentationProjection projection(const AchievementDefinition& definition, bool isUnlocked);

}  // namespace AchievementPresentation

}  // namespace glimmets
