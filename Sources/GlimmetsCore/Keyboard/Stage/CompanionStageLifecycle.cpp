/*
 * Tracks one companion stage through deploying, presented, suspended and tearing down. A
 * generation counter guards work that finishes late: beginDeploy hands out a token of the current
 * generation, while teardown and abortDeploy advance the generation, so markPresented and isValid
 * reject any token taken before them.
 */
#include "CompanionStageLifecycle.h"

namespace glimmets {

using Phase = CompanionStagePhase;

CompanionStageWorkToken CompanionStageLifecycle::beginDeploy() {
    if (phase_ == Phase::absent || phase_ == Phase::deploying) phase_ = Phase::deploying;
    return {generation_};
}

void CompanionStageLifecycle::markPresented(std::optional<CompanionStageWorkToken> token) {
    // Without a token the presentation is accepted whatever the generation; a token from before
    // the last teardown (say 3 against 4) is ignored.
    if (token && token->generation != generation_) return;
    if (phase_ != Phase::deploying) return;
    phase_ = Phase::presented;
    if (!onPresented) return;
    // A copy: the callback may tear the stage down, which removes it.
    const auto presented = onPresented;
    presented();
}

void CompanionStageLifecycle::abortDeploy() {
    if (phase_ == Phase::absent) return;
    teardown();
}

void CompanionStageLifecycle::requestDirectManipulationInterrupt() {
    if (phase_ == Phase::presented) phase_ = Phase::suspended;
}

void CompanionStageLifecycle::beginTeardown() {
    if (phase_ != Phase::absent) phase_ = Phase::tearingDown;
}

void CompanionStageLifecycle::teardown() {
    onPresented = nullptr;
    ++generation_;  // wraps at 2^64
    phase_ = Phase::absent;
}

bool CompanionStageLifecycle::isValid(const CompanionStageWorkToken& token) const {
    return token.generation == generation_ && phase_ != Phase::absent;
}

}  // namespace glimmets
