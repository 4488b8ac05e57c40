#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetWalkingBody.h"

#include <cstdint>

namespace glimmets {

enum class PetState : std::uint8_t { sitting, walking, grabbed, flying };

struct PetTuning {
    double gravity = -1700;          // pt/s², y up
    double walkSpeed = 55;           // pt/s
    double sitDuration = 2;          // s seated after a landing
    double airDragPerSecond = 0.02;  // share of the sideways speed lost per second in the air

    bool operator==(const PetTuning&) const = default;
};

// Marmalade the cat: walks the floor at a steady pace and turns back at the screen sides; thrown, she
// flies, and once landed sits for a while before walking on. A click makes her blink (sitting down for it
// when she was walking). Main thread only.
class PetModel final : public GlimmetSteeredWalkingBody<PetState>, public GlimmetClickReacting {
public:
    explicit PetModel(const PetTuning& tuning = {}) : GlimmetSteeredWalkingBody(PetState::walking), tuning_(tuning) {}

    bool isClickBlinking() const { return isClickBlinking_; }
    const PetTuning& tuning() const { return tuning_; }
    double sitElapsed() const { return sitElapsed_; }

    // False while a click blink runs, or while held or flying; otherwise the cat blinks for the length of
    // the blink clip, sitting down for it when she was walking.
    bool beginClickBlink();

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBlink(); }
    // GlimmetStandStillControlling: on sits a walking cat down and stops any motion; off only clears the
    // flag (a seated cat then finishes her sit).
    void setStandStillEnabled(bool enabled) override;

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return state_ == PetState::walking && !standStill_; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void enterLanding() override;
    void clearClickBlink();

    bool isClickBlinking_ = false;
    PetTuning tuning_;
    double sitElapsed_ = 0;
    double clickBlinkRemaining_ = 0;
    bool resumeWalkAfterClickBlink_ = false;
};

}  // namespace glimmets
