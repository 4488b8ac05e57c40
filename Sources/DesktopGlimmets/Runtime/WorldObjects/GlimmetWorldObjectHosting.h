#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "WorldObjects/GlimmetWorldObject.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

class GlimmetInteractionParticipant;

// What the world-object coordinator asks of the window side of the props: one panel per live prop,
// kept in line with the coordinator's objects after every change, and the user's gestures on them.
// The application's is GlimmetWorldObjectHost; tests record the calls. Main thread only.
class GlimmetWorldObjectHosting : public GlimmetWorldObjectHostControl {
public:
    struct UserGestures {
        std::function<void(int id, DesktopPoint screenPoint)> reposition;  // every drag event and the drop
        std::function<void(int id)> activate;                              // a click on a coffee mug
        std::function<void(int id)> remove;                                // "Remove Object" on a coffee mug
    };

    // Set once by the coordinator.
    virtual void setUserGestures(UserGestures gestures) = 0;
    // Brings the panels of one owner in line with `objects` (other owners' props among them are left
    // out); `parent` is the owning creature, whose panel the props stand below.
    virtual void sync(std::span<const GlimmetWorldObject* const> objects, const std::string& ownerInstanceId,
                      double scale, const GlimmetInteractionParticipant& parent) = 0;
    // Moves one prop's panel to a new core frame (while the user drags it).
    virtual void presentCoreFrame(int id, const DesktopRect& core, double scale) = 0;
    // Arms the owner's props for removal by click; false when it has none.
    virtual bool beginRemovalMode(const std::string& ownerInstanceId, std::function<void(int id)> onRemove,
                                  std::function<void()> onCancel) = 0;
    // The owner whose props are armed; none outside removal mode.
    virtual const std::optional<std::string>& removalOwnerId() const = 0;
    virtual void remove(int id) = 0;
    virtual void dismiss(const std::string& ownerInstanceId) = 0;
    virtual void dismiss() = 0;
};

}  // namespace glimmets
