#pragma once

#include <cstdint>

namespace glimmets {

// The companion's care meters as stored and synced. Meters run from 0 (empty) to 1 (full); times are
// seconds since 1970.
struct TuckitCareState {
    static constexpr std::int64_t maxPlayCount = 1000000;

    double hunger = 1;  // satiety: 1 is full, lower is hungrier
    double energy = 1;
    double happiness = 1;
    double lastTick = 0;  // the time up to which decay has been applied
    std::int64_t playCount = 0;
    bool unlockedStickerDazovov = false;

    // A copy fit to run the care loop from: meters within 0…1 (not-a-number or infinite meters count
    // as full), a lastTick that is not finite replaced by `now`, playCount within 0…maxPlayCount.
    TuckitCareState sanitized(double now) const;

    bool operator==(const TuckitCareState&) const = default;
};

// How fast the meters run down and what feeding and playing do. Every caller brings its own values.
struct TuckitCareTuning {
    double hungerDecayPerSecond = 0;
    double energyDecayPerSecond = 0;
    double happinessDecayPerSecond = 0;
    double feedHungerRestore = 0;
    double playEnergyCost = 0;
    double playHappinessRestore = 0;
    double hungryThreshold = 0;  // hunger at or below this is hungry
    double tiredThreshold = 0;
    double sadThreshold = 0;
    std::int64_t unlockPlayCount = 0;  // successful plays after which the dazovov sticker unlocks

    bool operator==(const TuckitCareTuning&) const = default;
};

// The two ways a meter is brought into 0…1. They differ only for values that are not finite: a stored
// value of that kind is repaired to full, while the result of arithmetic on the meters counts as empty.
namespace TuckitCareMeter {

double sanitizingClamp(double value);
double arithmeticClamp(double value);

}  // namespace TuckitCareMeter

}  // namespace glimmets
