#pragma once

#include "Foundation/DesktopVector.h"
#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/WindowContact/WindowSupportState.h"
#include "Sensing/WindowEdgeKind.h"

#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// One edge's share in a resolution.
struct ResolvedWindowContact {
    enum class Kind { support, push };

    ExternalWindowID windowID;
    WindowEdgeKind edge = WindowEdgeKind::top;
    Kind kind = Kind::support;
    DesktopVector translation;  // the movement this edge asks of the body

    bool operator==(const ResolvedWindowContact&) const = default;
};

// Raw values "support" and "push"; parsing is exact and case-sensitive.
std::string_view toString(ResolvedWindowContact::Kind kind);
std::optional<ResolvedWindowContact::Kind> resolvedWindowContactKindFromString(std::string_view rawValue);

// The answer for one body and one observation. `activeSupport` is present exactly when the transition is
// acquired or maintained; `translation` is the sum of the contacts' translations, support first, then pushes.
struct WindowContactResolution {
    DesktopVector translation;
    WindowSupportTransition supportTransition;
    std::optional<WindowSupportState> activeSupport;
    std::vector<ResolvedWindowContact> contacts;

    static const WindowContactResolution none;

    // Support ended: no movement, no contacts.
    static WindowContactResolution lost(WindowSupportLossReason reason);

    bool operator==(const WindowContactResolution&) const = default;
};

}  // namespace glimmets
