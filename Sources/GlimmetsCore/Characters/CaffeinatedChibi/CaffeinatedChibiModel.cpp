/*
 * Builds the Caffeinated Chibi on the shared walker. sipRules map its tuning to a sip reaction
 * lasting sipDuration and a continuous walk clock. The tuning constructor enforces a minimum walk
 * frame duration before anything reads it.
 */
#include "Characters/CaffeinatedChibi/CaffeinatedChibiModel.h"

namespace glimmets {

namespace {

WalkerRules sipRules(const CaffeinatedChibiTuning& tuning) {
    // reactionEnd is not set, so the walker's default end applies.
    return {.clickReaction = WalkerRules::ClickReaction::sip,
            .clickReactionDuration = tuning.sipDuration,
            .reactionKeepsActive = true,
            .walkClock = WalkerRules::WalkClock::continuous,
            .walkFrameDuration = tuning.walkFrameDuration,
            .walkFrameCount = CaffeinatedChibiTuning::walkFrameCount};
}

}  // namespace

CaffeinatedChibiTuning::CaffeinatedChibiTuning(double gravity, double walkSpeed, double idleDuration,
                                               double landingDuration, double airDragPerSecond, double sipDuration,
                                               double walkFrameDuration)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      sipDuration(sipDuration),
      walkFrameDuration(walkFrameDuration > minimumWalkFrameDuration ? walkFrameDuration : minimumWalkFrameDuration) {}

CaffeinatedChibiModel::CaffeinatedChibiModel(const CaffeinatedChibiTuning& tuning, std::optional<double> initialFacing)
    : WalkerModel(tuning.walker(), sipRules(tuning), initialFacing.value_or(randomFacing())), tuning_(tuning) {}

}  // namespace glimmets
