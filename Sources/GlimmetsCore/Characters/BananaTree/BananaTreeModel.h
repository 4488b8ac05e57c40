#pragma once

#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <optional>

namespace glimmets {

struct BananaTreeTuning {
    double gravity = -1700;              // pt/s², negative is down
    double landingDuration = 0.35;       // s of the landing settle
    double airDragPerSecond = 0.02;      // share of the horizontal velocity lost per second of flight
    double pickupCooldownDuration = 2;   // s between a taken banana and the next one on offer

    bool operator==(const BananaTreeTuning&) const = default;
};

// Where the tree stands.
enum class BananaTreeState : std::uint8_t { idle, grabbed, flying, landing };

// How far the tree's one banana has got. The monkey id is the Monkey's roster participant id, never
// reused, so a new creature can never inherit another's reservation.
struct BananaTreePickupPhase {
    enum class Kind : std::uint8_t { reserved, pickBeat, available, cooldown };

    Kind kind = Kind::available;
    std::uint64_t monkeyId = 0;  // reserved and pickBeat only; 0 otherwise

    static constexpr BananaTreePickupPhase reserved(std::uint64_t monkeyId) { return {Kind::reserved, monkeyId}; }
    static constexpr BananaTreePickupPhase pickBeat(std::uint64_t monkeyId) { return {Kind::pickBeat, monkeyId}; }
    static constexpr BananaTreePickupPhase available() { return {Kind::available, 0}; }
    static constexpr BananaTreePickupPhase cooldown() { return {Kind::cooldown, 0}; }

    bool operator==(const BananaTreePickupPhase&) const = default;
};

// The Banana Tree: a placeable banana source for the Monkey. It never walks; it is grabbed, thrown and
// dropped like any creature and settles where it lands. Standing, it offers one banana at a time, which
// the Monkey-Banana Tree coordinator reserves, picks and takes through the pickup operations; after a
// pickup the tree cools down before it offers the next. Main thread only.
class BananaTreeModel final : public GlimmetBodyBehavior<BananaTreeState> {
public:
    static constexpr const char* speciesID = "banana-tree";
    // Share of the horizontal speed kept, reversed, at a screen side.
    static constexpr double sideBounce = 0.3;

    explicit BananaTreeModel(const BananaTreeTuning& tuning = {}) : tuning_(tuning) {}

    const BananaTreePickupPhase& pickupPhase() const { return pickupPhase_; }
    const BananaTreeTuning& tuning() const { return tuning_; }

    // Standing and offering its banana.
    bool isBananaSourceAvailable() const;
    bool isInPickBeat() const { return pickupPhase_.kind == BananaTreePickupPhase::Kind::pickBeat; }
    // The Monkey holding a reservation or playing its pick beat here.
    std::optional<std::uint64_t> reservedMonkeyId() const;
    // Through the landing settle, 0 to 1; 0 outside it.
    double landingProgress() const;

    // Pickup operations. Reserving needs a standing tree on offer; a pick beat needs a standing tree and
    // takes over from any phase, another Monkey's reservation too; only a reservation is released.
    void reserve(std::uint64_t monkeyId);
    void beginPickBeat(std::uint64_t monkeyId);
    void releaseReservation();
    // The banana is taken: a standing tree cools down.
    void completePickup();
    // Runs the cooldown down by the clamped step; true on the step that puts the banana back on offer.
    bool stepPickupCooldown(double deltaTime);

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    GlimmetPresentation presentation() const override;
    // Frees a reservation (a Monkey walking over would find the tree gone); a pick beat or a cooldown stays.
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    bool advanceCooldown(double dt);

    BananaTreePickupPhase pickupPhase_;
    BananaTreeTuning tuning_;
    double stateElapsed_ = 0;   // in the landing settle
    double pickupElapsed_ = 0;  // in the cooldown
};

}  // namespace glimmets
