#pragma once

#include "Characters/Walker/WalkerModel.h"

#include <optional>

namespace glimmets {

// A walker without a click reaction or eyes whose walk cycle every walk starts at frame 0; its tuning
// brings walker(), walkFrameDuration and a static walkFrameCount.
template <class Tuning>
class SilentWalkerModel : public WalkerModel {
public:
    const Tuning& tuning() const { return tuning_; }

protected:
    // Without a facing, one is drawn from the system random source.
    SilentWalkerModel(const Tuning& tuning, std::optional<double> initialFacing)
        : WalkerModel(tuning.walker(),
                      {.clickReaction = WalkerRules::ClickReaction::none,
                       .walkClock = WalkerRules::WalkClock::perWalk,
                       .walkFrameDuration = tuning.walkFrameDuration,
                       .walkFrameCount = Tuning::walkFrameCount},
                      initialFacing.value_or(randomFacing())),
          tuning_(tuning) {}

private:
    Tuning tuning_;
};

}  // namespace glimmets
