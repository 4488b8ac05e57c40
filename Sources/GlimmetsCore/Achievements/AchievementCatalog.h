#pragma once

#include "AchievementDefinition.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// One finding of the catalogue check.
struct AchievementCatalogIssue {
    enum class Kind {
        duplicateIdentity,
        localizationKeyIsIdentity,
        emptyLocalizationKey,
        emptySpeciesAssociation,
        duplicateSpecies,
        unknownSpecies,
        emptyEventType,
        countTargetBelowOne,
        localizationKeyOutsideContract,
        emptyIdentity,
    };

    Kind kind = Kind::emptyIdentity;
    AchievementID achievementID;  // empty for emptyIdentity
    std::string speciesID;        // duplicateSpecies and unknownSpecies only

    static AchievementCatalogIssue of(Kind kind, AchievementID id) { return {kind, std::move(id), {}}; }
    static AchievementCatalogIssue ofSpecies(Kind kind, AchievementID id, std::string speciesID) {
        return {kind, std::move(id), std::move(speciesID)};
    }
    static AchievementCatalogIssue emptyIdentity() { return {}; }

    bool operator==(const AchievementCatalogIssue&) const = default;
};

// The fixed table of authored achievements, the names creature and interface code refer to, and the check.
namespace AchievementCatalog {

inline const AchievementEventType paratrooperLanded{"paratrooper.landed"};
inline const AchievementEventType slimeSplatted{"slime.splatted"};
inline const AchievementEventType sleeperLanded{"sleeper.landed"};
inline const AchievementEventType dragonHatched{"dragon.hatched"};
inline const AchievementEventType dragonBecameAdult{"dragon.becameAdult"};
inline const AchievementEventType dididaTrexFled{"didida.trexFled"};
inline const AchievementEventType ziraMealFinished{"zira.mealFinished"};
inline const AchievementEventType ameExtendedSwordCompleted{"ame.extendedSwordCompleted"};
inline const AchievementEventType peanutButterJellyTransform{"peanut-butter-jelly.transform"};
inline const AchievementEventType peanutButterJellySeparate{"peanut-butter-jelly.separate"};
inline const AchievementEventType circusCannonFired{"circus.cannon-fired"};
inline const AchievementEventType vovadRazorFightCompleted{"neon-gauntlet.vovad-razor-fight.completed"};

inline constexpr std::int64_t repeatedLandingTarget = 5;
inline constexpr std::int64_t repeatedSplatTarget = 3;
inline constexpr std::int64_t repeatedSleeperLandingTarget = 5;

inline const AchievementID firstLandingID{"paratrooper.firstLanding"};
inline const AchievementID repeatedLandingID{"paratrooper.repeatedLanding"};
inline const AchievementID firstSplatID{"slime.firstSplat"};
inline const AchievementID repeatedSplatID{"slime.repeatedSplat"};
inline const AchievementID firstSleeperLandingID{"sleeper.firstLanding"};
inline const AchievementID repeatedSleeperLandingID{"sleeper.repeatedLanding"};
inline const AchievementID dragonHatchedID{"dragon.hatched"};
inline const AchievementID dragonReachedAdultID{"dragon.reachedAdult"};
inline const AchievementID dididaTrexFledID{"didida.trexFledOffscreen"};
inline const AchievementID ziraMealID{"zira.finishedMeal"};
inline const AchievementID ameExtendedSwordID{"ame.finishedExtendedSword"};
inline const AchievementID firstCombinationID{"pbj.firstCombination"};
inline const AchievementID firstCannonFireID{"circus.firstCannonFire"};
inline const AchievementID firstEligibleInteractionID{"interaction.firstEligible"};

// The fourteen authored definitions in table order. Built on first use (from any thread) and checked
// against the species catalogue then; a disagreement is a programming error and stops the process.
const std::vector<AchievementDefinition>& definitions();

// The first definition with this id, in table order.
std::optional<AchievementDefinition> definition(const AchievementID& id);

// Every event type named by a rule of the table.
const std::set<AchievementEventType>& proofEventTypes();

// The authored table without the species check (what definitions() checks before publishing it).
std::vector<AchievementDefinition> authoredDefinitions();

// Every issue of the definitions, in walk order; empty when they pass.
std::vector<AchievementCatalogIssue> issues(const std::vector<AchievementDefinition>& definitions,
                                            const std::set<std::string>& knownSpeciesIDs);

}  // namespace AchievementCatalog

}  // namespace glimmets
