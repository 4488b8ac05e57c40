#pragma once

#include "Hosting/GlimmetBehavior.h"

#include <optional>

namespace glimmets::testsupport {

// A behaviour model that keeps every default of the contract: its flags are plain fields, a grab
// holds it, a release records the velocity and sends it flying, landing grounds it.
class StubGlimmetBehavior : public GlimmetBehavior {
public:
    bool airborne = false;
    bool held = false;
    bool walking = false;
    std::optional<DesktopPoint> released;

    bool isAirborne() const override { return airborne; }
    bool isHeld() const override { return held; }
    bool wantsGroundMotion() const override { return walking; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return {}; }
    void grab() override { held = true; }
    void release(DesktopPoint velocity) override {
        released = velocity;
        held = false;
        airborne = true;
    }
    DesktopPoint step(double) override { return {}; }
    void hitHorizontalBoundary() override {}
    void hitCeiling() override {}
    void land() override { airborne = false; }
};

}  // namespace glimmets::testsupport
