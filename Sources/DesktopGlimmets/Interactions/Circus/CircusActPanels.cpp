/*
 * Answers the circus acts' panel requests with the application's window controllers. Each method
 * casts the participant to `GlimmetWindowController`; a participant that isn't one gets no action,
 * or a fallback value: scale 1, or the screen id formatted from an empty value.
 * `controllerPanels()` hands every caller one shared instance. `circusInteractionId` writes a
 * participant's numeric id as decimal text.
 */
#include "Interactions/Circus/CircusActPanels.h"

#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Interaction/GlimmetInteractionScreenIdentifier.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

// The cast gives null for participants not hosted by a window controller. The `const_cast` lets
// the const queries reach the same controller.
GlimmetWindowController* controller(const Participant& participant) {
    return dynamic_cast<GlimmetWindowController*>(const_cast<Participant*>(&participant));
}

class ControllerPanels final : public CircusActPanels {
public:
    void suppressInteractionPresentation(Participant& participant) override {
        if (auto* host = controller(participant)) host->suppressInteractionPresentation();
    }
    void restoreInteractionPresentation(Participant& participant) override {
        if (auto* host = controller(participant)) host->restoreInteractionPresentation();
    }
    void applyFrame(Participant& participant, DesktopPoint origin, DesktopSize design) override {
        if (auto* host = controller(participant)) host->applyFrame(origin, design);
    }
    std::optional<DesktopSize> preferredSize(const Participant& participant) override {
        // The size comes from the participant's content view, not the controller, so a missing
        // view gives no size.
        if (const GlimmetContentView* view = participant.glimmetContentView()) return view->preferredSize();
        return std::nullopt;
    }
    double pixelScale(const Participant& participant) override {
        const auto* host = controller(participant);
        return host ? host->environment().settings().pixelScale() : 1;
    }
    void orderBelow(Participant& participant, const Participant& relativeTo) override {
        if (auto* host = controller(participant)) host->panel().order(GlimmetWindowOrdering::below, relativeTo.windowNumber());
    }
    void orderAbove(Participant& participant, const Participant& relativeTo) override {
        if (auto* host = controller(participant)) host->panel().order(GlimmetWindowOrdering::above, relativeTo.windowNumber());
    }
    void orderFront(Participant& participant) override {
        // Only a visible panel is brought to the front, so a hidden creature is not shown by this
        // call.
        if (auto* host = controller(participant); host && host->isPanelVisible()) host->panel().orderFront();
    }
    std::string screenId(const Participant& participant) override {
        const auto* host = controller(participant);
        if (!host) return GlimmetInteractionScreenIdentifier::format({});
        return GlimmetInteractionScreenIdentifier::format(
            GlimmetInteractionScreenIdentifier::visibleFrame(host->environment().screens, participant.panelFrame()));
    }
    void persistPosition(Participant& participant) override {
        if (auto* host = controller(participant)) host->persistPosition();
    }
    void putAway(Participant& participant) override {
        if (auto* host = controller(participant)) host->putAway();
    }
};

}  // namespace

std::shared_ptr<CircusActPanels> controllerPanels() {
    // The function-local static is built once on first use. Every caller shares it.
    static const std::shared_ptr<CircusActPanels> panels = std::make_shared<ControllerPanels>();
    return panels;
}

std::string circusInteractionId(const GlimmetInteractionParticipant& participant) {
    // The id is written in decimal, so 42 becomes "42".
    return std::to_string(participant.participantId());
}

}  // namespace glimmets
