/*
 * Parcel's behaviour on top of the walker base. The base runs idle, walking, grab, flight and
 * landing; this code gives it Parcel's rules, maps its states to Parcel states and faces, and
 * picks which idle beats become expressions. The base calls idleBeatReaction on each idle beat: a
 * returned duration plays expression_ as a pose, and nullopt leaves the beat to the walker. A
 * click sets the happy face only after the base accepts the reaction, and it leaves the rotation
 * index as it was.
 */
#include "Characters/Parcel/ParcelModel.h"

namespace glimmets {

namespace {

// The click pose lasts expressDuration and ends in a fresh idle spell. Walks are timed per walk,
// and a wall hit in flight does not turn the walker.
WalkerRules parcelRules(const ParcelTuning& tuning) {
    return {.clickReaction = WalkerRules::ClickReaction::pose,
            .clickReactionDuration = tuning.expressDuration,
            .walkClock = WalkerRules::WalkClock::perWalk,
            .walkFrameDuration = ParcelModel::walkFrameDuration,
            .walkFrameCount = ParcelModel::walkFrameCount,
            .walkDuration = tuning.walkDuration,
            .flightWallHitTurns = false,
            .reactionEnd = WalkerRules::ReactionEnd::freshIdle,
            .ambientBlink = GlimmetAmbientBlinkTuning::withinShortIdle};
}

}  // namespace

// The first facing and the chooser the base keeps for later walks both fall back to randomFacing
// when none is given.
ParcelModel::ParcelModel(const ParcelTuning& tuning, std::function<double()> chooseFacing,
                         std::function<double()> randomBlinkInterval)
    : WalkerModel(tuning.walker(), parcelRules(tuning), (chooseFacing ? chooseFacing : randomFacing)(),
                  // A copy: the first facing above draws from the same chooser, in whichever order these are made.
                  {chooseFacing ? chooseFacing : randomFacing, std::move(randomBlinkInterval)}),
      tuning_(tuning) {}

ParcelState ParcelModel::parcelState() const {
    switch (state()) {
    // An idle walker counts as expressing while the base reports a reaction running.
    case WalkerState::idle: return isReacting() ? ParcelState::expressing : ParcelState::idle;
    case WalkerState::walking: return ParcelState::walking;
    case WalkerState::grabbed: return ParcelState::grabbed;
    case WalkerState::flying: return ParcelState::flying;
    case WalkerState::landing: return ParcelState::landing;
    }
    // Reached only for a value outside the enum's listed cases.
    return ParcelState::idle;
}

std::optional<ParcelExpression> ParcelModel::visibleExpression() const {
    switch (parcelState()) {
    case ParcelState::expressing: return expression_;
    case ParcelState::grabbed: return ParcelExpression::happy;
    case ParcelState::flying: return ParcelExpression::working;
    case ParcelState::landing: return ParcelExpression::sad;
    case ParcelState::idle:
    case ParcelState::walking: return std::nullopt;
    }
    return std::nullopt;
}

bool ParcelModel::beginClickExpression() {
    // Stand Still is checked first, so a refused click never starts the base's reaction, and
    // expression_ changes only once the base accepts.
    if (isStandStillEnabled() || !beginClickReaction()) return false;
    expression_ = ParcelExpression::happy;
    return true;
}

std::optional<double> ParcelModel::idleBeatReaction() {
    // Counted round the cycle only: a long-lived Parcel must not overflow it.
    idleBeatCount_ = (idleBeatCount_ + 1) % ParcelTuning::expressEveryNthIdleBeat;
    if (idleBeatCount_ != 0) return std::nullopt;
    // With expressEveryNthIdleBeat at 2 the count goes 1, 0, 1, 0…, so the second beat shows
    // happy, the fourth sad, the sixth sleep, the eighth working, then happy again.
    expression_ = expressionOrder[static_cast<std::size_t>(expressionIndex_) % expressionOrder.size()];
    expressionIndex_ = (expressionIndex_ + 1) % static_cast<int>(expressionOrder.size());
    return tuning_.expressDuration;
}

}  // namespace glimmets
