/*
 * Drives a GlimmetAnimationPlayer from the states its view applies, with visual_ recording the
 * chosen clip or still picture. advance moves between clips: idle accumulates idleEligibleElapsed_
 * up to blinkInterval, then starts a blink, or the personality routine every third beat. Each
 * one-shot returns to idle when it completes. presentation maps the player's current frame to the
 * clip tables' own copy of its name, and secondsUntilChange tells the view how long it may wait
 * before an advance matters.
 */
#include "Characters/PetsMarmalade/PetAnimationPresenter.h"

#include "Characters/PetsMarmalade/PetAnimationClips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace glimmets {

namespace {

// The clip tables' own copy of a frame id the player holds (the player keeps a copy of its clip, which
// the next clip replaces); the walk comes first, as it plays most.
std::string_view lastingName(const std::string& frameID) {
    // Searches the 18 ids in order, so a walk frame is found fastest.
    for (const auto* family : {&PetAnimationClips::walkFrameIDs(), &PetAnimationClips::idleFrameIDs(),
                               &PetAnimationClips::blinkFrameIDs(), &PetAnimationClips::landFrameIDs(),
                               &PetAnimationClips::personalityFrameIDs()}) {
        for (const std::string& name : *family) {
            if (name == frameID) return name;
        }
    }
    // An empty view means the frame is in no table; presentation then falls back to a still
    // picture.
    return {};
}

}  // namespace

std::optional<GlimmetAnimationClipID> PetAnimationPresenter::currentClipID() const {
    // Empty until the first clip is played.
    if (!player_.clip()) return std::nullopt;
    return player_.clip()->id;
}

// Still pictures ignore the player entirely; none shows the idle picture until apply picks a clip.
PetAnimationPresenter::Presentation PetAnimationPresenter::presentation() const {
    switch (visual_) {
    case Visual::staticGrabbed: return Presentation::staticAsset(grabbedAsset);
    case Visual::staticFlying: return Presentation::staticAsset(flyingAsset);
    case Visual::none: return Presentation::staticAsset(idleAsset);
    case Visual::walk:
    case Visual::idle:
    case Visual::blink:
    case Visual::land:
    case Visual::personality: break;
    }
    // The player's frame string belongs to its copy of the clip, which the next play replaces, so
    // only the table's copy is returned.
    if (const std::string* frame = player_.currentFrame()) {
        if (const std::string_view name = lastingName(*frame); !name.empty()) return Presentation::animated(name);
    }
    // With no frame or an unknown one, a walking cat shows the first walk frame and every other
    // visual shows the idle frame.
    return Presentation::staticAsset(visual_ == Visual::walk ? walkAsset : idleAsset);
}

// Because of the check below, applying walking again on every state change does not restart the
// walk at frame 00.
void PetAnimationPresenter::play(const GlimmetAnimationClip& clip) {
    // The player keeps a clip it already holds; only a new one is copied in.
    if (player_.clip() && player_.clip()->id == clip.id) return;
    player_.play(clip, false);
}

void PetAnimationPresenter::selectSitting() {
    // previousState_ still holds the state before this apply, because apply updates it only at the
    // end; that is how a landing is detected.
    if (previousState_ == PetState::flying) {
        play(PetAnimationClips::land());
        visual_ = Visual::land;
        idleEligibleElapsed_ = 0;
    } else if (visual_ == Visual::blink || visual_ == Visual::land || visual_ == Visual::personality) {
        // The one-shot finishes first.
    } else {
        play(PetAnimationClips::idle());
        visual_ = Visual::idle;
    }
}

