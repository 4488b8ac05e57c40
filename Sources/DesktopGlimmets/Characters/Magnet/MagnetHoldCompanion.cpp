#include "Characters/Magnet/MagnetHoldCompanion.h"

#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

// Returns the hold companion already on the host, or makes one and attaches it. The host owns it,
// so repeated calls return the same object.
MagnetHoldCompanion& MagnetHoldCompanion::of(GlimmetWindowController& host) {
    if (auto* hold = host.companion<MagnetHoldCompanion>()) return *hold;
    auto hold = std::make_unique<MagnetHoldCompanion>();
    auto& attached = *hold;
    host.addCompanion(std::move(hold));
    return attached;
}

}  // namespace glimmets
