#pragma once

#include "Characters/Bouncer/BouncerModel.h"
#include "Hosting/GlimmetPresentationForms.h"

namespace glimmets {

using ZuvudoBoneState = BouncerState;

// The guide bone's constants. The defaults are the catalogue's.
struct ZuvudoBoneTuning {
    double gravity = -1700;          // pt/s² while airborne
    double bounce = 0.55;            // share of the vertical speed kept on a floor bounce
    double minBounceSpeed = 100;     // pt/s: a slower floor impact ends the flight
    double wallBounce = 0.5;         // share of the horizontal speed kept, reversed, at a screen side
    double ceilingBounce = 0.35;     // share of the upward speed kept, reversed, at the top edge
    double airDragPerSecond = 0.02;  // share of horizontal speed lost per second in the air

    BouncerTuning bouncer() const { return {gravity, bounce, minBounceSpeed, wallBounce, ceilingBounce, airDragPerSecond}; }
    bool operator==(const ZuvudoBoneTuning&) const = default;
};

// Zuvudo's guide bone: a small prop that lives on the desktop as a creature of its own. It is thrown,
// bounces on the floor and comes to rest armed for a fetch; the fetch coordinator takes it over while
// Zuvudo carries it. At rest nothing of the flight is kept: a fetch sets what it takes over aside, and
// a sideways speed kept at rest would fling the presented bone off again (and arm it for another
// fetch). Main thread only.
class ZuvudoBoneModel final : public BouncerModel, public GlimmetGuideBoneForm {
public:
    explicit ZuvudoBoneModel(ZuvudoBoneTuning tuning = {}) : BouncerModel(tuning.bouncer(), {}), tuning_(tuning) {}

    // Came to rest after a flight and may be fetched. A grab leaves it as it is; a flight that began by
    // losing its support, or a hand-back that rests it, does not arm it.
    bool isFetchArmed() const { return isFetchArmed_; }
    const ZuvudoBoneTuning& tuning() const { return tuning_; }
    // The coordinator disarms the bone when it claims it for a fetch.
    void clearFetchArm() { isFetchArmed_ = false; }

private:
    void didComeToRest(bool afterThrow) override {
        if (afterThrow) isFetchArmed_ = true;
    }

    ZuvudoBoneTuning tuning_;
    bool isFetchArmed_ = false;
};

}  // namespace glimmets
