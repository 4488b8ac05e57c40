#pragma once

#include "BobbleheadGeometry.h"
#include "Catalog/GlimmetDeskToyBobbleheads.h"

#include <string_view>

namespace glimmets {

// The hula dancer: the only bobblehead whose skirt rides the spring, while the head carries the toy.
namespace HulaLaniIdentity {

inline constexpr std::string_view speciesID = GlimmetDeskToyBobbleheads::hulaLani.speciesID;
inline constexpr std::string_view displayName = GlimmetDeskToyBobbleheads::hulaLani.displayName;
inline constexpr std::string_view bodyBaseStem = "hula-lani-bobble-body-base";
inline constexpr std::string_view shadowStem = "hula-lani-bobble-shadow";
inline constexpr std::string_view headNeutralStem = "hula-lani-bobble-head-neutral";
inline constexpr std::string_view headSurprisedStem = "hula-lani-bobble-head-surprised";
inline constexpr std::string_view headBlinkStem = "hula-lani-bobble-head-blink";
inline constexpr std::string_view headDizzyStem = "hula-lani-bobble-head-dizzy";
inline constexpr std::string_view headSleepStem = "hula-lani-bobble-head-sleep";
inline constexpr std::string_view collectionIconStem = "hula-lani-bobblehead-collection-icon";
inline constexpr std::string_view skirtStem = "hula-lani-bobble-skirt";
// Fractions of the art image: x from its left edge, y down from its top edge.
inline constexpr DesktopPoint skirtPivotFromImageTop{61.0 / 120.0, 39.0 / 56.0};
inline constexpr BobbleheadNormalizedRect skirtHitRegion{335.0 / 944.0, 55.0 / 912.0, 271.0 / 944.0, 73.0 / 456.0};
inline constexpr double headSeatDropFraction = 5.0 / 42.0;
// The skirt travels this fraction of the head's travel.
inline constexpr double skirtPullScale = 0.35;

// The skirt pivot in the coordinates of the toy's bounds (y up).
DesktopPoint skirtPivot(const DesktopRect& in);

}  // namespace HulaLaniIdentity

}  // namespace glimmets
