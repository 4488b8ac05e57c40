/*
 * Supplies the application's InteractionHosts by casting each participant to a
 * GlimmetWindowController and forwarding to it. A participant of any other type gets a fallback:
 * no frame, a plain origin set, no panel, normal activity mode, or nothing done. One instance is
 * made on first use and shared by every caller.
 */
#include "Runtime/Interaction/InteractionHosts.h"

#include "Hosting/GlimmetSettings.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Interaction/GlimmetInteractionScreenIdentifier.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"


namespace glimmets {

namespace {

class WindowControllerHosts final : public InteractionHosts {
public:
    std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& participant) const override {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&participant);
        if (!host) return std::nullopt;
        // The screen is chosen from the controller's own screen list and its current panel frame.
        return GlimmetInteractionScreenIdentifier::screenVisibleFrame(host->environment().screens, host->panelFrame());
    }
    void placeFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin) override {
        auto* host = controller(participant);
        if (!host) {
            participant.setPanelOrigin(origin);
            return;
        }
        const DesktopSize preferred = host->preferredSize();
        const DesktopSize size = host->scaledSize(preferred);
        // The origin is first kept on screen for the scaled size, then pinned by the
        // ground-gravity rule, so the pin works on an on-screen origin. applyFrame receives the
        // preferred size, not the scaled one.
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
        return host ? host->environment().settings().activityMode() : GlimmetActivityMode::normal;
    }
    bool reduceMotion() const override {
        // When no shared accessibility settings exist, reduce motion reads as false.
        const auto settings = GlimmetAccessibilitySettings::shared();
        return settings && settings->reduceMotion();
    }

private:
    static GlimmetWindowController* controller(GlimmetInteractionParticipant& participant) {
        return dynamic_cast<GlimmetWindowController*>(&participant);
    }
};

}  // namespace

std::shared_ptr<InteractionHosts> InteractionHosts::windowControllers() {
    // Built once, on the first call; every later call returns the same object.
    static const auto hosts = std::make_shared<WindowControllerHosts>();
    return hosts;
}

std::string InteractionHosts::screenIdentifier(const std::optional<DesktopRect>& visibleFrame) {
    // A missing frame is formatted as a default DesktopRect, so all creatures without a screen
    // share one identifier.
    return GlimmetInteractionScreenIdentifier::format(visibleFrame.value_or(DesktopRect{}));
}

}  // namespace glimmets
