#include "SillyTurtleLook.h"

#include "Characters/SillyTurtles/SillyTurtleState.h"
#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

QColor SillyTurtleColour::toQColor() const {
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
    for (int frame = 0; frame < 6; ++frame) stems.walk[std::size_t(frame)] = numberedStem(prefix + "-walk", frame);
    return stems;
}

double SillyTurtleLook::squash(SillyTurtleState state) const {
    switch (state) {
    case SillyTurtleState::grabbed: return 0.88;
    case SillyTurtleState::flying: return 0.92;
    case SillyTurtleState::landing: return landingSquash;
    case SillyTurtleState::idle:
    case SillyTurtleState::walking:
    case SillyTurtleState::action: return 1;
    }
    return 1;
}

const std::string& SillyTurtleLook::actionStem(int action) const {
    static const std::string none;
    if (action < 0 || action >= int(actionStems.size())) return none;
    return actionStems[std::size_t(action)];
}

const SillyTurtleCue* SillyTurtleLook::cue(int action) const {
    for (const SillyTurtleCue& cue : cues) {
        if (cue.actions.empty() || std::ranges::find(cue.actions, action) != cue.actions.end()) return &cue;
    }
    return nullptr;
}

std::vector<std::string> SillyTurtleLook::preloadStems() const {
    std::vector<std::string> all(stems.walk.begin(), stems.walk.end());
    for (const std::string& stem : actionStems) all.push_back(stem);
    return all;
}

std::vector<std::string> SillyTurtleLook::throwPoseStems() const {
    return {stems.grabbedHand, stems.grabbed, stems.flying, stems.landing};
}

}  // namespace glimmets
