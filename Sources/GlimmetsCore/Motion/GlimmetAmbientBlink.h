#pragma once

#include <functional>

namespace glimmets {

struct GlimmetAmbientBlinkTuning {
    double minOpenInterval = 0;  // seconds
    double maxOpenInterval = 0;  // seconds
    double closedDuration = 0;   // seconds

    static const GlimmetAmbientBlinkTuning withinShortIdle;

    bool operator==(const GlimmetAmbientBlinkTuning&) const = default;
};

inline const GlimmetAmbientBlinkTuning GlimmetAmbientBlinkTuning::withinShortIdle{0.6, 1.1, 0.22};

// Eyes stay open for a random interval, close for a fixed time, open again with a fresh draw.
class GlimmetAmbientBlink {
public:
    GlimmetAmbientBlinkTuning tuning;
    // Draws the next open interval in seconds.
    std::function<double()> randomOpenInterval;

    // Without a source the intervals are drawn uniformly between the two tuning intervals (given
    // in either order) from the system generator. The first interval is drawn at once.
    explicit GlimmetAmbientBlink(GlimmetAmbientBlinkTuning tuning,
                                 std::function<double()> randomOpenInterval = nullptr);

    // An inactive step opens the eyes and draws afresh; time beyond a phase's end is not carried
    // over. A negative or non-finite deltaTime counts as 0.
    void step(double deltaTime, bool active);
    // The same step; true when it opened or closed the eyes, so a view repaints only then.
    bool stepTogglesEyes(double deltaTime, bool active);
    bool eyesClosed() const { return eyesClosed_; }
    // Seconds of steps (active as given) until the eyes next open or close; infinity when never.
    double secondsUntilChange(bool active) const;

private:
    void openWithFreshDraw();

    bool eyesClosed_ = false;  // also the phase: closed, or open and waiting
    double elapsed_ = 0;
    double nextOpenInterval_ = 0;
};

// Durations shared by the creatures' click reactions, in seconds.
namespace GlimmetClickReactionTiming {
inline constexpr double blinkHold = 0.16;
inline constexpr double stillPoseHold = 0.32;
inline constexpr double actionFrame = 0.12;
}  // namespace GlimmetClickReactionTiming

}  // namespace glimmets
