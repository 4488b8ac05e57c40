/*
 * Defines the clown's looping clips as statics built on first use and maps ClownModel state onto
 * them. apply picks a visual by priority, and show switches the player only when that visual
 * changes. advance and step move the player unless the visual is fixed or the walk travel is too
 * small. presentation then names either the playing clip's current frame, read from the static
 * clip, or a fixed asset. playing_ is set together with each play call, so it names the clip the
 * player was last given.
 */
#include "Characters/Circus/ClownAnimationPresenter.h"

#include "Rendering/GlimmetSequentialFrames.h"

#include <cmath>

namespace glimmets {

namespace ClownAnimationClips {

namespace {

// All clips share loop mode; only id, frames, rate and fallback differ.
GlimmetAnimationClip makeClip(std::string_view id, std::vector<std::string> frames, double fps, std::string_view fallback) {
    return {GlimmetAnimationClipID{std::string(id)}, std::move(frames), fps, GlimmetAnimationPlaybackMode::loop,
            std::string(fallback)};
}

}  // namespace

// Built on first use and kept for the program; blink alone falls back to its own stem rather than
// the idle picture.
const GlimmetAnimationClip& blink() {
    static const GlimmetAnimationClip clip = makeClip(
        blinkID, {"circus-clown-blink-00", "circus-clown-blink-01", "circus-clown-blink-02", "circus-clown-blink-03"},
        blinkFPS, blinkStem);
    return clip;
}

const GlimmetAnimationClip& walk() {
    static const GlimmetAnimationClip clip = makeClip(
        walkID, {"circus-clown-walk-00", "circus-clown-walk-01", "circus-clown-walk-02", "circus-clown-walk-03"},
        walkFPS, idleStem);
    return clip;
}

const GlimmetAnimationClip& sad() {
    static const GlimmetAnimationClip clip =
        makeClip(sadID, {"circus-clown-sad-00", "circus-clown-sad-01"}, sadFPS, idleStem);
    return clip;
}

// Carry falls back to the first walk frame rather than the idle picture.
const GlimmetAnimationClip& carry() {
    static const GlimmetAnimationClip clip =
        makeClip(carryID, {"circus-clown-carry-00", "circus-clown-carry-01"}, carryFPS, "circus-clown-walk-00");
    return clip;
}

const GlimmetAnimationClip& load() {
    static const GlimmetAnimationClip clip =
        makeClip(loadID, {"circus-clown-load-00", "circus-clown-load-01"}, loadFPS, idleStem);
    return clip;
}

const std::vector<std::string>& blinkFrameIDs() { return blink().frames; }
const std::vector<std::string>& walkFrameIDs() { return walk().frames; }
const std::vector<std::string>& sadFrameIDs() { return sad().frames; }
const std::vector<std::string>& carryFrameIDs() { return carry().frames; }
const std::vector<std::string>& loadFrameIDs() { return load().frames; }

GlimmetAnimationClip walkClip(std::vector<std::string> frames, double framesPerSecond) {
    return makeClip(walkID, std::move(frames), framesPerSecond, idleStem);
}

// Probes numbered frames of the walk stem, up to maxFrameIndex, through the caller's test.
std::vector<std::string> resolvedWalkFrames(const HasFrame& hasFrame) {
    return GlimmetSequentialFrames::contiguousIdentifiers(std::string(walkStem), hasFrame, maxFrameIndex);
}

std::vector<std::string> resolvedBlinkFrames(const HasFrame& hasFrame) {
    return GlimmetSequentialFrames::contiguousIdentifiers(std::string(blinkStem), hasFrame, maxFrameIndex);
}

std::vector<std::string> resolvedSadFrames(const HasFrame& hasFrame) {
    return GlimmetSequentialFrames::contiguousIdentifiers(std::string(sadStem), hasFrame, maxFrameIndex);
}

}  // namespace ClownAnimationClips

void ClownAnimationPresenter::apply(const ClownModel& model) {
    switch (model.state()) {
    // Being held, flying or landing outranks any prank, and a prank outranks the plain poses.
    case ClownState::landing: show(Visual::landing); return;
    case ClownState::airborne: show(Visual::airborne); return;
    case ClownState::grabbed: show(Visual::grabbed); return;
    default: break;
    }
    switch (model.prankPhase()) {
    case ClownPrankPhase::pickingUp:
    case ClownPrankPhase::carrying:
    case ClownPrankPhase::returningToCannon: show(Visual::carry); return;
    case ClownPrankPhase::loading: show(Visual::load); return;
    case ClownPrankPhase::hidingBehind:
    // Hiding and waiting before the shot show the still idle picture.
    case ClownPrankPhase::loadedAnticipation: show(Visual::idle); return;
    // These phases leave the choice to the placement state below.
    case ClownPrankPhase::none:
    case ClownPrankPhase::approachingTarget:
    case ClownPrankPhase::celebrate: break;
    }
    switch (model.state()) {
    case ClownState::idle: show(Visual::idle); return;
    case ClownState::blink: show(Visual::blink); return;
    case ClownState::walking: show(Visual::walk); return;
    case ClownState::sad: show(Visual::sad); return;
    case ClownState::recovering: show(Visual::recovering); return;
    // Under a coordinator's control the last picture stays.
    default: return;
    }
}

void ClownAnimationPresenter::show(Visual visual) {
    // This early return keeps repeated apply calls from touching the player.
    if (visual == visual_) return;
    visual_ = visual;
    const GlimmetAnimationClip* clip = nullptr;
    switch (visual) {
    case Visual::blink: clip = &ClownAnimationClips::blink(); break;
    case Visual::sad: clip = &ClownAnimationClips::sad(); break;
    case Visual::carry: clip = &ClownAnimationClips::carry(); break;
    case Visual::load: clip = &ClownAnimationClips::load(); break;
    case Visual::walk:
        // Walking always starts at its first frame.
        playing_ = &ClownAnimationClips::walk();
        player_.play(*playing_, true);
        return;
    // Fixed visuals leave playing_ and the player as they were; holdsPlayer freezes them
    // meanwhile.
    default: return;
    }
    // The same clip goes on from where it stood.
    if (playing_ != clip) {
        playing_ = clip;
        player_.play(*clip, false);
    }
}

bool ClownAnimationPresenter::holdsPlayer(double horizontalTravel) const {
    switch (visual_) {
    case Visual::idle:
    case Visual::recovering:
    case Visual::grabbed:
    case Visual::airborne:
    case Visual::landing: return true;
    // Travel of 0.2 pt holds the walk frame and 0.5 pt advances it; a NaN travel fails the test
    // and holds.
    case Visual::walk: return !(std::fabs(horizontalTravel) >= locomotionHoldThreshold);
    default: return false;
    }
}

GlimmetAnimationAdvanceResult ClownAnimationPresenter::advance(double deltaTime, double horizontalTravel) {
    // While held, the player's current frame is reported without advancing it.
    if (holdsPlayer(horizontalTravel)) return {false, player_.frameIndex(), player_.currentFrameID(), false};
    return player_.advance(deltaTime);
}

bool ClownAnimationPresenter::step(double deltaTime, double horizontalTravel) {
    if (holdsPlayer(horizontalTravel)) return false;
    return player_.step(deltaTime).frameChanged;
}

std::optional<std::string_view> ClownAnimationPresenter::currentFrame() const {
    // None until a clip has been played, or while the player has no frame.
    if (!playing_ || !player_.currentFrame()) return std::nullopt;
    const int index = player_.frameIndex();
    // The name comes from the static clip's vector, so the view stays valid for the program; an
    // index outside it yields none.
    if (index < 0 || static_cast<std::size_t>(index) >= playing_->frames.size()) return std::nullopt;
    return playing_->frames[static_cast<std::size_t>(index)];
}

ClownAnimationPresenter::Presentation ClownAnimationPresenter::presentation() const {
    // Animated visuals show the current frame, or their fallback asset while there is none.
    const auto animatedOr = [this](std::string_view fallback) {
        const auto frame = currentFrame();
        return frame ? Presentation::animated(*frame) : Presentation::staticAsset(fallback);
    };
    switch (visual_) {
    case Visual::idle:
    case Visual::recovering: return Presentation::staticAsset(idleAsset);
    case Visual::grabbed: return Presentation::staticAsset(handGrabbedAsset);
    case Visual::airborne: return Presentation::staticAsset(airborneAsset);
    case Visual::landing: return Presentation::staticAsset(landingAsset);
    case Visual::blink: return animatedOr(blinkAsset);
    case Visual::carry: return animatedOr(carryFallbackAsset);
    case Visual::walk:
    case Visual::sad:
    case Visual::load: return animatedOr(idleAsset);
    }
    // Reached only for a value outside the enumerators.
    return Presentation::staticAsset(idleAsset);
}

std::optional<GlimmetAnimationClipID> ClownAnimationPresenter::currentClipID() const {
    // Reads the player's clip, which can still be set while a fixed picture shows.
    if (!player_.clip()) return std::nullopt;
    return player_.clip()->id;
}

}  // namespace glimmets
