#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// What the circus acts ask of a creature's host beyond the participant: hiding and showing its panel,
// placing it at a design size, stacking it against another creature's window, and the screen it stands
// on. The application's hosts answer through `controllerPanels()`; tests bring their own. Main thread only.
class CircusActPanels {
public:
    using Participant = GlimmetInteractionParticipant;
    virtual ~CircusActPanels() = default;

    virtual void suppressInteractionPresentation(Participant& participant) = 0;
    virtual void restoreInteractionPresentation(Participant& participant) = 0;
    virtual void applyFrame(Participant& participant, DesktopPoint origin, DesktopSize design) = 0;
    // The design size its content view asks for; none without one.
    virtual std::optional<DesktopSize> preferredSize(const Participant& participant) = 0;
    // The user's pixel scale, 1 or 2.
    virtual double pixelScale(const Participant& participant) = 0;
    // Directly below or directly above the other creature's window.
    virtual void orderBelow(Participant& participant, const Participant& relativeTo) = 0;
    virtual void orderAbove(Participant& participant, const Participant& relativeTo) = 0;
    virtual void orderFront(Participant& participant) = 0;
    // The screen id of the creature (GlimmetInteractionScreenIdentifier).
    virtual std::string screenId(const Participant& participant) = 0;
    virtual void persistPosition(Participant& participant) = 0;
    virtual void putAway(Participant& participant) = 0;
};

std::shared_ptr<CircusActPanels> controllerPanels();

// The text id a circus act keys its tables by: the participant's never-reused id.
std::string circusInteractionId(const GlimmetInteractionParticipant& participant);

}  // namespace glimmets