// A fresh selection wipes every field, beat count included, and sets previousState_ to the new
// state, so it never plays the landing clip.
void PetAnimationPresenter::apply(PetState state, bool treatAsFreshSelection, bool clickBlink) {
    if (treatAsFreshSelection) {
        previousState_ = state;
        visual_ = Visual::none;
        idleEligibleElapsed_ = 0;
        sitIdleBeatCount_ = 0;
        clickBlinkHold_ = false;
    }
    // While the view reports a click blink, the state is ignored and the blink clip is started
    // unless it is already showing.
    if (clickBlink) {
        clickBlinkHold_ = true;
        if (visual_ != Visual::blink) {
            play(PetAnimationClips::blink());
            visual_ = Visual::blink;
        }
    } else {
        // When the hold ends, visual_ is reset to none so that selectSitting picks idle at once
        // instead of waiting for the blink to finish.
        if (clickBlinkHold_) {
            clickBlinkHold_ = false;
            visual_ = Visual::none;
        }
        switch (state) {
        case PetState::grabbed:
            visual_ = Visual::staticGrabbed;
            // Grabbing, flying and walking all reset the idle timer, so the next idle waits a full
            // blinkInterval; the beat count carries over.
            idleEligibleElapsed_ = 0;
            break;
        case PetState::flying:
            visual_ = Visual::staticFlying;
            idleEligibleElapsed_ = 0;
            break;
        case PetState::walking:
            idleEligibleElapsed_ = 0;
            play(PetAnimationClips::walk());
            visual_ = Visual::walk;
            break;
        case PetState::sitting: selectSitting(); break;
        }
    }
    previousState_ = state;
}

// For example, idle with 1.5 s elapsed returns at most 4 - 1.5 = 2.5 s, or less if the player's
// frame changes sooner.
double PetAnimationPresenter::secondsUntilChange() const {
    switch (visual_) {
    case Visual::walk: return player_.secondsUntilFrameChange();
    case Visual::idle:
        return std::min(player_.secondsUntilFrameChange(),
                        std::max(0.0, PetAnimationClips::blinkInterval - idleEligibleElapsed_));
    case Visual::blink:
    case Visual::land:
    // A completed one-shot asks for 0 s, so the next advance switches to idle without delay.
    case Visual::personality: return player_.isCompleted() ? 0 : player_.secondsUntilFrameChange();
    case Visual::none:
    case Visual::staticGrabbed:
    case Visual::staticFlying: break;
    }
    return std::numeric_limits<double>::infinity();
}

bool PetAnimationPresenter::advance(double deltaTime) {
    // A rejected step leaves the player and every timer untouched.
    if (!std::isfinite(deltaTime) || deltaTime < 0) return false;
    switch (visual_) {
    case Visual::walk: return player_.step(deltaTime).frameChanged;
    case Visual::idle: {
        // Captured so that a drawn change the player does not report as a frame change still
        // counts.
        const Presentation before = presentation();
        idleEligibleElapsed_ += deltaTime;
        const bool changed = player_.step(deltaTime).frameChanged;
        // For example, 3.9 s elapsed plus a 0.2 s step reaches 4.1, and the timer restarts at 0,
        // dropping the extra 0.1. Beats 3, 6, 9 and so on play the personality routine; all the
        // others blink.
        if (idleEligibleElapsed_ >= PetAnimationClips::blinkInterval) {
            idleEligibleElapsed_ = 0;
            sitIdleBeatCount_ += 1;
            if (sitIdleBeatCount_ % PetAnimationClips::personalityEveryNthIdleBeat == 0) {
                play(PetAnimationClips::personality());
                visual_ = Visual::personality;
            } else {
                play(PetAnimationClips::blink());
                visual_ = Visual::blink;
            }
            return true;
        }
        return changed || presentation() != before;
    }
    case Visual::blink:
    case Visual::land:
    case Visual::personality: {
        const bool wasCompleted = player_.isCompleted();
        const GlimmetAnimationPlayer::Step result = player_.step(deltaTime);
        // wasCompleted also catches a one-shot that finished before this step, so it cannot stay
        // stuck on its last frame.
        if (result.didComplete || wasCompleted) {
            play(PetAnimationClips::idle());
            visual_ = Visual::idle;
            idleEligibleElapsed_ = 0;
            return true;
        }
        return result.frameChanged;
    }
    case Visual::none:
    case Visual::staticGrabbed:
    case Visual::staticFlying: break;
    }
    // Still pictures and none never change by themselves.
    return false;
}

}  // namespace glimmets
