#pragma once

#include "VisualPerformance/VisualPerformanceProfile.h"

namespace glimmets {

// The built-in eight-second performance the Guitarist falls back on: a synthetic fixture, valid by
// construction, so a runtime built from it never fails.
namespace GuitaristFoundationProfile {
const VisualPerformanceProfile& profile();
}  // namespace GuitaristFoundationProfile

}  // namespace glimmets
