/*
 * Runs the peek gag as a small state machine driven by step. While idle, a cooldown counts down.
 * Once it reaches zero and Ruzara is neither bored nor asleep, beginGag rolls the random unit to
 * pick a gag for the pose or to schedule another wait. Each gag holds for a fixed time, the gnome
 * fist bump in two stages, and endGag returns to idle with a fresh cooldown of 16 to 32 s. Losing
 * activity or the pose, or changing pose, resets everything to the first cooldown.
 */
#include "Characters/Ruzara/RuzaraWindowPeekGag.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A missing generator, NaN or infinity gives 0, and other values are clamped to [0, 1], so choices
// and cooldowns stay in range.
double unit(const std::function<double()>& randomUnit) {
    const double u = randomUnit ? randomUnit() : 0;
    if (!std::isfinite(u)) return 0;
    return std::clamp(u, 0.0, 1.0);
}

// 16 to 32 s.
double fullCooldown(const std::function<double()>& randomUnit) { return 16 + 16 * unit(randomUnit); }

}  // namespace

// The new pose is stored, so a later step with the same pose does not reset again.
void RuzaraWindowPeekGagClock::reset(std::optional<WindowPeekPose> pose) {
    gag_ = RuzaraWindowPeekGag::idle();
    cooldownRemaining_ = firstCooldown;
    holdElapsed_ = 0;
    pose_ = pose;
}

void RuzaraWindowPeekGagClock::step(double deltaTime, bool active, std::optional<WindowPeekPose> pose,
                                    WindowPeekExpression expression, const std::function<double()>& randomUnit) {
    if (!active || !pose) {
        reset(pose);
        return;
    }
    // A pose change mid-gag drops the gag and restarts the 8 s first cooldown before this step's
    // time is applied.
    if (pose_ != pose) reset(pose);
    // Zero, negative or NaN deltas leave the state as it is after any reset.
    if (!(deltaTime > 0)) return;
    // Because of this cap, a long stall advances a gag or cooldown by at most 0.05 s.
    const double dt = std::min(deltaTime, maximumDelta);
    using Kind = RuzaraWindowPeekGag::Kind;
    // The hold reports true once the accumulated time reaches the duration. holdElapsed_ is
    // cleared by endGag or by the fist-bump stage switch.
    const auto hold = [&](double duration) {
        holdElapsed_ += dt;
        return holdElapsed_ >= duration;
    };
    switch (gag_.kind) {
        case Kind::idle:
            // The cooldown keeps running while Ruzara is bored or asleep, so a gag can start on
            // the first awake tick after it expires.
            cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - dt);
            if (expression == WindowPeekExpression::bored || expression == WindowPeekExpression::sleep) return;
            if (cooldownRemaining_ > 0) return;
            beginGag(*pose, randomUnit);
            return;
        case Kind::gnome:
            if (hold(gnomeDuration)) endGag(randomUnit);
            return;
        case Kind::duck:
            if (hold(duckDuration)) endGag(randomUnit);
            return;
        case Kind::gnomeFistBump:
            // The gnome stage lasts 3.5 s, then the fist bump lasts 10 s with the hold restarted:
            // 13.5 s in total.
            if (gag_.phase == RuzaraWindowPeekGnomeFistBumpPhase::gnome) {
                if (hold(fistBumpGnomeDuration)) {
                    gag_ = RuzaraWindowPeekGag::gnomeFistBump(RuzaraWindowPeekGnomeFistBumpPhase::fistBump);
                    holdElapsed_ = 0;
                }
            } else if (hold(fistBumpDuration)) {
                endGag(randomUnit);
            }
            return;
    }
}

void RuzaraWindowPeekGagClock::endGag(const std::function<double()>& randomUnit) {
    gag_ = RuzaraWindowPeekGag::idle();
    holdElapsed_ = 0;
    cooldownRemaining_ = fullCooldown(randomUnit);
}

void RuzaraWindowPeekGagClock::beginGag(WindowPeekPose pose, const std::function<double()>& randomUnit) {
    const double u = unit(randomUnit);
    switch (pose) {
        case WindowPeekPose::top:
            // At the top, u below 0.42 gives the gnome alone and 0.42 up to 0.82 gives the fist
            // bump. Any other roll waits 8 to 16 s, drawn from a second random call.
            if (u < 0.42) {
                gag_ = RuzaraWindowPeekGag::gnome();
            } else if (u < 0.82) {
                gag_ = RuzaraWindowPeekGag::gnomeFistBump(RuzaraWindowPeekGnomeFistBumpPhase::gnome);
            } else {
                cooldownRemaining_ = fullCooldown(randomUnit) / 2;  // a short retry
                return;
            }
            holdElapsed_ = 0;
            return;
        case WindowPeekPose::bottomHang:
            // Hanging from the bottom, rolls below 0.7 show the duck; the rest wait 8 to 16 s.
            if (u < 0.7) {
                gag_ = RuzaraWindowPeekGag::duck();
                holdElapsed_ = 0;
            } else {
                cooldownRemaining_ = fullCooldown(randomUnit) / 2;
            }
            return;
        case WindowPeekPose::bottom:
        // These poses have no gag, so only a full cooldown is scheduled before the next roll.
        case WindowPeekPose::side:
            cooldownRemaining_ = fullCooldown(randomUnit);
            return;
    }
}

}  // namespace glimmets
