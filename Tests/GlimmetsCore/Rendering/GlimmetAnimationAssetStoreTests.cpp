/*
 * Tests the resource map that ties frame IDs to resource keys, and the asset store built on it.
 * The store decodes each key on demand through a supplied function and caches results by byte
 * cost. It also remembers a bounded list of keys that failed, so those keys are not decoded again.
 * The fixture's decode function counts calls per key, fails for keys listed in broken and
 * otherwise returns a small image. The store reports to the fixture's ledger, so lease and metric
 * counts can be checked.
 */
#include "AnimationRuntimeFixture.h"
#include "Rendering/GlimmetAnimationAssetStore.h"
#include "Rendering/GlimmetRgbaFrameDecoder.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

using namespace glimmets;
using glimmets::testsupport::AnimationRuntimeFixture;

namespace {

using Map = GlimmetAnimationResourceMap;
using Store = GlimmetAnimationAssetStore<std::string>;

// std::get throws std::bad_variant_access if make reported an error, so only valid entries belong
// here.
Map makeMap(const std::vector<Map::Entry>& entries) { return std::get<Map>(Map::make(entries)); }

class GlimmetAnimationAssetStoreTest : public AnimationRuntimeFixture {
protected:
    std::set<std::string> broken;  // keys that fail to decode
    std::map<std::string, int> decodes;

    Store makeStore(const std::vector<Map::Entry>& entries, int failedKeyLimit = Store::defaultFailedKeyLimit,
                    std::int64_t width = 2) {
        return Store(makeMap(entries), Store::defaultMaxCost, failedKeyLimit,
                     [this, width](const std::string& key) -> std::optional<Store::Decoded> {
                         ++decodes[key];
                         if (broken.count(key)) return std::nullopt;
                         // The width comes from makeStore and the other side is 2, so the default
                         // image costs 2·2·4 = 16 bytes.
                         return Store::Decoded{"image:" + key, width, 2};
                     },
                     *ledger);
    }
};

}  // namespace

TEST(GlimmetAnimationResourceMap, RejectsTheFirstBadEntry) {
    using Kind = Map::InitError::Kind;
    struct Case {
        std::vector<Map::Entry> entries;
        Map::InitError error;
    };
    // Entries are checked in order. In the second case the empty key goes unreported because the
    // empty frame ID is found first. The third case reports the empty key before the duplicate
    // "a", and in the fourth a single space is an accepted ID.
    for (const Case& c : {Case{{{"a", "k1"}, {"a", "k2"}}, {Kind::duplicateFrameID, "a"}},
                          Case{{{"", ""}}, {Kind::emptyFrameID, ""}},
                          Case{{{"a", ""}, {"a", "k"}}, {Kind::emptyResourceKey, ""}},
                          Case{{{"ok", "k"}, {" ", "k"}, {"ok", "k"}}, {Kind::duplicateFrameID, "ok"}}}) {
        auto made = Map::make(c.entries);
        ASSERT_TRUE(std::holds_alternative<Map::InitError>(made));
        EXPECT_EQ(std::get<Map::InitError>(made), c.error);
    }
    // Two frames may share one resource key.
    const Map shared = makeMap({{"a", "k1"}, {"b", "k1"}});
    EXPECT_EQ(shared.frameCount(), 2u);
    EXPECT_EQ(shared.resolution("b"), GlimmetAnimationFrameResolution::mapped("k1"));
    EXPECT_EQ(shared.resolution("c"), GlimmetAnimationFrameResolution::unavailable());
    // The copy-free lookup finds the same keys by string view.
    ASSERT_NE(shared.resourceKey(std::string_view("b")), nullptr);
    EXPECT_EQ(*shared.resourceKey(std::string_view("b")), "k1");
    EXPECT_EQ(shared.resourceKey(std::string_view("c")), nullptr);
}

