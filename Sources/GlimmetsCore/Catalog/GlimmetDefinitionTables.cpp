#include "Catalog/GlimmetDefinitionTables.h"

#include "Catalog/GlimmetTemporarySpeciesIdentities.h"
#include "Catalog/RepairDroneClipPreviewIdentity.h"

namespace glimmets::GlimmetDefinitionTables {

namespace {

constexpr double repairDronePreviewXOffset = 80;

constexpr std::string_view guitaristSpeciesID = "guitarist";
constexpr std::array<std::string_view, 13> guitaristLayerNames{
    "guitarist-base",        "guitarist-hair-rear",    "guitarist-head",          "guitarist-hair-front",
    "guitarist-guitar",      "guitarist-fret-low",     "guitarist-fret-alt",      "guitarist-pick-up",
    "guitarist-pick-down",   "guitarist-light-neutral", "guitarist-light-green", "guitarist-light-yellow",
    "guitarist-light-red",
};

constexpr std::string_view combinedFormID = PeanutButterJellyIdentity::combinedFormID;
constexpr std::array<std::string_view, 10> combinedFormEndings{
    "-idle",    "-viraze",  "-waddle-00", "-waddle-01",    "-grabbed",
    "-flying",  "-landing", "-click",     "-separate-sag", "-separate-break",
};

}  // namespace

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
    if (!canonical) return std::nullopt;
    return ClipPreview{std::move(*canonical), RepairDroneClipPreviewIdentity::displayName, repairDronePreviewXOffset};
}

std::vector<std::string> layerNames(std::string_view speciesID) {
    if (speciesID != guitaristSpeciesID) return {};
    return {guitaristLayerNames.begin(), guitaristLayerNames.end()};
}

std::optional<std::vector<std::string>> ownPreloadNames(std::string_view speciesID) {
    if (speciesID != combinedFormID) return std::nullopt;
    std::vector<std::string> names;
    for (const auto ending : combinedFormEndings) names.push_back(std::string(speciesID) + std::string(ending));
    return names;
}

}  // namespace glimmets::GlimmetDefinitionTables
