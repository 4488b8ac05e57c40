#pragma once

#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowEdgeKind.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace glimmets {

// Which edge of which window of which observation session supports a body.
struct WindowSupportKey {
    ExternalWindowObservationSessionID sessionID;
    ExternalWindowID windowID;
    WindowEdgeKind edge = WindowEdgeKind::top;  // always top for support made by resolution

    bool operator==(const WindowSupportKey&) const = default;
};

struct WindowSupportAnchor {
    // The body's minX minus the smaller x of the edge's span when the anchor was taken; a ride keeps it.
    double horizontalOffsetFromWindowMinX = 0;

    bool operator==(const WindowSupportAnchor&) const = default;
};

// The support a body keeps from one observation to the next.
struct WindowSupportState {
    WindowSupportKey key;
    WindowSupportAnchor anchor;
    double edgeY = 0;  // the edge's coordinate when the state was made

    bool operator==(const WindowSupportState&) const = default;
};

enum class WindowSupportLossReason {
    geometryNoLongerSupports,  // too far vertically, or no eligible matching edge
    horizontalOverlapLost,     // slid off the edge's span
    windowDisappeared,         // the supporting window or edge is no longer observed
    observationReset,          // seen only under another session, or contact switched off
    discontinuity,             // the supporting edge jumped
    userOwnershipChanged,      // the body became unavailable
    profileDisabled,           // the body no longer stands on window edges
};

inline constexpr std::array<WindowSupportLossReason, 7> allWindowSupportLossReasons{
    WindowSupportLossReason::geometryNoLongerSupports, WindowSupportLossReason::horizontalOverlapLost,
    WindowSupportLossReason::windowDisappeared,        WindowSupportLossReason::observationReset,
    WindowSupportLossReason::discontinuity,            WindowSupportLossReason::userOwnershipChanged,
    WindowSupportLossReason::profileDisabled,
};

// Raw values are the case names; parsing is exact and case-sensitive.
std::string_view toString(WindowSupportLossReason reason);
std::optional<WindowSupportLossReason> windowSupportLossReasonFromString(std::string_view rawValue);

// What happened to a body's support in one resolution: acquired or maintained carry the new state, lost
// carries the reason.
class WindowSupportTransition {
public:
    enum class Kind { acquired, maintained, lost, none };

    constexpr WindowSupportTransition() = default;  // none

    static WindowSupportTransition acquired(const WindowSupportState& state) { return {Kind::acquired, state, {}}; }
    static WindowSupportTransition maintained(const WindowSupportState& state) {
        return {Kind::maintained, state, {}};
    }
    static WindowSupportTransition lost(WindowSupportLossReason reason) { return {Kind::lost, {}, reason}; }
    static constexpr WindowSupportTransition none() { return {}; }

    Kind kind() const { return kind_; }
    // Present for acquired and maintained.
    const std::optional<WindowSupportState>& state() const { return state_; }
    // Present for lost.
    std::optional<WindowSupportLossReason> lossReason() const { return lossReason_; }

    bool operator==(const WindowSupportTransition&) const = default;

private:
    WindowSupportTransition(Kind kind, std::optional<WindowSupportState> state,
                            std::optional<WindowSupportLossReason> lossReason)
        : kind_(kind), state_(std::move(state)), lossReason_(lossReason) {}

    Kind kind_ = Kind::none;
    std::optional<WindowSupportState> state_;
    std::optional<WindowSupportLossReason> lossReason_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::WindowSupportKey> {
    std::size_t operator()(const glimmets::WindowSupportKey& key) const noexcept;
};

template <>
struct std::hash<glimmets::WindowSupportAnchor> {
    std::size_t operator()(const glimmets::WindowSupportAnchor& anchor) const noexcept;
};
