#pragma once

#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowSupportState.h"
#include "Sensing/WindowEdgeKind.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <variant>

namespace glimmets {

// One edge of one window within one observation session.
struct WindowContactKey {
    ExternalWindowObservationSessionID sessionID;
    ExternalWindowID windowID;
    WindowEdgeKind edge = WindowEdgeKind::top;

    static WindowContactKey of(const WindowContactEdge& observed) {
        return {observed.sessionID, observed.windowID, observed.kind};
    }

    // Whether `observed` is the edge this key names.
    bool matches(const WindowContactEdge& observed) const {
        return observed.windowID == windowID && observed.sessionID == sessionID && observed.kind == edge;
    }

    bool operator==(const WindowContactKey&) const = default;
};

// A body carried along by a resizing edge that swept into it.
struct WindowScoopState {
    WindowContactKey key;
    double travelSign = 1;  // +1 or −1: the edge's direction on its normal axis when it caught the body
    double inset = 0;       // the body's near side minus the edge's coordinate at capture

    bool operator==(const WindowScoopState&) const = default;
};

// A body holding on to an edge it touches.
struct WindowClingState {
    WindowContactKey key;
    // From the low end of the edge's span to the body's near side along the edge, taken at acquisition and
    // carried unchanged.
    double anchorAlongEdge = 0;

    bool operator==(const WindowClingState&) const = default;
};

// The one contact relation a body is in.
class WindowContactMode {
public:
    enum class Kind { supported, scooped, clinging, none };

    WindowContactMode() = default;  // none

    static WindowContactMode supported(const WindowSupportState& state) { return WindowContactMode(state); }
    static WindowContactMode scooped(const WindowScoopState& state) { return WindowContactMode(state); }
    static WindowContactMode clinging(const WindowClingState& state) { return WindowContactMode(state); }
    static WindowContactMode none() { return {}; }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    // Each present only for its own case.
    std::optional<WindowSupportState> support() const { return get<WindowSupportState>(); }
    std::optional<WindowScoopState> scoop() const { return get<WindowScoopState>(); }
    std::optional<WindowClingState> cling() const { return get<WindowClingState>(); }

    bool operator==(const WindowContactMode&) const = default;

private:
    // In the order of `Kind`.
    using Value = std::variant<WindowSupportState, WindowScoopState, WindowClingState, std::monostate>;

    template <class T>
    explicit WindowContactMode(const T& state) : value_(state) {}

    template <class T>
    std::optional<T> get() const {
        if (const T* state = std::get_if<T>(&value_)) return *state;
        return std::nullopt;
    }

    Value value_{std::monostate{}};
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::WindowContactKey> {
    std::size_t operator()(const glimmets::WindowContactKey& key) const noexcept;
};
