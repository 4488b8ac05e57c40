/*
 * Supplies Didida's action table and the frame rules for each action. Only the T-rex reveal is a
 * numbered sequence of 12 frames. Every other action is a single still pose, shown at frame 0.
 */
#include "Characters/SillyTurtles/DididaAction.h"

#include <cmath>

namespace glimmets {

namespace {

// One row per action, in the enum's declaration order.
constexpr std::array<SillyTurtleActionRow, 7> rowTable{{
    {"digSiteEngage", "Dig Site Engage", "didida-dig", 1.6, 0.12, 0.2},
    {"trexReveal", "T-Rex Reveal", "didida-trex-reveal", 2.99, 0, 0},
    {"inspectClosely", "Inspect Closely", "didida-inspect-closely", 1.2, 0.15, 0.35},
    {"dustySneeze", "Dusty Sneeze", "didida-dusty-sneeze", 1.2, 0.15, 0.35},
    {"wrongDigSpot", "Wrong Dig Spot", "didida-wrong-dig-spot", 1.2, 0.15, 0.35},
    {"foundTreasure", "Found Treasure", "didida-found-treasure", 1.2, 0.15, 0.35},
    {"missionAccomplished", "Mission Accomplished", "didida-mission-accomplished", 1.2, 0.15, 0.35},
}};

// Negative, zero, NaN and infinite times all become 0.
double finiteNonNegative(double t) { return std::isfinite(t) && t > 0 ? t : 0; }

}  // namespace

std::span<const SillyTurtleActionRow> SillyTurtleActionRows<DididaAction>::rows() { return rowTable; }

int frameCount(DididaAction action) {
    return action == DididaAction::trexReveal ? DididaActions::trexRevealFrameCount : 1;
}

std::vector<std::string> frameStems(DididaAction action) {
    if (action != DididaAction::trexReveal) return {std::string(assetStem(action))};
    return SillyTurtleActionTable::numberedFrameStems(assetStem(action), DididaActions::trexRevealFrameCount);
}

// The check is half-open: at exactly playbackDuration the pose is already hidden.
bool isPoseVisible(DididaAction action, double timeSinceStart) {
    const double t = finiteNonNegative(timeSinceStart);
    return t >= leadInDuration(action) && t < playbackDuration(action);
}

int frameIndex(DididaAction action, double timeSinceStart) {
    // Every other action has one frame, so its index is always 0.
    if (action != DididaAction::trexReveal) return 0;
    return SillyTurtleActionTable::heldFrameIndex(timeSinceStart, DididaActions::trexRevealFrameDuration,
                                                  DididaActions::trexRevealFrameCount);
}

}  // namespace glimmets
