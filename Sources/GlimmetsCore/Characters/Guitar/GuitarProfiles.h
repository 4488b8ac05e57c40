#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

namespace glimmets {

// The Guitar's two built-in performances, each built once on first use and valid by construction.
// Neither carries sound: they only time the lit strings and the skeleton hands.

// The order both profiles keep their cues in: earlier start first, then the lane's raw name.
namespace GuitarProfileCueOrder {
bool cueOrder(const VisualPerformanceCue& a, const VisualPerformanceCue& b);
}  // namespace GuitarProfileCueOrder

// The 16-second show the Guitar performs: three bars of ten slots, then a short recovery.
namespace GuitarIntroVisualProfile {
const VisualPerformanceProfile& profile();
}  // namespace GuitarIntroVisualProfile

// The eight-second synthetic fixture the runtime starts from and falls back on.
namespace GuitarFoundationProfile {
const VisualPerformanceProfile& profile();
}  // namespace GuitarFoundationProfile

}  // namespace glimmets
