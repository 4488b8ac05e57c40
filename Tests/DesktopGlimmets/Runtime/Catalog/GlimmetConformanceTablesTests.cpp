#include "CatalogTestSupport.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Catalog/GlimmetSpeciesFactoryTable.h"
#include "Runtime/Core/GlimmetViewConformance.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::catalogtest;

namespace {

// The first species whose factory row names the class, made through the application's catalogue.
std::optional<GlimmetDefinition> definitionUsing(const std::string& className, bool isModel) {
    for (const auto& row : GlimmetSpeciesFactoryTable::rows()) {
        if ((isModel ? row.modelClass : row.viewClass) == className) return GlimmetCatalog::definition(row.speciesID);
    }
    return std::nullopt;
}

}  // namespace

// Creature code adds conformance rows as its models and views land; each row is checked against a
// freshly made model or view of a species that uses the class.
TEST(GlimmetConformanceTables, EveryRegisteredModelRowMatchesItsModel) {
    for (const auto& [name, row] : sharedModelConformanceTable().entries()) {
        const auto definition = definitionUsing(name, true);
        ASSERT_TRUE(definition && definition->makeBehavior) << name << " is not made by any species";
        const auto model = definition->makeBehavior();
        ASSERT_NE(model, nullptr) << name;
        for (const auto& mismatch : conformanceMismatches(row, *model)) ADD_FAILURE() << mismatch;
    }
}

TEST(GlimmetConformanceTables, EveryRegisteredViewRowMatchesItsView) {
    ensureWidgetApplication();
    for (const auto& [name, row] : sharedViewConformanceTable().entries()) {
        const auto definition = definitionUsing(name, false);
        ASSERT_TRUE(definition && definition->makeView) << name << " is not made by any species";
        const auto view = definition->makeView();
        ASSERT_NE(view, nullptr) << name;
        // Pixel scale 1: the setting's value when nothing is stored.
        for (const auto& mismatch : conformanceMismatches(row, *view, 1.0)) ADD_FAILURE() << mismatch;
    }
}
