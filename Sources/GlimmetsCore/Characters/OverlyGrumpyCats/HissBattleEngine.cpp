#include "HissBattleEngine.h"

#include "OverlyGrumpyCatsIdentity.h"

namespace glimmets {

const HissBattleTick HissBattleTick::idle{};

namespace HissBattle {

SilentAgreementPose seated(const HissBattlePose& pose, const DesktopRect& actor, const DesktopRect& partner) {
    const bool toRight = actor.midX() <= partner.midX();
    const double s = toRight != (pose.lean == HissBattleLean::away) ? 1.0 : -1.0;
    return SilentAgreementPose{{s * pose.offset.x, pose.offset.y}, -(s * pose.angle), pose.expression};
}

}  // namespace HissBattle

void HissBattleEngine::stop() {
    playing_ = false;
    cranklesID_.reset();
    tinyID_.reset();
    phase_ = 0;
    phaseElapsed_ = 0;
}

void HissBattleEngine::finish() {
    stop();
    cooldownReadyAt_ = clock_ + HissBattle::cooldown;
}

HissBattleTick HissBattleEngine::tick(const std::vector<HissBattleCat>& cats, double deltaTime, bool reducedMotion) {
    double dt = GrumpyCatGag::usableDeltaTime(deltaTime);
    clock_ += dt;

    if (reducedMotion) {
        stop();
        return HissBattleTick::idle;
    }

    if (!playing_) {
        if (clock_ < cooldownReadyAt_) return HissBattleTick::idle;
        const auto pair =
            GrumpyCatGag::nearestPair(cats, OverlyGrumpyCatsIdentity::cranklesSpeciesID,
                                      OverlyGrumpyCatsIdentity::tinyFurySpeciesID, HissBattle::startDistance);
        if (!pair) return HissBattleTick::idle;
        cranklesID_ = pair->first->id;
        tinyID_ = pair->second->id;
        phase_ = 0;
        phaseElapsed_ = 0;
        playing_ = true;
        // The battle starts at the beginning of its first phase whatever the step.
        dt = 0;
    }

    const HissBattleCat* crankles = GrumpyCatGag::find(cats, *cranklesID_);
    const HissBattleCat* tiny = GrumpyCatGag::find(cats, *tinyID_);
    if (!crankles || !tiny || !crankles->isAvailable || !tiny->isAvailable) {
        finish();
        return HissBattleTick::idle;
    }

    if (phaseElapsed_ + dt < HissBattle::script[static_cast<std::size_t>(phase_)].duration) {
        phaseElapsed_ += dt;
    } else {
        // One phase on at most; the surplus is dropped.
        ++phase_;
        phaseElapsed_ = 0;
        if (static_cast<std::size_t>(phase_) >= HissBattle::script.size()) {
            finish();
            return HissBattleTick::idle;
        }
    }

    const HissBattle::Phase& current = HissBattle::script[static_cast<std::size_t>(phase_)];
    HissBattleTick result;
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
