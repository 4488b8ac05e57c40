/*
 * Exercises the desk-set store over an in-memory preferences suite whose writes can be refused,
 * with an injected clock and id generator so that timestamps, ids and aside-key suffixes are
 * predictable. Each test builds a store through the fixture, drives create, rename, replaceMembers
 * and deleteSet, and checks the raw document under the defaults key by decoding it separately from
 * the store. The cases cover saving after every change, the limit of twenty sets, rollback when a
 * write fails, and how damaged or newer documents are copied to a side key before anything
 * overwrites them.
 */
#include "Collection/GlimmetDeskSetStore.h"

#include "CollectionTestValues.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace glimmets;
using namespace glimmets::CollectionTestValues;

namespace {

using Outcome = GlimmetDeskSetStoreOutcome;
using Status = GlimmetDeskSetDocumentStatus;
// Every test reads and writes the store's document under this one key, so the raw suite contents
// can be compared with what the store reports.
const std::string kKey = GlimmetDeskSetStore::defaultsKey();

// An in-memory suite whose writes can be refused, per key.
class RefusingSuite final : public PreferencesSuite {
public:
    // A set call for a key listed here returns false and is not counted; other keys still go
    // through.
    std::set<std::string> refusedKeys;
    bool refuseAll = false;
    // Counts only writes that got past the refusal checks, so a test can show that an operation
    // wrote nothing.
    int writes = 0;

    std::string suiteName() const override { return "test"; }
    std::optional<PreferenceValue> object(std::string_view key) const override { return inner.object(key); }
    // Refusal is checked before the count and before the inner suite is touched, so a refused
    // write leaves the stored value exactly as it was.
    bool set(std::string_view key, PreferenceValue value) override {
        if (refuseAll || refusedKeys.count(std::string(key))) return false;
        ++writes;
        return inner.set(key, std::move(value));
    }
    bool remove(std::string_view key) override { return inner.remove(key); }
    std::map<std::string, PreferenceValue> dictionaryRepresentation() const override {
        return inner.dictionaryRepresentation();
    }
    // Holds the actual values. Reads skip the refusal rules, and tests seed damaged documents
    // through it directly.
    InMemoryPreferencesSuite inner;
};

class GlimmetDeskSetStoreTest : public ::testing::Test {
protected:
    // Every store the fixture makes shares this suite, so a second store reads what the first one
    // wrote.
    std::shared_ptr<RefusingSuite> suite = std::make_shared<RefusingSuite>();
    // The store reads this through the lambda on every call, so changing it moves the timestamps
    // the store records and the suffix of any aside key.
    double clock = 1781352796;  // 2026-06-13T12:13:16Z
    // Yields ID-0, ID-1 and so on in creation order, and a later store from makeStore continues
    // the same sequence.
    int nextId = 0;

    GlimmetDeskSetStore makeStore() {
        return GlimmetDeskSetStore(
            suite, [this] { return at(clock); }, [this] { return "ID-" + std::to_string(nextId++); });
    }
    // Decodes the stored bytes without going through the store, and returns an empty library when
    // the key is absent or holds something other than data.
    GlimmetDeskSetLibrary stored() const {
        auto value = suite->object(kKey);
        return value && value->data() ? GlimmetDeskSetLibrary::decode(*value->data()) : GlimmetDeskSetLibrary{};
    }
};

}  // namespace

TEST_F(GlimmetDeskSetStoreTest, WritesTheWholeLibraryAfterEveryChange) {
    EXPECT_EQ(kKey, "desktopglimmets.collection.deskSets.v1");
    auto store = makeStore();
    // Loading an absent key reports missing and writes nothing.
    EXPECT_EQ(store.loadReport().status, Status::missing);
    EXPECT_EQ(suite->writes, 0);

    // The name is trimmed, and both timestamps come from the clock.
    auto created = store.create(" Crew ", {"duve", "vav"});
    ASSERT_TRUE(created);
    EXPECT_EQ(created.set, (GlimmetDeskSet{"ID-0", "Crew", {"duve", "vav"}, at(clock), at(clock)}));
    EXPECT_EQ(stored(), store.library());

    clock += 60;
    EXPECT_TRUE(store.rename("ID-0", "Evening crew"));
    EXPECT_TRUE(store.replaceMembers("ID-0", {"zira"}));
    // After 60 seconds the created time stays at the first clock value, while the updated time
    // follows the later edits.
    EXPECT_EQ(stored().sets()[0], (GlimmetDeskSet{"ID-0", "Evening crew", {"zira"}, at(clock - 60), at(clock)}));

    const int writes = suite->writes;
    // A blank name and unknown ids are refused before any write, so the write count does not move.
    EXPECT_EQ(store.rename("ID-0", "  ").outcome, Outcome::refused);
    EXPECT_EQ(store.rename("nope", "Name").outcome, Outcome::refused);
    EXPECT_EQ(store.deleteSet("nope").outcome, Outcome::refused);
    EXPECT_EQ(suite->writes, writes);

    EXPECT_TRUE(store.deleteSet("ID-0"));
    EXPECT_TRUE(stored().sets().empty());
    // Deleting the last set still saves, so the key holds an empty library rather than being
    // removed.
    EXPECT_TRUE(suite->contains(kKey));

    // A new store reads what was written.
    store.create("Again", {"duve"});
    EXPECT_EQ(makeStore().library(), store.library());
}