TEST_F(GlimmetAnimationAssetStoreTest, DecodesEachKeyOnceAndSharesItBetweenFrames) {
    Store store = makeStore({{"a", "k1"}, {"b", "k1"}, {"c", "k2"}});
    // The first request for k1 decodes it. The next two requests are the two hits, and the
    // unmapped frame neither decodes nor hits.
    EXPECT_EQ(store.image("a"), "image:k1");
    EXPECT_EQ(store.image("b"), "image:k1");
    EXPECT_EQ(store.image("a"), "image:k1");
    EXPECT_EQ(store.image("missing"), std::nullopt);
    EXPECT_EQ(decodes["k1"], 1);
    EXPECT_EQ(store.decodeCount(), 1);
    EXPECT_EQ(store.cache().hitCount(), 2);
    EXPECT_EQ(store.cache().totalCost(), 2 * 2 * 4);
    EXPECT_EQ(consumeMetrics().animationDecodes, 1);
    // With one image cached, the ledger shows one live lease.
    EXPECT_EQ(liveCacheLeases(), 1);

    EXPECT_EQ(store.presentedFrame("c").image, "image:k2");
    EXPECT_TRUE(store.presentedFrame("missing").isFallback());
}

TEST_F(GlimmetAnimationAssetStoreTest, RemembersTheNewestFailedKeysUpToTheLimit) {
    broken = {"k1", "k2", "k3"};
    // With a limit of 2, failing k1, k2 and k3 in turn leaves only k2 and k3 remembered.
    Store store = makeStore({{"a", "k1"}, {"b", "k2"}, {"c", "k3"}}, 2);
    for (const char* frame : {"a", "b", "c"}) EXPECT_TRUE(store.presentedFrame(std::string(frame)).isFallback());
    EXPECT_EQ(store.decodeCount(), 3);

    store.image("b");
    store.image("c");
    EXPECT_EQ(store.decodeCount(), 3);  // remembered: not decoded again
    store.image("a");
    EXPECT_EQ(store.decodeCount(), 4);  // k1 was forgotten first; it now re-enters as the newest
    store.image("b");
    EXPECT_EQ(store.decodeCount(), 5);  // which pushed k2 out
    // Failed and skipped decodes leave the cache empty and are not counted as misses.
    EXPECT_EQ(store.cache().count(), 0);
    EXPECT_EQ(store.cache().missCount(), 0);

    // k3 has been pushed out as well; once it decodes it is cached as usual.
    broken.clear();
    // k3 decodes now and is cached, so the second request is a hit and k3 has been decoded twice
    // in all.
    store.image("c");
    store.image("c");
    EXPECT_EQ(decodes["k3"], 2);
    EXPECT_EQ(store.cache().count(), 1);
}

TEST_F(GlimmetAnimationAssetStoreTest, FailedKeyLimitBelowOneKeepsTheLatestFailure) {
    broken = {"k1", "k2"};
    // A limit of 0 acts as 1: the failure of k2 replaces k1, so b is skipped and a decodes again.
    Store store = makeStore({{"a", "k1"}, {"b", "k2"}}, 0);
    store.image("a");
    store.image("b");
    store.image("b");
    EXPECT_EQ(store.decodeCount(), 2);
    store.image("a");
    EXPECT_EQ(store.decodeCount(), 3);
}

TEST_F(GlimmetAnimationAssetStoreTest, NegativeWidthCostsNothing) {
    // Here 64 is the failed-key limit and −5 the width. The cost floors at 0, yet the image is
    // still cached.
    Store store = makeStore({{"a", "k1"}}, 64, -5);
    EXPECT_TRUE(store.image("a"));
    EXPECT_EQ(store.cache().count(), 1);
    EXPECT_EQ(store.cache().totalCost(), 0);
}

