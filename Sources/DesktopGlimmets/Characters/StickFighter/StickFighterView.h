#pragma once

#include "Characters/StickFighter/StickFighterRenderer.h"
#include "Characters/Walker/WalkerView.h"

namespace glimmets {

// A stick fighter's view: the walker view in its ink, 104 × 80, whose press takes hold of the fighter
// at once (a press is never a click) and tells a running micro-scene; its eyes blink now and then
// while it stands. It shows only a stick fighter's model.
class StickFighterView final : public BlinkingWalkerView {
public:
    static constexpr WalkerViewStyle viewStyle{.press = WalkerViewStyle::Press::immediate,
                                               .microSceneNotice = WalkerViewStyle::MicroSceneNotice::atPress};

    explicit StickFighterView(StickFighterInk ink, GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : BlinkingWalkerView(std::make_unique<StickFighterRenderer>(ink), viewStyle, std::move(blink)), ink_(ink) {}

    StickFighterInk ink() const { return ink_; }

    void applyBehavior(const GlimmetBehavior& behavior) override {
        if (ownModel(behavior)) WalkerView::applyBehavior(behavior);
    }
    void prepareAnimationForHostShow() override { update(); }

protected:
    const WalkerModel* ownModel(const GlimmetBehavior& behavior) const override {
        return dynamic_cast<const StickFighterModel*>(&behavior);
    }

private:
    StickFighterInk ink_;
};

}  // namespace glimmets
