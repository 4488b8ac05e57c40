/*
 * Gives each participant a process-wide id and the shared cell that its handles watch, and derives
 * the creature's contact rectangle from the panel and the content view's insets. Handles keep only
 * weak references to that cell. So once the participant is destroyed, every handle's get() answers
 * null.
 */
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Motion/GlimmetContactGeometry.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"

namespace glimmets {

namespace {

// Pre-increment, so the first id is 1 and 0 is never handed out; the unguarded static is why ids
// must be taken on the main thread.
std::uint64_t nextParticipantId() {
    static std::uint64_t next = 0;  // main thread only
    return ++next;
}

}  // namespace

// self_ is the only owner of the cell holding this object's address; handles take weak references
// to it, so destroying the participant releases the cell and their lock() fails.
GlimmetInteractionParticipant::GlimmetInteractionParticipant()
    : participantId_(nextParticipantId()), self_(std::make_shared<GlimmetInteractionParticipant* const>(this)) {}

// Null both when there is no content view and when it lacks the eye-tracking interface, since a
// dynamic_cast of null yields null.
GlimmetInteractiveEyeTracking* GlimmetInteractionParticipant::interactiveEyeTracking() const {
    return dynamic_cast<GlimmetInteractiveEyeTracking*>(glimmetContentView());
}

// Casting the reference's address means a behaviour without the controlled role gives null instead
// of throwing std::bad_cast.
const GlimmetInteractionControlled* GlimmetInteractionParticipant::interactionControlled() const {
    return dynamic_cast<const GlimmetInteractionControlled*>(&behavior());
}

DesktopRect GlimmetInteractionParticipant::contactFrame() const {
    const DesktopRect panel = panelFrame();
    const auto* view = glimmetContentView();
    if (!view) return panel;
    const auto insets = view->contactFrameInsets();
    return GlimmetContactGeometry::contactFrame(panel, insets.top, insets.left, insets.bottom, insets.right);
}

DesktopRect GlimmetInteractionParticipant::scaledContactFrame() const {
    const DesktopRect panel = panelFrame();
    const auto* view = glimmetContentView();
    if (!view) return panel;
    const DesktopSize preferred = view->preferredSize();
    // The negated comparisons also reject NaN sizes, which would otherwise turn both scale factors
    // into NaN.
    if (!(preferred.width > 0) || !(preferred.height > 0)) return panel;
    const auto insets = view->contactFrameInsets();
    // A 200-point-wide panel of a 100-point design gives sx = 2, so a left inset of 10 design
    // points becomes 20.
    const double sx = panel.width / preferred.width;
    const double sy = panel.height / preferred.height;
    // Vertical insets scale with the height ratio, horizontal ones with the width ratio.
    return GlimmetContactGeometry::contactFrame(panel, insets.top * sy, insets.left * sx, insets.bottom * sy,
                                                insets.right * sx);
}

}  // namespace glimmets
