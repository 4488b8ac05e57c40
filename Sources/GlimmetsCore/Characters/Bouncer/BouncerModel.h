#pragma once

#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// The states every bouncer shares, in this order.
enum class BouncerState : std::uint8_t { idle, grabbed, airborne, landing, controlled };

// A bouncer's physics (points, seconds; gravity is negative, desktop y grows up).
struct BouncerTuning {
    double gravity = -1700;
    double bounce = 0;            // share of the vertical speed kept on a floor bounce
    double minBounceSpeed = 0;    // pt/s: a slower floor impact ends the flight
    double wallBounce = 0;        // share of the horizontal speed kept, reversed, at a screen side
    double ceilingBounce = 0;     // share of the upward speed kept, reversed, at the top edge
    double airDragPerSecond = 0;  // share of the horizontal speed lost per second in the air

    bool operator==(const BouncerTuning&) const = default;
};

// Where a member departs from the plain bouncer.
struct BouncerRules {
    // Side and ceiling hits reverse the velocity in any state, not only in flight.
    bool contactsInAnyState = false;
    // Coming to rest keeps the horizontal speed (only the vertical one stops).
    bool restKeepsHorizontalSpeed = false;
};

// Something without legs that only rests, flies and bounces: thrown or knocked, it flies under gravity
// with horizontal air drag and bounces off the floor until an impact is slower than its minimum bounce
// speed; an interaction coordinator can take it over and give it back. Never held, never walks.
// Members are thin types that bring their tuning and rules. Main thread only.
class BouncerModel : public GlimmetBodyBehavior<BouncerState, BouncerState::airborne>,
                     public GlimmetInteractionControlled {
public:
    // The velocity kept aside while controlled.
    DesktopPoint suspendedVelocity() const { return suspendedVelocity_; }
    const BouncerTuning& bouncerTuning() const { return tuning_; }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    GlimmetPresentation presentation() const override;
    // Grabbed with no velocity, nothing kept aside.
    void grab() override;
    void release(DesktopPoint velocity) override { fly(velocity, true); }
    // It falls as from a release, but nobody threw it.
    void leaveSupport() override { fly({}, false); }
    // Ignored while controlled; in the air the impulse becomes the velocity; otherwise one of at least
    // minimumContactImpulse sends it flying.
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    // A floor impact at minBounceSpeed or faster bounces; a slower one rests it.
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state_ == BouncerState::controlled; }
    // Keeps the velocity aside (none when it was grabbed).
    void enterInteractionControlled() override;
    // Leaves with the given velocity or the one kept aside: below 1 pt/s it rests, otherwise it flies.
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

protected:
    BouncerModel(const BouncerTuning& tuning, const BouncerRules& rules) : tuning_(tuning), rules_(rules) {}

    // A floor impact rested it; afterThrow tells whether the flight began with a throw, a knock or a
    // coordinator's hand-back rather than from losing its support.
    virtual void didComeToRest(bool /*afterThrow*/) {}

private:
    void fly(DesktopPoint velocity, bool thrown);

    BouncerTuning tuning_;
    BouncerRules rules_;
    DesktopPoint suspendedVelocity_;
    bool flightThrown_ = false;
};

}  // namespace glimmets
