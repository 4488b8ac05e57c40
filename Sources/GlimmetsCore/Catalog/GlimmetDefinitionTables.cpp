/*
 * Holds the fixed definitions for runtime-only creatures and prototypes as constexpr arrays
 * returned by reference, and turns a clip-preview name into a definition carrying its canonical
 * id.
 */
#include "Catalog/GlimmetDefinitionTables.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Catalog/RepairDroneClipPreviewIdentity.h"

namespace glimmets::GlimmetDefinitionTables {

namespace {

constexpr double repairDronePreviewXOffset = 80;

}  // namespace

// Static constexpr storage lasts for the whole program, so the returned reference never dangles.
const std::array<FixedDefinition, 3>& temporaryRuntimeCreatures() {
    static constexpr std::array<FixedDefinition, 3> creatures{{
        {PeanutButterJellyIdentity::combinedFormID, PeanutButterJellyIdentity::combinedFormDisplayName, -220},
        {BoosterIdentity::rocketSpeciesID, BoosterIdentity::rocketDisplayName, 40},
        {BoosterIdentity::springSpeciesID, BoosterIdentity::springDisplayName, -80},
    }};
    return creatures;
}

const std::array<Prototype, 2>& prototypes() {
    static constexpr std::array<Prototype, 2> all{{
        {{"silly-elephant-poc", "Silly Elephant POC", 120}, "silly-elephant"},
        {{"riffsnap-poc", "Riffsnap POC", 160}, "riffsnap"},
    }};
    return all;
}

std::optional<ClipPreview> clipPreview(std::string_view name) {
    auto canonical = RepairDroneClipPreviewIdentity::resolve(name);
    // A name the identity does not resolve gives no preview; every resolved name gets the same
    // display name and x offset.
    if (!canonical) return std::nullopt;
    return ClipPreview{std::move(*canonical), RepairDroneClipPreviewIdentity::displayName, repairDronePreviewXOffset};
}

}  // namespace glimmets::GlimmetDefinitionTables
