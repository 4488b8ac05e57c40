/*
 * Supplies Duvived's nine-row action table and its frame helpers. Every action is a single pose
 * except conspiracyConfirmed, which steps through six numbered frames after its lead-in.
 */
#include "Characters/SillyTurtles/DuvivedAction.h"

namespace glimmets {

namespace {

// Rows follow DuvivedAction declaration order, since the enum's value picks the row. Each row
// carries three timing values where Doveva's carry one.
constexpr std::array<SillyTurtleActionRow, 9> rowTable{{
    {"studyMap", "Study Map", "duvived-study-map", 2.3, 0.35, 0.45},
    {"suspiciousGlance", "Suspicious Glance", "duvived-suspicious-glance", 1.45, 0.25, 0.35},
    {"franticInvestigation", "Frantic Investigation", "duvived-frantic-investigation", 2.7, 0.4, 0.5},
    {"clueDiscovery", "Clue Discovery", "duvived-discover-clue", 1.65, 0.25, 0.4},
    {"attachClue", "Attach Clue", "duvived-attach-clue", 1.05, 0.2, 0.25},
    {"realization", "Realization", "duvived-realization", 0.85, 0.2, 0.25},
    {"pointEvidence", "Point Evidence", "duvived-point-evidence", 1.05, 0.2, 0.3},
    {"conspiracyConfirmed", "Conspiracy Confirmed", "duvived-conspiracy-confirmed", 3.72, 0.35, 0.75},
    {"ufoTractorBeam", "UFO Tractor Beam", "duvived-grabbed-ufo", 2.6, 0.45, 0.65},
}};

}  // namespace

std::span<const SillyTurtleActionRow> SillyTurtleActionRows<DuvivedAction>::rows() { return rowTable; }

int frameCount(DuvivedAction action) {
    return action == DuvivedAction::conspiracyConfirmed ? DuvivedActions::conspiracyFrameCount : 1;
}

std::vector<std::string> frameStems(DuvivedAction action) {
    if (action != DuvivedAction::conspiracyConfirmed) return {std::string(assetStem(action))};
    // The numbered stems share the confirmation's base stem, one per frame, six in all.
    return SillyTurtleActionTable::numberedFrameStems(assetStem(action), DuvivedActions::conspiracyFrameCount);
}

// Frames are counted from the end of the lead-in, so time spent in the lead-in holds frame 0. With
// a lead-in of L, at L + 1.3 s the frame is 1.3 / 0.62 ≈ 2.1, giving frame 2; at L + 4 s it would
// be 6.45, held at the last frame, 5.
int frameIndex(DuvivedAction action, double timeSinceStart) {
    if (action != DuvivedAction::conspiracyConfirmed) return 0;
    // The frames run from the end of the lead-in.
    return SillyTurtleActionTable::heldFrameIndex(timeSinceStart - leadInDuration(action),
                                                  DuvivedActions::conspiracyFrameDuration,
                                                  DuvivedActions::conspiracyFrameCount);
}

}  // namespace glimmets
