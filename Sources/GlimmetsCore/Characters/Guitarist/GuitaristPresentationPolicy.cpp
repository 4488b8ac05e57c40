/*
 * Turns the accessibility flags and the stored string-light choice into what the Guitarist may
 * show. Either reduced-motion source disables the headbang pose swap, sets the motion amplitude to
 * 0 and dims a full string light to subtle.
 */
#include "GuitaristPresentationPolicy.h"

namespace glimmets {

GuitaristResolvedPresentation GuitaristPresentationPolicy::resolve(
    const GuitaristAccessibilityEnvironment& environment, GuitaristStringLightPreference stringLightPreference) {
    const bool reduced = environment.systemReduceMotion || environment.preferReducedMotion;
    return {reduced, !reduced, reduced ? 0.0 : 1.0, effectiveStringLight(stringLightPreference, reduced)};
}

GuitaristStringLightPreference GuitaristPresentationPolicy::effectiveStringLight(
    GuitaristStringLightPreference preference, bool reducedMotion) {
    if (reducedMotion && preference == GuitaristStringLightPreference::full) {
        return GuitaristStringLightPreference::subtle;
    }
    return preference;
}

}  // namespace glimmets
