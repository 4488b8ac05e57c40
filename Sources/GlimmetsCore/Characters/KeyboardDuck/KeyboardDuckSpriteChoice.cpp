/*
 * Decides what a desktop duck is drawn as and which sheet shows it. A presentation is a value copy
 * of the model, so views can compare it. `figure` turns it into one figure, from the state first
 * and then the reaction, the stand-still mood and the wander flag. `sheetName` turns that figure
 * into a sheet stem, asking the `exists` callback whether the blink and walking-frame sheets are
 * present. `desktopStems` lists every stem these functions can return.
 */
#include "Characters/KeyboardDuck/KeyboardDuckSpriteChoice.h"

#include "Characters/KeyboardDuck/KeyboardDuckIdentity.h"
#include "Characters/KeyboardDuck/KeyboardDuckReactionPolicy.h"

namespace glimmets {

// The fields are listed in the struct's declaration order, so reordering either side would swap
// values silently.
KeyboardDuckGlimmetPresentation KeyboardDuckGlimmetPresentation::of(const KeyboardDuckGlimmetModel& model) {
    return {model.state(),       model.facing(),     model.reactionPose(),  model.wantsGroundMotion(),
            model.eyesClosed(),  model.isStandStillEnabled(), model.standStillMood()};
}

namespace KeyboardDuckSpriteChoice {

namespace {

using Figure = KeyboardDuckPoseFigure;

Figure moodFigure(KeyboardDuckStandStillMood mood) {
    switch (mood) {
    case KeyboardDuckStandStillMood::sad: return Figure::sad;
    case KeyboardDuckStandStillMood::happy: return Figure::happy;
    case KeyboardDuckStandStillMood::upset: return Figure::upset;
    }
    return Figure::happy;
}

Figure reactionFigure(KeyboardDuckReactionPose pose) {
    switch (pose) {
    case KeyboardDuckReactionPose::idle: return Figure::idle;
    case KeyboardDuckReactionPose::plantedSquashBob: return Figure::plantedSquashBob;
    case KeyboardDuckReactionPose::deleteAnnoyPeck: return Figure::deleteAnnoyPeck;
    case KeyboardDuckReactionPose::returnWhap: return Figure::returnWhap;
    case KeyboardDuckReactionPose::spaceBothWingSlam: return Figure::spaceBothWingSlam;
    case KeyboardDuckReactionPose::wingTapLeft: return Figure::wingTapLeft;
    }
    return Figure::idle;
}

// In the walking case this is reached only with no reaction and stand-still off, so there it
// always gives idle. Only the idle state can reach the mood branch.
Figure calmIdle(const KeyboardDuckGlimmetPresentation& p) {
    if (p.standStill && p.reaction == KeyboardDuckReactionPose::idle) return moodFigure(p.mood);
    return Figure::idle;
}

// An empty callback counts as "missing", so with no callback closed eyes keep the open-eyed sheet
// and the wander figure uses the fallback stem.
bool has(const ResourceExists& exists, std::string_view stem) { return exists && exists(stem); }

}  // namespace

// The state must be walking and the reaction idle. Without a model nothing can move, so the duck
// never wanders.
bool isWanderAnimating(const KeyboardDuckGlimmetPresentation& p, bool hasModel) {
    return p.state == KeyboardDuckGlimmetState::walking && p.reaction == KeyboardDuckReactionPose::idle && hasModel &&
           p.wantsGroundMotion;
}

// The body state wins over everything else: grabbed, airborne and landing ignore the reaction, the
// mood and the eyes.
KeyboardDuckPoseFigure figure(const KeyboardDuckGlimmetPresentation& p, bool wanderAnimating) {
    switch (p.state) {
    case KeyboardDuckGlimmetState::grabbed: return Figure::grabbed;
    case KeyboardDuckGlimmetState::airborne: return Figure::flying;
    case KeyboardDuckGlimmetState::landing: return Figure::landing;
    case KeyboardDuckGlimmetState::idle: return calmIdle(p);
    case KeyboardDuckGlimmetState::walking:
        if (p.reaction != KeyboardDuckReactionPose::idle) return reactionFigure(p.reaction);
        if (p.standStill) return moodFigure(p.mood);
        return wanderAnimating ? Figure::wander : calmIdle(p);
    }
    return Figure::idle;
}

std::string_view wanderSheetName(std::size_t wanderFrameIndex, const ResourceExists& exists) {
    const auto& stems = KeyboardDuckWanderClips::frameStems();
    // The frame index wraps, so callers may pass an ever-growing counter. With four stems, index 6
    // picks stem 2.
    const std::string& frame = stems[wanderFrameIndex % stems.size()];
    if (has(exists, frame)) return frame;
    return KeyboardDuckWanderClips::fallbackStem;
}

std::string_view sheetName(KeyboardDuckPoseFigure figure, bool eyesClosed, std::size_t wanderFrameIndex,
                           const ResourceExists& exists) {
    switch (figure) {
    // The blink sheet replaces the idle sheet only when the eyes are closed and the sheet is
    // present.
    case Figure::idle: return eyesClosed && has(exists, idleBlinkStem) ? idleBlinkStem : idleStem;
    case Figure::wander:
        return eyesClosed && has(exists, idleBlinkStem) ? idleBlinkStem : wanderSheetName(wanderFrameIndex, exists);
    case Figure::grabbed: return grabbedStem;
    case Figure::flying: return flyingStem;
    case Figure::landing: return landingStem;
    case Figure::sad: return sheetStem(KeyboardDuckStandStillMood::sad);
    case Figure::happy: return sheetStem(KeyboardDuckStandStillMood::happy);
    case Figure::upset: return sheetStem(KeyboardDuckStandStillMood::upset);
    case Figure::plantedSquashBob:
    case Figure::deleteAnnoyPeck:
    case Figure::returnWhap:
    case Figure::spaceBothWingSlam:
    case Figure::wingTapLeft: {
        constexpr KeyboardDuckReactionPose poses[] = {
            KeyboardDuckReactionPose::plantedSquashBob, KeyboardDuckReactionPose::deleteAnnoyPeck,
            KeyboardDuckReactionPose::returnWhap, KeyboardDuckReactionPose::spaceBothWingSlam,
            KeyboardDuckReactionPose::wingTapLeft};
        // This relies on the five reaction figures being declared in the same order as `poses`.
        // For example, `returnWhap` minus `plantedSquashBob` gives 2, which is `poses[2]`. Each of
        // these poses must have a policy sheet stem, because the result is dereferenced.
        const auto index = static_cast<std::size_t>(figure) - static_cast<std::size_t>(Figure::plantedSquashBob);
        return *KeyboardDuckReactionPolicy::sheetStem(poses[index]);
    }
    }
    return idleStem;
}

// The array is built once, on the first call. The mood sheets appear as their literal stems; the
// happy mood reuses the idle blink stem.
const std::array<std::string_view, 17>& desktopStems() {
    static const std::array<std::string_view, 17> stems{
        idleStem,
        idleBlinkStem,
        KeyboardDuckWanderClips::frameStems()[0],
        KeyboardDuckWanderClips::frameStems()[1],
        KeyboardDuckWanderClips::frameStems()[2],
        KeyboardDuckWanderClips::frameStems()[3],
        KeyboardDuckWanderClips::fallbackStem,
        grabbedStem,
        flyingStem,
        landingStem,
        "keyboard-duck-planted-squash-bob",
        "keyboard-duck-delete-annoy-peck",
        "keyboard-duck-return-whap",
        "keyboard-duck-space-both-wing-slam",
        "keyboard-duck-wing-tap-left",
        "keyboard-duck-escape-recoil-hide",
        "keyboard-duck-modifier-serious",
    };
    return stems;
}

}  // namespace KeyboardDuckSpriteChoice

}  // namespace glimmets
