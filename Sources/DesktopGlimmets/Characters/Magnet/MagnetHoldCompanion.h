#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

// The magnet's hold on a creature it pulls: while held, the creature is not pinned to the floor,
// steps every frame, ignores guarded clicks and joint acts pass it by. A drag takes it out of the
// hold. The magnet's pull attaches it to the creature it takes hold of.
class MagnetHoldCompanion final : public GlimmetHostCompanion {
public:
    // The creature's hold, attached on first use.
    static MagnetHoldCompanion& of(GlimmetWindowController& host);

    bool isHeldByMagnet() const { return isHeldByMagnet_; }
    void setHeldByMagnet(bool held) { isHeldByMagnet_ = held; }

    bool holdsCreature(const GlimmetWindowController&) const override { return isHeldByMagnet_; }
    void hostWillBeginDrag(GlimmetWindowController&) override { isHeldByMagnet_ = false; }

private:
    bool isHeldByMagnet_ = false;
};

}  // namespace glimmets
