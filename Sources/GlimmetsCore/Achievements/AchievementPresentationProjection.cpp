#include "AchievementPresentationProjection.h"

namespace glimmets::AchievementPresentation {

AchievementPresentationProjection projection(const AchievementDefinition& definition, bool isUnlocked) {
    if (definition.disclosure == AchievementDisclosure::visible || isUnlocked) {
        return {definition.id,
                isUnlocked,
                definition.titleKey,
                definition.descriptionKey,
                definition.hintKey,
                definition.titleKey,
                definition.hintKey.value_or(definition.descriptionKey)};
    }
    return {definition.id, false, std::nullopt, std::nullopt, std::nullopt, secretLockedLabel, secretLockedHint};
}

}  // namespace glimmets::AchievementPresentation
