#pragma once

#include "EdgeExitJoyrideFlyby.h"
#include "Characters/RezorErarovud/EdgeExitFlybyCrossing.h"

#include <memory>

namespace glimmets {

class DedazRenderer;

// Dedaz with Viraze in the bed driving across the screen after Viraze left by a side: 196 × 96 at 220
// points a second, nose first with max(0.28 × width, 40) points on screen, on the floor line Viraze
// left from. It always shows the ride picture.
namespace DedazJoyrideFlyby {

inline constexpr EdgeExitFlybyCrossing::Parameters parameters{{196, 96}, 220, true, std::nullopt, 24, 40};

// A flyby panel with the truck; without a renderer, the one Dedaz's view would choose.
std::unique_ptr<EdgeExitJoyrideFlyby> make(std::shared_ptr<const DedazRenderer> renderer = nullptr);

}  // namespace DedazJoyrideFlyby

}  // namespace glimmets
