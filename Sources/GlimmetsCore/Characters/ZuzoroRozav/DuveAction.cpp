/*
 * Describes Duve's five beats: four still poses that each show one fixed wayfarer frame, and the
 * wayfarer beat, which steps through all six frames. Int-indexed copies of the durations and
 * rosters, together with beatFrame as the frame callback, make up the shared beat table, which is
 * built once on first call. Every sprite stem comes from one cached list of wayfarer stems.
 */
#include "DuveAction.h"

#include "Rendering/SpriteStemNaming.h"

#include <algorithm>

namespace glimmets {

namespace {

// Seconds for each of the six wayfarer frames; their sum, 0.3+0.45+0.6+0.45+0.55+0.35 = 2.7 s, is
// the wayfarer beat's playback length.
constexpr std::array<double, 6> wayfarerFrameDurations{0.3, 0.45, 0.6, 0.45, 0.55, 0.35};

constexpr double wayfarerDuration() {
    double sum = 0;
    for (double duration : wayfarerFrameDurations) sum += duration;
    return sum;
}

struct Row {
    std::string_view menuTitle;
    double playbackDuration;
    std::optional<int> staticFrame;
};

// Rows are indexed by the enum's value, so their order must match the declaration; the still
// frames 1 to 4 are the wayfarer frames that the poses show.
constexpr std::array<Row, 5> rows{{
    {"Adjust Kasa", 1.5, 1},
    {"Scan Horizon", 1.8, 2},
    {"Hand Near Hilt", 1.6, 3},
    {"Dignity Pause", 1.8, 4},
    {"Wayfarer", wayfarerDuration(), std::nullopt},
}};

const Row& row(DuveAction action) { return rows[static_cast<std::size_t>(action)]; }

constexpr std::array<double, 5> playbackDurations{rows[0].playbackDuration, rows[1].playbackDuration,
                                                  rows[2].playbackDuration, rows[3].playbackDuration,
                                                  rows[4].playbackDuration};
// These are hard-coded as 0 to 4 because the manual roster is every action in case order, so they
// must change if that roster changes.
constexpr std::array<int, 5> manualIndices{0, 1, 2, 3, 4};
constexpr std::array<ZuzoroRozavAmbientEntry, 5> ambientIndices = [] {
    std::array<ZuzoroRozavAmbientEntry, 5> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int>(DuveActions::ambientRoster[i].action), DuveActions::ambientRoster[i].weight};
    }
    return entries;
}();

// Adapts the shared model's int beat to the typed frame lookup; the beat must be a valid
// DuveAction value.
int beatFrame(int beat, double time) { return frame(static_cast<DuveAction>(beat), time); }

}  // namespace

const std::vector<std::string>& DuveActions::allAssetStems() {
    // Built on first call and kept for the life of the program, so every stem lookup shares one
    // list.
    static const auto stems = numberedStems("duve-wayfarer", 0, wayfarerFrameCount - 1);
    return stems;
}

// Turns the optional exclusion and the result between the typed and int forms around the shared
// int-based selection, with kasaAdjust as the fallback.
DuveAction DuveActions::selectAmbient(std::optional<DuveAction> excluding, double randomUnit) {
    std::optional<int> excluded;
    if (excluding) excluded = static_cast<int>(*excluding);
    return static_cast<DuveAction>(
        ZuzoroRozavBeats::selectAmbient(ambientIndices, excluded, randomUnit, static_cast<int>(DuveAction::kasaAdjust)));
}

const ZuzoroRozavBeatTable& DuveActions::beatTable() {
    static const ZuzoroRozavBeatTable table{.playbackDurations = playbackDurations,
                                            .manualRoster = manualIndices,
                                            .ambientRoster = ambientIndices,
                                            .frameAt = &beatFrame,
                                            .firstBeat = static_cast<int>(DuveAction::kasaAdjust),
                                            .clickBeat = static_cast<int>(DuveAction::kasaAdjust)};
    return table;
}

std::string_view menuTitle(DuveAction action) { return row(action).menuTitle; }

double playbackDuration(DuveAction action) { return row(action).playbackDuration; }

std::optional<int> staticFrame(DuveAction action) { return row(action).staticFrame; }

int frame(DuveAction action, double time) {
    // A pose ignores time and always shows its one frame; only the wayfarer goes on to the timed
    // sequence.
    if (auto still = staticFrame(action)) return *still;
    return ZuzoroRozavBeats::sequenceFrame(wayfarerFrameDurations, time);
}

std::string stem(DuveAction action, int frame) {
    (void)action;  // every beat draws from the wayfarer art
    // Frame 7 clamps to 5 and gives the last stem, and -1 clamps to 0, so the index stays within
    // the six stems.
    return DuveActions::allAssetStems()[static_cast<std::size_t>(std::clamp(frame, 0, DuveActions::wayfarerFrameCount - 1))];
}

}  // namespace glimmets
