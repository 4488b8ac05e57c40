/*
 * Checks the favorite, recent and surprise-ring stores that keep species id lists in a preference
 * suite. Each store reads its value once at creation and writes the whole encoded list after every
 * change. An unreadable stored value is first copied to an aside key tagged with the reason and
 * the store's clock, and is overwritten only once that copy succeeds. A suite that refuses writes
 * to chosen key prefixes drives the failure cases.
 */
#include "Shell/GlimmetPickStores.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;
using Clock = std::chrono::system_clock;

// Builds raw data from the text's characters with no terminator, as a stored value would hold it.
PreferenceValue::Data bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Writes can be refused for chosen keys.
class RefusingSuite final : public PreferencesSuite {
public:
    // Prefixes of keys whose writes fail. The transparent comparator allows lookups by
    // string_view.
    std::set<std::string, std::less<>> refusedKeys;

    std::string suiteName() const override { return "test"; }
    std::optional<PreferenceValue> object(std::string_view key) const override { return inner.object(key); }
    // A refused prefix makes the write return false without touching the inner suite. Reads and
    // removals always pass straight through.
    bool set(std::string_view key, PreferenceValue value) override {
        for (const auto& refused : refusedKeys) {
            if (std::string_view(key).starts_with(refused)) return false;
        }
        return inner.set(key, std::move(value));
    }
    bool remove(std::string_view key) override { return inner.remove(key); }
    std::map<std::string, PreferenceValue> dictionaryRepresentation() const override {
        return inner.dictionaryRepresentation();
    }
    InMemoryPreferencesSuite inner;
};

// A constant clock handed to the stores, so the timestamp in the aside key is predictable.
Clock::time_point fixedTime() { return Clock::from_time_t(1'800'000'000); }  // 2027-01-15T08:00:00Z

// The stores are destroyed before the checks, which proves each change was already written.
// Recents lists the newest first.
TEST(GlimmetPickStores, ReadAtCreationAndWrittenWholeAfterEveryChange) {
    auto defaults = std::make_shared<InMemoryPreferencesSuite>();
    {
        GlimmetFavoriteStore favorites(defaults);
        GlimmetRecentStore recents(defaults);
        GlimmetSurpriseRingStore ring(defaults);
        EXPECT_TRUE(favorites.toggle("hopper"));
        EXPECT_TRUE(recents.note("balloon"));
        EXPECT_TRUE(recents.note("hopper"));
        EXPECT_TRUE(ring.remember({"b", "a"}));
    }
    EXPECT_EQ(defaults->object("desktopglimmets.collection.favorites.v1"),
              PreferenceValue(bytes(R"({"speciesIds":["hopper"],"version":1})")));
    EXPECT_EQ(GlimmetRecentStore(defaults).catalog().speciesIds(), (Ids{"hopper", "balloon"}));
    EXPECT_EQ(GlimmetSurpriseRingStore(defaults).ring().speciesIds(), (Ids{"b", "a"}));
    EXPECT_TRUE(GlimmetFavoriteStore(defaults).catalog().contains("hopper"));
}

// Malformed bytes and a non-data value are tagged corrupt. Well-formed data with version 2 is
// tagged unsupported.
TEST(GlimmetPickStores, UnreadableValueIsKeptAsideBeforeItIsOverwritten) {
    struct Case {
        PreferenceValue stored;
        std::string tag;
    };
    const std::vector<Case> cases = {
        {PreferenceValue(bytes("{truncated")), "corrupt"},
        {PreferenceValue("a string, not data"), "corrupt"},
        {PreferenceValue(bytes(R"({"version":2,"speciesIds":["x"]})")), "unsupported"},
    };
    for (const Case& c : cases) {
        auto defaults = std::make_shared<InMemoryPreferencesSuite>();
        const std::string key = GlimmetRecentStore::defaultsKey();
        defaults->set(key, c.stored);
        GlimmetRecentStore recents(defaults, fixedTime);
        EXPECT_TRUE(recents.catalog().speciesIds().empty());
        EXPECT_EQ(defaults->object(key), c.stored) << "nothing is written at creation";

        EXPECT_TRUE(recents.note("hopper"));
        // The aside key is the store key, a dot, the tag, a dash and a compact UTC timestamp from
        // the fixed clock.
        const std::string aside = key + "." + c.tag + "-20270115T080000Z";
        EXPECT_EQ(recents.asideKey(), aside);
        EXPECT_EQ(defaults->object(aside), c.stored);
        EXPECT_EQ(GlimmetRecentStore(defaults).catalog().speciesIds(), (Ids{"hopper"}));
    }
}

// When the aside copy is refused, toggle returns false and the unreadable value stays in place.
// The in-memory change is kept, and the next successful toggle writes the aside and then the full
// list, including the earlier change.
TEST(GlimmetPickStores, RefusedAsideMeansTheUnreadableValueIsNotOverwritten) {
    auto defaults = std::make_shared<RefusingSuite>();
    const std::string key = GlimmetFavoriteStore::defaultsKey();
    const PreferenceValue corrupt(bytes("garbage"));
    defaults->inner.set(key, corrupt);
    defaults->refusedKeys = {key + ".corrupt-"};

    GlimmetFavoriteStore favorites(defaults, fixedTime);
    EXPECT_FALSE(favorites.toggle("hopper"));
    EXPECT_EQ(defaults->object(key), corrupt);
    EXPECT_TRUE(favorites.catalog().contains("hopper")) << "the change stays for this run";

    defaults->refusedKeys.clear();
    EXPECT_TRUE(favorites.toggle("balloon"));
    EXPECT_EQ(defaults->object(key + ".corrupt-20270115T080000Z"), corrupt);
    EXPECT_EQ(GlimmetFavoriteStore(defaults).catalog().speciesIds(), (Ids{"hopper", "balloon"}));
}

TEST(GlimmetPickStores, AnEncodingFailureWritesNothing) {
    auto defaults = std::make_shared<InMemoryPreferencesSuite>();
    GlimmetFavoriteStore favorites(defaults);
    ASSERT_TRUE(favorites.toggle("hopper"));
    const auto before = defaults->object(GlimmetFavoriteStore::defaultsKey());
    // The byte 0xff is not valid UTF-8, so encoding fails, toggle returns false and the stored
    // value is left as before.
    EXPECT_FALSE(favorites.toggle(std::string("bad\xff")));
    EXPECT_EQ(defaults->object(GlimmetFavoriteStore::defaultsKey()), before);
}

}  // namespace
