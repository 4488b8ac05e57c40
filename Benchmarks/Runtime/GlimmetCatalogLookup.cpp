#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Catalog/GlimmetSpeciesFactoryTable.h"

#include <benchmark/benchmark.h>

using namespace glimmets;

namespace {

// A catalogue of every factory row, as the application builds it.
const GlimmetDefinitionCatalog& fullCatalog() {
    static const GlimmetDefinitionCatalog catalog = [] {
        std::vector<GlimmetDefinitionCatalog::Listing> listings;
        for (const auto& row : GlimmetSpeciesFactoryTable::rows()) listings.push_back({row.speciesID, row.speciesID});
        return GlimmetDefinitionCatalog(listings, GlimmetCreatureMakerRegistry::shared());
    }();
    return catalog;
}

void lookupLastListedSpecies(benchmark::State& state) {
    const auto& catalog = fullCatalog();
    const std::string id = catalog.all().back().id;
    for (auto _ : state) benchmark::DoNotOptimize(catalog.definition(id));
}
BENCHMARK(lookupLastListedSpecies);

// An unknown id passes every source, the Repair Drone's loose names included.
void lookupUnknownId(benchmark::State& state) {
    const auto& catalog = fullCatalog();
    for (auto _ : state) benchmark::DoNotOptimize(catalog.definition("No Such Creature"));
}
BENCHMARK(lookupUnknownId);

}  // namespace
