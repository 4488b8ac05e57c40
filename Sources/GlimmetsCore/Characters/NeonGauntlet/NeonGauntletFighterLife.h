#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Motion/GlimmetAmbientBlink.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace glimmets {

// What both street fighters' models share beneath their own states: facing, velocity and the eyes, Stand
// Still and fight control flags, the walk and idle clocks with the two pose cooldowns, the Stand Still
// wait, the click blink and the ambient blink, and the three injected random sources with the rules that
// read them. A fighter's model keeps one and runs its own state machine over it; the fields are its own
// to read and write. Main thread only.
struct NeonGauntletFighterLife {
    using FacingSource = std::function<double()>;    // its sign chooses a new walk's direction
    using IntervalSource = std::function<double()>;  // the ambient blink's open interval, seconds
    using UnitSource = std::function<double()>;      // a draw meant to lie in 0...1

    // What an idle that reached its duration decided (none while it runs on).
    enum class IdleDecision { none, ambient, combat, walk };
    // What a running click blink did this step.
    enum class ClickBlinkStep { notRunning, running, endedResumingWalk };

    static constexpr double maximumStep = 0.05;
    static constexpr double clickBlinkDuration = GlimmetClickReactionTiming::blinkHold;

    DesktopPoint velocity{};
    double facing = 1;
    bool eyesClosed = false;
    bool standStill = false;
    bool fightControlled = false;
    double stateElapsed = 0;
    double walkElapsed = 0;
    double ambientCooldown = 0;
    double combatCooldown = 0;
    double standStillElapsed = 0;
    double nextStandStillDelay = 0;
    double clickBlinkRemaining = 0;
    bool resumeWalkAfterClickBlink = false;

    // Missing sources are the defaults: ±1 with equal odds, uniform in 2.8...6.5 s, uniform in 0...1. The
    // blink draws its first interval and the first Stand Still wait is drawn (one unit draw).
    NeonGauntletFighterLife(GlimmetAmbientBlinkTuning blink, double standStillMinDelay, double standStillMaxDelay,
                            FacingSource chooseFacing, IntervalSource randomBlinkInterval, UnitSource randomUnit);

    // The step's time: clamped to 0...0.05 s, 0 when not a number.
    static double clampedStep(double deltaTime);
    double drawUnit() { return randomUnit_(); }
    // One fresh draw through the shared chance rule.
    bool passes(double cooldown, double chance);
    // min + u × (max − min), u one draw clamped to 0...1 (0 when not a number).
    double drawStandStillDelay();
    void newStandStillWait();
    // Eyes open, no click blink, no walk to resume.
    void clearBlink();
    // A non-zero, finite direction sets the facing to its sign.
    void faceToward(double horizontalDirection);

    // Counts a running click blink down; once it ends in idle with a walk to resume and Stand Still off,
    // the flag is cleared and the caller walks on.
    ClickBlinkStep stepClickBlink(double dt, bool idle);
    // The ambient blink, active only in idle without fight control; the eyes follow it.
    void stepAmbientBlink(double dt, bool active);
    // Gravity and air drag; the displacement of the step.
    DesktopPoint stepFlight(double dt, double gravity, double airDragPerSecond);
    // Stand Still's wait in idle; true once the next ambient pose is due.
    bool stepStandStillWait(double dt);
    // A free idle: its time and both cooldowns; at the idle's end an ambient pose, a combat pose or a walk
    // (facing from the chooser) by the two chance tests.
    IdleDecision stepIdle(double dt, double idleDuration, double ambientChance, double combatChance);
    // The walk's clocks; true once the walk's time is up.
    bool stepWalkClocks(double dt, double walkDuration);
    // The walk frame while walking, over `frameCount` frames; 0 otherwise.
    int walkFrame(bool walking, double frameDuration, int frameCount) const;
    // In landing, the landing's time over its duration clamped to 0...1 (1 without a duration); else 0.
    double landingProgress(bool landing, double landingDuration) const;
    // A screen edge: a walk turns round, a flight bounces back at 0.3 of its speed.
    void hitHorizontalBoundary(bool walking, bool flying);
    // A flight rising into the ceiling stops rising.
    void hitCeiling(bool flying);
    // Shuts the eyes for the click blink's 0.16 s.
    void startClickBlink();
    // A free state (idle, walking, ambient, combat) without Stand Still or fight control.
    bool mayInteract(bool freeState) const { return freeState && !standStill && !fightControlled; }

private:
    FacingSource chooseFacing_;
    UnitSource randomUnit_;
    GlimmetAmbientBlink ambientBlink_;
    double standStillMinDelay_;
    double standStillMaxDelay_;
};

// The host's view of a fighter's state: the walker roles, every fighting state "other".
template <class State>
GlimmetWalkerRole neonGauntletWalkerRole(State state) {
    switch (state) {
    case State::idle: return GlimmetWalkerRole::idle;
    case State::walking: return GlimmetWalkerRole::walking;
    case State::grabbed: return GlimmetWalkerRole::grabbed;
    case State::flying: return GlimmetWalkerRole::flying;
    case State::landing: return GlimmetWalkerRole::landing;
    default: return GlimmetWalkerRole::other;
    }
}

// How both fighters' tunings make their values sane.
namespace NeonGauntletTuningRules {
inline double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }
// At least 0; the fallback when not a number.
inline double nonNegative(double value, double fallback) { return std::max(finiteOr(value, fallback), 0.0); }
// Clamped to 0...1; the fallback when not a number.
inline double chance(double value, double fallback) { return std::clamp(finiteOr(value, fallback), 0.0, 1.0); }
}  // namespace NeonGauntletTuningRules

}  // namespace glimmets
