#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace glimmets {

enum class DragonState : std::uint8_t {
    egg,        // whole egg resting on the floor
    cracked,    // egg with a crack
    eyes,       // cracked egg with eyes peeking out
    baby,       // hatched, growing
    blinking,   // the baby's blink pose
    adult,      // flying adult
    adultFire,  // adult breathing fire, hovering in place
    grabbed,    // held by the user's pointer
};

// The Dragon's constants; the defaults are what the catalogue passes. Seconds, points and points per
// second, y up.
struct DragonTuning {
    double blinkDuration = 0.28;
    double growDuration = 30.0;  // model time grown while baby or blinking
    double cruiseSpeed = 70.0;
    double bobSpeed = 48.0;  // amplitude of the vertical bob speed
    double bobPeriod = 1.8;
    double floorKick = 110.0;      // upward speed given when the adult meets the floor
    double hoverAltitude = 56.0;   // one-off panel lift when the adult takes off from the floor
    double fireDuration = 0.95;
    double fireCooldown = 4.0;
    // Pulls a resting stage that is above the floor (made in the air, or let go) down to it.
    double dropGravity = -1700;

    bool operator==(const DragonTuning&) const = default;
};

// The Dragon: an egg on the floor that clicks crack, show eyes and hatch; the baby blinks when clicked and
// grows up on its own into an adult that flies back and forth with a bob and never stays on the floor.
// An egg or a baby made or let go above the floor drops onto it and rests there.
// The battle coordinator may hold the adult in place, turn it and let it breathe fire. Putting it away
// makes it an egg again. Main thread only.
class DragonModel final : public GlimmetBehavior,
                          public GlimmetDragFacing,
                          public GlimmetOriginLifting,
                          public GlimmetPutAwayResettable {
public:
    static constexpr std::string_view speciesID = "dragon";
    using OccurrenceIDMaker = std::function<std::string()>;
    using LifecycleCallback = std::function<void(const std::string& occurrenceID)>;
    // Kept while the adult holds station, when the usual cooldown is longer.
    static constexpr double holdStationCooldown = 1.15;

    // Without id makers each event gets a new UUID; without a random source the adult's first facing comes
    // from the system's.
    explicit DragonModel(const DragonTuning& tuning = {}, OccurrenceIDMaker hatchOccurrenceID = nullptr,
                         OccurrenceIDMaker adultOccurrenceID = nullptr, LifecycleCallback onHatched = nullptr,
                         LifecycleCallback onBecameAdult = nullptr, UnitRandom random = nullptr);

    DragonState state() const { return state_; }
    double facing() const { return facing_; }
    DesktopPoint velocity() const { return velocity_; }
    const DragonTuning& tuning() const { return tuning_; }
    // The resting stage behind the state: baby while blinking, adult while breathing fire, the stage
    // before the grab while grabbed.
    DragonState seated() const { return seated_; }
    DragonState displayState() const { return state_ == DragonState::grabbed ? seated_ : state_; }
    bool isBreathingFire() const { return state_ == DragonState::adultFire; }
    // 0 unless breathing fire; then how far through the breath, 0 to 1.
    double fireProgress() const;
    bool isHoldingStation() const { return holdStation_; }
    double growElapsed() const { return growElapsed_; }
    double blinkElapsed() const { return blinkElapsed_; }
    double fireCooldownRemaining() const { return fireCooldownRemaining_; }

    const LifecycleCallback& onHatched() const { return onHatched_; }
    const LifecycleCallback& onBecameAdult() const { return onBecameAdult_; }
    void setOnHatched(LifecycleCallback callback) { onHatched_ = std::move(callback); }
    void setOnBecameAdult(LifecycleCallback callback) { onBecameAdult_ = std::move(callback); }

    // The click: egg → cracked → eyes → baby (hatched), a baby blinks; an adult ignores it. True when
    // anything happened.
    bool poke();

    // GlimmetBehavior
    bool isAirborne() const override { return isAdultState(state_) || dropping_; }
    // A resting stage on its way down to the floor.
    bool isDropping() const { return dropping_; }
    bool isHeld() const override { return false; }
    bool wantsGroundMotion() const override { return false; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint throwVelocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetDragFacing, and the battle's turn toward the Knight: adults and a held Dragon only.
    void faceToward(double horizontalDirection) override;

    // The battle: holding stops the adult's horizontal flight; a true request is ignored before adulthood.
    void setHoldStation(bool hold);
    // A breath, only for an adult whose cooldown is over.
    bool beginFire();

    // GlimmetOriginLifting: the take-off's panel lift, once.
    double consumeOriginLift() override;

    // Back to a whole egg facing right with every timer cleared; the callbacks stay, so the next hatch
    // and adulthood report again with fresh ids.
    void resetToEgg();
    // GlimmetPutAwayResettable
    bool resetForPutAway() override {
        resetToEgg();
        return true;
    }

private:
    static bool isAdultState(DragonState s) { return s == DragonState::adult || s == DragonState::adultFire; }
    void becomeAdult();
    void queueFloorTakeOff();
    double bob(double scale) const;
    double takeLift();

    DragonTuning tuning_;
    OccurrenceIDMaker hatchOccurrenceID_;
    OccurrenceIDMaker adultOccurrenceID_;
    LifecycleCallback onHatched_;
    LifecycleCallback onBecameAdult_;
    UnitRandom random_;
    DragonState state_ = DragonState::egg;
    DragonState seated_ = DragonState::egg;
    double facing_ = 1;
    DesktopPoint velocity_{};
    double blinkElapsed_ = 0;
    double growElapsed_ = 0;
    double flyElapsed_ = 0;
    double fireElapsed_ = 0;
    double fireCooldownRemaining_ = 0;
    double pendingLift_ = 0;
    double pendingOriginLift_ = 0;
    bool holdStation_ = false;
    // New Dragons are placed above the floor and fall onto it.
    bool dropping_ = true;
};

}  // namespace glimmets
