#pragma once

#include "Characters/Guitarist/GuitaristChoreographyContinuity.h"
#include "Characters/Guitarist/GuitaristPresentationState.h"
#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string_view>

namespace glimmets {

// Picks the Guitarist's pose image for one frame from its presentation, the continuity snapshot and
// the production art that is present, and says whether that image already shows a body lean or a
// headbang (so the renderer does not add them again).
namespace GuitaristChoreographyResolver {

struct Result {
    std::string_view poseStem;
    std::optional<std::string_view> lightStem;  // never set: no light layer is added here
    DesktopPoint lightCanvasOffset{};
    bool poseEncodesBodyLean = false;
    bool poseSwapHeadbang = false;
    bool operator==(const Result&) const = default;
};

// Which pose art the production set holds ("exists" = found by stem; "visible" = has visible pixels).
struct ArtAvailability {
    bool hasHeadbangPair = false;       // headbang-up and headbang-down
    bool hasFretAltPair = false;        // fret-high and fret-alt
    bool hasVisibleFretLow = false;
    bool hasFretHigh = false;
    bool hasBodyLean = false;
    bool hasBodyBrace = false;
    bool hasPickPair = false;           // pick-up and pick-down
    bool hasVisibleGrabbed = false;
    bool hasVisibleGrabbedAlt = false;
    bool hasVisibleFlying = false;
    bool hasVisibleLanding = false;

    // Probes the installed art now: existence by the module's lookup, visibility by the pose measurements.
    static ArtAvailability live();
    static constexpr ArtAvailability all() {
        return {true, true, true, true, true, true, true, true, true, true, true};
    }
    bool operator==(const ArtAvailability&) const = default;
};

// The mode's ambient poses, in order, that the art holds. At most four; no allocation.
struct PoseList {
    std::string_view stems[4];
    int count = 0;
    bool empty() const { return count == 0; }
};
PoseList poseStems(GuitaristChoreographyMode mode, const ArtAvailability& art);

Result resolve(const GuitaristPresentationState& presentation, const GuitaristChoreographySnapshot& continuity,
               const ArtAvailability& art);

}  // namespace GuitaristChoreographyResolver

}  // namespace glimmets
