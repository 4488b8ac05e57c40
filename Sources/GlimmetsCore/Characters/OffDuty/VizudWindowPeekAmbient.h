#pragma once

#include "Motion/MotionMath.h"
#include "Sensing/WindowPeek/WindowPeekPlacement.h"

#include <optional>

namespace glimmets {

// The ambient clock of a creature peeking over a window edge: after a wait it plays a short sprite
// sheet (hanging, side and, where the species has one, top poses) or a brief blink (a top pose
// without a sheet), then waits again. It holds no art; the view maps its three outputs to images.
// The off-duty loungers' views and Vozeruzo's keep one and re-create it whenever their peek pose
// changes. A value owned by one view; stepped on the main thread.
class VizudWindowPeekAmbient {
public:
    // How long a top-pose blink stays visible.
    static constexpr double topBlinkHold = 0.36;
    // The longest step the clock takes at once, so a stall never skips a whole animation.
    static constexpr double maximumStep = 0.05;

    struct Settings {
        double hangInterval = 0;         // shortest wait before a bottomHang or side sheet
        double hangMaximumInterval = 0;  // raised to hangInterval when smaller
        double blinkInterval = 0;        // shortest wait before a top animation
        double blinkMaximumInterval = 0; // raised to blinkInterval when smaller
        bool topPlaysSheet = false;      // the top pose plays a sheet instead of a blink
        bool sidePlaysSheet = false;     // the side pose animates at all
        int sheetFrameCount = 1;         // bottomHang frames; at least 1
        std::optional<int> topSheetFrameCount;   // none: sheetFrameCount
        std::optional<int> sideSheetFrameCount;  // none: sheetFrameCount
        double sheetFrameDuration = 0;           // top sheet frame length
        std::optional<double> hangFrameDuration; // bottomHang and side frame length; none: sheetFrameDuration

        bool operator==(const Settings&) const = default;
    };

    // Without a source the waits are drawn from the system generator (any thread may call it).
    explicit VizudWindowPeekAmbient(const Settings& settings, UnitRandom randomUnit = nullptr);

    // Advances for the current pose (none while not peeking). No pose or reduced motion switches
    // everything off and restarts the wait; a change of pose restarts it at that pose's base interval.
    void step(double deltaTime, std::optional<WindowPeekPose> pose, bool reducedMotion);

    // The frame of the playing sheet; 0 otherwise.
    int hangFrame() const { return hangFrame_; }
    bool hangSheetPlaying() const { return hangSheetPlaying_; }
    bool topBlinkVisible() const { return topBlinkVisible_; }

    // The cleaned settings in use.
    const Settings& settings() const { return settings_; }
    // Time into the current wait or animation, and the wait now running.
    double elapsed() const { return elapsed_; }
    double wait() const { return wait_; }

private:
    struct Sheet {
        double minimumWait;
        double maximumWait;
        int frameCount;
        double frameDuration;
    };

    void restart(std::optional<WindowPeekPose> pose);
    void switchOff();
    void stepSheet(double dt, const Sheet& sheet);
    void stepBlink(double dt);
    double drawWait(double minimum, double maximum) const;

    Settings settings_;
    UnitRandom randomUnit_;
    int hangFrame_ = 0;
    bool hangSheetPlaying_ = false;
    bool topBlinkVisible_ = false;
    std::optional<WindowPeekPose> pose_;
    double elapsed_ = 0;
    bool playing_ = false;
    double wait_ = 0;
};

}  // namespace glimmets
