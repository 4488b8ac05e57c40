/*
 * Checks the four persisted pick stores (favourites, recents, surprise ring and desk sets) against
 * a preferences suite that counts its writes. A table of store kinds lets the same checks run over
 * each store: an empty suite reads as empty and stays unwritten, and a value under the legacy key
 * is neither read nor copied forward. Two further tests cover favourites toggling back to the same
 * stored value and the recents list keeping only its sixteen newest entries.
 */
#include "Collection/GlimmetDeskSetStore.h"
#include "Shell/GlimmetPickStores.h"

#include "Foundation/GlimmetsPersistPrefixes.h"

#include "CollectionTestValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::CollectionTestValues;

namespace {

using Ids = std::vector<std::string>;

// An in-memory suite that counts its writes.
class CountingSuite final : public PreferencesSuite {
public:
    // Only `set` calls are counted. Reads, removals and anything written straight into `inner`
    // leave it unchanged, so tests can seed fixture values without moving the count.
    int writes = 0;

    std::string suiteName() const override { return "test"; }
    std::optional<PreferenceValue> object(std::string_view key) const override { return inner.object(key); }
    bool set(std::string_view key, PreferenceValue value) override {
        ++writes;
        return inner.set(key, std::move(value));
    }
    bool remove(std::string_view key) override { return inner.remove(key); }
    std::map<std::string, PreferenceValue> dictionaryRepresentation() const override {
        return inner.dictionaryRepresentation();
    }
    // Public so a test can seed values past the counter; every override forwards here.
    InMemoryPreferencesSuite inner;
};

// A default-constructed timestamp, passed to the desk-set store as its clock.
GlimmetDeskSet::Timestamp epoch() { return GlimmetDeskSet::Timestamp{}; }

// The four stores as one shape: make one over a suite, its key suffix, and whether it holds anything.
struct StoreKind {
    std::string suffix;
    // Builds a fresh store over the given suite and reports whether its contents are empty.
    // Construction is the whole read path being tested.
    std::function<bool(std::shared_ptr<PreferencesSuite>)> startsEmpty;
    // A valid stored value holding the species "duve".
    std::string storedDuve;
};

std::vector<StoreKind> storeKinds() {
    // The three list stores share this stored shape; the desk-set store needs its own document
    // with one set.
    const std::string list = R"({"speciesIds":["duve"],"version":1})";
    return {
        {"collection.favorites.v1",
         [](auto suite) { return GlimmetFavoriteStore(suite).catalog().speciesIds().empty(); }, list},
        {"collection.recent.v1", [](auto suite) { return GlimmetRecentStore(suite).catalog().speciesIds().empty(); },
         list},
        {"collection.surprise.v1",
         [](auto suite) { return GlimmetSurpriseRingStore(suite).ring().speciesIds().empty(); }, list},
        {"collection.deskSets.v1",
         [](auto suite) { return GlimmetDeskSetStore(suite, epoch).library().sets().empty(); },
         R"({"sets":[{"createdAt":1,"id":"A","memberSpeciesIds":["duve"],"name":"Crew","updatedAt":1}],"version":1})"},
    };
}

}  // namespace

// Just constructing each store over an empty suite must give empty contents, zero writes and a
// suite that is still empty.
TEST(GlimmetCollectionPickStores, EmptySuiteStartsEmptyAndWritesNothingUntilAChange) {
    for (const StoreKind& kind : storeKinds()) {
        auto suite = std::make_shared<CountingSuite>();
        EXPECT_TRUE(kind.startsEmpty(suite)) << kind.suffix;
        EXPECT_EQ(suite->writes, 0) << kind.suffix;
        EXPECT_TRUE(suite->dictionaryRepresentation().empty()) << kind.suffix;
    }
}

TEST(GlimmetCollectionPickStores, OnlyTheCanonicalKeyIsRead) {
    for (const StoreKind& kind : storeKinds()) {
        auto suite = std::make_shared<CountingSuite>();
        // Seeded through `inner`, so the write count checked below reflects only writes made by
        // the store.
        suite->inner.set(GlimmetsPersistPrefixes::legacyMacKey(kind.suffix), PreferenceValue(bytes(kind.storedDuve)));
        EXPECT_TRUE(kind.startsEmpty(suite)) << "the legacy key is ignored: " << kind.suffix;
        EXPECT_EQ(suite->writes, 0) << "nothing is copied forward: " << kind.suffix;

        // The same value under the canonical key must read back, so the legacy check above is not
        // passing merely because the fixture value is unreadable.
        suite->inner.set(GlimmetsPersistPrefixes::macKey(kind.suffix), PreferenceValue(bytes(kind.storedDuve)));
        EXPECT_FALSE(kind.startsEmpty(suite)) << "the fixture value is readable: " << kind.suffix;
    }
}

TEST(GlimmetCollectionPickStores, TogglingTwiceRestoresTheFavoritesAndWritesTwice) {
    auto suite = std::make_shared<CountingSuite>();
    GlimmetFavoriteStore favorites(suite);
    // Asserted because everything below compares against the state left by this first toggle.
    ASSERT_TRUE(favorites.toggle("duve"));
    const auto before = suite->object(GlimmetFavoriteStore::defaultsKey());
    const int writes = suite->writes;

    EXPECT_TRUE(favorites.toggle("vav"));
    // " vav\n" must trim to the same id as "vav", so this toggle removes it again. Each toggle
    // writes once (writes + 2), and the stored value ends up equal to the one captured before.
    EXPECT_TRUE(favorites.toggle(" vav\n"));
    EXPECT_EQ(suite->writes, writes + 2);
    EXPECT_EQ(favorites.catalog().speciesIds(), (Ids{"duve"}));
    EXPECT_EQ(suite->object(GlimmetFavoriteStore::defaultsKey()), before);
}

// Seventeen notes write seventeen times. `expected` prepends every id except the first, giving
// species-16 down to species-1; species-0 is the one pushed out.
TEST(GlimmetCollectionPickStores, NotingSeventeenSpeciesKeepsTheSixteenNewest) {
    auto suite = std::make_shared<CountingSuite>();
    GlimmetRecentStore recents(suite);
    Ids expected;
    for (int i = 0; i < 17; ++i) {
        const std::string id = "species-" + std::to_string(i);
        ASSERT_TRUE(recents.note(id));
        if (i > 0) expected.insert(expected.begin(), id);
    }
    EXPECT_EQ(suite->writes, 17);
    EXPECT_EQ(recents.catalog().speciesIds(), expected);
    // A second store built over the same suite reads the capped list back, so the cap applies to
    // the stored value too.
    EXPECT_EQ(GlimmetRecentStore(suite).catalog().speciesIds(), expected) << "as stored";
}
