#pragma once

#include "Hosting/GlimmetBehavior.h"

namespace glimmets {

enum class C130State { parked, grabbed, flying };

// The parked transport plane: dragged, turned by a sideways throw, banked or levelled by a click. It
// never falls, bounces or walks; while its flyby is under way (flying) it ignores grabs, releases and
// landings.
class C130Model final : public GlimmetBehavior {
public:
    static constexpr const char* speciesID = "c130";
    // A sideways throw faster than this turns the plane.
    static constexpr double turnThrowSpeed = 20;

    C130State state() const { return state_; }
    bool banked() const { return banked_; }
    // -1 faces left (the way the art is drawn), +1 right.
    double facing() const { return facing_; }

    void toggleBank() { banked_ = !banked_; }
    void beginFlyby() { state_ = C130State::flying; }
    void endFlyby() { state_ = C130State::parked; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == C130State::flying; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint) override {}
    DesktopPoint step(double) override { return {}; }
    void hitHorizontalBoundary() override {}
    void hitCeiling() override {}
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    C130State state_ = C130State::parked;
    bool banked_ = false;
    double facing_ = -1;
};

}  // namespace glimmets
