/*
 * Holds the per-frame timings of Vav's actions and derives from them the frame stems, frame
 * counts, playback lengths and the integer-indexed beat table the shared ZuzoroRozav model plays.
 * Rows are indexed by the enum's underlying value, so their order must follow AmeAction's case
 * order. The derived arrays are constexpr, while the stem lists and the beat table are
 * function-local statics built on first use.
 */
#include "AmeAction.h"

#include "Rendering/SpriteStemNaming.h"
#include "World/GlimmetLocalLife.h"

#include <cmath>

namespace glimmets {

namespace {

constexpr std::array<double, 4> courtesyFrames{0.14, 0.1, 0.36, 0.16};
constexpr std::array<double, 3> umbrellaBeatFrames{0.11, 0.12, 0.26};
// The rest's third frame is its hold frame and has no timed length. Its playback sum is 0.16 +
// 0.24 + 0 + 0.24 = 0.64, and frame() times the rest on its own.
constexpr std::array<double, 4> restFrames{0.16, 0.24, 0, 0.24};
constexpr std::array<double, 3> puddleStepFrames{0.13, 0.22, 0.15};
constexpr std::array<double, 4> extendedSwordFrames{0.55, 0.14, 0.22, 1.2};
constexpr std::array<double, 4> awarenessFrames{0.22, 0.42, 1.0, 0.28};

struct Row {
    std::string_view stemPrefix;
    std::span<const double> frameDurations;
};

// One row per action, in enum order, so row() can index by the underlying value.
constexpr std::array<Row, 6> rows{{
    {"ame-courtesy", courtesyFrames},
    {"ame-umbrella-beat", umbrellaBeatFrames},
    {"ame-rest", restFrames},
    {"ame-puddle-step", puddleStepFrames},
    {"ame-extended-sword", extendedSwordFrames},
    {"ame-awareness", awarenessFrames},
}};

const Row& row(AmeAction action) { return rows[static_cast<std::size_t>(action)]; }

// Sums each row in frame order at compile time; courtesy gives 0.14 + 0.1 + 0.36 + 0.16 = 0.76.
constexpr std::array<double, 6> playbackDurations = [] {
    std::array<double, 6> sums{};
    for (std::size_t i = 0; i < rows.size(); ++i) sums[i] = ZuzoroRozavBeats::summed(rows[i].frameDurations);
    return sums;
}();

// The beat table works in ints, so the menu roster is converted case by case.
constexpr std::array<int, 5> manualIndices = [] {
    std::array<int, 5> indices{};
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(AmeActions::manualRoster[i]);
    return indices;
}();

// The ambient weights carry over unchanged alongside the converted action values.
constexpr std::array<ZuzoroRozavAmbientEntry, 4> ambientIndices = [] {
    std::array<ZuzoroRozavAmbientEntry, 4> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {static_cast<int>(AmeActions::ambientRoster[i].action), AmeActions::ambientRoster[i].weight};
    }
    return entries;
}();

// Adapts frame() to the table's int-beat signature.
int beatFrame(int beat, double time) { return frame(static_cast<AmeAction>(beat), time); }

}  // namespace

// The umbrella beat is the fallback when the exclusion leaves nothing to choose.
AmeAction AmeActions::selectAmbient(std::optional<AmeAction> excluding, double randomUnit) {
    return GlimmetLocalLife::selectWeighted(
        ambientRoster, excluding, randomUnit, AmeAction::umbrellaBeat, &AmbientEntry::action, &AmbientEntry::weight);
}

const ZuzoroRozavBeatTable& AmeActions::beatTable() {
    // The rest is the long pose, with its way-in durations and exit time. Courtesy is both the
    // first beat and the click beat, and ambient choice falls back to the umbrella beat.
    static const ZuzoroRozavBeatTable table{
        .playbackDurations = playbackDurations,
        .manualRoster = manualIndices,
        .ambientRoster = ambientIndices,
        .frameAt = &beatFrame,
        .firstBeat = static_cast<int>(AmeAction::courtesy),
        .longPose = {static_cast<int>(AmeAction::rest), restEnterFrameDurations, restExitDuration},
        .ambientOffer = ZuzoroRozavAmbientOffer::atEveryIdleEnd,
        .ambientFallback = static_cast<int>(AmeAction::umbrellaBeat),
        .frameOutsideBeats = 0,
        .clickBeat = static_cast<int>(AmeAction::courtesy),
    };
    return table;
}

const std::vector<std::string>& AmeActions::allFrameStems() {
    static const auto stems = gatheredStems(allCases, [](AmeAction action) { return frameStems(action); });
    return stems;
}

std::string_view stemPrefix(AmeAction action) { return row(action).stemPrefix; }

int frameCount(AmeAction action) { return static_cast<int>(row(action).frameDurations.size()); }

std::span<const double> frameDurations(AmeAction action) { return row(action).frameDurations; }

double playbackDuration(AmeAction action) { return playbackDurations[static_cast<std::size_t>(action)]; }

const std::vector<std::string>& frameStems(AmeAction action) {
    static const auto all = [] {
        std::array<std::vector<std::string>, 6> stems;
        for (AmeAction each : AmeActions::allCases) {
            // One stem per frame, numbered from 0 to the count minus one; courtesy's four frames
            // give numbers 0 to 3.
            stems[static_cast<std::size_t>(each)] = numberedStems(stemPrefix(each), 0, frameCount(each) - 1);
        }
        return stems;
    }();
    return all[static_cast<std::size_t>(action)];
}

int frame(AmeAction action, double time) {
    if (action != AmeAction::rest) return ZuzoroRozavBeats::timedFrame(frameDurations(action), time);
    // The rest shows frame 0 before 0.16 s, frame 1 before 0.40 s and frame 2 after that. A time
    // of 0.3 gives 1, and a non-finite time gives 0.
    if (!std::isfinite(time) || time < AmeActions::restEnterFrameDurations[0]) return 0;
    return time < AmeActions::restEnterDuration ? 1 : 2;
}

}  // namespace glimmets
