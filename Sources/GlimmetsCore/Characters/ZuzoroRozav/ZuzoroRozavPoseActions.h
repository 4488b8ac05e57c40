#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The Zuzoro Rozav members whose every action is a single pose. They share one table of actions, a
// row each, and differ only in their rows and rosters.
enum class ZuzoroRozavPoseMember : std::uint8_t { zadi, dizu, zireduv };

// One action of such a member.
struct ZuzoroRozavPoseRow {
    ZuzoroRozavPoseMember member;
    std::string_view menuTitle;
    // Seconds; the long pose's 0 is never waited on (it starts the long pose instead).
    double playbackDuration;
    // The small pose's stem, e.g. "zadi-personality-stir".
    std::string_view stem;
    // Stem of the action's large (400-pixel) art.
    std::string_view largePixelStem;
};

// An entry of a member's weighted ambient roster.
template <class Action>
struct ZuzoroRozavPoseAmbientEntry {
    Action action;
    int weight;
};

// A member's action enumeration names its member here; other types name none.
template <class Action>
struct ZuzoroRozavPoseActionTraits {};

template <class Action>
concept ZuzoroRozavPoseAction = requires {
    { ZuzoroRozavPoseActionTraits<Action>::member } -> std::convertible_to<ZuzoroRozavPoseMember>;
};

namespace ZuzoroRozavPoseActions {

// A member's rows, in its action order.
std::span<const ZuzoroRozavPoseRow> rows(ZuzoroRozavPoseMember member);

// The table the shared model plays a member's beats from: single poses, so the beat frame is 0
// throughout; the long pose has neither a way in nor a way out.
const ZuzoroRozavBeatTable& beatTable(ZuzoroRozavPoseMember member);

// The weighted ambient choice, never `excluding`; the member's first action when nothing is left.
int selectAmbient(ZuzoroRozavPoseMember member, std::optional<int> excluding, double randomUnit);

// largePixelStem of every action, in action order.
std::vector<std::string> largePixelStems(ZuzoroRozavPoseMember member);

template <ZuzoroRozavPoseAction Action>
const ZuzoroRozavPoseRow& row(Action action) {
    return rows(ZuzoroRozavPoseActionTraits<Action>::member)[static_cast<std::size_t>(action)];
}

template <ZuzoroRozavPoseAction Action>
Action selectAmbient(std::optional<Action> excluding, double randomUnit) {
    std::optional<int> excluded;
    if (excluding) excluded = static_cast<int>(*excluding);
    return static_cast<Action>(selectAmbient(ZuzoroRozavPoseActionTraits<Action>::member, excluded, randomUnit));
}

}  // namespace ZuzoroRozavPoseActions

template <ZuzoroRozavPoseAction Action>
std::string_view menuTitle(Action action) {
    return ZuzoroRozavPoseActions::row(action).menuTitle;
}

template <ZuzoroRozavPoseAction Action>
double playbackDuration(Action action) {
    return ZuzoroRozavPoseActions::row(action).playbackDuration;
}

template <ZuzoroRozavPoseAction Action>
std::string_view stem(Action action) {
    return ZuzoroRozavPoseActions::row(action).stem;
}

template <ZuzoroRozavPoseAction Action>
std::string_view largePixelStem(Action action) {
    return ZuzoroRozavPoseActions::row(action).largePixelStem;
}

}  // namespace glimmets
