/*
 * Holds Dizu's per-action table of menu titles, playback seconds and small and large pixel sprite
 * stems, and turns it and the header's typed rosters into the int-indexed arrays of the shared
 * beat table. The free lookups index the table by the action's underlying value. beatTable builds
 * its table once, on first call, and returns that same reference each time. selectAmbient draws
 * straight from the typed roster instead.
 */
#include "DizuAction.h"

#include "Rendering/SpriteStemNaming.h"
#include "World/GlimmetLocalLife.h"

namespace glimmets {

namespace {

struct Row {
    std::string_view menuTitle;
    double playbackDuration;
    std::string_view stem;
    std::string_view largePixelStem;
};

// Rows follow the enum's declaration order, so staffLean reads row 0 and sleep reads row 5;
// reordering one side alone mismatches the titles, durations and stems.
constexpr std::array<Row, 6> rows{{
    {"Staff Lean", 1.8, "dizu-personality-staff-lean", "dizu-400-personality-staff-lean-pixel"},
    {"Beard Stroke", 1.6, "dizu-personality-beard-stroke", "dizu-400-personality-beard-stroke-pixel"},
    {"Glance", 1.5, "dizu-personality-glance", "dizu-400-personality-glance-pixel"},
    {"Back Hurts", 2.2, "dizu-back-hurts", "dizu-400-back-hurts-pixel"},
    {"Tea", 3.2, "dizu-tea-sip", "dizu-400-tea-sip-pixel"},
    {"Sleep Here", 0, "dizu-sleep", "dizu-400-sleep-pixel"},
}};

// Only the six declared actions are valid here, because the cast value is used directly as the
// array index.
const Row& row(DizuAction action) { return rows[static_cast<std::size_t>(action)]; }

// The durations are copied out at compile time because the beat table takes a bare array of
// seconds indexed by beat number.
constexpr std::array<double, 6> playbackDurations = [] {
    std::array<double, 6> durations{};
    for (std::size_t i = 0; i < rows.size(); ++i) durations[i] = rows[i].playbackDuration;
    return durations;
}();

// The manual roster is every case in order, so this yields 0 through 5.
constexpr std::array<int, 6> manualIndices = [] {
    std::array<int, 6> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(DizuActions::manualRoster[i]);
    return indices;
}();

// Keeps the typed roster's weights and turns each action into its beat number for the shared
// model.
constexpr std::array<ZuzoroRozavAmbientEntry, 6> ambientIndices = [] {
    std::array<ZuzoroRozavAmbientEntry, 6> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int>(DizuActions::ambientRoster[i].action), DizuActions::ambientRoster[i].weight};
    }
    return entries;
}();

}  // namespace

// The typed roster goes in with member pointers for its action and weight; staffLean is the
// fallback when no weighted choice is left.
DizuAction DizuActions::selectAmbient(std::optional<DizuAction> excluding, double randomUnit) {
    return GlimmetLocalLife::selectWeighted(ambientRoster, excluding, randomUnit, DizuAction::staffLean,
                                            &AmbientEntry::action, &AmbientEntry::weight);
}

const ZuzoroRozavBeatTable& DizuActions::beatTable() {
    // Single poses: the beat frame is 0 throughout. The nap has neither a way in nor a way out.
    static const ZuzoroRozavBeatTable table{
        .playbackDurations = playbackDurations,
        .manualRoster = manualIndices,
        .ambientRoster = ambientIndices,
        .frameAt = nullptr,
        .firstBeat = static_cast<int>(DizuAction::staffLean),
        .longPose = {.beat = static_cast<int>(DizuAction::sleep), .enterFrameDurations = {}, .exitDuration = 0},
        .frameOutsideBeats = 0,
        .clickBeat = static_cast<int>(DizuAction::glance),
    };
    return table;
}

std::string_view menuTitle(DizuAction action) { return row(action).menuTitle; }

double playbackDuration(DizuAction action) { return row(action).playbackDuration; }

std::string_view stem(DizuAction action) { return row(action).stem; }

std::string_view largePixelStem(DizuAction action) { return row(action).largePixelStem; }

std::vector<std::string> dizuLargePixelStems() {
    // Follows allDizuActions, so the six stems come out in declaration order.
    return gatheredStems(allDizuActions, [](DizuAction action) { return largePixelStem(action); });
}

}  // namespace glimmets
