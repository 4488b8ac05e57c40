#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Companion/TuckitCareState.h"
#include "Companion/TuckitClock.h"

namespace glimmets {

// The companion's care loop: meters that run down with time, feeding, and playing that spends energy
// for happiness and unlocks the dazovov sticker after enough plays. Made from a stored state for one
// computation and turned back into a state with snapshot(); not synchronised.
class TuckitCareModel final {
public:
    // An absent state starts full at the clock's time; a given one is sanitized. No time is applied.
    // A null clock reads the system clock.
    TuckitCareModel(std::optional<TuckitCareState> state, TuckitCareTuning tuning,
                    std::shared_ptr<TuckitClock> clock);

    // Decays the meters up to the clock's time. A clock that went back decays nothing.
    void applyElapsedTime();
    // Feeding and playing restart the decay interval without decaying first: call applyElapsedTime()
    // just before when the time since the last tick should count.
    void feed();
    // False, with nothing changed, when there is not enough energy for the play.
    bool play();
    TuckitCareState snapshot() const;

    const TuckitCareTuning& tuning() const { return tuning_; }
    double hunger() const { return hunger_; }
    double energy() const { return energy_; }
    double happiness() const { return happiness_; }
    std::int64_t playCount() const { return playCount_; }
    bool unlockedStickerDazovov() const { return unlockedStickerDazovov_; }

    // Inclusive thresholds over the current meters, without applying elapsed time.
    bool isHungry() const { return hunger_ <= tuning_.hungryThreshold; }
    bool isTired() const { return energy_ <= tuning_.tiredThreshold; }
    bool isSad() const { return happiness_ <= tuning_.sadThreshold; }

private:
    TuckitCareTuning tuning_;
    std::shared_ptr<TuckitClock> clock_;
    double lastTick_ = 0;
    double hunger_ = 1;
    double energy_ = 1;
    double happiness_ = 1;
    std::int64_t playCount_ = 0;
    bool unlockedStickerDazovov_ = false;
};

// Release switch and notification rule of the care features.
namespace TuckitCareShipping {

inline constexpr bool isEnabled = false;
inline constexpr std::string_view hungryNotificationIdentifier = "tuckitgrommles.care.hungry";

constexpr bool shouldScheduleHungryAlert(bool isHungry, bool muted, bool enabled) {
    return isHungry && !muted && enabled;
}

}  // namespace TuckitCareShipping

}  // namespace glimmets
