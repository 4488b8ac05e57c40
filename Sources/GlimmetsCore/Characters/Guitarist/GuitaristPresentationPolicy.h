#pragma once

#include "Characters/Guitarist/GuitaristStringLightPreference.h"

namespace glimmets {

struct GuitaristAccessibilityEnvironment {
    bool systemReduceMotion = false;
    bool preferReducedMotion = false;  // an in-app wish
    bool operator==(const GuitaristAccessibilityEnvironment&) const = default;
};

struct GuitaristResolvedPresentation {
    bool reducedMotion = false;
    bool allowHeadbangPoseSwap = true;
    double motionAmplitudeScale = 1;
    GuitaristStringLightPreference stringLightPreference = GuitaristStringLightPreference::full;
    bool operator==(const GuitaristResolvedPresentation&) const = default;
};

// What the Guitarist may show under the user's accessibility wishes; read on every rebuild so a
// change of the system setting shows at the next frame.
namespace GuitaristPresentationPolicy {
GuitaristResolvedPresentation resolve(const GuitaristAccessibilityEnvironment& environment,
                                      GuitaristStringLightPreference stringLightPreference);
// Reduced motion dims a full light to subtle and never switches an off light on.
GuitaristStringLightPreference effectiveStringLight(GuitaristStringLightPreference preference, bool reducedMotion);
}  // namespace GuitaristPresentationPolicy

}  // namespace glimmets
