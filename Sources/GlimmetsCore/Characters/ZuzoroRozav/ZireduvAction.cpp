/*
 * Keeps Zireduv's per-action data in one row table indexed by the enum's value. From that table
 * and the header's rosters it derives the compile-time arrays the shared beat table points at. The
 * accessors read a row, and selectAmbient hands the typed roster to the shared weighted picker.
 */
#include "ZireduvAction.h"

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

// Row order must match the enum's declaration order because row() indexes by the enum's numeric
// value.
constexpr std::array<Row, 8> rows{{
    {"Mask Peek", 1.5, "zireduv-personality-mask-peek", "zireduv-400-personality-mask-peek-pixel"},
    {"Shush", 1.6, "zireduv-personality-shush", "zireduv-400-personality-shush-pixel"},
    {"Innocent", 1.7, "zireduv-personality-innocent", "zireduv-400-personality-innocent-pixel"},
    {"Giggle", 1.4, "zireduv-personality-giggle", "zireduv-400-personality-giggle-pixel"},
    {"Tease", 1.5, "zireduv-personality-tease", "zireduv-400-personality-tease-pixel"},
    {"Rest Here", 0, "zireduv-rest", "zireduv-400-rest-pixel"},
    {"Pounce", 1.1, "zireduv-pounce", "zireduv-400-pounce-pixel"},
    {"Ofuda Inspect", 1.6, "zireduv-ofuda-inspect", "zireduv-400-ofuda-inspect-pixel"},
}};

const Row& row(ZireduvAction action) { return rows[static_cast<std::size_t>(action)]; }

// Copied out of rows at compile time so the beat table can look up durations by beat number; beat
// 6, the pounce, gives 1.1 s.
constexpr std::array<double, 8> playbackDurations = [] {
    std::array<double, 8> durations{};
    for (std::size_t i = 0; i < rows.size(); ++i) durations[i] = rows[i].playbackDuration;
    return durations;
}();

// The rosters become plain int indices because the shared table sees beats only as ints.
constexpr std::array<int, 6> manualIndices = [] {
    std::array<int, 6> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(ZireduvActions::manualRoster[i]);
    return indices;
}();

constexpr std::array<ZuzoroRozavAmbientEntry, 6> ambientIndices = [] {
    std::array<ZuzoroRozavAmbientEntry, 6> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int>(ZireduvActions::ambientRoster[i].action), ZireduvActions::ambientRoster[i].weight};
    }
    return entries;
}();

}  // namespace

// Picks from the typed roster, while the beat table's ambientIndices are built from the same
// entries and weights for the int-based choice.
ZireduvAction ZireduvActions::selectAmbient(std::optional<ZireduvAction> excluding, double randomUnit) {
    return GlimmetLocalLife::selectWeighted(ambientRoster, excluding, randomUnit, ZireduvAction::maskPeek,
                                            &AmbientEntry::action, &AmbientEntry::weight);
}

// The function-local static is built once, on first call; its spans point at namespace-scope
// arrays with static storage, so the returned reference and its spans stay valid for the program's
// life.
const ZuzoroRozavBeatTable& ZireduvActions::beatTable() {
    // Single poses: the beat frame is 0 throughout. The rest has neither a way in nor a way out.
    static const ZuzoroRozavBeatTable table{
        .playbackDurations = playbackDurations,
        .manualRoster = manualIndices,
        .ambientRoster = ambientIndices,
        .frameAt = nullptr,
        .firstBeat = static_cast<int>(ZireduvAction::maskPeek),
        .longPose = {.beat = static_cast<int>(ZireduvAction::rest), .enterFrameDurations = {}, .exitDuration = 0},
        .frameOutsideBeats = 0,
        .clickBeat = static_cast<int>(ZireduvAction::maskPeek),
    };
    return table;
}

std::string_view menuTitle(ZireduvAction action) { return row(action).menuTitle; }

double playbackDuration(ZireduvAction action) { return row(action).playbackDuration; }

std::string_view stem(ZireduvAction action) { return row(action).stem; }

std::string_view largePixelStem(ZireduvAction action) { return row(action).largePixelStem; }

// Walks allZireduvActions, so the rest and the two beats outside the manual roster contribute
// stems too.
std::vector<std::string> zireduvLargePixelStems() {
    return gatheredStems(allZireduvActions, [](ZireduvAction action) { return largePixelStem(action); });
}

}  // namespace glimmets
