/*
 * Holds one companion's meters for a single computation and moves them with time, feeding and
 * play. Each new meter value passes through TuckitCareMeter::arithmeticClamp. Each operation that
 * changes meters sets lastTick_ from the clock, so the next applyElapsedTime() decays only from
 * that point.
 */
#include "TuckitCareModel.h"

#include <cmath>
#include <utility>

namespace glimmets {

TuckitCareModel::TuckitCareModel(std::optional<TuckitCareState> state, TuckitCareTuning tuning,
                                 std::shared_ptr<TuckitClock> clock)
    : tuning_(tuning), clock_(clock ? std::move(clock) : std::make_shared<SystemTuckitClock>()) {
    // The clock is read once for a missing state and once more for sanitizing, never in advance.
    const TuckitCareState given = state ? *state : TuckitCareState{.lastTick = clock_->now()};
    const TuckitCareState clean = given.sanitized(clock_->now());
    lastTick_ = clean.lastTick;
    hunger_ = clean.hunger;
    energy_ = clean.energy;
    happiness_ = clean.happiness;
    playCount_ = clean.playCount;
    unlockedStickerDazovov_ = clean.unlockedStickerDazovov;
}

void TuckitCareModel::applyElapsedTime() {
    const double now = clock_->now();
    // Example: 30 seconds elapsed at a hungerDecayPerSecond of 0.01 lowers hunger by 0.3 before
    // clamping.
    const double elapsed = now - lastTick_;
    const double decaying = elapsed >= 0 ? elapsed : 0;  // NaN fails the test and decays nothing too
    hunger_ = TuckitCareMeter::arithmeticClamp(hunger_ - decaying * tuning_.hungerDecayPerSecond);
    energy_ = TuckitCareMeter::arithmeticClamp(energy_ - decaying * tuning_.energyDecayPerSecond);
    happiness_ = TuckitCareMeter::arithmeticClamp(happiness_ - decaying * tuning_.happinessDecayPerSecond);
    lastTick_ = now;
}

void TuckitCareModel::feed() {
    hunger_ = TuckitCareMeter::arithmeticClamp(hunger_ + tuning_.feedHungerRestore);
    lastTick_ = clock_->now();
}

bool TuckitCareModel::play() {
    // Written so that a NaN cost or energy refuses the play.
    if (!(tuning_.playEnergyCost <= energy_)) return false;
    energy_ = TuckitCareMeter::arithmeticClamp(energy_ - tuning_.playEnergyCost);
    happiness_ = TuckitCareMeter::arithmeticClamp(happiness_ + tuning_.playHappinessRestore);
    ++playCount_;
    // Using >= also catches a count already past the threshold. play() only ever sets the flag to
    // true, so the unlock is never cleared here.
    if (playCount_ >= tuning_.unlockPlayCount) unlockedStickerDazovov_ = true;
    lastTick_ = clock_->now();
    return true;
}

// Copies the current meters as they stand, with no elapsed time applied.
TuckitCareState TuckitCareModel::snapshot() const {
    return TuckitCareState{
        .hunger = hunger_,
        .energy = energy_,
        .happiness = happiness_,
        .lastTick = lastTick_,
        .playCount = playCount_,
        .unlockedStickerDazovov = unlockedStickerDazovov_,
    };
}

}  // namespace glimmets
