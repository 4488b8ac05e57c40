#pragma once

#include "Characters/Walker/WalkerModel.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Motion/GlimmetAmbientBlink.h"

namespace glimmets {

// A walker whose click reaction is a blink of 0.16 s with its eyes shut, and nothing else of its own.
class ClickBlinkWalkerModel : public WalkerModel, public GlimmetClickReacting {
public:
    static constexpr WalkerRules blinkRules{.clickReaction = WalkerRules::ClickReaction::blink,
                                            .clickReactionDuration = GlimmetClickReactionTiming::blinkHold};

    // True while the click blink runs.
    bool eyesClosed() const { return isReacting(); }
    bool beginClickBlink() { return beginClickReaction(); }

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBlink(); }

protected:
    ClickBlinkWalkerModel(const WalkerTuning& tuning, double initialFacing)
        : WalkerModel(tuning, blinkRules, initialFacing) {}
};

}  // namespace glimmets
