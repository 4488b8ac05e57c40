#pragma once

#include "Companion/TuckitCareState.h"
#include "Companion/TuckitClock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The companion creature's current state as the companion app and its system actions share it: species,
// care meters and the moods read from them, sticker, visibility, the active flag and the capture time.
struct TuckitSystemSnapshot {
    std::string speciesId;
    double hunger = 1;  // satiety: 1 is full
    double energy = 1;
    double happiness = 1;
    bool isHungry = false;
    bool isTired = false;
    bool isSad = false;
    bool unlockedStickerDazovov = false;
    bool isGlimmetVisible = true;
    bool isSessionActive = false;
    double capturedAt = 0;  // seconds since 1970

    // The care state brought up to the clock's time (the caller's state is not changed); the species and
    // the two flags are taken as given. A null clock reads the system clock.
    static TuckitSystemSnapshot fromCare(const TuckitCareState& state, const TuckitCareTuning& tuning,
                                         std::shared_ptr<TuckitClock> clock, bool isGlimmetVisible,
                                         bool isSessionActive, std::string speciesId);

    // Twelve keys: the visibility also under the older name "isGrommleVisible", for older readers. None
    // when a number is not finite (JSON has no form for it).
    std::optional<std::string> encodedJson() const;
    // Every key but the two visibility keys is required, each of its own type; the visibility is the
    // current key's value, else the older key's, else true. Other keys are ignored.
    static std::optional<TuckitSystemSnapshot> decodeJson(std::string_view text);

    bool operator==(const TuckitSystemSnapshot&) const = default;
};

}  // namespace glimmets
