#pragma once

#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "WorldObjects/NeonGauntletPropVariants.h"

#include <cstdint>
#include <string>

namespace glimmets {

// What a prop's panel draws: the sprite of its kind and variant, how the sprite is laid into the
// panel, and the vector drawing that stands in while the sprite is not decoded (or missing). Some
// kinds share another kind's stand-in drawing.
namespace GlimmetWorldObjectArt {

enum class DrawingRule : std::uint8_t {
    fitted,     // scaled uniformly to fit, centred horizontally, standing on the bottom edge
    coffeeMug,  // shaken 1 point sideways by the variant, cropped to its visible pixels, then fitted
    hayBale,    // its painted box stretched over the whole panel
};

enum class FallbackDrawing : std::uint8_t {
    puddle, leaf, food, tea, gyoza, paperSlip, clueNote, digSite, coffeeMug, bottle, pencil, dovevaProp, doreduProp,
    vidazProp, icePatch, littleFish, pebble, snowball, snowbank, iglooArch, fishBucket, iceBlock,
};

struct Fallback {
    FallbackDrawing drawing = FallbackDrawing::puddle;
    // Which bottle picture, for the bottle drawing only.
    NeonGauntletBeerBottleVariant bottleVariant = NeonGauntletBeerBottleVariant::ground;

    bool operator==(const Fallback&) const = default;
};

// The mug's shake: variant 1 one point left, variant 2 one point right, else none.
inline constexpr double coffeeMugShake(int variant) { return variant == 1 ? -1.0 : variant == 2 ? 1.0 : 0.0; }
// The mug's sprite is cropped to pixels of at least this alpha, with no margin.
inline constexpr std::uint8_t coffeeMugCropMinimumAlpha = 13;
// The hay bale's painted box is measured at this alpha.
inline constexpr std::uint8_t hayBaleExtentMinimumAlpha = 128;

std::string spriteStem(GlimmetWorldObjectKind kind, int presentationVariant);
DrawingRule drawingRule(GlimmetWorldObjectKind kind);
Fallback fallback(GlimmetWorldObjectKind kind, int presentationVariant);

}  // namespace GlimmetWorldObjectArt

}  // namespace glimmets
