/*
 * Holds Zira's per-action table of menu titles, playback seconds and small sprite stems, and
 * derives the int-indexed durations and rosters of the shared beat table from it. The lookups
 * index the table by the action's value. The beat table is built once, on first call, and also
 * carries the number of frames used while Zira is held.
 */
#include "ZiraAction.h"

#include "World/GlimmetLocalLife.h"

namespace glimmets {

namespace {

struct Row {
    std::string_view menuTitle;
    double playbackDuration;
    std::string_view stem;
};

// Only the small stem is kept here; the row order must match the enum, from watchful at index 0 to
// sleep at index 6.
constexpr std::array<Row, 7> rows{{
    {"Watchful", 1.6, "zira-personality-watchful"},
    {"Arms Folded", 1.8, "zira-personality-arms-folded"},
    {"Hand on Hilt", 1.5, "zira-personality-hand-on-hilt"},
    {"Chin Scratch", 1.4, "zira-personality-chin-scratch"},
    {"Look Away", 1.7, "zira-personality-stoic-lookaway"},
    {"Eat", 3.2, "zira-eating"},
    {"Sleep Here", 0, "zira-sleep"},
}};

const Row& row(ZiraAction action) { return rows[static_cast<std::size_t>(action)]; }

constexpr std::array<double, 7> playbackDurations = [] {
    std::array<double, 7> durations{};
    for (std::size_t i = 0; i < rows.size(); ++i) durations[i] = rows[i].playbackDuration;
    return durations;
}();

// The manual roster is every case in order, so this yields 0 through 6.
constexpr std::array<int, 7> manualIndices = [] {
    std::array<int, 7> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(ZiraActions::manualRoster[i]);
    return indices;
}();

constexpr std::array<ZuzoroRozavAmbientEntry, 7> ambientIndices = [] {
    std::array<ZuzoroRozavAmbientEntry, 7> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int>(ZiraActions::ambientRoster[i].action), ZiraActions::ambientRoster[i].weight};
    }
    return entries;
}();

}  // namespace

// The typed roster goes in with member pointers for its action and weight; watchful is the
// fallback when no weighted choice is left.
ZiraAction ZiraActions::selectAmbient(std::optional<ZiraAction> excluding, double randomUnit) {
    return GlimmetLocalLife::selectWeighted(ambientRoster, excluding, randomUnit, ZiraAction::watchful,
                                            &AmbientEntry::action, &AmbientEntry::weight);
}

// Adds grabbedFrameCount (4) for the held frames on top of the single-pose fields; a click plays
// handOnHilt.
const ZuzoroRozavBeatTable& ZiraActions::beatTable() {
    // Single poses: no frame timing, so the beat frame is 0 throughout. The nap has neither a way in
    // nor a way out.
    static const ZuzoroRozavBeatTable table{
        .playbackDurations = playbackDurations,
        .manualRoster = manualIndices,
        .ambientRoster = ambientIndices,
        .frameAt = nullptr,
        .firstBeat = static_cast<int>(ZiraAction::watchful),
        .longPose = {.beat = static_cast<int>(ZiraAction::sleep), .enterFrameDurations = {}, .exitDuration = 0},
        .frameOutsideBeats = 0,
        .clickBeat = static_cast<int>(ZiraAction::handOnHilt),
        .grabbedFrameCount = grabbedFrameCount,
    };
    return table;
}

std::string_view menuTitle(ZiraAction action) { return row(action).menuTitle; }

double playbackDuration(ZiraAction action) { return row(action).playbackDuration; }

std::string_view stem(ZiraAction action) { return row(action).stem; }

}  // namespace glimmets
