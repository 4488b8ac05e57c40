#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One action of a tiny kaiju: the frames it plays, how long each shows, and how long the last one is
// held afterwards.
struct TinyKaijuActionRow {
    std::string_view rawValue;  // the case name
    std::string_view menuTitle;
    std::vector<std::string> frameStems;  // in play order
    std::vector<double> frameDurations;   // seconds, one per frame
    double recoveryDuration = 0;

    // The plain sum of the frame durations plus the recovery.
    double playbackDuration() const;
    // The frame shown `time` seconds into the action: 0 for a time that is negative or not finite,
    // the last frame once every duration has run (each counted as at least 0.01 s).
    int frame(double time) const;
    // The stem of a frame, clamped to the frames; none when the action has no stems.
    const std::string* stem(int frame) const;
};

// The actions of one member, in case order (the row index is the case's value). Static data, built
// once; lookups never allocate.
struct TinyKaijuActionTable {
    std::vector<TinyKaijuActionRow> rows;

    // Index clamped into the rows (a table is never empty).
    const TinyKaijuActionRow& row(int action) const;
    std::optional<int> indexOfRawValue(std::string_view rawValue) const;
};

// A member's action enumeration joins the shared answers by specialising this with
// `static const TinyKaijuActionTable& table();`.
template <class Action>
struct TinyKaijuActionTraits;

template <class Action>
concept TinyKaijuActionEnum = requires {
    { TinyKaijuActionTraits<Action>::table() } -> std::same_as<const TinyKaijuActionTable&>;
};

template <TinyKaijuActionEnum Action>
const TinyKaijuActionRow& actionRow(Action action) {
    return TinyKaijuActionTraits<Action>::table().row(static_cast<int>(action));
}
template <TinyKaijuActionEnum Action>
std::string_view rawValue(Action action) {
    return actionRow(action).rawValue;
}
template <TinyKaijuActionEnum Action>
std::string_view menuTitle(Action action) {
    return actionRow(action).menuTitle;
}
template <TinyKaijuActionEnum Action>
const std::vector<std::string>& frameStems(Action action) {
    return actionRow(action).frameStems;
}
template <TinyKaijuActionEnum Action>
std::span<const double> frameDurations(Action action) {
    return actionRow(action).frameDurations;
}
template <TinyKaijuActionEnum Action>
double recoveryDuration(Action action) {
    return actionRow(action).recoveryDuration;
}
template <TinyKaijuActionEnum Action>
double playbackDuration(Action action) {
    return actionRow(action).playbackDuration();
}
template <TinyKaijuActionEnum Action>
int frame(Action action, double time) {
    return actionRow(action).frame(time);
}
// The case whose raw value this is; none for any other text.
template <TinyKaijuActionEnum Action>
std::optional<Action> actionFromRawValue(std::string_view rawValue) {
    const auto index = TinyKaijuActionTraits<Action>::table().indexOfRawValue(rawValue);
    if (!index) return std::nullopt;
    return static_cast<Action>(*index);
}

}  // namespace glimmets
