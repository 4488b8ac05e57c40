#pragma once

#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <vector>

namespace glimmets {

// The Magnet's pull on the other creatures, attached to the Magnet's own host. While the user drags the
// Magnet, every frame that steps it takes hold of every other visible creature that is not dragged
// (grabbed, marked held by the Magnet) and draws each one's centre toward the Magnet's centre by
// MagnetField, kept on screen. When the drag ends, or the Magnet goes away, it lets them all drop.
// (The model's pull toward its nearest screen edge comes from the host before each step.)
class MagnetPullCompanion final : public GlimmetHostCompanion {
public:
    // How far short of the Magnet's centre the creatures stop.
    static constexpr double standoff = 56;
    // The pull's speed when the host's model is not a Magnet.
    static constexpr double fallbackSpeed = 280;

    // Attaches the pull to the Magnet's host once.
    static MagnetPullCompanion& of(GlimmetWindowController& magnetHost);

    // The creatures held now, in the order they were taken; gone ones are skipped.
    std::vector<GlimmetWindowController*> heldCreatures() const;

    void frameTail(GlimmetWindowController& host, double deltaTime, GlimmetFrameTailPhase phase) override;
    void hostDidEndDrag(GlimmetWindowController&) override { letGo(); }
    void hostDidPutAway(GlimmetWindowController&) override { letGo(); }
    void hostWillLeaveClock(GlimmetWindowController&) override { letGo(); }

private:
    void takeHold(GlimmetWindowController& magnetHost);
    void letGo();

    std::vector<GlimmetParticipantHandle> held_;
};

}  // namespace glimmets
