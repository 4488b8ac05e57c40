#pragma once

#include <array>
#include <cstdint>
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

// The one sprite stem of the action.
std::string_view assetStem(RuzaraAction action);

// The stem of each action, in case order (raw values 0...27).
const std::vector<std::string>& ruzaraActionAllAssetStems();

}  // namespace glimmets
