#include "CatalogTestSupport.h"
#include "../../Characters/ShippedArtTestSupport.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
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

// Species registered with their makers that no factory row lists (the catalogue does not list them).
std::vector<std::string> unlistedRegisteredIDs() {
    std::vector<std::string> ids;
    for (const std::string& id : GlimmetSpeciesRegistrations::registeredIDs()) {
        if (!GlimmetSpeciesFactoryTable::row(id)) ids.push_back(id);
    }
    return ids;
}

// Whether some unlisted registered species makes a model (or view) that matches the row exactly.
template <class Row, class Make, class Check>
bool matchedByAnUnlistedSpecies(const Row& row, Make make, Check mismatches) {
    for (const std::string& id : unlistedRegisteredIDs()) {
        auto made = make(id);
        if (made && mismatches(row, *made).empty()) return true;
    }
    return false;
}

}  // namespace

// Creature code adds conformance rows as its models and views land: every species the application
// can make has the rows of its model and view classes, so no table is empty.
TEST(GlimmetConformanceTables, EverySpeciesTheApplicationMakesHasItsRows) {
    int constructible = 0;
    for (const auto& definition : GlimmetCatalog::all()) {
        if (!definition.isConstructible()) continue;
        const auto row = GlimmetSpeciesFactoryTable::row(definition.id);
        if (!row) continue;  // previews and temporary forms are not listed in the factory table
        ++constructible;
        EXPECT_TRUE(sharedModelConformanceTable().find(row->modelClass).has_value())
            << definition.id << ": no conformance row for " << row->modelClass;
        EXPECT_TRUE(sharedViewConformanceTable().find(row->viewClass).has_value())
            << definition.id << ": no conformance row for " << row->viewClass;
    }
    EXPECT_GT(constructible, 0) << "the application makes no species";
}

// Each row is checked against a freshly made model or view of a species that uses the class.
TEST(GlimmetConformanceTables, EveryRegisteredModelRowMatchesItsModel) {
    ASSERT_FALSE(sharedModelConformanceTable().entries().empty());
    for (const auto& [name, row] : sharedModelConformanceTable().entries()) {
        const auto definition = definitionUsing(name, true);
        if (!definition) {
            const auto make = [](const std::string& id) -> std::unique_ptr<GlimmetBehavior> {
                const GlimmetBehaviorMaker maker = GlimmetCreatureMakerRegistry::shared().behaviorMaker(id);
                return maker ? maker() : nullptr;
            };
            EXPECT_TRUE(matchedByAnUnlistedSpecies(row, make, [](const auto& r, const GlimmetBehavior& m) {
                return conformanceMismatches(r, m);
            })) << name << " is not made by any species";
            continue;
        }
        ASSERT_TRUE(definition->makeBehavior) << name << " is not made by any species";
        const auto model = definition->makeBehavior();
        ASSERT_NE(model, nullptr) << name;
        for (const auto& mismatch : conformanceMismatches(row, *model)) ADD_FAILURE() << mismatch;
    }
}

TEST(GlimmetConformanceTables, EveryRegisteredViewRowMatchesItsView) {
    ensureWidgetApplication();
    ASSERT_FALSE(sharedViewConformanceTable().entries().empty());
    for (const auto& [name, row] : sharedViewConformanceTable().entries()) {
        const auto definition = definitionUsing(name, false);
        if (!definition) {
            const auto make = [](const std::string& id) -> std::unique_ptr<GlimmetContentView> {
                const GlimmetViewMaker maker = GlimmetCreatureMakerRegistry::shared().viewMaker(id);
                return maker ? maker() : nullptr;
            };
            EXPECT_TRUE(matchedByAnUnlistedSpecies(row, make, [](const auto& r, const GlimmetContentView& v) {
                return conformanceMismatches(r, v, 1.0);
            })) << name << " is not made by any species";
            continue;
        }
        ASSERT_TRUE(definition->makeView) << name << " is not made by any species";
        const auto view = definition->makeView();
        ASSERT_NE(view, nullptr) << name;
        // Pixel scale 1: the setting's value when nothing is stored.
        for (const auto& mismatch : conformanceMismatches(row, *view, 1.0)) ADD_FAILURE() << mismatch;
    }
    // Views with sprites queue their poses for decoding; none may be left running at exit.
    arttest::waitForAllBackgroundDecodes();
}

// A species that can be made must also be known to every table the host reads: its factory row, the
// conformance rows of the model and view classes that row names, and its presentation registration.
// A species that registers its makers without the rest fails here.
TEST(GlimmetConformanceTables, EveryConstructibleSpeciesHasEveryRow) {
    int constructible = 0;
    for (const auto& definition : GlimmetCatalog::all()) {
        if (!definition.isConstructible()) continue;
        // Forms a joint act brings out (Rirarez's spring) have no listing of their own.
        if (GlimmetCatalog::temporaryRuntimeDefinition(definition.id)) continue;
        ++constructible;
        const auto row = GlimmetSpeciesFactoryTable::row(definition.id);
        ASSERT_TRUE(row) << definition.id << " has no factory row";
        EXPECT_TRUE(sharedModelConformanceTable().find(row->modelClass))
            << definition.id << ": no model conformance row for " << row->modelClass;
        EXPECT_TRUE(sharedViewConformanceTable().find(row->viewClass))
            << definition.id << ": no view conformance row for " << row->viewClass;
        // The presentation registry leaves Parcel out on purpose: it keeps the host's defaults.
        if (definition.id == "parcel") continue;
        EXPECT_TRUE(definition.presentation) << definition.id << " has no presentation registration";
    }
    EXPECT_GE(constructible, 2) << "the default creature and Duve at least";
}
