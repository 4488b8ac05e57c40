#pragma once

#include "Hosting/GlimmetBehavior.h"

#include <cstdint>
#include <string_view>

namespace glimmets {

enum class StarfishState : std::uint8_t { stuck, grabbed, blinking, suspicious, annoyed, angry, furious, falling };

enum class StarfishMood : std::uint8_t { calm, blinking, suspicious, annoyed, angry, furious };

struct StarfishTuning {
    double gravity = -1700;
    double blinkDuration = 0.22;
    double poseDuration = 0.55;
    double nudgeDistance = 18;
    double nudgeSpeed = 90;

    bool operator==(const StarfishTuning&) const = default;
};

// The Starfish sticks where it is put. Every click pokes it: the pokes add up to a mood (a blink for
// the first two, then suspicious, annoyed with one short slide down, angry, furious), and the seventh
// makes it lose its grip and fall. Landing calms it; a drop sticks it where it is, whatever the throw.
class StarfishModel final : public GlimmetBehavior {
public:
    static constexpr std::string_view speciesID = "starfish";
    static constexpr int fallingPokeCount = 7;
    static constexpr DesktopPoint fallStartVelocity{0, -80};

    explicit StarfishModel(const StarfishTuning& tuning = {}) : tuning_(tuning) {}

    StarfishState state() const { return state_; }
    int pokeCount() const { return pokeCount_; }
    DesktopPoint velocity() const { return velocity_; }
    const StarfishTuning& tuning() const { return tuning_; }
    StarfishMood mood() const;
    // Time in the current pose over its duration, 0 to 1.
    double stateProgress() const;

    // False, changing nothing, while grabbed or falling.
    bool poke();
    // Falls with the velocity, calm again.
    void previewThrowRelease(DesktopPoint velocity);

    bool isAirborne() const override { return state_ == StarfishState::falling; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return nudgeRemaining_ > 0; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    // The throw is ignored: it sticks where it is dropped, keeping its mood unless it was falling.
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override {}
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    double poseDuration() const;
    void settle(StarfishState state);

    StarfishState state_ = StarfishState::stuck;
    int pokeCount_ = 0;
    DesktopPoint velocity_;
    StarfishTuning tuning_;
    double poseElapsed_ = 0;
    double nudgeRemaining_ = 0;
};

}  // namespace glimmets
