#pragma once

#include "Runtime/Interaction/GlimmetReturningPropHost.h"
#include "WorldObjects/GlimmetReturningPropLifecycle.h"
#include "WorldObjects/GlimmetReturningPropPresentation.h"
#include "WorldObjects/GlimmetReturningPropSession.h"

#include <optional>

namespace glimmets {

class GlimmetPanel;

// Shows one returning prop's flights: the owner sets a session (and attaches the driver) when a throw
// begins and ticks the coordinator on each of its own ticks; the coordinator steps the flight, turns it
// into a presentation sample and places the prop's panel, and hides the panel once the flight is over
// or torn down. Main thread only.
class GlimmetReturningPropPresentationCoordinator final {
public:
    static constexpr double defaultSpinRadiansPerSecond = 8;

    explicit GlimmetReturningPropPresentationCoordinator(GlimmetReturningPropArt art,
                                                         GlimmetReturningPropView::ReadyImage readyImage = {});

    GlimmetReturningPropHost& host() { return host_; }
    GlimmetReturningPropPresentationDriver& driver() { return driver_; }
    const GlimmetReturningPropPresentationDriver& driver() const { return driver_; }
    // The running flight; none between throws.
    std::optional<GlimmetReturningPropSession>& session() { return session_; }
    const std::optional<GlimmetReturningPropSession>& session() const { return session_; }

    // Advances the flight by the time step and shows it above `parent` at the user's pixel `scale`. A
    // flight that has ended stays hidden until the owner clears it; without a flight, a presentation
    // the driver still holds is cleared.
    void tick(double deltaTime, GlimmetPanel* parent, double scale);
    // Clears the driver, hides the prop and drops the flight.
    void clear();
    // Passes the teardown's clearing to the driver; when it clears, the prop is hidden and the flight
    // dropped, otherwise nothing else changes.
    void applyTeardown(const GlimmetReturningPropTeardownApplyResult& result);

private:
    GlimmetReturningPropHost host_;
    GlimmetReturningPropPresentationDriver driver_{defaultSpinRadiansPerSecond};
    std::optional<GlimmetReturningPropSession> session_;
};

}  // namespace glimmets
