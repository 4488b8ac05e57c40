/*
 * Names a screen by its truncated visible frame and finds the visible frame of the screen a panel
 * is on, trying its own screen, then the screen under its centre, then the main screen.
 */
#include "Runtime/Interaction/GlimmetInteractionScreenIdentifier.h"

#include "Runtime/Windowing/GlimmetScreens.h"

#include <cmath>

namespace glimmets::GlimmetInteractionScreenIdentifier {

namespace {

// A cast truncates toward zero, so 12.9 becomes 12 and -0.7 becomes 0; NaN and infinities, whose
// cast would be undefined, become 0.
long long truncated(double value) { return std::isfinite(value) ? static_cast<long long>(value) : 0; }

}  // namespace

std::string format(const DesktopRect& visibleFrame) {
    return std::to_string(truncated(visibleFrame.x)) + ":" + std::to_string(truncated(visibleFrame.y)) + ":" +
           std::to_string(truncated(visibleFrame.width)) + ":" + std::to_string(truncated(visibleFrame.height));
}

std::optional<DesktopRect> screenVisibleFrame(const GlimmetScreenSource& screens, const DesktopRect& panelFrame) {
    std::optional<GlimmetScreen> screen = screens.screenOfFrame(panelFrame);
    // Probed with the panel's centre only when the whole frame matched no screen.
    if (!screen) screen = screens.screenWithFrameContaining({panelFrame.midX(), panelFrame.midY()});
    if (!screen) screen = screens.mainScreen();
    if (!screen) return std::nullopt;
    return screen->visibleFrame;
}

DesktopRect visibleFrame(const GlimmetScreenSource& screens, const DesktopRect& panelFrame) {
    return screenVisibleFrame(screens, panelFrame).value_or(DesktopRect{});
}

}  // namespace glimmets::GlimmetInteractionScreenIdentifier
