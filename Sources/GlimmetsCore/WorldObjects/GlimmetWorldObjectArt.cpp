/*
 * Maps a prop kind and presentation variant to the sprite stem, drawing rule and fallback drawing
 * its panel uses. Some stems are fixed strings here, and the desk props take theirs from
 * `TinyKaijuIdentity` constants. The Doveva, Doredu, Vidaz and Neon Gauntlet kinds convert the
 * variant into their own prop or variant value and use that value's asset stem. A value outside
 * the switched kinds falls out of the switch to an empty stem or a default `Fallback`.
 */
#include "GlimmetWorldObjectArt.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "WorldObjects/GlimmetPropCatalogs.h"

namespace glimmets::GlimmetWorldObjectArt {

std::string spriteStem(GlimmetWorldObjectKind kind, int variant) {
    using K = GlimmetWorldObjectKind;
    switch (kind) {
    case K::puddle: return "zuzoro-rozav-puddle";
    case K::icePatch: return "silly-penguins-ice-patch";
    // Only variant 1 picks the twitching picture; any other variant shows the plain fish.
    case K::littleFish: return variant == 1 ? "silly-penguins-little-fish-twitch" : "silly-penguins-little-fish";
    case K::pebble: return "silly-penguins-pebble";
    case K::snowball: return "silly-penguins-snowball";
    case K::snowbank: return "silly-penguins-snowbank";
    case K::iglooArch: return "silly-penguins-igloo-arch";
    case K::fishBucket: return "silly-penguins-fish-bucket";
    case K::iceBlock: return "silly-penguins-ice-block";
    case K::leaf: return "zuzoro-rozav-leaf";
    case K::food: return "zira-food-onigiri";
    case K::tea: return "dizu-tea-bowl";
    case K::gyoza: return "zadi-gyoza";
    case K::paperSlip: return "zireduv-paper-slip";
    case K::clueNote: return "duvived-clue-note";
    case K::digSite: return "didida-dig-site";
    case K::coffeeMug: return std::string(TinyKaijuIdentity::coffeeMugSpriteStem);
    case K::computerMouse: return std::string(TinyKaijuIdentity::computerMouseSpriteStem);
    case K::pencil: return std::string(TinyKaijuIdentity::pencilSpriteStem);
    case K::escKey: return std::string(TinyKaijuIdentity::escKeySpriteStem);
    case K::stapler: return std::string(TinyKaijuIdentity::deskStaplerSpriteStem);
    case K::dovevaProp:
        // A variant that `fromRawValue` rejects falls back to the open book; the Doreu and Vidaz
        // kinds below fall back to the mailbox and the closed toolbox.
        return std::string(assetStem(DovevaLibraryProps::fromRawValue(variant).value_or(DovevaLibraryProp::openBook)));
    case K::doreduProp:
        return std::string(assetStem(DoreduMailProps::fromRawValue(variant).value_or(DoreduMailProp::mailbox)));
    case K::vidazProp:
        return std::string(
            assetStem(VidazMechanicProps::fromRawValue(variant).value_or(VidazMechanicProp::toolboxClosed)));
    // The Neon Gauntlet variant helpers take any variant directly, so there is no `value_or`
    // fallback here.
    case K::beerBottle: return std::string(assetStem(NeonGauntletBeerBottleVariants::fromPresentationVariant(variant)));
    case K::policeBaton:
        return std::string(assetStem(NeonGauntletPoliceBatonVariants::fromPresentationVariant(variant)));
    case K::trashBin: return std::string(assetStem(NeonGauntletTrashBinVariants::fromPresentationVariant(variant)));
    case K::hayBale: return "sb-hay-bale";
    }
    // Reached only for a value outside the enumerators, and gives an empty stem.
    return {};
}

DrawingRule drawingRule(GlimmetWorldObjectKind kind) {
    switch (kind) {
    case GlimmetWorldObjectKind::coffeeMug: return DrawingRule::coffeeMug;
    case GlimmetWorldObjectKind::hayBale: return DrawingRule::hayBale;
    // Every kind other than the mug and the hay bale is fitted.
    default: return DrawingRule::fitted;
    }
}

Fallback fallback(GlimmetWorldObjectKind kind, int variant) {
    using K = GlimmetWorldObjectKind;
    using F = FallbackDrawing;
    using Bottle = NeonGauntletBeerBottleVariant;
    switch (kind) {
    case K::puddle: return {F::puddle};
    case K::icePatch: return {F::icePatch};
    case K::littleFish: return {F::littleFish};
    case K::pebble: return {F::pebble};
    case K::snowball: return {F::snowball};
    case K::snowbank: return {F::snowbank};
    case K::iglooArch: return {F::iglooArch};
    case K::fishBucket: return {F::fishBucket};
    case K::iceBlock: return {F::iceBlock};
    case K::leaf: return {F::leaf};
    case K::food: return {F::food};
    case K::tea: return {F::tea};
    case K::gyoza: return {F::gyoza};
    case K::paperSlip: return {F::paperSlip};
    case K::clueNote: return {F::clueNote};
    case K::digSite: return {F::digSite};
    // The desk props have only two stand-ins between them.
    case K::coffeeMug:
    case K::computerMouse: return {F::coffeeMug};
    case K::pencil:
    case K::escKey:
    case K::stapler: return {F::pencil};
    case K::dovevaProp: return {F::dovevaProp};
    case K::doreduProp: return {F::doreduProp};
    case K::vidazProp: return {F::vidazProp};
    // The Neon Gauntlet props all stand in as the bottle.
    case K::beerBottle: return {F::bottle, NeonGauntletBeerBottleVariants::fromPresentationVariant(variant)};
    // Variant 1 shows the debris bottle; any other variant shows the ground bottle.
    case K::policeBaton: return {F::bottle, variant == 1 ? Bottle::debris : Bottle::ground};
    // The trash bin shows the ground bottle whatever its variant.
    case K::trashBin: return {F::bottle, Bottle::ground};
    // The hay bale borrows the pebble drawing.
    case K::hayBale: return {F::pebble};
    }
    // The default `Fallback` is the puddle drawing with the ground bottle variant.
    return {};
}

}  // namespace glimmets::GlimmetWorldObjectArt
