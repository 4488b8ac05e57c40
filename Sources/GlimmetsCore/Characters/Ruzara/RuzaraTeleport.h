#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// How long a teleport's poses last, its cooldown and the range of its hop.
struct RuzaraTeleportTuning {
    double disappearDuration = 0.16;
    double appearDuration = 0.22;
    double cooldown = 2.5;
    double minimumDistance = 24;
    double maximumDistance = 56;

    RuzaraTeleportTuning() = default;
    // Durations at least 0.01 s and the cooldown not negative (non-finite: the defaults); distances
    // not negative (non-finite: 24 and 56), stored smaller first.
    RuzaraTeleportTuning(double disappearDuration, double appearDuration, double cooldown, double minimumDistance,
                         double maximumDistance);

    // The hop length for a random unit: from the minimum up to just below the maximum.
    double distance(double randomUnit) const;

    bool operator==(const RuzaraTeleportTuning&) const = default;
};

enum class RuzaraTeleportReason : std::uint8_t { danceBridge, cursorDefense };

// Where a teleport stands. Every phase but inactive carries its reason.
class RuzaraTeleportPhase {
public:
    enum class Kind : std::uint8_t { inactive, disappearing, awaitingRelocation, appearing };

    constexpr RuzaraTeleportPhase() = default;
    static constexpr RuzaraTeleportPhase inactive() { return {}; }
    static constexpr RuzaraTeleportPhase disappearing(RuzaraTeleportReason reason) {
        return {Kind::disappearing, reason};
    }
    static constexpr RuzaraTeleportPhase awaitingRelocation(RuzaraTeleportReason reason) {
        return {Kind::awaitingRelocation, reason};
    }
    static constexpr RuzaraTeleportPhase appearing(RuzaraTeleportReason reason) { return {Kind::appearing, reason}; }

    constexpr Kind kind() const { return kind_; }
    constexpr bool isActive() const { return kind_ != Kind::inactive; }
    constexpr std::optional<RuzaraTeleportReason> reason() const {
        return isActive() ? std::optional(reason_) : std::nullopt;
    }

    bool operator==(const RuzaraTeleportPhase&) const = default;

private:
    constexpr RuzaraTeleportPhase(Kind kind, RuzaraTeleportReason reason) : kind_(kind), reason_(reason) {}

    Kind kind_ = Kind::inactive;
    // Always danceBridge while inactive, so that equality compares cases and reasons only.
    RuzaraTeleportReason reason_ = RuzaraTeleportReason::danceBridge;
};

// What the model asks the host to do once it has vanished.
struct RuzaraTeleportRequest {
    RuzaraTeleportReason reason = RuzaraTeleportReason::danceBridge;
    double horizontalDirection = 0;  // negative: to the left
    double preferredDistance = 0;    // points

    RuzaraTeleportRequest() = default;
    // A non-finite direction becomes 0; a distance that is not finite or negative becomes 0.
    RuzaraTeleportRequest(RuzaraTeleportReason reason, double horizontalDirection, double preferredDistance);

    bool operator==(const RuzaraTeleportRequest&) const = default;
};

// The panel's place (bottom-left origin, screen coordinates) and the hop asked for.
struct RuzaraTeleportRelocationInput {
    DesktopPoint currentOrigin;
    DesktopSize panelSize;
    DesktopRect visibleFrame;  // the screen's visible frame, menu bar and panel excluded
    double horizontalDirection = 0;
    double preferredDistance = 0;

    bool operator==(const RuzaraTeleportRelocationInput&) const = default;
};

struct RuzaraTeleportRelocationResult {
    DesktopPoint origin;
    double actualDistance = 0;  // never negative
    bool didRelocate = false;

    bool operator==(const RuzaraTeleportRelocationResult&) const = default;
};

namespace RuzaraTeleportRelocationPlanner {

// The landing spot: the hop sideways, shortened at the screen's sides so that the panel stays inside
// the visible frame (a panel sticking out above or below is brought in too). Impossible input (non-
// finite numbers, an empty frame, a panel larger than the frame) keeps the origin and does not move.
RuzaraTeleportRelocationResult resolve(const RuzaraTeleportRelocationInput& input);

}  // namespace RuzaraTeleportRelocationPlanner

}  // namespace glimmets
