#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Ruzara's actions, in raw-value order (0...27).
enum class RuzaraAction : std::uint8_t {
    fistsUp, crossBodyGroove, highKneeKick, clap, squatBounce, powerCharge, point, groundSlam, dazovov, staffCast,
    orbChannel, magicBolt, vortex, energyBurst, phase, portalLift, levitate, shield, dizzy, smokePoof, fightReady,
    flourish, fingerWag, shrug, armsWide, ward, crossSnap, handClap,
};

inline constexpr std::array<RuzaraAction, 28> allRuzaraActions = {
    RuzaraAction::fistsUp,      RuzaraAction::crossBodyGroove,
    RuzaraAction::highKneeKick, RuzaraAction::clap,
    RuzaraAction::squatBounce,  RuzaraAction::powerCharge,
    RuzaraAction::point,        RuzaraAction::groundSlam,
    RuzaraAction::dazovov,      RuzaraAction::staffCast,
    RuzaraAction::orbChannel,   RuzaraAction::magicBolt,
    RuzaraAction::vortex,       RuzaraAction::energyBurst,
    RuzaraAction::phase,        RuzaraAction::portalLift,
    RuzaraAction::levitate,     RuzaraAction::shield,
    RuzaraAction::dizzy,        RuzaraAction::smokePoof,
    RuzaraAction::fightReady,   RuzaraAction::flourish,
    RuzaraAction::fingerWag,    RuzaraAction::shrug,
    RuzaraAction::armsWide,     RuzaraAction::ward,
    RuzaraAction::crossSnap,    RuzaraAction::handClap,
};

// A dance pose or a magic effect.
enum class RuzaraActionFamily : std::uint8_t { dance, magic };

// "Fight Poses" or "Magic".
std::string_view menuTitle(RuzaraActionFamily family);

// How one action is drawn and timed. The texts are static.
struct RuzaraActionDefinition {
    std::string_view assetStem;
    RuzaraActionFamily family = RuzaraActionFamily::dance;
    double durationScale = 1;
    std::string_view menuTitle;

    RuzaraActionDefinition() = default;
    // A finite scale is kept at least 0.1; a non-finite one becomes 1.
    RuzaraActionDefinition(std::string_view assetStem, RuzaraActionFamily family, double durationScale,
                           std::string_view menuTitle);

    // The base pose time (at least 0.01 s) times the scale.
    double playbackDuration(double basePoseDuration) const;

    bool operator==(const RuzaraActionDefinition&) const = default;
};

// The action for a raw value 0...27; none for any other.
std::optional<RuzaraAction> ruzaraActionFromRawValue(int rawValue);

const RuzaraActionDefinition& definition(RuzaraAction action);
// The one sprite stem of the action.
std::string_view assetStem(RuzaraAction action);
RuzaraActionFamily family(RuzaraAction action);
std::string_view menuTitle(RuzaraAction action);

// The stem of each action, in case order (raw values 0...27).
const std::vector<std::string>& ruzaraActionAllAssetStems();

// One weighted entry of a roster.
struct RuzaraWeightedAction {
    RuzaraAction action = RuzaraAction::powerCharge;
    double weight = 0;
};

namespace RuzaraActions {

// The dance-family actions (also the fight poses) and the magic-family ones, in case order.
std::span<const RuzaraAction> danceCases();
std::span<const RuzaraAction> fightPoseCases();
std::span<const RuzaraAction> magicCases();

// The rosters, normal and reduced-motion variants.
std::span<const RuzaraWeightedAction> danceMagicBridgeRoster();
std::span<const RuzaraWeightedAction> reducedMotionDanceMagicBridgeRoster();
std::span<const RuzaraWeightedAction> ambientRoster();
std::span<const RuzaraWeightedAction> reducedMotionAmbientRoster();
std::span<const RuzaraWeightedAction> pointerDefenseRoster();
std::span<const RuzaraWeightedAction> reducedMotionPointerDefenseRoster();

// The weighted choice every roster shares: never `excluding` unless nothing else is left (then the
// whole roster), `fallback` for an empty roster or one without positive weight. `randomUnit` is
// cleaned as a random unit (NaN picks the first entry, 1 the last).
RuzaraAction selectWeighted(std::span<const RuzaraWeightedAction> roster, std::optional<RuzaraAction> excluding,
                            double randomUnit, RuzaraAction fallback);

// The magic of an ambient flourish or of a bridge between dance phrases.
RuzaraAction selectDanceMagicBridge(std::optional<RuzaraAction> excluding, double randomUnit, bool reducedMotion);
RuzaraAction selectAmbient(std::optional<RuzaraAction> excluding, double randomUnit, bool reducedMotion);
RuzaraAction selectPointerDefense(std::optional<RuzaraAction> excluding, double randomUnit, bool reducedMotion);

}  // namespace RuzaraActions

}  // namespace glimmets
