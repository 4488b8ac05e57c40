#pragma once

#include "GlimmetHostCompanion.h"

#include <functional>

namespace glimmets {

// The screen-side step of a creature that leaves by a side on a joyride (its model adopts
// GlimmetEdgeExitJoyriding): at a side met while moving outward the companion asks for the ride, forced
// when the model is on its way there at the user's request; a ride that begins takes the side, a
// refused one calls the approach off and the host then turns the creature as usual. While the model
// leaves, the panel may pass the screen's sides. Main thread only.
class GlimmetEdgeExitJoyrideCompanion final : public GlimmetHostCompanion {
public:
    // Asks the creature's joyride to begin at the side; true when it began.
    using BeginRide = std::function<bool(GlimmetWindowController& host, GlimmetEdgeSide side, bool force)>;

    explicit GlimmetEdgeExitJoyrideCompanion(BeginRide beginRide) : beginRide_(std::move(beginRide)) {}

    bool allowsOffscreenHorizontal(const GlimmetWindowController& host) const override;
    bool tryEdgeExit(GlimmetWindowController& host, GlimmetEdgeSide side) override;

private:
    BeginRide beginRide_;
};

}  // namespace glimmets
