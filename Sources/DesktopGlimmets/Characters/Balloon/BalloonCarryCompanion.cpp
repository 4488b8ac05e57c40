/*
 * Attaches a balloon-carry record to a creature's window controller. While the rising flag is set,
 * it pushes the creature upward on each model step. Once the panel's top nears the top of the
 * visible frame, it sends the creature slowly downward and clears the flag.
 */
#include "Characters/Balloon/BalloonCarryCompanion.h"

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

// The reference is taken before the unique_ptr is moved into the host, which then owns the
// companion.
BalloonCarryCompanion& BalloonCarryCompanion::of(GlimmetWindowController& host) {
    if (auto* carry = host.companion<BalloonCarryCompanion>()) return *carry;
    auto carry = std::make_unique<BalloonCarryCompanion>();
    auto& attached = *carry;
    host.addCompanion(std::move(carry));
    return attached;
}

void BalloonCarryCompanion::beforeModelStep(GlimmetWindowController& host) {
    GlimmetBehavior& behavior = host.behavior();
    // A user drag or a hold skips the push without clearing the flag, so rising resumes after
    // release.
    if (!isBalloonRising_ || host.isUserDragging() || behavior.isHeld()) return;
    const DesktopRect frame = host.panelFrame();
    // Without a screen at the panel's centre or a main screen, top stays the panel's own top. The
    // test below then passes at once and rising stops.
    double top = frame.maxY();
    if (auto screen = host.screenContaining({frame.midX(), frame.midY()})) {
        top = screen->visibleFrame.maxY();
    } else if (auto main = host.environment().screens.mainScreen()) {
        top = main->visibleFrame.maxY();
    }
    // For example, a visible top of 1000 and a panel top of 998.5 gives 998.5 ≥ 998. The creature
    // is released at −40 and rising ends; below 998 it keeps climbing at 110.
    if (frame.maxY() >= top - topMargin) {
        behavior.release({0, topSpeed});
        isBalloonRising_ = false;
    } else {
        behavior.release({0, riseSpeed});
    }
}

}  // namespace glimmets