TEST_F(GlimmetAnimationAssetStoreTest, EvictAllKeepsFailuresAndTheDecodeCount) {
    broken = {"bad"};
    Store store = makeStore({{"a", "good"}, {"b", "bad"}});
    store.image("a");
    store.image("b");
    store.evictAll();
    EXPECT_EQ(store.cache().count(), 0);
    EXPECT_EQ(liveCacheLeases(), 0);
    // evictAll drops the cached images and releases the lease but keeps b's failure. b therefore
    // shows the fallback without a decode, while a must decode a second time.
    EXPECT_TRUE(store.presentedFrame("b").isFallback());
    EXPECT_EQ(store.decodeCount(), 2);
    store.image("a");
    EXPECT_EQ(store.decodeCount(), 3);
}

TEST_F(GlimmetAnimationAssetStoreTest, AbsentFrameTouchesNothing) {
    Store store = makeStore({{"a", "k1"}});
    // An absent frame ID gives the fallback without any lookup, decode or metric.
    EXPECT_TRUE(store.presentedFrame(std::nullopt).isFallback());
    EXPECT_EQ(store.decodeCount(), 0);
    const auto metrics = consumeMetrics();
    EXPECT_EQ(metrics.animationCacheMisses + metrics.animationCacheHits + metrics.animationDecodes, 0);
}

TEST(GlimmetByteCost, RgbaBitmapFloorsAndSaturates) {
    // 64·32·4 = 8192 bytes. A negative side gives 0, and max·3·4 would overflow, so it saturates
    // at the int64 maximum.
    EXPECT_EQ(GlimmetByteCost::rgbaBitmap(64, 32), 8192);
    EXPECT_EQ(GlimmetByteCost::rgbaBitmap(-5, 32), 0);
    EXPECT_EQ(GlimmetByteCost::rgbaBitmap(std::numeric_limits<std::int64_t>::max(), 3),
              std::numeric_limits<std::int64_t>::max());
}

namespace {
class TableDecoder final : public GlimmetRgbaFrameDecoder {
public:
    std::map<std::string, GlimmetRgbaImage> images;
    // Returns a copy of the stored image, or nothing for an unknown key.
    std::optional<GlimmetRgbaImage> decode(const std::string& key) override {
        auto found = images.find(key);
        if (found == images.end()) return std::nullopt;
        return found->second;
    }
};
}  // namespace

TEST(GlimmetRgbaAssetStore, OversizedFrameIsDrawnWithoutEmptyingTheCache) {
    auto decoder = std::make_shared<TableDecoder>();
    decoder->images["small"] = {2, 2, std::vector<std::uint8_t>(16, 7)};
    decoder->images["huge"] = {8, 8, std::vector<std::uint8_t>(256, 9)};
    decoder->images["short"] = {8, 8, std::vector<std::uint8_t>(10, 0)};  // buffer does not match its size
    auto map = std::get<GlimmetAnimationResourceMap>(
        GlimmetAnimationResourceMap::make({{"s", "small"}, {"h", "huge"}, {"x", "short"}}));
    // 100 is the cost bound and 8 the failed-key limit, following the argument order makeStore
    // uses.
    GlimmetRgbaAssetStore store(map, 100, 8, makeRgbaDecode(decoder));

    ASSERT_TRUE(store.image("s"));
    // huge costs 8·8·4 = 256 bytes, over the bound of 100. It is returned but not cached, while
    // small at 16 bytes stays cached.
    auto huge = store.image("h");
    ASSERT_TRUE(huge);
    EXPECT_EQ((*huge)->width, 8);
    EXPECT_EQ((*huge)->pixels.size(), 256u);
    EXPECT_EQ(store.cache().count(), 1);
    EXPECT_EQ(store.cache().totalCost(), 16);

    // Ten bytes do not match 8·8·4, so the decode counts as a failure and is remembered. The
    // repeat request does not decode, leaving small, huge and short as the 3 decodes.
    EXPECT_TRUE(store.presentedFrame("x").isFallback());
    store.image("x");
    EXPECT_EQ(store.decodeCount(), 3);
}
