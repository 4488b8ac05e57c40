/*
 * Runs the ambient clock of a window peek. The constructor cleans the settings and starts the wait
 * at hangInterval. Each step either switches the outputs off or hands the current pose to
 * stepSheet or stepBlink. Every animation alternates between a wait, where playing_ is false and
 * elapsed_ counts toward wait_, and a play phase; at the end of each play phase drawWait picks the
 * next wait. restart and switchOff reset this shared state whenever the pose changes or vanishes,
 * or reduced motion is on.
 */
#include "VizudWindowPeekAmbient.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Raises each maximum to its minimum so drawWait never sees a negative range. Floors frame counts
// at 1 so a sheet always ends. Fills the optionals so step can dereference them unchecked. For
// example, sheetFrameCount 0 with topSheetFrameCount unset gives 1 for both, because the fallback
// reads the value already raised on the line before.
VizudWindowPeekAmbient::Settings cleaned(VizudWindowPeekAmbient::Settings s) {
    s.hangMaximumInterval = std::max(s.hangMaximumInterval, s.hangInterval);
    s.blinkMaximumInterval = std::max(s.blinkMaximumInterval, s.blinkInterval);
    s.sheetFrameCount = std::max(s.sheetFrameCount, 1);
    s.topSheetFrameCount = std::max(s.topSheetFrameCount.value_or(s.sheetFrameCount), 1);
    s.sideSheetFrameCount = std::max(s.sideSheetFrameCount.value_or(s.sheetFrameCount), 1);
    s.hangFrameDuration = s.hangFrameDuration.value_or(s.sheetFrameDuration);
    return s;
}

}  // namespace

VizudWindowPeekAmbient::VizudWindowPeekAmbient(const Settings& settings, UnitRandom randomUnit)
    : settings_(cleaned(settings)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)),
      wait_(settings_.hangInterval) {}

void VizudWindowPeekAmbient::switchOff() {
    hangFrame_ = 0;
    hangSheetPlaying_ = false;
    topBlinkVisible_ = false;
}

void VizudWindowPeekAmbient::restart(std::optional<WindowPeekPose> pose) {
    pose_ = pose;
    elapsed_ = 0;
    playing_ = false;
    switchOff();
    // A new pose waits exactly its minimum, not a drawn value. The top pose uses blinkInterval
    // whether it plays a sheet or a blink.
    wait_ = pose == WindowPeekPose::top ? settings_.blinkInterval : settings_.hangInterval;
}

double VizudWindowPeekAmbient::drawWait(double minimum, double maximum) const {
    double r = randomUnit_();
    // A NaN draw counts as 0 and out-of-range draws are clamped, so with bounds 8 and 18 a draw of
    // 0.5 gives 13, and the result never leaves the range.
    r = std::isnan(r) ? 0 : std::clamp(r, 0.0, 1.0);
    return minimum + std::max(maximum - minimum, 0.0) * r;
}

void VizudWindowPeekAmbient::step(double deltaTime, std::optional<WindowPeekPose> pose, bool reducedMotion) {
    // Restarting on every such step keeps the outputs off and holds the wait at its start.
    if (reducedMotion || !pose) {
        restart(pose);
        return;
    }
    // A NaN or negative delta becomes 0, and a 0.2 s stall advances only 0.05 s.
    const double dt = std::isnan(deltaTime) ? 0 : std::clamp(deltaTime, 0.0, maximumStep);
    // This runs before the zero-delta return, so a pose change resets the clock even on an empty
    // step.
    if (pose_ != pose) restart(pose);
    if (dt <= 0) return;

    const Settings& s = settings_;
    switch (*pose) {
    case WindowPeekPose::bottom:
        // Clearing elapsed_ on every bottom step means no wait ever accumulates there.
        switchOff();
        playing_ = false;
        elapsed_ = 0;
        return;
    case WindowPeekPose::side:
        if (!s.sidePlaysSheet) {
            switchOff();
            playing_ = false;
            elapsed_ = 0;
            return;
        }
        // Side borrows the hang waits and frame length but keeps its own frame count.
        stepSheet(dt, {s.hangInterval, s.hangMaximumInterval, *s.sideSheetFrameCount, *s.hangFrameDuration});
        return;
    case WindowPeekPose::bottomHang:
        stepSheet(dt, {s.hangInterval, s.hangMaximumInterval, s.sheetFrameCount, *s.hangFrameDuration});
        return;
    case WindowPeekPose::top:
        if (!s.topPlaysSheet) {
            stepBlink(dt);
            return;
        }
        stepSheet(dt, {s.blinkInterval, s.blinkMaximumInterval, *s.topSheetFrameCount, s.sheetFrameDuration});
        return;
    }
}

void VizudWindowPeekAmbient::stepSheet(double dt, const Sheet& sheet) {
    topBlinkVisible_ = false;
    elapsed_ += dt;
    if (playing_) {
        // With 0.2 s frames and 6 frames, an elapsed_ of 0.45 gives frame 2 and 1.2 gives 6, which
        // ends the sheet. A non-positive duration ends it at once.
        const double frame = sheet.frameDuration > 0 ? std::floor(elapsed_ / sheet.frameDuration) : sheet.frameCount;
        if (frame < sheet.frameCount) {
            hangFrame_ = static_cast<int>(frame);
            hangSheetPlaying_ = true;
            return;
        }
        playing_ = false;
        elapsed_ = 0;
        hangFrame_ = 0;
        hangSheetPlaying_ = false;
        wait_ = drawWait(sheet.minimumWait, sheet.maximumWait);
        return;
    }
    hangFrame_ = 0;
    // Frame 0 is reported as playing in the same step the wait runs out.
    if (elapsed_ >= wait_) {
        playing_ = true;
        elapsed_ = 0;
        hangSheetPlaying_ = true;
    } else {
        hangSheetPlaying_ = false;
    }
}

void VizudWindowPeekAmbient::stepBlink(double dt) {
    hangFrame_ = 0;
    elapsed_ += dt;
    if (playing_) {
        topBlinkVisible_ = true;
        // With 0.05 s steps the blink stays visible for about eight steps.
        if (elapsed_ >= topBlinkHold) {
            playing_ = false;
            topBlinkVisible_ = false;
            elapsed_ = 0;
            wait_ = drawWait(settings_.blinkInterval, settings_.blinkMaximumInterval);
        }
        return;
    }
    if (elapsed_ >= wait_) {
        playing_ = true;
        topBlinkVisible_ = true;
        elapsed_ = 0;
    } else {
        topBlinkVisible_ = false;
    }
}

}  // namespace glimmets
