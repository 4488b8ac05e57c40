/*
 * Tests GlimmetPersistStore over an in-memory preferences suite with a fixed clock. Saving writes
 * the roster under both the desktopglimmets and macgrommles keys, and reading tells a missing
 * document from a corrupt one. A corrupt document is copied aside under a timestamped key before
 * the next save, and a roster that cannot be encoded leaves the stored one in place.
 */
#include "Runtime/Persistence/GlimmetPersistStore.h"

#include <gtest/gtest.h>

#include <string>

using namespace glimmets;

namespace {

PreferenceValue::Data bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct PersistStoreTest : ::testing::Test {
    InMemoryPreferencesSuite defaults;
    // 2026-01-02 03:04:05 UTC
    GlimmetPersistStore store{defaults, [] { return std::chrono::system_clock::from_time_t(1767323045); }};
};

// A roster entry whose first two fields are both id, at (x, 40), with the remaining fields
// default.
GlimmetPersistInstance resting(const std::string& id, double x) { return {id, id, x, 40, false, {}, {}}; }

}  // namespace

TEST_F(PersistStoreTest, SavesUnderBothKeysAndLoadsSanitized) {
    ASSERT_TRUE(store.save({1, {resting("cat", 1), resting("zira", 2)}}));
    ASSERT_TRUE(defaults.contains("desktopglimmets.persist.v2"));
    ASSERT_TRUE(defaults.contains("macgrommles.persist.v2"));
    const auto loaded = store.load();
    EXPECT_EQ(loaded.version, 2);
    ASSERT_EQ(loaded.instances.size(), 2u);
    // "cat" comes back as "pets-marmalade", so load maps the saved species id instead of returning
    // it as written.
    EXPECT_EQ(loaded.instances[0].speciesId, "pets-marmalade");
    EXPECT_EQ(store.read().status, GlimmetPersistStore::ReadStatus::ready);
}

TEST_F(PersistStoreTest, MissingAndUndecodableDocumentsReadEmptyButAreToldApart) {
    EXPECT_EQ(store.read().status, GlimmetPersistStore::ReadStatus::missing);
    EXPECT_TRUE(store.load().instances.empty());
    // The JSON parses, but speciesId is a number, so the document counts as corrupt, just as a
    // string stored under the key does below.
    defaults.set("desktopglimmets.persist.v2", bytes("{\"version\":2,\"instances\":[{\"speciesId\":1}]}"));
    EXPECT_EQ(store.read().status, GlimmetPersistStore::ReadStatus::corrupt);
    EXPECT_TRUE(store.load().instances.empty());
    defaults.set("desktopglimmets.persist.v2", PreferenceValue("text, not data"));
    EXPECT_EQ(store.read().status, GlimmetPersistStore::ReadStatus::corrupt);
}

TEST_F(PersistStoreTest, ACorruptDocumentIsKeptAsideBeforeTheNextSave) {
    const auto broken = bytes("{\"version\":2,\"instances\":[{\"speciesId\":\"zira\"");
    defaults.set("macgrommles.persist.v2", broken);  // only the legacy copy exists
    ASSERT_TRUE(store.save(GlimmetPersistV2::upsert(resting("hopper", 5), store.load())));
    const auto aside = defaults.object("desktopglimmets.persist.v2.corrupt-20260102T030405Z");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, PreferenceValue(broken));
    ASSERT_EQ(store.load().instances.size(), 1u);
    // A healthy document is simply replaced.
    ASSERT_TRUE(store.save({2, {}}));
    // Three keys remain: the two roster keys and the aside copy; replacing a healthy document adds
    // no further aside key.
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 3u);
}

TEST_F(PersistStoreTest, ARosterThatCannotBeEncodedLeavesThePreviousOne) {
    ASSERT_TRUE(store.save({2, {resting("zira", 2)}}));
    // An infinite coordinate cannot be encoded, so save returns false and the zira roster stays.
    EXPECT_FALSE(store.save({2, {resting("hopper", std::numeric_limits<double>::infinity())}}));
    ASSERT_EQ(store.load().instances.size(), 1u);
    EXPECT_EQ(store.load().instances[0].instanceId, "zira");
}
