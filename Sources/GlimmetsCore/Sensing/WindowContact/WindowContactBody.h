#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/DesktopVector.h"
#include "Sensing/WindowContact/WindowInteractionProfile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Why a body is kept out of contact with windows for now.
enum class WindowEnvironmentalContactExclusionReason { userDragging, heldByMagnet, hostUnavailable, hidden };

inline constexpr std::array<WindowEnvironmentalContactExclusionReason, 4> allWindowEnvironmentalContactExclusionReasons{
    WindowEnvironmentalContactExclusionReason::userDragging, WindowEnvironmentalContactExclusionReason::heldByMagnet,
    WindowEnvironmentalContactExclusionReason::hostUnavailable, WindowEnvironmentalContactExclusionReason::hidden};

// Raw values are the case names; parsing is exact and case-sensitive.
std::string_view toString(WindowEnvironmentalContactExclusionReason reason);
std::optional<WindowEnvironmentalContactExclusionReason> windowEnvironmentalContactExclusionReasonFromString(
    std::string_view rawValue);

// Either available or unavailable for a reason.
struct WindowEnvironmentalContactAvailability {
    std::optional<WindowEnvironmentalContactExclusionReason> exclusionReason;  // absent when available

    static WindowEnvironmentalContactAvailability available() { return {}; }
    static WindowEnvironmentalContactAvailability unavailable(WindowEnvironmentalContactExclusionReason reason) {
        return {reason};
    }
    bool isAvailable() const { return !exclusionReason.has_value(); }

    bool operator==(const WindowEnvironmentalContactAvailability&) const = default;
};

// One creature's body as window contact sees it.
struct WindowContactBody {
    std::string bodyID;  // stable identity; keys the body's stored support
    DesktopRect bounds;  // minY is the feet
    DesktopVector velocity;
    bool isAirborne = false;
    WindowEnvironmentalContactAvailability availability;
    WindowInteractionProfile profile;

    bool operator==(const WindowContactBody&) const = default;
};

}  // namespace glimmets
