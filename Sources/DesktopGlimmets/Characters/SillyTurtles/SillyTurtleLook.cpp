/*
 * Turns a turtle's look table into concrete answers: stem names built from a prefix, the squash
 * for each state, the pose and frames of an action index, the cue to draw, the lift height and the
 * stems to preload. An action index outside the tables has no image and gets a shared empty string
 * or an empty list. Whenever actionFrameStems is non-empty, it replaces actionStems for frame
 * lookups.
 */
#include "SillyTurtleLook.h"

#include "SillyTurtleRenderer.h"
#include "Characters/SillyTurtles/SillyTurtleState.h"
#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

QColor SillyTurtleColour::toQColor() const {
    // fromRgbF takes floats, so each double component is narrowed.
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

SillyTurtleStems SillyTurtleStems::of(const std::string& prefix) {
    SillyTurtleStems stems{
        .idle = prefix + "-idle",
        .idleBlink = prefix + "-idle-blink",
        .grabbedHand = prefix + "-grabbed-hand",
        .grabbed = prefix + "-grabbed",
        .flying = prefix + "-flying",
        .landing = prefix + "-landing",
        .walk = {},
    };
    // Fills all six walk slots, frames 0 through 5, through numberedStem.
    for (int frame = 0; frame < 6; ++frame) stems.walk[std::size_t(frame)] = numberedStem(prefix + "-walk", frame);
    return stems;
}

double SillyTurtleLook::squash(SillyTurtleState state) const {
    switch (state) {
    case SillyTurtleState::grabbed: return 0.88;
    case SillyTurtleState::flying: return 0.92;
    // Landing uses the look's own squash, 0.75 unless the look sets another.
    case SillyTurtleState::landing: return landingSquash;
    case SillyTurtleState::idle:
    case SillyTurtleState::walking:
    case SillyTurtleState::action: return 1;
    }
    // Reached only for a value outside the enumerators, which draws unsquashed.
    return 1;
}

const std::string& SillyTurtleLook::actionStem(int action) const {
    // A function-local static lets the empty answer be returned by reference safely past the call.
    static const std::string none;
    if (action < 0 || action >= int(actionStems.size())) return none;
    return actionStems[std::size_t(action)];
}

const SillyTurtleCue* SillyTurtleLook::cue(int action, const std::string& bodyAssetStem) const {
    for (const SillyTurtleCue& cue : cues) {
        // Cues are tried in order and the first match wins, so a cue with both lists empty also
        // claims every action that later cues list.
        if (cue.actions.empty() && cue.bodyStems.empty()) return &cue;
        if (std::ranges::find(cue.actions, action) != cue.actions.end()) return &cue;
        // An empty body stem never matches, even against a cue that lists an empty stem.
        if (!bodyAssetStem.empty() && std::ranges::find(cue.bodyStems, bodyAssetStem) != cue.bodyStems.end()) {
            return &cue;
        }
    }
    return nullptr;
}

const std::string& SillyTurtleLook::actionFrameStem(int action, int frame) const {
    static const std::string none;
    // Without a frame table each action has one frame, its pose stem, whatever frame is asked for.
    if (actionFrameStems.empty()) return actionStem(action);
    if (action < 0 || action >= int(actionFrameStems.size())) return none;
    const std::vector<std::string>& frames = actionFrameStems[std::size_t(action)];
    if (frames.empty()) return none;
    // Clamps the frame into the list: with 3 frames, -2 gives frames[0] and 7 gives frames[2].
    return frames[std::size_t(std::min(int(frames.size()) - 1, std::max(frame, 0)))];
}

std::vector<std::string> SillyTurtleLook::actionFrames(int action) const {
    if (!actionFrameStems.empty()) {
        if (action < 0 || action >= int(actionFrameStems.size())) return {};
        return actionFrameStems[std::size_t(action)];
    }
    const std::string& stem = actionStem(action);
    if (stem.empty()) return {};
    return {stem};
}

const std::string& SillyTurtleLook::actionFallbackStem(int action) const {
    static const std::string none;
    // The first pair with this index wins when the table lists an action twice.
    for (const auto& [index, stem] : actionFallbackStems) {
        if (index == action) return stem;
    }
    return none;
}

double SillyTurtleLook::lift(const SillyTurtlePresentation& presentation, double height) const {
    if (liftAction < 0 || presentation.state != SillyTurtleState::action || !presentation.actionPoseVisible ||
        presentation.action.index != liftAction) {
        return 0;
    }
    // A progress that is not a number lifts nothing.
    const double progress = presentation.ufoLiftProgress > 0 ? std::min(presentation.ufoLiftProgress, 1.0) : 0.0;
    return progress * height * liftShare;
}

std::vector<std::string> SillyTurtleLook::preloadStems() const {
    std::vector<std::string> all(stems.walk.begin(), stems.walk.end());
    // Counts over the longer table, though actionFrames reads only actionFrameStems whenever it is
    // non-empty.
    const int actions = int(std::max(actionStems.size(), actionFrameStems.size()));
    for (int action = 0; action < actions; ++action) {
        // Moves the stems out of the temporary list that actionFrames returns.
        for (std::string& stem : actionFrames(action)) all.push_back(std::move(stem));
    }
    for (const std::string& stem : extraPreloadStems) all.push_back(stem);
    return all;
}

std::vector<std::string> SillyTurtleLook::throwPoseStems() const {
    return {stems.grabbedHand, stems.grabbed, stems.flying, stems.landing};
}

}  // namespace glimmets
