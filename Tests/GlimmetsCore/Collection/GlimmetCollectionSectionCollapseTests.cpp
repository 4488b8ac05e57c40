/*
 * Checks the store that remembers which collection sections are folded, and the helper that
 * decides whether a section shows its body. The store keeps the folded ids as a list under one
 * preferences key and loads it when it is constructed. At that point it also folds Recent once
 * from a legacy flag and writes a marker so the carry-over never repeats. Each toggle rewrites the
 * whole sorted list and then calls the registered observers. A shared instance is built over
 * whichever suite was installed.
 */
#include "Collection/GlimmetCollectionSectionCollapse.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

using IdSet = std::set<std::string, std::less<>>;
using Store = GlimmetCollectionSectionCollapseStore;

// An in-memory suite that counts its writes by key.
class KeyCountingSuite final : public PreferencesSuite {
public:
    // Counts every call to set per key, so a test can tell a key that was never written from one
    // that was written again with the same value.
    std::map<std::string, int> writes;

    std::string suiteName() const override { return "test"; }
    std::optional<PreferenceValue> object(std::string_view key) const override { return inner.object(key); }
    bool set(std::string_view key, PreferenceValue value) override {
        // The count goes up before the write is forwarded, so a write the inner suite refuses
        // still counts.
        ++writes[std::string(key)];
        return inner.set(key, std::move(value));
    }
    bool remove(std::string_view key) override { return inner.remove(key); }
    std::map<std::string, PreferenceValue> dictionaryRepresentation() const override {
        return inner.dictionaryRepresentation();
    }
    // Holds the actual values; reads and removals pass straight to it, so only writes are
    // observed.
    InMemoryPreferencesSuite inner;
};

// Builds an array of string elements, the shape in which the store reads and writes its list of
// folded ids.
PreferenceValue strings(std::vector<std::string> ids) {
    return PreferenceValue(PreferenceValue::Array(ids.begin(), ids.end()));
}

// Stored preferences are found by these exact strings, so changing any of them would lose what
// users already have saved.
TEST(GlimmetCollectionSectionCollapseStore, KeysAreTheCanonicalOnes) {
    EXPECT_EQ(Store::collapsedIdsKey(), "desktopglimmets.collection.collapsedSectionIds");
    EXPECT_EQ(Store::legacyRecentExpandedKey(), "desktopglimmets.collection.recentExpanded");
    EXPECT_EQ(Store::legacyRecentMigratedKey(), "desktopglimmets.collection.recentExpanded.migratedToCollapsedIds.v1");
}

