/*
 * Holds Zadi's per-action table of menu titles, playback seconds and small and large pixel sprite
 * stems, and derives from it and the header's typed rosters the int-indexed arrays of the shared
 * beat table. The lookups index the table by the action's underlying value. The beat table is
 * built once, on first call; it makes sleep the long pose and the sniff the click beat.
 * selectAmbient draws from the typed roster.
 */
#include "ZadiAction.h"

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

// Rows follow the enum's declaration order, so stir reads row 0 and sleep reads row 6; reordering
// one side alone mismatches the titles, durations and stems.
constexpr std::array<Row, 7> rows{{
    {"Stir", 1.6, "zadi-personality-stir", "zadi-400-personality-stir-pixel"},
    {"Steam Sniff", 1.5, "zadi-personality-sniff", "zadi-400-personality-sniff-pixel"},
    {"Hungry Look", 1.7, "zadi-personality-hungry-look", "zadi-400-personality-hungry-look-pixel"},
    {"Empty Bowl", 1.8, "zadi-personality-empty-bowl", "zadi-400-personality-empty-bowl-pixel"},
    {"Wipe Mouth", 1.4, "zadi-personality-wipe", "zadi-400-personality-wipe-pixel"},
    {"Slurp", 3.2, "zadi-slurp", "zadi-400-slurp-pixel"},
    {"Sleep Here", 0, "zadi-sleep", "zadi-400-sleep-pixel"},
}};

// Only the seven declared actions are valid here, because the cast value is used directly as the
// array index.
const Row& row(ZadiAction action) { return rows[static_cast<std::size_t>(action)]; }

// The durations are copied at compile time into the bare per-beat array of seconds that the beat
// table takes.
constexpr std::array<double, 7> playbackDurations = [] {
    std::array<double, 7> durations{};
    for (std::size_t i = 0; i < rows.size(); ++i) durations[i] = rows[i].playbackDuration;
    return durations;
}();

// The manual roster is every case in order, so this yields 0 through 6.
constexpr std::array<int, 7> manualIndices = [] {
    std::array<int, 7> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(ZadiActions::manualRoster[i]);
    return indices;
}();

// Keeps the typed roster's weights, total 15, with each action turned into its beat number.
constexpr std::array<ZuzoroRozavAmbientEntry, 7> ambientIndices = [] {
    std::array<ZuzoroRozavAmbientEntry, 7> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int>(ZadiActions::ambientRoster[i].action), ZadiActions::ambientRoster[i].weight};
    }
    return entries;
}();

}  // namespace

// The typed roster goes in with member pointers for its action and weight; stir is the fallback
// when no weighted choice is left.
ZadiAction ZadiActions::selectAmbient(std::optional<ZadiAction> excluding, double randomUnit) {
    return GlimmetLocalLife::selectWeighted(ambientRoster, excluding, randomUnit, ZadiAction::stir,
                                            &AmbientEntry::action, &AmbientEntry::weight);
}

const ZuzoroRozavBeatTable& ZadiActions::beatTable() {
    // Single poses: the beat frame is 0 throughout. The nap has neither a way in nor a way out.
    static const ZuzoroRozavBeatTable table{
        .playbackDurations = playbackDurations,
        .manualRoster = manualIndices,
        .ambientRoster = ambientIndices,
        .frameAt = nullptr,
        .firstBeat = static_cast<int>(ZadiAction::stir),
        .longPose = {.beat = static_cast<int>(ZadiAction::sleep), .enterFrameDurations = {}, .exitDuration = 0},
        .frameOutsideBeats = 0,
        .clickBeat = static_cast<int>(ZadiAction::sniff),
    };
    return table;
}

std::string_view menuTitle(ZadiAction action) { return row(action).menuTitle; }

double playbackDuration(ZadiAction action) { return row(action).playbackDuration; }

std::string_view stem(ZadiAction action) { return row(action).stem; }

std::string_view largePixelStem(ZadiAction action) { return row(action).largePixelStem; }

std::vector<std::string> zadiLargePixelStems() {
    // Follows allZadiActions, so the seven stems come out in declaration order.
    return gatheredStems(allZadiActions, [](ZadiAction action) { return largePixelStem(action); });
}

}  // namespace glimmets
