#pragma once

namespace glimmets {

// Bounds on the work spent per body, however many windows are open.
namespace WindowContactWork {

// One support pass, at most one ride pass; pushes fill the rest.
inline constexpr int maximumResolutionPasses = 4;
// Every candidate edge list is cut to this many entries after ordering.
inline constexpr int maximumCandidateEdgesPerBody = 32;

}  // namespace WindowContactWork

}  // namespace glimmets
