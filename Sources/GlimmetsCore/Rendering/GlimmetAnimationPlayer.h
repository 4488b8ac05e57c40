#pragma once

#include "GlimmetAnimationClip.h"

#include <optional>
#include <string>

namespace glimmets {

struct GlimmetAnimationAdvanceResult {
    bool frameChanged = false;
    int frameIndex = 0;
    std::optional<std::string> frameID;
    bool didComplete = false;

    bool operator==(const GlimmetAnimationAdvanceResult&) const = default;
};

// Turns elapsed time into the current frame of one clip. Time comes only from the steps handed in.
class GlimmetAnimationPlayer {
public:
    GlimmetAnimationPlayer() = default;

    // With restart false, a clip with the id already held changes nothing (the held clip stays).
    void play(GlimmetAnimationClip clip, bool restart);
    void restart();
    GlimmetAnimationAdvanceResult advance(double deltaTime);

    // What a step did, without copying frame ids: for callers on the frame path.
    struct Step {
        bool frameChanged = false;
        bool didComplete = false;
    };
    // The same step as advance().
    Step step(double deltaTime);
    // Seconds of steps until the frame index next moves on or the clip completes; infinity when no
    // step can change anything.
    double secondsUntilFrameChange() const;

    std::optional<std::string> currentFrameID() const;
    // The current frame id held by the clip, or null; valid until the next play.
    const std::string* currentFrame() const;

    const std::optional<GlimmetAnimationClip>& clip() const { return clip_; }
    int frameIndex() const { return frameIndex_; }
    double elapsedTime() const { return elapsedTime_; }
    bool isCompleted() const { return isCompleted_; }

    bool operator==(const GlimmetAnimationPlayer&) const = default;

private:
    void rewind();

    std::optional<GlimmetAnimationClip> clip_;
    int frameIndex_ = 0;
    double elapsedTime_ = 0;
    bool isCompleted_ = false;
};

}  // namespace glimmets
