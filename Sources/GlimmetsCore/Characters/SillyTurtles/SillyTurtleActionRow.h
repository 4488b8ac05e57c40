#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One named action of a Silly Turtle: its raw value (the case name), menu title, pose stem and the
// three parts of its playback: the lead-in before the pose shows, the performance, and the recovery
// hold during which the pose still shows.
struct SillyTurtleActionRow {
    std::string_view rawValue;
    std::string_view menuTitle;
    std::string_view assetStem;
    double performanceDuration = 0;
    double leadInDuration = 0.15;
    double recoveryHoldDuration = 0.3;

    double playbackDuration() const { return leadInDuration + performanceDuration + recoveryHoldDuration; }
    // From the end of the lead-in until the action ends; never for a negative or non-finite time.
    bool isPoseVisible(double timeSinceStart) const;
};

// Each turtle's action enumeration specialises this with its rows, one per case in declaration order.
template <class Action>
struct SillyTurtleActionRows;

template <class Action>
concept SillyTurtleActionEnum = std::is_enum_v<Action> && requires {
    { SillyTurtleActionRows<Action>::rows() } -> std::convertible_to<std::span<const SillyTurtleActionRow>>;
};

namespace SillyTurtleActionTable {

// The index of the row whose raw value is exactly the text; none for any other text.
std::optional<int> indexOfRawValue(std::span<const SillyTurtleActionRow> rows, std::string_view text);
// The stem with "-00", "-01", … appended, one for each of `count` frames.
std::vector<std::string> numberedFrameStems(std::string_view stem, int count);
// The whole frames of `frameDuration` in `elapsed` (0 when negative or not finite), at most the last of
// `count`.
int heldFrameIndex(double elapsed, double frameDuration, int count);

}  // namespace SillyTurtleActionTable

template <SillyTurtleActionEnum Action>
const SillyTurtleActionRow& actionRow(Action action) {
    return SillyTurtleActionRows<Action>::rows()[static_cast<std::size_t>(action)];
}

template <SillyTurtleActionEnum Action>
std::string_view rawValue(Action action) { return actionRow(action).rawValue; }
template <SillyTurtleActionEnum Action>
std::string_view menuTitle(Action action) { return actionRow(action).menuTitle; }
template <SillyTurtleActionEnum Action>
std::string_view assetStem(Action action) { return actionRow(action).assetStem; }
template <SillyTurtleActionEnum Action>
double leadInDuration(Action action) { return actionRow(action).leadInDuration; }
template <SillyTurtleActionEnum Action>
double performanceDuration(Action action) { return actionRow(action).performanceDuration; }
template <SillyTurtleActionEnum Action>
double recoveryHoldDuration(Action action) { return actionRow(action).recoveryHoldDuration; }
template <SillyTurtleActionEnum Action>
double playbackDuration(Action action) { return actionRow(action).playbackDuration(); }
template <SillyTurtleActionEnum Action>
bool isPoseVisible(Action action, double timeSinceStart) { return actionRow(action).isPoseVisible(timeSinceStart); }

// The case whose raw value is exactly the text; none for any other text.
template <SillyTurtleActionEnum Action>
std::optional<Action> actionFromRawValue(std::string_view text) {
    const auto index = SillyTurtleActionTable::indexOfRawValue(SillyTurtleActionRows<Action>::rows(), text);
    if (!index) return std::nullopt;
    return static_cast<Action>(*index);
}

// The pose stem of every case, in declaration order.
template <SillyTurtleActionEnum Action>
std::vector<std::string> actionAssetStems() {
    std::vector<std::string> stems;
    for (const SillyTurtleActionRow& row : SillyTurtleActionRows<Action>::rows()) stems.emplace_back(row.assetStem);
    return stems;
}

}  // namespace glimmets
