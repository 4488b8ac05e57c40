#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace glimmets {

// The four sides of a window; shared by the window snapshot rules and window contact.
enum class WindowEdgeKind { top, bottom, left, right };

inline constexpr std::array<WindowEdgeKind, 4> allWindowEdgeKinds{WindowEdgeKind::top, WindowEdgeKind::bottom,
                                                                   WindowEdgeKind::left, WindowEdgeKind::right};

// Raw values "top", "bottom", "left", "right"; parsing is exact and case-sensitive.
std::string_view toString(WindowEdgeKind kind);
std::optional<WindowEdgeKind> windowEdgeKindFromString(std::string_view rawValue);

}  // namespace glimmets
