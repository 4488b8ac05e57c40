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

    // True while the click blink runs, or while idle eyes that blink on their own are shut.
    bool eyesClosed() const { return isReacting() || ambientEyesClosed(); }
    bool beginClickBlink() { return beginClickReaction(); }

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBlink(); }

protected:
    ClickBlinkWalkerModel(const WalkerTuning& tuning, double initialFacing)
        : WalkerModel(tuning, blinkRules, initialFacing) {}
    // A member with rules of its own; its click reaction is the blink whatever the rules say.
    ClickBlinkWalkerModel(const WalkerTuning& tuning, WalkerRules rules, double initialFacing, WalkerDraws draws)
        : WalkerModel(tuning, withBlink(rules), initialFacing, std::move(draws)) {}

private:
    static WalkerRules withBlink(WalkerRules rules) {
        rules.clickReaction = blinkRules.clickReaction;
        rules.clickReactionDuration = blinkRules.clickReactionDuration;
        return rules;
    }
};

}  // namespace glimmets
