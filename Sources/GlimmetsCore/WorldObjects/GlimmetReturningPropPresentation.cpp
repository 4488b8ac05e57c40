/*
 * Turns a session sample into what the prop view shows: visibility, position, spin angle and frame
 * kind. The free sample function maps each session phase to visibility and frame. The driver keeps
 * the spin time across ticks and freezes the angle at the first tick that reports contact. Once
 * cleared, the driver returns only cleared samples until attach resets it.
 */
#include "GlimmetReturningPropPresentation.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace GlimmetReturningPropPresentation {

GlimmetReturningPropPresentationSample sample(const GlimmetReturningPropSessionSample& from, double spinElapsed,
                                              double spinRadiansPerSecond, std::optional<double> frozenSpin) {
    using Phase = GlimmetReturningPropSessionPhase;
    using Frame = GlimmetReturningPropFrameKind;
    // Starts hidden with the travel frame; each phase case overrides these as needed.
    bool visible = false;
    Frame frame = Frame::travel;
    switch (from.phase) {
    case Phase::outbound:
    case Phase::nearMiss:
        visible = true;
        break;
    case Phase::returning:
        // The prop vanishes into the owner's hands for the end of a leg that hit the target.
        if (from.contactOccurred && from.progress >= catchHandOverProgress) {
            frame = Frame::catchSupport;
        } else {
            visible = true;
        }
        break;
    // Both phases stay hidden with the travel frame.
    case Phase::optionalContact:
    case Phase::cancelled:
        break;
    // The prop stays hidden and the frame shows the catch.
    case Phase::ownerReturn:
    case Phase::complete:
        frame = Frame::catchSupport;
        break;
    }
    // A frozen angle takes precedence over the running spin.
    return {visible, from.position, frozenSpin ? *frozenSpin : spinElapsed * spinRadiansPerSecond, frame};
}

}  // namespace GlimmetReturningPropPresentation

// Resets spin time and any frozen angle, and ends the cleared state, so a new flight starts from
// angle 0.
void GlimmetReturningPropPresentationDriver::attach() {
    spinElapsed_ = 0;
    frozenSpinRadians_.reset();
    isCleared_ = false;
}

GlimmetReturningPropPresentationSample GlimmetReturningPropPresentationDriver::tick(
    const GlimmetReturningPropSessionSample& sessionSample, double deltaTime) {
    if (isCleared_) return GlimmetReturningPropPresentationSample::cleared();
    // Each tick adds at most 0.05 seconds and never goes backward; a NaN delta adds nothing.
    // Example: a 0.2 second stall adds only 0.05.
    spinElapsed_ += std::isnan(deltaTime) ? 0 : std::clamp(deltaTime, 0.0, 0.05);
    // After contact the prop stops spinning.
    if (sessionSample.contactOccurred && !frozenSpinRadians_) frozenSpinRadians_ = spinElapsed_ * spinRadiansPerSecond_;
    return GlimmetReturningPropPresentation::sample(sessionSample, spinElapsed_, spinRadiansPerSecond_,
                                                    frozenSpinRadians_);
}

// Takes the shouldClearPropPresentation flag of a teardown result.
void GlimmetReturningPropPresentationDriver::applyTeardownClear(bool shouldClear) {
    if (shouldClear) clear();
}

void GlimmetReturningPropPresentationDriver::clear() {
    spinElapsed_ = 0;
    frozenSpinRadians_.reset();
    isCleared_ = true;
}

}  // namespace glimmets
