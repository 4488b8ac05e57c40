#include "GlimmetAnimationPlayer.h"

#include <cmath>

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

std::optional<std::string> GlimmetAnimationPlayer::currentFrameID() const {
    if (!clip_) return std::nullopt;
    if (clip_->isValid()) {
        if (auto frame = clip_->frameID(frameIndex_)) return frame;
        return clip_->fallbackFrameID;
    }
    if (clip_->fallbackFrameID) return clip_->fallbackFrameID;
    if (!clip_->frames.empty()) return clip_->frames.front();
    return std::nullopt;
}

GlimmetAnimationAdvanceResult GlimmetAnimationPlayer::advance(double deltaTime) {
    const bool steps = std::isfinite(deltaTime) && deltaTime >= 0 && clip_ && clip_->isValid() &&
                       (!isCompleted_ || clip_->playback == GlimmetAnimationPlaybackMode::loop);
    if (!steps) return {false, frameIndex_, currentFrameID(), false};

    const std::optional<std::string> previous = currentFrameID();
    const double d = 1.0 / clip_->framesPerSecond;
    const int n = static_cast<int>(clip_->frames.size());
    const double total = d * n;
    const double t = elapsedTime_ + deltaTime;
    bool didComplete = false;

    if (clip_->playback == GlimmetAnimationPlaybackMode::loop) {
        double r = std::fmod(t, total);
        if (r < 0) r += total;
        elapsedTime_ = r;
        frameIndex_ = clampedFrameIndex(r / d, n);
    } else if (t >= total) {
        elapsedTime_ = total;
        frameIndex_ = n - 1;
        isCompleted_ = true;
        didComplete = true;
    } else {
        elapsedTime_ = t;
        frameIndex_ = clampedFrameIndex(t / d, n);
    }

    std::optional<std::string> current = currentFrameID();
    const bool changed = current != previous;
    return {changed, frameIndex_, std::move(current), didComplete};
}

}  // namespace glimmets
