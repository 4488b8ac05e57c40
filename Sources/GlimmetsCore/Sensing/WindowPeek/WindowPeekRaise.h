#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

// One window of the application that owns a peeked-at window, as the window control lists it.
struct WindowPeekRaiseCandidate {
    std::optional<std::uint32_t> windowNumber;  // when it could be read
    DesktopRect frame;                          // desktop space

    bool operator==(const WindowPeekRaiseCandidate&) const = default;
};

// Which of the owner's windows to raise for the peeked-at window: by number when any number is
// known, else by a frame close to the target's. Ambiguity raises nothing rather than the wrong window.
namespace WindowPeekRaise {

// How far centres and sizes may differ for a frame match.
inline constexpr double frameTolerance = 24;

std::optional<std::size_t> index(std::uint32_t targetID, const DesktopRect& targetFrame,
                                 const std::vector<WindowPeekRaiseCandidate>& candidates);

}  // namespace WindowPeekRaise

}  // namespace glimmets