TEST_F(GlimmetDeskSetStoreTest, RefusesATwentyFirstSetWithoutWriting) {
    auto store = makeStore();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.create("Set", {}));
    const auto before = suite->object(kKey);
    EXPECT_EQ(store.create("One more", {}).outcome, Outcome::refused);
    // The refused 21st create leaves the stored value unchanged.
    EXPECT_EQ(suite->object(kKey), before);
}

TEST_F(GlimmetDeskSetStoreTest, FailedWriteIsReportedAndTakenBack) {
    auto store = makeStore();
    ASSERT_TRUE(store.create("Kept", {"duve"}));
    const GlimmetDeskSetLibrary saved = store.library();

    // From here every set call fails, so each change must report saveFailed and leave the
    // in-memory library as it was.
    suite->refuseAll = true;
    const auto created = store.create("Lost", {"vav"});
    EXPECT_EQ(created.outcome, Outcome::saveFailed);
    EXPECT_FALSE(created);
    EXPECT_EQ(created.set, std::nullopt);
    EXPECT_EQ(store.rename("ID-0", "Renamed").outcome, Outcome::saveFailed);
    EXPECT_EQ(store.deleteSet("ID-0").outcome, Outcome::saveFailed);
    EXPECT_EQ(store.library(), saved);

    // A name that cannot be encoded is never written as an empty document.
    suite->refuseAll = false;
    EXPECT_EQ(store.rename("ID-0", "bad \xFF").outcome, Outcome::saveFailed);
    EXPECT_EQ(stored(), saved);
}

TEST_F(GlimmetDeskSetStoreTest, DamagedDocumentIsKeptAsideWithItsReadableSets) {
    nlohmann::json broken = {{"id", "B"}, {"name", "Broken"}};  // lacks members and times
    nlohmann::json good = {{"id", "A"},          {"name", "Good"},      {"memberSpeciesIds", {"duve"}},
                           {"createdAt", 10},    {"updatedAt", 20}};
    const auto original = bytes(nlohmann::json{{"version", 1}, {"sets", {good, broken}}}.dump());
    suite->inner.set(kKey, PreferenceValue(original));

    auto store = makeStore();
    // One unreadable set marks the whole document corrupt, yet the readable set is still loaded.
    EXPECT_EQ(store.loadReport().status, Status::corrupt);
    EXPECT_EQ(store.loadReport().unreadableSetCount, 1u);
    ASSERT_EQ(store.library().sets().size(), 1u);
    EXPECT_EQ(store.library().sets()[0].name, "Good");
    // The copy's key is built from the store key, the kind of damage and the clock's time, and the
    // copy holds the original bytes unchanged.
    const std::string aside = kKey + ".corrupt-20260613T121316Z";
    EXPECT_EQ(store.loadReport().asideKey, aside);
    EXPECT_EQ(suite->object(aside), PreferenceValue(original));

    // The next save keeps the good set and leaves the copy alone.
    ASSERT_TRUE(store.create("New", {}));
    EXPECT_EQ(stored().sets().size(), 2u);
    EXPECT_EQ(suite->object(aside), PreferenceValue(original));

    // A second damaged load in the same second does not overwrite the first copy.
    suite->inner.set(kKey, PreferenceValue(bytes("garbage")));
    auto again = makeStore();
    // A second copy made in the same clock second gets a -2 suffix instead of replacing the first.
    EXPECT_EQ(again.loadReport().asideKey, aside + "-2");
    EXPECT_TRUE(again.library().sets().empty());
    EXPECT_EQ(suite->object(aside), PreferenceValue(original));
}

TEST_F(GlimmetDeskSetStoreTest, NewerDocumentAndForeignValuesAreKeptAside) {
    const auto newer = bytes(R"({"version":2,"sets":[]})");
    suite->inner.set(kKey, PreferenceValue(newer));
    auto store = makeStore();
    // A higher version is set aside under a key with the unsupported suffix instead of the corrupt
    // one.
    EXPECT_EQ(store.loadReport().status, Status::unsupportedSchema);
    EXPECT_EQ(suite->object(kKey + ".unsupported-20260613T121316Z"), PreferenceValue(newer));

    suite->inner.set(kKey, PreferenceValue("a string, not data"));
    auto foreign = makeStore();
    // A value that is not data at all counts as corrupt and is copied aside as it was.
    EXPECT_EQ(foreign.loadReport().status, Status::corrupt);
    ASSERT_TRUE(foreign.loadReport().asideKey);
    EXPECT_EQ(suite->object(*foreign.loadReport().asideKey), PreferenceValue("a string, not data"));
}

TEST_F(GlimmetDeskSetStoreTest, DamagedDocumentIsNeverOverwrittenBeforeItIsKeptAside) {
    const auto original = bytes("{broken");
    suite->inner.set(kKey, PreferenceValue(original));
    suite->refuseAll = true;
    auto store = makeStore();
    // With every write refused the copy cannot be made, so no aside key is reported.
    EXPECT_EQ(store.loadReport().asideKey, std::nullopt);

    suite->refuseAll = false;
    suite->refusedKeys.insert(kKey + ".corrupt-20260613T121316Z");
    // The store tries the copy again before its first save. While the copy is refused, the save
    // fails and the damaged original stays at the key.
    EXPECT_EQ(store.create("New", {}).outcome, Outcome::saveFailed);
    EXPECT_EQ(suite->object(kKey), PreferenceValue(original));

    suite->refusedKeys.clear();
    EXPECT_TRUE(store.create("New", {}));
    // Once the copy succeeds the save goes ahead, and the stamp matches the unchanged clock.
    EXPECT_EQ(store.loadReport().asideKey, kKey + ".corrupt-20260613T121316Z");
    EXPECT_EQ(stored().sets().size(), 1u);
}
