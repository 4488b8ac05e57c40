#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckReactionPose.h"
#include "Keyboard/KeyboardKeyID.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace glimmets {

// One thing the typing reaction policy hears: a special key going down, any other key going down, the
// passing of time, or a reset. Times are seconds on the caller's monotonic clock.
struct KeyboardDuckReactionInput {
    enum class Kind : std::uint8_t { specialKeyDown, typingActivity, tick, clear };

    Kind kind = Kind::clear;
    KeyboardKeyRole role = KeyboardKeyRole::character;  // specialKeyDown only
    double at = 0;                                      // all but clear

    static constexpr KeyboardDuckReactionInput specialKeyDown(KeyboardKeyRole role, double at) {
        return {Kind::specialKeyDown, role, at};
    }
    static constexpr KeyboardDuckReactionInput typingActivity(double at) {
        return {Kind::typingActivity, KeyboardKeyRole::character, at};
    }
    static constexpr KeyboardDuckReactionInput tick(double at) { return {Kind::tick, KeyboardKeyRole::character, at}; }
    static constexpr KeyboardDuckReactionInput clear() { return {}; }

    bool operator==(const KeyboardDuckReactionInput&) const = default;
};

// The times of the recent spaces, oldest first; holds at most `capacity`, inline.
class KeyboardDuckRecentSpaceTimes {
public:
    static constexpr std::size_t capacity = 5;

    KeyboardDuckRecentSpaceTimes() = default;
    KeyboardDuckRecentSpaceTimes(std::initializer_list<double> times);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    double operator[](std::size_t index) const { return times_[index]; }
    const double* begin() const { return times_.data(); }
    const double* end() const { return times_.data() + count_; }

    // Appends; when full, the oldest goes.
    void append(double time);
    // Keeps, in order, the times no more than `window` seconds before `now`.
    void prune(double now, double window);
    void clear() { count_ = 0; }

    bool operator==(const KeyboardDuckRecentSpaceTimes& other) const;

private:
    std::array<double, capacity> times_{};
    std::size_t count_ = 0;
};

// What the policy remembers from call to call; the caller keeps it.
struct KeyboardDuckReactionMemory {
    KeyboardDuckReactionPose pose = KeyboardDuckReactionPose::idle;
    double poseStartedAt = 0;
    std::optional<double> lastActivityAt;    // the last key acted on
    std::optional<double> lastSpecialGagAt;  // the last space, return or delete gag, or space while planted
    std::optional<double> lastWingTapAt;
    std::optional<double> lastBurstEndedAt;  // the previous burst's last key, recorded when a new one starts
    bool inTypingBurst = false;
    std::uint64_t wingTapSeed = 1;  // a wing tap may show while it is a multiple of three
    KeyboardDuckRecentSpaceTimes recentSpaceTimes;

    static const KeyboardDuckReactionMemory empty;

    bool operator==(const KeyboardDuckReactionMemory&) const = default;
};
inline const KeyboardDuckReactionMemory KeyboardDuckReactionMemory::empty{};

struct KeyboardDuckReactionDecision {
    KeyboardDuckReactionPose pose = KeyboardDuckReactionPose::idle;
    KeyboardDuckReactionMemory memory;

    bool operator==(const KeyboardDuckReactionDecision&) const = default;
};

// Which pose the desktop duck shows while the user types. Pure: the memory goes in and comes out.
// Nothing here learns more of a key than whether it is a space, a return or a delete.
namespace KeyboardDuckReactionPolicy {

inline constexpr std::size_t spacesForSquashBob = 5;
inline constexpr double wordBurstWindowSeconds = 8.0;
inline constexpr double quietReleaseSeconds = 1.5;
inline constexpr double burstGapSeconds = 0.85;
inline constexpr double oneShotHoldSeconds = 0.55;
inline constexpr double specialGagCooldownSeconds = 0.4;
inline constexpr double wingTapCooldownSeconds = 4.0;
inline constexpr std::uint64_t wingTapChanceDenominator = 3;
inline constexpr std::array<KeyboardKeyRole, 3> specialGagRoles{KeyboardKeyRole::delete_, KeyboardKeyRole::return_,
                                                                KeyboardKeyRole::space};

bool isSpecialGagRole(KeyboardKeyRole role);

KeyboardDuckReactionDecision pose(const KeyboardDuckReactionInput& input, const KeyboardDuckReactionMemory& memory);

// The sheet a pose is drawn with; none for idle.
std::optional<std::string_view> sheetStem(KeyboardDuckReactionPose pose);

}  // namespace KeyboardDuckReactionPolicy

}  // namespace glimmets
