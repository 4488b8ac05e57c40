// No creature or prop ships without its pixel art: for every species the catalogue can make, the names its
// registration preloads, the frames its pixel-art renderer asks for and its collection icon are in the built
// bundle; every world-object kind's sprite is there too. Each case fails naming everything missing at once.

#include "Collection/Curiolog/CuriologBrowsePresentation.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "WorldObjects/GlimmetWorldObjectArt.h"
#include "../../Characters/ShippedArtTestSupport.h"
#include "CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace glimmets {
namespace {

using namespace arttest;

// Species whose art is still being drawn, with the issue that draws it. Only these may lack frames and
// icons; the issue that lands their art removes them here.
const std::map<std::string, std::string> knownGaps{};

bool isKnownGap(const std::string& id) { return knownGaps.contains(id); }

// Species whose renderer draws lines, not frames (they still ship a collection icon).
const std::set<std::string> drawnWithLines{"stick-black", "stick-red"};

std::vector<GlimmetDefinition> constructibleSpecies() {
    std::vector<GlimmetDefinition> found;
    for (const auto& definition : GlimmetCatalog::all()) {
        if (definition.isConstructible()) found.push_back(definition);
    }
    return found;
}

// "species: stem, stem" lines for whatever is not in the bundle.
class Missing {
public:
    void check(const std::string& owner, const std::string& stem) {
        if (!stem.empty() && !ModulePNG::url(stem)) missing_[owner].insert(stem);
    }
    void note(const std::string& owner, const std::string& what) { missing_[owner].insert(what); }
    bool empty() const { return missing_.empty(); }
    std::string report() const {
        std::ostringstream out;
        for (const auto& [owner, stems] : missing_) {
            out << "\n  " << owner << ":";
            for (const auto& stem : stems) out << " " << stem;
        }
        return out.str();
    }

private:
    std::map<std::string, std::set<std::string>> missing_;
};

struct ShippedArtCompleteness : testing::Test {
    void SetUp() override {
        catalogtest::ensureWidgetApplication();
        useShippedBundle();
    }
};

TEST_F(ShippedArtCompleteness, TheCatalogueMakesTheSpeciesAndTheKnownGapsAreAllOfThem) {
    const auto species = constructibleSpecies();
    ASSERT_GE(species.size(), 60u) << "the catalogue's registrations were not linked in";
    std::set<std::string> ids;
    for (const auto& definition : species) ids.insert(definition.id);
    // A gap that is no constructible species is a typo or a species that left.
    for (const auto& [id, why] : knownGaps) EXPECT_TRUE(ids.contains(id)) << id << " (" << why << ") is not made by the catalogue";
}

TEST_F(ShippedArtCompleteness, EveryNameARegistrationPreloadsIsInTheBundle) {
    Missing missing;
    for (const auto& definition : constructibleSpecies()) {
        if (isKnownGap(definition.id)) continue;
        const std::string& id = definition.id;
        for (const auto& name : GlimmetCreatureMakerRegistry::shared().preloadResourceNames(id)) {
            // The renderers draw a grab from "<x>-grabbed-hand" first and "<x>-grabbed" only without it, and
            // preload both: either one is the grab's art.
            const std::string hand = name + "-hand";
            if (name.ends_with("-grabbed") && ModulePNG::url(hand)) continue;
            missing.check(id, name);
        }
    }
    EXPECT_TRUE(missing.empty()) << "preloaded names without art:" << missing.report();
}

TEST_F(ShippedArtCompleteness, EveryFrameAPixelArtRendererCanAskForIsInTheBundle) {
    Missing missing;
    for (const auto& definition : constructibleSpecies()) {
        if (isKnownGap(definition.id)) continue;
        const auto stems = GlimmetCreatureMakerRegistry::shared().artStems(definition.id);
        if (!stems) {
            missing.note(definition.id, "registers no art stems");
            continue;
        }
        // Only a figure drawn with lines asks for no frame.
        EXPECT_EQ(stems->empty(), drawnWithLines.contains(definition.id)) << definition.id;
        for (const auto& stem : *stems) missing.check(definition.id, stem);
    }
    EXPECT_TRUE(missing.empty()) << "frames without art:" << missing.report();
}

TEST_F(ShippedArtCompleteness, EveryConstructibleSpeciesHasItsCollectionIcon) {
    Missing missing;
    for (const auto& definition : constructibleSpecies()) {
        if (isKnownGap(definition.id)) continue;
        missing.check(definition.id, CuriologBrowsePresentation::collectionIconStem(definition.id));
    }
    EXPECT_TRUE(missing.empty()) << "species without a collection icon:" << missing.report();
}

// Every variant a kind's panel can show: the presentation variants up to the largest prop catalogue,
// and one past it (which falls back to the kind's first picture).
TEST_F(ShippedArtCompleteness, EveryWorldObjectKindWithASpriteRowHasItsImage) {
    Missing missing;
    int kindsWithSprites = 0;
    for (const auto kind : GlimmetWorldObjectKinds::allCases) {
        bool hasRow = false;
        for (int variant = 0; variant <= 32; ++variant) {
            const std::string stem = GlimmetWorldObjectArt::spriteStem(kind, variant);
            if (stem.empty()) continue;
            hasRow = true;
            missing.check("world object " + std::to_string(static_cast<int>(kind)), stem);
        }
        kindsWithSprites += hasRow ? 1 : 0;
    }
    EXPECT_EQ(kindsWithSprites, static_cast<int>(GlimmetWorldObjectKinds::allCases.size()));
    EXPECT_TRUE(missing.empty()) << "props without art:" << missing.report();
}

// The check itself: a stem that is not in the bundle is reported, one that is is not.
TEST_F(ShippedArtCompleteness, AMissingStemIsReported) {
    Missing missing;
    missing.check("vaziver", "vaziver-idle");
    EXPECT_TRUE(missing.empty());
    missing.check("vaziver", "vaziver-no-such-frame");
    EXPECT_FALSE(missing.empty());
    EXPECT_NE(missing.report().find("vaziver-no-such-frame"), std::string::npos);
}

}  // namespace
}  // namespace glimmets
