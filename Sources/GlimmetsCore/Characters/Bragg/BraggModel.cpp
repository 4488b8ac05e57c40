/*
 * Bragg built on the shared walker. braggRules turn his tuning into walker rules: a pose reaction
 * lasting one boast, a per-walk walk clock and a fresh idle pause afterwards. The constructor
 * passes those rules and a facing to WalkerModel. braggState maps walker states to Bragg's,
 * splitting idle by isReacting. boastFrame derives the pose frame from the reaction time.
 * idleBeatReaction answers every third call with a boast.
 */
#include "Characters/Bragg/BraggModel.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

WalkerRules braggRules(const BraggTuning& tuning) {
    // With the default tuning the boast lasts 0.12 × 5 = 0.6 s.
    return {.clickReaction = WalkerRules::ClickReaction::pose,
            .clickReactionDuration = tuning.boastDuration(),
            .reactionKeepsActive = true,
            .walkClock = WalkerRules::WalkClock::perWalk,
            .walkFrameDuration = tuning.walkFrameDuration,
            .walkFrameCount = BraggTuning::walkFrameCount,
            .reactionEnd = WalkerRules::ReactionEnd::freshIdle};
}

}  // namespace

BraggModel::BraggModel(const BraggTuning& tuning, std::optional<double> initialFacing)
    : WalkerModel(tuning.walker(), braggRules(tuning), initialFacing.value_or(randomFacing())), tuning_(tuning) {}

BraggState BraggModel::braggState() const {
    switch (state()) {
    case WalkerState::idle: return isReacting() ? BraggState::boasting : BraggState::idle;
    case WalkerState::walking: return BraggState::walking;
    case WalkerState::grabbed: return BraggState::grabbed;
    case WalkerState::flying: return BraggState::flying;
    case WalkerState::landing: return BraggState::landing;
    }
    // This is reached only by a value outside the listed walker states.
    return BraggState::idle;
}

int BraggModel::boastFrame() const {
    if (braggState() != BraggState::boasting || !(tuning_.boastFrameDuration > 0)) return 0;
    // A frame boundary reached by summed steps must not be missed by rounding.
    const double frame = std::floor(reactionElapsed() / tuning_.boastFrameDuration + 1e-9);
    if (!std::isfinite(frame) || frame < 0) return 0;
    // At exactly 0.6 s the quotient is 5, clamped to the last frame, 4.
    return static_cast<int>(std::min(frame, double(BraggTuning::boastFrameCount - 1)));
}

// Stand Still is checked first, so a refused click never starts the walker reaction.
bool BraggModel::beginClickBoast() { return !isStandStillEnabled() && beginClickReaction(); }

std::optional<double> BraggModel::idleBeatReaction() {
    // The count runs 1, 2, 0, so only the third call returns the 0.6 s boast.
    idleBeatCount_ = (idleBeatCount_ + 1) % BraggTuning::boastEveryNthIdleBeat;
    if (idleBeatCount_ != 0) return std::nullopt;
    return tuning_.boastDuration();
}

}  // namespace glimmets
