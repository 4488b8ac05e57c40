#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

class GlimmetBottomEdgePuppet;

// The host's rules for a stick puppet that lives half sunk in the bottom edge of the screen: it moves on
// its own while it patrols the edge or sinks back to it (its movement drawn at the art's scale), the floor
// pin leaves it alone at home, reaching the edge brings it home, and at home its panel sits at the depth
// its model asks for.
class BottomEdgePuppetHostCompanion final : public GlimmetHostCompanion {
public:
    // Attaches one to the host when its model is a puppet.
    static void attachTo(GlimmetWindowController& host);

    explicit BottomEdgePuppetHostCompanion(GlimmetBottomEdgePuppet& puppet) : puppet_(puppet) {}

    std::optional<double> ownMovementScale(const GlimmetWindowController& host, DesktopPoint movement) const override;
    void bottomEdgeReached(GlimmetWindowController&) override;
    bool isExemptFromFloorPin(const GlimmetWindowController&) const override;
    DesktopPoint settledOrigin(GlimmetWindowController& host, DesktopPoint origin, DesktopSize size) override;

private:
    GlimmetBottomEdgePuppet& puppet_;
};

}  // namespace glimmets
