#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetPresentationForms.h"

#include <optional>

namespace glimmets {

enum class ZuvudoBoneState { idle, grabbed, airborne, landing, controlled };

// The guide bone's constants. The defaults are the catalogue's.
struct ZuvudoBoneTuning {
    double gravity = -1700;          // pt/s² while airborne
    double bounce = 0.55;            // share of the vertical speed kept on a floor bounce
    double minBounceSpeed = 100;     // pt/s: a slower floor impact ends the flight
    double wallBounce = 0.5;         // share of the horizontal speed kept, reversed, at a screen side
    double ceilingBounce = 0.35;     // share of the upward speed kept, reversed, at the top edge
    double airDragPerSecond = 0.02;  // share of horizontal speed lost per second in the air

    bool operator==(const ZuvudoBoneTuning&) const = default;
};

// Zuvudo's guide bone: a small prop that lives on the desktop as a creature of its own. It is thrown,
// bounces on the floor and comes to rest armed for a fetch; the fetch coordinator takes it over while
// Zuvudo carries it. Main thread only.
class ZuvudoBoneModel final : public GlimmetBehavior,
                              public GlimmetInteractionControlled,
                              public GlimmetGuideBoneForm {
public:
    explicit ZuvudoBoneModel(ZuvudoBoneTuning tuning = {}) : tuning_(tuning) {}

    ZuvudoBoneState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    // The velocity kept aside while controlled.
    DesktopPoint suspendedVelocity() const { return suspendedVelocity_; }
    // Came to rest after a flight and may be fetched.
    bool isFetchArmed() const { return isFetchArmed_; }
    const ZuvudoBoneTuning& tuning() const { return tuning_; }
    // The coordinator disarms the bone when it claims it for a fetch.
    void clearFetchArm() { isFetchArmed_ = false; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == ZuvudoBoneState::airborne; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    // Grabbed with no velocity; the fetch arm is left as it is.
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { fly({}); }
    // It falls as from a release, but nobody threw it: its landing does not arm it (the shell also drops
    // a newly spawned bone onto the floor this way).
    void leaveSupport() override;
    // Ignored while controlled; in the air the impulse becomes the velocity; otherwise one of at least
    // minimumContactImpulse sends the bone flying.
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    // A floor impact at minBounceSpeed or faster bounces; a slower one rests the bone, armed unless the
    // flight began without a throw.
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state_ == ZuvudoBoneState::controlled; }
    void enterInteractionControlled() override;
    // Leaving with a speed below 1 pt/s rests the bone (not armed); otherwise it flies on.
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

private:
    void fly(DesktopPoint velocity);

    ZuvudoBoneTuning tuning_;
    ZuvudoBoneState state_ = ZuvudoBoneState::idle;
    DesktopPoint velocity_;
    DesktopPoint suspendedVelocity_;
    bool isFetchArmed_ = false;
    bool flightArms_ = false;
};

}  // namespace glimmets
