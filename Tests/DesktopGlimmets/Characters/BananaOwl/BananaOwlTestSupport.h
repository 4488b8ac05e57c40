#pragma once

// Banana Owls and other creatures as windowless participants, for the pass-behind coordinator's tests and
// benchmark.

#include "Characters/BananaOwl/BananaOwlModel.h"
#include "../../Runtime/Interaction/InteractionTestSupport.h"

#include <memory>
#include <string>

namespace glimmets::owltest {

// A participant whose model is a Banana Owl with Stand Still on (so only clicks and smashes move it).
class OwlParticipant final : public testsupport::FakeParticipant {
public:
    explicit OwlParticipant(DesktopRect frame, std::string storeId = "banana-owl")
        : FakeParticipant(std::move(storeId), frame) {
        owl.setStandStillEnabled(true);
    }
    GlimmetBehavior& behavior() const override { return owl; }

    // Blink, smile, then the cake goes up, armed.
    void raiseCake() {
        owl.poke();
        while (owl.state() == BananaOwlState::blinkSmile) owl.step(0.05);
        owl.poke();
    }

    mutable BananaOwlModel owl;
};

}  // namespace glimmets::owltest