// What start-up makes of what the suite holds: the loaded set, the stored list afterwards, and the
// legacy flags.
TEST(GlimmetCollectionSectionCollapseStore, StartUpLoadsAndCarriesTheLegacyRecentFlagOverOnce) {
    // The first three optionals are what the suite holds before start-up, with nullopt meaning the
    // key is absent. loaded is the expected set. storedAfter is the list expected after a
    // carry-over writes one; when it is nullopt, the list must stay exactly as it was stored.
    struct Case {
        const char* name;
        std::optional<PreferenceValue> collapsed;
        std::optional<PreferenceValue> legacyExpanded;
        std::optional<PreferenceValue> migrated;
        IdSet loaded;
        std::optional<PreferenceValue> storedAfter;
    };
    // A legacy value of false means Recent was folded, so "recent" joins the set and the list is
    // written sorted: "pack:starter" comes before "recent". One non-string element rejects the
    // whole list and leaves it unwritten. Blank ids are dropped only from the loaded set, never
    // from the stored list. Ids are not trimmed, and repeated ids collapse to one.
    const std::vector<Case> cases = {
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt},
        {"legacy folded adds recent, sorted after a pack", strings({"pack:starter"}), false, std::nullopt,
         {"pack:starter", "recent"}, strings({"pack:starter", "recent"})},
        {"legacy folded on a malformed list", PreferenceValue("recent"), false, std::nullopt, {"recent"},
         strings({"recent"})},
        {"legacy expanded adds nothing", std::nullopt, true, std::nullopt, {}, std::nullopt},
        {"already migrated: legacy ignored", strings({"favorites"}), false, true, {"favorites"}, strings({"favorites"})},
        {"migrated flag false runs again", std::nullopt, false, false, {"recent"}, strings({"recent"})},
        {"blank ids dropped", strings({"", "  ", "pack:starter"}), std::nullopt, std::nullopt, {"pack:starter"},
         strings({"", "  ", "pack:starter"})},
        {"a number spoils the list", PreferenceValue(PreferenceValue::Array{"recent", 3, "favorites"}), std::nullopt,
         std::nullopt, {}, std::nullopt},
        {"not an array", PreferenceValue(std::string("recent")), std::nullopt, std::nullopt, {}, std::nullopt},
        {"kept untrimmed", strings({" recent", "recent\n"}), std::nullopt, std::nullopt, {" recent", "recent\n"},
         std::nullopt},
        {"repeats fold", strings({"recent", "recent"}), std::nullopt, std::nullopt, {"recent"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh suite so no marker or list carries over from the previous case.
        auto suite = std::make_shared<InMemoryPreferencesSuite>();
        if (c.collapsed) suite->set(Store::collapsedIdsKey(), *c.collapsed);
        if (c.legacyExpanded) suite->set(Store::legacyRecentExpandedKey(), *c.legacyExpanded);
        if (c.migrated) suite->set(Store::legacyRecentMigratedKey(), *c.migrated);
        // Constructing the store is what runs the load, the one-time carry-over and the writing of
        // the marker.
        const Store store(suite);
        EXPECT_EQ(store.collapsedSectionIds(), c.loaded);
        // Untouched lists stay as they were; only the carry-over writes one.
        const std::optional<PreferenceValue> expectedList = c.storedAfter ? c.storedAfter : c.collapsed;
        EXPECT_EQ(suite->object(Store::collapsedIdsKey()), expectedList);
        // Every start-up leaves the marker true, even when there was nothing to carry over or the
        // marker was stored as false.
        EXPECT_TRUE(suite->boolValue(Store::legacyRecentMigratedKey()));
        EXPECT_EQ(suite->object(Store::legacyRecentExpandedKey()), c.legacyExpanded) << "the legacy flag is never changed";
        // Nothing is ever written under the other prefix.
        EXPECT_FALSE(suite->contains("macgrommles.collection.collapsedSectionIds"));
    }
}

TEST(GlimmetCollectionSectionCollapseStore, TheCarryOverHappensOncePerSuite) {
    auto suite = std::make_shared<InMemoryPreferencesSuite>();
    suite->set(Store::legacyRecentExpandedKey(), false);
    Store first(suite);
    // The carry-over has already put "recent" into the set, so this toggle takes it out again.
    first.toggle("recent");
    EXPECT_TRUE(first.collapsedSectionIds().empty());
    // Because the marker is now set, the second store ignores the legacy false and reads back the
    // unfolded state.
    const Store second(suite);
    EXPECT_TRUE(second.collapsedSectionIds().empty()) << "an unfolded Recent is not folded again by the old flag";
}

// Keys under the "macgrommles" prefix are neither read nor copied: the store starts empty and
// writes no list.
TEST(GlimmetCollectionSectionCollapseStore, NoLegacyPrefixFallback) {
    auto suite = std::make_shared<InMemoryPreferencesSuite>();
    suite->set("macgrommles.collection.collapsedSectionIds", strings({"recent"}));
    suite->set("macgrommles.collection.recentExpanded", false);
    const Store store(suite);
    EXPECT_TRUE(store.collapsedSectionIds().empty());
    EXPECT_FALSE(suite->contains(Store::collapsedIdsKey()));
}

TEST(GlimmetCollectionSectionCollapseStore, EveryToggleWritesTheSortedListAndTellsObservers) {
    auto suite = std::make_shared<KeyCountingSuite>();
    Store store(suite);
    // Only the list key is counted here; whether the marker was written does not affect this
    // count.
    EXPECT_EQ(suite->writes[Store::collapsedIdsKey()], 0) << "start-up with nothing stored writes no list";
    int told = 0;
    // The handle returned here is the only way to remove this observer later.
    const auto observer = store.addObserver([&] { ++told; });

    store.toggle("recent");
    store.toggle("pack:starter");
    store.toggle(" favorites");
    // The leading space in " favorites" sorts before every letter, so it comes first in the
    // written list.
    EXPECT_EQ(suite->object(Store::collapsedIdsKey()), strings({" favorites", "pack:starter", "recent"}));
    EXPECT_EQ(store.collapsedSectionIds(), (IdSet{" favorites", "pack:starter", "recent"}));

    store.toggle("recent");
    store.toggle("recent");
    EXPECT_EQ(store.collapsedSectionIds(), (IdSet{" favorites", "pack:starter", "recent"})) << "twice is as before";
    // Five toggles give five writes: each toggle rewrites the list, even when two of them cancel
    // each other out.
    EXPECT_EQ(suite->writes[Store::collapsedIdsKey()], 5);
    EXPECT_EQ(told, 5);

    store.removeObserver(observer);
    // This toggle removes "recent" and still writes the list, but the removed observer is not
    // called.
    store.toggle("recent");
    EXPECT_EQ(told, 5);
    // A new store over the same suite must load the last list that was written.
    EXPECT_EQ(Store(suite).collapsedSectionIds(), (IdSet{" favorites", "pack:starter"})) << "read back as written";
}

TEST(GlimmetCollectionSectionCollapse, ShowsBodyUnlessTheExactIdIsCollapsed) {
    auto suite = std::make_shared<InMemoryPreferencesSuite>();
    suite->set(Store::collapsedIdsKey(), strings({" recent", "pack:starter", "category:birds"}));
    const Store store(suite);
    const struct {
        const char* id;
        bool shows;
    } cases[] = {
        {"recent", true},          // " recent" is another id
        {" recent", false},        // the stored id exactly
        {"pack:starter", false},
        {"pack:starter ", true},   // not trimmed before the lookup
        {"category:birds", false},
        {"favorites", true},       // never seen: expanded
        {"", true},
        {"  \n", true},            // a blank id always shows its body
    };
    // The lookup is an exact match on the id. Any id that is not stored, and every blank id, shows
    // its body.
    for (const auto& c : cases) {
        EXPECT_EQ(GlimmetCollectionSectionCollapse::showsBody(c.id, store), c.shows) << '"' << c.id << '"';
    }
    auto blankSuite = std::make_shared<InMemoryPreferencesSuite>();
    Store blank(blankSuite);
    // Even if the store now holds " ", a blank id still shows its body.
    blank.toggle(" ");
    EXPECT_TRUE(GlimmetCollectionSectionCollapse::showsBody(" ", blank)) << "whatever the store holds";
}

TEST(GlimmetCollectionSectionCollapse, TheSharedStoreIsMadeOnceOverTheInstalledSuite) {
    auto suite = std::make_shared<InMemoryPreferencesSuite>();
    suite->set(Store::collapsedIdsKey(), strings({"favorites"}));
    // The shared store is made over the suite installed here, so installation must happen before
    // the first call to shared.
    Store::installStandardSuite(suite);
    Store& shared = Store::shared();
    EXPECT_EQ(&Store::shared(), &shared);
    EXPECT_EQ(&shared.defaults(), suite.get());
    EXPECT_EQ(shared.collapsedSectionIds(), IdSet{"favorites"});
    shared.toggle("recent");
    EXPECT_EQ(suite->object(Store::collapsedIdsKey()), strings({"favorites", "recent"}));
    // The test finishes by installing nullptr in place of its own suite.
    Store::installStandardSuite(nullptr);
}

}  // namespace
