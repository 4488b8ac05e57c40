/*
 * Builds a stick fighter as a WalkerModel with fixed rules: no click reaction, a per-walk clock
 * stepping through the class's two walk poses, and no turn when a side is hit in flight.
 */
#include "Characters/StickFighter/StickFighterModel.h"

#include "Hosting/GlimmetModelConformance.h"

namespace glimmets {

namespace {

WalkerRules fighterRules() {
    return {.clickReaction = WalkerRules::ClickReaction::none,
            .walkClock = WalkerRules::WalkClock::perWalk,
            .walkFrameDuration = StickFighterModel::walkPoseDuration,
            .walkFrameCount = StickFighterModel::walkPoseCount,
            .walkDuration = 0,
            .flightWallHitTurns = false};
}

}  // namespace

StickFighterModel::StickFighterModel(StickFighterInk ink, const StickFighterTuning& tuning)
    : WalkerModel(tuning.walker(), fighterRules(), ink == StickFighterInk::black ? 1 : -1),
      ink_(ink),
      tuning_(tuning) {}

GlimmetPresentation StickFighterModel::presentation() const {
    // Landing is shown only while the state is landing.
    return GlimmetThrownObjectRule::presentation(state() == StickFighterState::landing);
}

GlimmetActivityClass StickFighterModel::simulationActivityClass() const {
    return GlimmetBehavior::simulationActivityClass();
}

}  // namespace glimmets
