#pragma once

#include "Characters/SurvivorZombie/SurvivorState.h"
#include "Characters/SurvivorZombie/ZombieState.h"
#include "Catalog/GlimmetAppearancePreferences.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Whether the art loader finds an image for a stem.
using GlimmetPoseExists = std::function<bool(std::string_view stem)>;

// Sprite stems of a survivor or zombie: the variant base "<profile stem>[-alt]" followed by a pose
// suffix or "-" and a state word.
template <class Profile, class State>
struct GlimmetCreatureArtSheet {
    static std::string assetName(Profile profile, GlimmetArtVariant variant);
    static std::string grabbedAssetName(Profile profile, GlimmetArtVariant variant);
    static std::string flyingAssetName(Profile profile, GlimmetArtVariant variant);
    static std::string landingAssetName(Profile profile, GlimmetArtVariant variant);

    // None for a state outside the family.
    static std::optional<std::string> soloAssetName(Profile profile, GlimmetArtVariant variant, State state);
    static std::optional<std::string> pairAssetName(Profile profile, GlimmetArtVariant variant, State state);
    static std::optional<std::string> combatAssetName(Profile profile, GlimmetArtVariant variant, State state);
    static std::optional<std::string> outcomeAssetName(Profile profile, GlimmetArtVariant variant, State state);

    // The first existing stem of: the state's own pose, its family pose, the base pose. When none exists
    // an alternate creature falls back to the original base pose rather than to a missing image.
    static std::string displayAssetName(Profile profile, GlimmetArtVariant variant, State state,
                                        const GlimmetPoseExists& poseExists);
};

struct SurvivorArtSheet : GlimmetCreatureArtSheet<SurvivorProfile, SurvivorState> {
    static std::string startledAssetName(SurvivorProfile profile, GlimmetArtVariant variant);
    static std::string relievedAssetName(SurvivorProfile profile, GlimmetArtVariant variant);
    static std::string victoryAssetName(SurvivorProfile profile, GlimmetArtVariant variant);
};

struct ZombieArtSheet : GlimmetCreatureArtSheet<ZombieProfile, ZombieState> {
    static constexpr std::string_view burialMoundAssetName = "zombie-dirt-mound";
};

extern template struct GlimmetCreatureArtSheet<SurvivorProfile, SurvivorState>;
extern template struct GlimmetCreatureArtSheet<ZombieProfile, ZombieState>;

}  // namespace glimmets
