/*
 * Keeps one constant table of pose rows for three members, each member's rows in one contiguous
 * run. From it the file derives per-member row views, beat tables, ambient picks and large pixel
 * stems. Compile-time checks tie each run's length to the member's list of actions, and the
 * members array's order to the enum's values, so indexing by a member's integer value lands on its
 * own entry. Beat tables are built once, on first use, from the rows' playback durations and each
 * member's rosters and special beats.
 */
#include "ZuzoroRozavPoseActions.h"

#include "DizuAction.h"
#include "ZadiAction.h"
#include "ZireduvAction.h"

#include <array>

namespace glimmets {

namespace {

using enum ZuzoroRozavPoseMember;

// Member by member, each in its action order.
constexpr std::array<ZuzoroRozavPoseRow, 21> rows{{
    {zadi, "Stir", 1.6, "zadi-personality-stir", "zadi-400-personality-stir-pixel"},
    {zadi, "Steam Sniff", 1.5, "zadi-personality-sniff", "zadi-400-personality-sniff-pixel"},
    {zadi, "Hungry Look", 1.7, "zadi-personality-hungry-look", "zadi-400-personality-hungry-look-pixel"},
    {zadi, "Empty Bowl", 1.8, "zadi-personality-empty-bowl", "zadi-400-personality-empty-bowl-pixel"},
    {zadi, "Wipe Mouth", 1.4, "zadi-personality-wipe", "zadi-400-personality-wipe-pixel"},
    {zadi, "Slurp", 3.2, "zadi-slurp", "zadi-400-slurp-pixel"},
    {zadi, "Sleep Here", 0, "zadi-sleep", "zadi-400-sleep-pixel"},
    {dizu, "Staff Lean", 1.8, "dizu-personality-staff-lean", "dizu-400-personality-staff-lean-pixel"},
    {dizu, "Beard Stroke", 1.6, "dizu-personality-beard-stroke", "dizu-400-personality-beard-stroke-pixel"},
    {dizu, "Glance", 1.5, "dizu-personality-glance", "dizu-400-personality-glance-pixel"},
    {dizu, "Back Hurts", 2.2, "dizu-back-hurts", "dizu-400-back-hurts-pixel"},
    {dizu, "Tea", 3.2, "dizu-tea-sip", "dizu-400-tea-sip-pixel"},
    {dizu, "Sleep Here", 0, "dizu-sleep", "dizu-400-sleep-pixel"},
    {zireduv, "Mask Peek", 1.5, "zireduv-personality-mask-peek", "zireduv-400-personality-mask-peek-pixel"},
    {zireduv, "Shush", 1.6, "zireduv-personality-shush", "zireduv-400-personality-shush-pixel"},
    {zireduv, "Innocent", 1.7, "zireduv-personality-innocent", "zireduv-400-personality-innocent-pixel"},
    {zireduv, "Giggle", 1.4, "zireduv-personality-giggle", "zireduv-400-personality-giggle-pixel"},
    {zireduv, "Tease", 1.5, "zireduv-personality-tease", "zireduv-400-personality-tease-pixel"},
    {zireduv, "Rest Here", 0, "zireduv-rest", "zireduv-400-rest-pixel"},
    {zireduv, "Pounce", 1.1, "zireduv-pounce", "zireduv-400-pounce-pixel"},
    {zireduv, "Ofuda Inspect", 1.6, "zireduv-ofuda-inspect", "zireduv-400-ofuda-inspect-pixel"},
}};

// Copied into a plain array of doubles so each beat table can view its member's run as a span;
// zadi's view holds 7 values, from 1.6 to 0.
constexpr std::array<double, rows.size()> playbackDurations = [] {
    std::array<double, rows.size()> durations{};
    for (std::size_t i = 0; i < rows.size(); ++i) durations[i] = rows[i].playbackDuration;
    return durations;
}();

// A linear scan. A member that has no row yields rows.size(), and rowCount then gives 0.
constexpr std::size_t firstRow(ZuzoroRozavPoseMember member) {
    std::size_t i = 0;
    while (i < rows.size() && rows[i].member != member) ++i;
    return i;
}

// Counts only the first contiguous run: zadi 7, dizu 6 (rows 7 to 12) and zireduv 8.
constexpr std::size_t rowCount(ZuzoroRozavPoseMember member) {
    std::size_t end = firstRow(member);
    while (end < rows.size() && rows[end].member == member) ++end;
    return end - firstRow(member);
}

// A member's actions are indexed by their case order, so its rows must be one run as long as its cases.
static_assert(rowCount(zadi) == allZadiActions.size());
static_assert(rowCount(dizu) == allDizuActions.size());
static_assert(rowCount(zireduv) == allZireduvActions.size());
// Because the three runs add up to the whole table, no row can sit in a second run or belong to
// another member.
static_assert(rowCount(zadi) + rowCount(dizu) + rowCount(zireduv) == rows.size());

// Converts roster actions to integer beats, keeping the roster order.
template <class Action, std::size_t N>
constexpr std::array<int, N> beatIndices(const std::array<Action, N>& roster) {
    std::array<int, N> indices{};
    for (std::size_t i = 0; i < N; ++i) indices[i] = static_cast<int>(roster[i]);
    return indices;
}

// Converts each ambient entry's action to its beat and keeps its weight.
template <class Action, std::size_t N>
constexpr std::array<ZuzoroRozavAmbientEntry, N> beatEntries(
    const std::array<ZuzoroRozavPoseAmbientEntry<Action>, N>& roster) {
    std::array<ZuzoroRozavAmbientEntry, N> entries{};
    for (std::size_t i = 0; i < N; ++i) entries[i] = {static_cast<int>(roster[i].action), roster[i].weight};
    return entries;
}

template <class Action>
constexpr int beat(Action action) {
    return static_cast<int>(action);
}

// These arrays have static storage, so the spans stored in members stay valid for the whole run.
constexpr auto zadiManual = beatIndices(ZadiActions::manualRoster);
constexpr auto dizuManual = beatIndices(DizuActions::manualRoster);
constexpr auto zireduvManual = beatIndices(ZireduvActions::manualRoster);
constexpr auto zadiAmbient = beatEntries(ZadiActions::ambientRoster);
constexpr auto dizuAmbient = beatEntries(DizuActions::ambientRoster);
constexpr auto zireduvAmbient = beatEntries(ZireduvActions::ambientRoster);

// What the shared model reads beyond the rows, a member a row.
struct MemberBeats {
    ZuzoroRozavPoseMember member;
    std::span<const int> manualRoster;
    std::span<const ZuzoroRozavAmbientEntry> ambientRoster;
    // Also the fallback of an empty ambient choice.
    int firstBeat;
    // The sleep or rest.
    int longPoseBeat;
    // For zireduv, the click beat is the same as its first beat.
    int clickBeat;
};

// Entries must follow the enum's value order, because beatTable indexes this array by member.
constexpr std::array<MemberBeats, 3> members{{
    {zadi, zadiManual, zadiAmbient, beat(ZadiAction::stir), beat(ZadiAction::sleep), beat(ZadiAction::sniff)},
    {dizu, dizuManual, dizuAmbient, beat(DizuAction::staffLean), beat(DizuAction::sleep), beat(DizuAction::glance)},
    {zireduv, zireduvManual, zireduvAmbient, beat(ZireduvAction::maskPeek), beat(ZireduvAction::rest),
     beat(ZireduvAction::maskPeek)},
}};

// Checks that each entry sits at its own member's index.
static_assert(members[static_cast<std::size_t>(zadi)].member == zadi);
static_assert(members[static_cast<std::size_t>(dizu)].member == dizu);
static_assert(members[static_cast<std::size_t>(zireduv)].member == zireduv);

}  // namespace

std::span<const ZuzoroRozavPoseRow> ZuzoroRozavPoseActions::rows(ZuzoroRozavPoseMember member) {
    // A view onto the static rows; for zireduv that is rows 13 to 20.
    return std::span(glimmets::rows).subspan(firstRow(member), rowCount(member));
}

const ZuzoroRozavBeatTable& ZuzoroRozavPoseActions::beatTable(ZuzoroRozavPoseMember member) {
    // Built on the first call and kept for the program's life, so the returned references stay
    // valid.
    static const auto tables = [] {
        std::array<ZuzoroRozavBeatTable, members.size()> built;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const MemberBeats& each = members[i];
            // frameAt is empty, so the model's default beatFrameAt gives 0 during beats. The long
            // pose has no way-in frames and a zero exit, so the model enters the hold directly and
            // finishes when it ends. The frame outside beats is 0.
            built[i] = ZuzoroRozavBeatTable{
                .playbackDurations =
                    std::span(playbackDurations).subspan(firstRow(each.member), rowCount(each.member)),
                .manualRoster = each.manualRoster,
                .ambientRoster = each.ambientRoster,
                .frameAt = nullptr,
                .firstBeat = each.firstBeat,
                .longPose = {.beat = each.longPoseBeat, .enterFrameDurations = {}, .exitDuration = 0},
                .frameOutsideBeats = 0,
                .clickBeat = each.clickBeat,
            };
        }
        return built;
    }();
    return tables[static_cast<std::size_t>(member)];
}

