#pragma once

#include "Hosting/GlimmetBehavior.h"

#include <cstdint>
#include <string_view>

namespace glimmets {

enum class StickyState : std::uint8_t { idle, grabbed, flying };

struct StickyTuning {
    double gravity = -1700;
    double airDragPerSecond = 0.02;

    bool operator==(const StickyTuning&) const = default;
};

// Sticky the frog does nothing of its own: it stays where it is until grabbed, thrown or knocked off,
// and the first screen side, ceiling or floor it meets in flight stops it dead and holds it for good.
class StickyModel final : public GlimmetBehavior {
public:
    static constexpr std::string_view speciesID = "sticky";

    explicit StickyModel(const StickyTuning& tuning = {}) : tuning_(tuning) {}

    StickyState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    const StickyTuning& tuning() const { return tuning_; }

    bool isAirborne() const override { return state_ == StickyState::flying; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override { return {}; }
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    // A side, the ceiling and the floor all hold it where it hit.
    void hitHorizontalBoundary() override { stick(); }
    void hitCeiling() override { stick(); }
    void land() override { stick(); }
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void stick();

    StickyState state_ = StickyState::idle;
    DesktopPoint velocity_;
    StickyTuning tuning_;
};

}  // namespace glimmets
