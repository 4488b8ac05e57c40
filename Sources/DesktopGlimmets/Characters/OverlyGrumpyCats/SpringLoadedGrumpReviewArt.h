#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpExpression.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"
#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The art side of the spring-mounted grumps: the sprite stems of every identity and face, whether an
// identity's full art is present, and the geometry of the gargoyles' stone seats. Stems are tested with
// the resource index (ModulePNG::hasResource); nothing here decodes an image.
namespace SpringLoadedGrumpReviewArt {

inline constexpr std::string_view springStem = "ogc-spring";
inline constexpr std::string_view lowerPadStem = "ogc-lower-pad";

std::string_view idleStem(SpringLoadedGrumpIdentity identity);
// What every other stem of the identity begins with.
std::string_view stemPrefix(SpringLoadedGrumpIdentity identity);
std::optional<std::string_view> stoneSeatStem(SpringLoadedGrumpIdentity identity);
std::optional<std::string_view> statueStem(SpringLoadedGrumpIdentity identity);

// The stem to draw for a face; faces without an image of their own fall back to a related one.
std::string stem(SpringLoadedGrumpExpression expression, SpringLoadedGrumpIdentity identity);
// The idle image and the shared spring and pad exist, and for a gargoyle its stone seat and statue.
bool isAvailable(SpringLoadedGrumpIdentity identity);

// A gargoyle's stone seat, from the seat box of its rest layout.
DesktopRect stoneSeatRect(SpringLoadedGrumpIdentity identity, const DesktopRect& catRect);
// Where the pointer wakes a statue's eyes; none for the cats and Rirarez's spring.
std::optional<DesktopRect> stoneObservationHitRect(SpringLoadedGrumpIdentity identity, const DesktopRect& layout,
                                                   DesktopPoint offset);

}  // namespace SpringLoadedGrumpReviewArt

}  // namespace glimmets