int ZuzoroRozavPoseActions::selectAmbient(ZuzoroRozavPoseMember member, std::optional<int> excluding,
                                          double randomUnit) {
    const ZuzoroRozavBeatTable& table = beatTable(member);
    // Passes the member's first beat as the fallback pick.
    return ZuzoroRozavBeats::selectAmbient(table.ambientRoster, excluding, randomUnit, table.firstBeat);
}

std::vector<std::string> ZuzoroRozavPoseActions::largePixelStems(ZuzoroRozavPoseMember member) {
    // One stem per row in action order, so a stem's index matches its action's index; zadi gets 7.
    std::vector<std::string> stems;
    for (const ZuzoroRozavPoseRow& row : rows(member)) stems.emplace_back(row.largePixelStem);
    return stems;
}

const ZuzoroRozavBeatTable& ZadiActions::beatTable() { return ZuzoroRozavPoseActions::beatTable(zadi); }
const ZuzoroRozavBeatTable& DizuActions::beatTable() { return ZuzoroRozavPoseActions::beatTable(dizu); }
const ZuzoroRozavBeatTable& ZireduvActions::beatTable() { return ZuzoroRozavPoseActions::beatTable(zireduv); }

ZadiAction ZadiActions::selectAmbient(std::optional<ZadiAction> excluding, double randomUnit) {
    return ZuzoroRozavPoseActions::selectAmbient(excluding, randomUnit);
}

DizuAction DizuActions::selectAmbient(std::optional<DizuAction> excluding, double randomUnit) {
    return ZuzoroRozavPoseActions::selectAmbient(excluding, randomUnit);
}

ZireduvAction ZireduvActions::selectAmbient(std::optional<ZireduvAction> excluding, double randomUnit) {
    return ZuzoroRozavPoseActions::selectAmbient(excluding, randomUnit);
}

std::vector<std::string> zadiLargePixelStems() { return ZuzoroRozavPoseActions::largePixelStems(zadi); }
std::vector<std::string> dizuLargePixelStems() { return ZuzoroRozavPoseActions::largePixelStems(dizu); }
std::vector<std::string> zireduvLargePixelStems() { return ZuzoroRozavPoseActions::largePixelStems(zireduv); }

}  // namespace glimmets
