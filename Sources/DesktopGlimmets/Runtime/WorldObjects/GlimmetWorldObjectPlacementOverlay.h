#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

#include <functional>

namespace glimmets {

class GlimmetInteractionParticipant;

// What the roster asks of the placement overlay, the ghost of a prop that follows the pointer along a
// creature's floor line until the user picks the spot. There is one, held by the roster. Main thread
// only.
class GlimmetWorldObjectPlacementOverlay {
public:
    virtual ~GlimmetWorldObjectPlacementOverlay() = default;
    // Opens the ghost for the kind beside the creature, closing one under way; `commit` places the prop
    // at the chosen screen point and answers whether it did. False when the overlay does not open.
    virtual bool begin(GlimmetWorldObjectKind kind, GlimmetInteractionParticipant& owner,
                       std::function<bool(DesktopPoint screenPoint)> commit) = 0;
    // Closes the overlay under way, if any.
    virtual void dismiss() = 0;
    // Whether the overlay under way is the creature's.
    virtual bool isOwnedBy(const GlimmetInteractionParticipant& creature) const = 0;
};

}  // namespace glimmets
