#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Runtime/Interaction/GlimmetExactModel.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetPanel;

// What the street fight, the dragon's battle and the banana hunt ask of a creature's host beyond what
// every participant offers. The application's answers come from the window controllers; tests bring
// their own. Main thread only.
class InteractionHosts {
public:
    virtual ~InteractionHosts() = default;

    // The visible frame of the panel's screen (else the screen holding its centre, else the main screen);
    // none without any screen.
    virtual std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& participant) const = 0;
    // Moves the panel there as a frame step would place it: kept on screen for its scaled size and pinned
    // by its ground-gravity rule.
    virtual void placeFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin) = 0;
    // Takes the creature off the desktop.
    virtual void putAway(GlimmetInteractionParticipant& participant) = 0;
    // The panel an overlay of this creature sits above; none for a creature without a window.
    virtual GlimmetPanel* panel(GlimmetInteractionParticipant& participant) const = 0;
    virtual GlimmetActivityMode activityMode(const GlimmetInteractionParticipant& participant) const = 0;
    // The desktop's reduce-motion setting.
    virtual bool reduceMotion() const = 0;

    // The application's creature hosts, shared.
    static std::shared_ptr<InteractionHosts> windowControllers();

    // "x:y:width:height" of a visible frame, each truncated toward zero; "0:0:0:0" without one. Two
    // creatures share a display when their identifiers are equal.
    static std::string screenIdentifier(const std::optional<DesktopRect>& visibleFrame);
    std::string screenIdentifier(const GlimmetInteractionParticipant& participant) const {
        return screenIdentifier(visibleFrame(participant));
    }
    // The id reservation books and session tokens know a creature by; never reused.
    static std::string interactionId(const GlimmetInteractionParticipant& participant) {
        return std::to_string(participant.participantId());
    }
};

}  // namespace glimmets
