#pragma once

#include "Sensing/ExternalWindowIdentity.h"
#include "Sensing/ExternalWindowSnapshot.h"

#include <optional>
#include <unordered_set>
#include <vector>

namespace glimmets {

// Where a peeking creature's panel belongs in the stacking order: just above the window it holds, so
// that another application's window covering that window covers the creature too, yet never under
// one of our own panels. Linear in the number of windows.
namespace WindowPeekStack {

// Whether another application's window lies in front of the target. The peek panel itself never
// covers (it is skipped by id); our own windows are not eligible and never count.
bool coveredByAnotherApp(int targetRank, std::optional<ExternalWindowID> peekID,
                         const std::vector<ExternalWindowSnapshot>& windows);

// The window the panel is ordered above: the target while another application covers it or nothing
// of ours lies in front of it, else the frontmost of our other windows in front of the target (panels
// in `ignoring`, those of other peeking creatures, do not count). Absent when the target is not listed.
std::optional<ExternalWindowID> anchor(ExternalWindowID targetID, std::optional<ExternalWindowID> peekID,
                                       const std::vector<ExternalWindowSnapshot>& windows,
                                       const std::unordered_set<ExternalWindowID>& ignoring);

}  // namespace WindowPeekStack

}  // namespace glimmets
