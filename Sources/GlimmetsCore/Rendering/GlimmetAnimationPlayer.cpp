/*
 * Plays one held clip by turning accumulated elapsed time into a frame index. Looping clips wrap
 * the time by the clip's length, and the other modes stop on the last frame and mark themselves
 * complete. currentFrame chooses the indexed frame, the fallback or the first frame depending on
 * validity. advance reports whether the shown identifier changed, and secondsUntilFrameChange
 * tells callers how long they can wait before the next change.
 */
#include "GlimmetAnimationPlayer.h"

#include <cmath>
#include <limits>

namespace glimmets {

namespace {
// Frame position truncated toward zero and kept inside [0, count - 1]; NaN lands on 0.
int clampedFrameIndex(double position, int count) {
    if (!(position >= 0)) return 0;
    if (position >= static_cast<double>(count - 1)) return count - 1;
    return static_cast<int>(position);
}
}  // namespace

void GlimmetAnimationPlayer::play(GlimmetAnimationClip clip, bool restart) {
    // A clip with the same id keeps playing from its current position, even if its frames or rate
    // differ.
    if (!restart && clip_ && clip_->id == clip.id) return;
    clip_ = std::move(clip);
    rewind();
}

void GlimmetAnimationPlayer::restart() {
    if (clip_) rewind();
}

void GlimmetAnimationPlayer::rewind() {
    frameIndex_ = 0;
    elapsedTime_ = 0;
    isCompleted_ = false;
}

const std::string* GlimmetAnimationPlayer::currentFrame() const {
    if (!clip_) return nullptr;
    const auto& frames = clip_->frames;
    if (clip_->isValid()) {
        if (frameIndex_ >= 0 && static_cast<std::size_t>(frameIndex_) < frames.size()) {
            return &frames[static_cast<std::size_t>(frameIndex_)];
        }
        return clip_->fallbackFrameID ? &*clip_->fallbackFrameID : nullptr;
    }
    // An invalid clip shows its fallback, or else its first frame if it has any.
    if (clip_->fallbackFrameID) return &*clip_->fallbackFrameID;
    if (!frames.empty()) return &frames.front();
    return nullptr;
}

std::optional<std::string> GlimmetAnimationPlayer::currentFrameID() const {
    if (const std::string* frame = currentFrame()) return *frame;
    return std::nullopt;
}

GlimmetAnimationAdvanceResult GlimmetAnimationPlayer::advance(double deltaTime) {
    const Step done = step(deltaTime);
    return {done.frameChanged, frameIndex_, currentFrameID(), done.didComplete};
}

double GlimmetAnimationPlayer::secondsUntilFrameChange() const {
    const bool steps = clip_ && clip_->isValid() && (!isCompleted_ || clip_->playback == GlimmetAnimationPlaybackMode::loop);
    const int n = steps ? static_cast<int>(clip_->frames.size()) : 0;
    // Infinity means no frame change is due: the clip is stopped or invalid, or it is a single
    // looping frame.
    if (!steps || (n == 1 && clip_->playback == GlimmetAnimationPlaybackMode::loop)) {
        return std::numeric_limits<double>::infinity();
    }
    const double d = 1.0 / clip_->framesPerSecond;
    // Example: at 10 fps, frame 2 and 0.25 s elapsed, the next change comes in 0.3 - 0.25 = 0.05
    // s.
    return std::max(0.0, d * (frameIndex_ + 1) - elapsedTime_);
}

GlimmetAnimationPlayer::Step GlimmetAnimationPlayer::step(double deltaTime) {
    const bool steps = std::isfinite(deltaTime) && deltaTime >= 0 && clip_ && clip_->isValid() &&
                       (!isCompleted_ || clip_->playback == GlimmetAnimationPlaybackMode::loop);
    if (!steps) return {};

    // Frames live in the held clip, which a step never replaces.
    const std::string* previous = currentFrame();
    const double d = 1.0 / clip_->framesPerSecond;
    const int n = static_cast<int>(clip_->frames.size());
    const double total = d * n;
    const double t = elapsedTime_ + deltaTime;
    bool didComplete = false;

    if (clip_->playback == GlimmetAnimationPlaybackMode::loop) {
        // Example: 4 frames at 10 fps last 0.4 s in total, so t = 0.95 wraps to 0.15 and shows
        // frame 1.
        double r = std::fmod(t, total);
        if (r < 0) r += total;
        elapsedTime_ = r;
        frameIndex_ = clampedFrameIndex(r / d, n);
    } else if (t >= total) {
        // Elapsed time is pinned at the clip's length, so later queries see a stable end state.
        elapsedTime_ = total;
        frameIndex_ = n - 1;
        isCompleted_ = true;
        didComplete = true;
    } else {
        elapsedTime_ = t;
        frameIndex_ = clampedFrameIndex(t / d, n);
    }

    const std::string* current = currentFrame();
    // Identifiers are compared as strings, so moving between two frames with the same identifier
    // does not count as a change.
    const bool changed = (previous == nullptr) != (current == nullptr) || (previous && *previous != *current);
    return {changed, didComplete};
}

}  // namespace glimmets
