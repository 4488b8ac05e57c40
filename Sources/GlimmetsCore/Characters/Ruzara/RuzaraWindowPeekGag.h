#pragma once

#include "Sensing/WindowPeek/WindowPeekExpressionClock.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace glimmets {

enum class RuzaraWindowPeekGnomeFistBumpPhase : std::uint8_t { gnome, fistBump };

// The short gag Ruzara plays while he peeks over a window: at the top a garden gnome joins him (alone
// or followed by a fist bump); hanging from the bottom he shows a rubber duck.
struct RuzaraWindowPeekGag {
    enum class Kind : std::uint8_t { idle, gnome, gnomeFistBump, duck };

    Kind kind = Kind::idle;
    // Read only for gnomeFistBump; always gnome otherwise, so equality compares kinds and phases.
    RuzaraWindowPeekGnomeFistBumpPhase phase = RuzaraWindowPeekGnomeFistBumpPhase::gnome;

    static constexpr RuzaraWindowPeekGag idle() { return {}; }
    static constexpr RuzaraWindowPeekGag gnome() { return {Kind::gnome}; }
    static constexpr RuzaraWindowPeekGag duck() { return {Kind::duck}; }
    static constexpr RuzaraWindowPeekGag gnomeFistBump(RuzaraWindowPeekGnomeFistBumpPhase phase) {
        return {Kind::gnomeFistBump, phase};
    }

    bool operator==(const RuzaraWindowPeekGag&) const = default;
};

// Decides which peek gag plays and for how long. The view steps it on every animation tick. Plain value.
class RuzaraWindowPeekGagClock {
public:
    static constexpr double firstCooldown = 8;
    static constexpr double maximumDelta = 0.05;
    static constexpr double gnomeDuration = 12;
    static constexpr double fistBumpGnomeDuration = 3.5;
    static constexpr double fistBumpDuration = 10;
    static constexpr double duckDuration = 14;

    RuzaraWindowPeekGag gag() const { return gag_; }
    double cooldownRemaining() const { return cooldownRemaining_; }
    double holdElapsed() const { return holdElapsed_; }
    std::optional<WindowPeekPose> pose() const { return pose_; }

    // `active` only while Ruzara stands idle on a peek and Reduce Motion is off. Inactive, no pose or a
    // new pose: back to idle with the first cooldown. A delta is capped at 0.05 s.
    void step(double deltaTime, bool active, std::optional<WindowPeekPose> pose, WindowPeekExpression expression,
              const std::function<double()>& randomUnit);

    bool operator==(const RuzaraWindowPeekGagClock&) const = default;

private:
    void reset(std::optional<WindowPeekPose> pose);
    void beginGag(WindowPeekPose pose, const std::function<double()>& randomUnit);
    void endGag(const std::function<double()>& randomUnit);

    RuzaraWindowPeekGag gag_;
    double cooldownRemaining_ = firstCooldown;
    double holdElapsed_ = 0;
    std::optional<WindowPeekPose> pose_;
};

}  // namespace glimmets
