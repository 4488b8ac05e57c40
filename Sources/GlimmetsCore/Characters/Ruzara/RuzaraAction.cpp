#include "RuzaraAction.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

std::string_view assetStem(RuzaraAction action) {
    switch (action) {
        case RuzaraAction::fistsUp: return "ruzara-fists-up";
        case RuzaraAction::crossBodyGroove: return "ruzara-cross-body-groove";
        case RuzaraAction::highKneeKick: return "ruzara-high-knee-kick";
        case RuzaraAction::clap: return "ruzara-clap";
        case RuzaraAction::squatBounce: return "ruzara-squat-bounce";
        case RuzaraAction::powerCharge: return "ruzara-power-charge";
        case RuzaraAction::point: return "ruzara-point";
        case RuzaraAction::groundSlam: return "ruzara-ground-slam";
        case RuzaraAction::dazovov: return "ruzara-fx-dazovov";
        case RuzaraAction::staffCast: return "ruzara-fx-staff-cast";
        case RuzaraAction::orbChannel: return "ruzara-fx-orb-channel";
        case RuzaraAction::magicBolt: return "ruzara-fx-magic-bolt";
        case RuzaraAction::vortex: return "ruzara-fx-vortex";
        case RuzaraAction::energyBurst: return "ruzara-fx-energy-burst";
        case RuzaraAction::phase: return "ruzara-fx-phase";
        case RuzaraAction::portalLift: return "ruzara-fx-portal-lift";
        case RuzaraAction::levitate: return "ruzara-fx-levitate";
        case RuzaraAction::shield: return "ruzara-fx-shield";
        case RuzaraAction::dizzy: return "ruzara-fx-dizzy";
        case RuzaraAction::smokePoof: return "ruzara-fx-smoke-poof";
        case RuzaraAction::fightReady: return "ruzara-fight-ready";
        case RuzaraAction::flourish: return "ruzara-flourish";
        case RuzaraAction::fingerWag: return "ruzara-finger-wag";
        case RuzaraAction::shrug: return "ruzara-shrug";
        case RuzaraAction::armsWide: return "ruzara-arms-wide";
        case RuzaraAction::ward: return "ruzara-ward";
        case RuzaraAction::crossSnap: return "ruzara-cross-snap";
        case RuzaraAction::handClap: return "ruzara-hand-clap";
    }
    return {};
}

const std::vector<std::string>& ruzaraActionAllAssetStems() {
    static const auto stems = gatheredStems(allRuzaraActions, [](RuzaraAction action) { return assetStem(action); });
    return stems;
}

}  // namespace glimmets
