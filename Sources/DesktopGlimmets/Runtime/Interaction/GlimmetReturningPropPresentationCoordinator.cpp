/*
 * Drives the returning prop's panel from the current session and presentation driver.
 */
#include "GlimmetReturningPropPresentationCoordinator.h"

namespace glimmets {

GlimmetReturningPropPresentationCoordinator::GlimmetReturningPropPresentationCoordinator(
    GlimmetReturningPropArt art, GlimmetReturningPropView::ReadyImage readyImage)
    : host_(std::move(art), std::move(readyImage)) {}

void GlimmetReturningPropPresentationCoordinator::tick(double deltaTime, GlimmetPanel* parent, double scale) {
    if (session_) {
        session_->tick(deltaTime);
        // The driver turns the session's raw sample into the one shown, stepped by the same time
        // step.
        const GlimmetReturningPropPresentationSample sample = driver_.tick(session_->sample(), deltaTime);
        host_.apply(sample, scale, parent);
        // The final sample is applied before hiding, and the session stays set, so later ticks
        // keep stepping and hiding it until it is cleared.
        if (session_->isTerminal()) host_.hide();
        return;
    }
    // Hides only while the driver still holds a presentation, so idle ticks do nothing.
    if (driver_.hasActivePresentation()) {
        driver_.clear();
        host_.hide();
    }
}

void GlimmetReturningPropPresentationCoordinator::clear() {
    driver_.clear();
    host_.hide();
    session_.reset();
}

void GlimmetReturningPropPresentationCoordinator::applyTeardown(const GlimmetReturningPropTeardownApplyResult& result) {
    // The driver gets the flag either way; only a clearing teardown touches the host and the
    // session.
    driver_.applyTeardownClear(result.shouldClearPropPresentation);
    if (!result.shouldClearPropPresentation) return;
    host_.hide();
    session_.reset();
}

}  // namespace glimmets
