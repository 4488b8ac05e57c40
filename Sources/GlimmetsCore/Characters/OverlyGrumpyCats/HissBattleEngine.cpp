/*
 * Steps one hiss battle between a Crankles and a Tiny Fury per call. A bout starts from the roster
 * when none is playing, and it ends when either bound cat is missing or unavailable. It walks the
 * three-phase script at most one phase per tick. Each phase's pose is mirrored by `seated` toward
 * the partner and sent as one drive per moving cat.
 */
#include "HissBattleEngine.h"

#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

const HissBattleTick HissBattleTick::idle{};

namespace HissBattle {

SilentAgreementPose seated(const HissBattlePose& pose, const DesktopRect& actor, const DesktopRect& partner) {
    const bool toRight = actor.midX() <= partner.midX();
    // s is +1 for a toward lean at a partner on the right, or for an away lean at one on the left;
    // x is mirrored by s and the angle by −s. E.g. the bounce pose with the partner on the right
    // gives (−12, 6) and angle 0.22.
    const double s = toRight != (pose.lean == HissBattleLean::away) ? 1.0 : -1.0;
    return SilentAgreementPose{{s * pose.offset.x, pose.offset.y}, -(s * pose.angle), pose.expression};
}

}  // namespace HissBattle

HissBattleTick HissBattleEngine::tick(const std::vector<HissBattleCat>& cats, double deltaTime, bool reducedMotion) {
    double dt = bout_.advance(deltaTime);

    if (reducedMotion) {
        bout_.stop();
        return HissBattleTick::idle;
    }

    if (!bout_.playing) {
        if (!bout_.start(cats, OverlyGrumpyCatsIdentity::cranklesSpeciesID, OverlyGrumpyCatsIdentity::tinyFurySpeciesID,
                         HissBattle::startDistance)) {
            return HissBattleTick::idle;
        }
        // The battle starts at the beginning of its first phase whatever the step.
        dt = 0;
    }

    const HissBattleCat* crankles = GrumpyCatGag::find(cats, *bout_.firstID);
    const HissBattleCat* tiny = GrumpyCatGag::find(cats, *bout_.secondID);
    if (!crankles || !tiny || !crankles->isAvailable || !tiny->isAvailable) {
        bout_.finish(HissBattle::cooldown);
        return HissBattleTick::idle;
    }

    // E.g. 2.1 s into Crankles's 2.2 s phase with dt 0.5 starts Tiny Fury's phase at 0.
    if (bout_.phaseElapsed + dt < HissBattle::script[static_cast<std::size_t>(bout_.phase)].duration) {
        bout_.phaseElapsed += dt;
    } else {
        // One phase on at most; the surplus is dropped.
        ++bout_.phase;
        bout_.phaseElapsed = 0;
        if (static_cast<std::size_t>(bout_.phase) >= HissBattle::script.size()) {
            bout_.finish(HissBattle::cooldown);
            return HissBattleTick::idle;
        }
    }

    const HissBattle::Phase& current = HissBattle::script[static_cast<std::size_t>(bout_.phase)];
    HissBattleTick result;
    // A `both` phase passes both tests and gives two drives, Crankles's first.
    if (current.mover != HissBattle::Mover::tinyFury) {
        result.drives.push_back(
            HissBattleDrive{crankles->id, HissBattle::seated(current.pose, crankles->frame, tiny->frame)});
    }
    if (current.mover != HissBattle::Mover::crankles) {
        result.drives.push_back(
            HissBattleDrive{tiny->id, HissBattle::seated(current.pose, tiny->frame, crankles->frame)});
    }
    return result;
}

}  // namespace glimmets
