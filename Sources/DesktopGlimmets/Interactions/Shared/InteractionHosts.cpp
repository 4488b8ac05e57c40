/*
 * Maps the interaction host interface onto window-controller participants: screen visible frame,
 * placement, put-away, panel, activity mode and the accessibility reduce-motion flag. A
 * participant that is not a window controller gets a fallback for each call. One shared instance
 * serves all callers. `screenIdentifier` turns a visible frame into a text key.
 */
#include "Interactions/Shared/InteractionHosts.h"

#include "Hosting/GlimmetSettings.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <cmath>
#include <cstdint>

namespace glimmets {

namespace {

class WindowControllerHosts final : public InteractionHosts {
public:
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& participant) const override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        if (!host) return std::nullopt;
        const GlimmetScreenSource& screens = host->environment().screens;
        const DesktopRect frame = host->panelFrame();
        // The screen is found by trying the screen of the frame, then the one containing its
        // centre, then the main screen. The result is empty only when all three fail.
        std::optional<GlimmetScreen> screen = screens.screenOfFrame(frame);
        if (!screen) screen = screens.screenWithFrameContaining({frame.midX(), frame.midY()});
        if (!screen) screen = screens.mainScreen();
        if (!screen) return std::nullopt;
        return screen->visibleFrame;
    }
    void placeFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin) override {
        auto* host = controller(participant);
        // A participant without a controller is simply moved to the given origin.
        if (!host) {
            participant.setPanelOrigin(origin);
            return;
        }
        const DesktopSize preferred = host->preferredSize();
        const DesktopSize size = host->scaledSize(preferred);
        // The origin is kept within bounds and pinned to the ground for the scaled size, while the
        // frame is applied with the unscaled preferred size.
        DesktopPoint placed = host->constrain(origin, size);
        placed = host->applyGroundGravityPin(placed, size);
        host->applyFrame(placed, preferred);
    }
    void putAway(GlimmetInteractionParticipant& participant) override {
        if (auto* host = controller(participant)) host->putAway();
    }
    GlimmetPanel* panel(GlimmetInteractionParticipant& participant) const override {
        auto* host = controller(participant);
        return host ? &host->panel() : nullptr;
    }
    GlimmetActivityMode activityMode(const GlimmetInteractionParticipant& participant) const override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        // Participants without a host default to normal activity.
        return host ? host->environment().settings().activityMode() : GlimmetActivityMode::normal;
    }
    bool reduceMotion() const override {
        const auto settings = GlimmetAccessibilitySettings::shared();
        // With no shared accessibility settings, reduce motion is off.
        return settings && settings->reduceMotion();
    }

private:
    static GlimmetWindowController* controller(GlimmetInteractionParticipant& participant) {
        return dynamic_cast<GlimmetWindowController*>(&participant);
    }
};

std::string truncated(double value) {
    // Non-finite values give "0"; finite values are truncated toward zero, so -12.7 becomes "-12".
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<std::int64_t>(std::trunc(value)));
}

}  // namespace

std::shared_ptr<InteractionHosts> InteractionHosts::windowControllers() {
    // The function-local static builds the instance once, and every call returns that same shared
    // pointer.
    static const auto hosts = std::make_shared<WindowControllerHosts>();
    return hosts;
}

std::string InteractionHosts::screenIdentifier(const std::optional<DesktopRect>& visibleFrame) {
    // A frame of (0, 25.5, 1440, 875.9) gives "0:25:1440:875". An absent frame gives all zeros.
    if (!visibleFrame) return "0:0:0:0";
    return truncated(visibleFrame->x) + ":" + truncated(visibleFrame->y) + ":" + truncated(visibleFrame->width) + ":" +
           truncated(visibleFrame->height);
}

}  // namespace glimmets
