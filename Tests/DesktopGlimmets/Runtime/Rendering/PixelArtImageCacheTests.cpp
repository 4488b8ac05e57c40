/*
 * Checks PixelArtImageCache, which holds whole images and sprite-sheet cells under string keys
 * within a byte budget and records missing images and failed grids. Eviction runs over images and
 * cells together by recency, sparing frames drawn within onScreenSeconds, frames marked needed and
 * the entry just stored; memory pressure drops half or all, and idle families go after a grace
 * period. setTime drives the clock, and evicted images stay referenced until takeReleased.
 */
#include "Runtime/Rendering/PixelArtImageCache.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Slot = PixelArtImageCache::CacheSlot;

PixelArtImageRef imageOf(int width, int height) {
    QImage bitmap(width, height, QImage::Format_RGBA8888_Premultiplied);
    bitmap.fill(0);
    return PixelArtImage::make(bitmap);
}

// 10 × 10 entries cost 400 bytes each.
constexpr std::int64_t entryCost = 400;

}  // namespace

TEST(PixelArtImageCacheTest, CostIsFourBytesAPixelAndRestoringReplaces) {
    PixelArtImageCache cache;
    const auto image = imageOf(300, 300);
    // 300 × 300 × 4 = 360,000; storing under the same key again replaces the entry, so the total
    // stays one entry's cost.
    EXPECT_EQ(PixelArtImageCache::approximateBytes(*image), 360'000);
    cache.storeImage(image, "a");
    cache.storeImage(imageOf(300, 300), "a");
    EXPECT_EQ(cache.cachedBytes(), 360'000);
    EXPECT_EQ(cache.imageCount(), 1u);
}

TEST(PixelArtImageCacheTest, KeysNameTheGridAndTheCell) {
    EXPECT_EQ(PixelArtImageCache::gridKey("sheet", 4, 2), "sheet#4x2");
    // A cell key is its grid key plus #index; gridKey of a key cuts at the last #, and gives
    // nullopt when there is no # or nothing before it.
    EXPECT_EQ(PixelArtImageCache::cellKey("sheet", 4, 2, 7), "sheet#4x2#7");
    EXPECT_EQ(PixelArtImageCache::gridKey(std::string_view("sheet#4x2#7")), "sheet#4x2");
    EXPECT_EQ(PixelArtImageCache::gridKey(std::string_view("a#b#4x2#0")), "a#b#4x2");
    EXPECT_EQ(PixelArtImageCache::gridKey(std::string_view("plain")), std::nullopt);
    EXPECT_EQ(PixelArtImageCache::gridKey(std::string_view("#3")), std::nullopt);
}

TEST(PixelArtImageCacheTest, FullCacheEvictsLeastRecentlyUsedAcrossImagesAndCells) {
    PixelArtImageCache cache(3 * entryCost);
    cache.storeImage(imageOf(10, 10), "old-image");
    cache.storeCell(imageOf(10, 10), "sheet#2x1#0");
    cache.storeImage(imageOf(10, 10), "newer-image");
    ASSERT_TRUE(cache.touchImage("old-image"));  // hit: now the most recent

    // The budget holds three entries, so this fourth store must evict; the cell is least recently
    // used because old-image was touched after it.
    cache.storeImage(imageOf(10, 10), "fourth");
    EXPECT_EQ(cache.peekCell("sheet#2x1#0"), nullptr) << "the cell was least recently used";
    EXPECT_TRUE(cache.containsImage("old-image"));

    cache.storeImage(imageOf(10, 10), "fifth");
    EXPECT_FALSE(cache.containsImage("newer-image"));
    EXPECT_TRUE(cache.containsImage("old-image"));
    EXPECT_EQ(cache.cachedBytes(), 3 * entryCost);
    EXPECT_EQ(cache.rankedSlots(), (std::vector<Slot>{{Slot::Kind::image, "old-image"},
                                                      {Slot::Kind::image, "fourth"},
                                                      {Slot::Kind::image, "fifth"}}));
}

TEST(PixelArtImageCacheTest, ImageLargerThanTheBudgetIsStoredAlone) {
    PixelArtImageCache cache(3 * entryCost);
    cache.storeImage(imageOf(10, 10), "a");
    cache.storeCell(imageOf(10, 10), "s#1x1#0");
    // 6,400 bytes alone exceed the 1,200 budget: everything else is evicted, and the huge image is
    // kept over budget rather than refused.
    cache.storeImage(imageOf(40, 40), "huge");
    EXPECT_EQ(cache.imageCount(), 1u);
    EXPECT_EQ(cache.cellCount(), 0u);
    EXPECT_EQ(cache.cachedBytes(), 40 * 40 * 4);
}

TEST(PixelArtImageCacheTest, MemoryPressureDropsHalfOnWarningAndAllWhenCritical) {
    PixelArtImageCache cache;
    for (int i = 0; i < 7; ++i) cache.storeImage(imageOf(10, 10), "img" + std::to_string(i));
    cache.touchImage("img0");
    // Of seven images a warning drops three, the least recently used, leaving four; img0 survives
    // because it was touched last. A single image is kept, since half of one rounds to none.
    cache.evictForMemoryPressure(false);
    EXPECT_EQ(cache.imageCount(), 4u);
    EXPECT_TRUE(cache.containsImage("img0"));
    for (const char* gone : {"img1", "img2", "img3"}) EXPECT_FALSE(cache.containsImage(gone)) << gone;

    PixelArtImageCache single;
    single.storeImage(imageOf(10, 10), "only");
    single.evictForMemoryPressure(false);
    EXPECT_TRUE(single.containsImage("only"));

    cache.markMissing("broken");
    cache.storeCell(imageOf(10, 10), "sheet#2x1#0");
    cache.markGridFailed("sheet#2x1");
    cache.markGridFailed("other#3x1");
    // Critical pressure drops every image and cell; missing marks stay, and a grid's failure mark
    // goes with its evicted cell while a mark with no cell stays.
    cache.evictForMemoryPressure(true);
    EXPECT_EQ(cache.imageCount() + cache.cellCount(), 0u);
    EXPECT_EQ(cache.cachedBytes(), 0);
    EXPECT_TRUE(cache.isMissing("broken"));
    EXPECT_FALSE(cache.isGridFailed("sheet#2x1")) << "its cell was evicted";
    EXPECT_TRUE(cache.isGridFailed("other#3x1"));
}

TEST(PixelArtImageCacheTest, StoringClearsFailureMarks) {
    PixelArtImageCache cache;
    cache.markMissing("late");
    cache.markGridFailed("sheet#2x1");
    cache.storeImage(imageOf(2, 2), "late");
    cache.storeCell(imageOf(1, 2), "sheet#2x1#1");
    EXPECT_FALSE(cache.isMissing("late"));
    EXPECT_FALSE(cache.isGridFailed("sheet#2x1"));

    cache.markMissing("x");
    cache.markGridFailed("y#1x1");
    cache.forgetFailures();
    EXPECT_FALSE(cache.isMissing("x"));
    EXPECT_FALSE(cache.isGridFailed("y#1x1"));
}

TEST(PixelArtImageCacheTest, EvictedImagesAreHeldUntilTheOwnerTakesThem) {
    PixelArtImageCache cache(entryCost);
    std::weak_ptr<const PixelArtImage> first;
    {
        auto image = imageOf(10, 10);
        first = image;
        cache.storeImage(std::move(image), "first");
    }
    // The budget holds one entry, so this store evicts first, but the cache keeps a reference
    // until takeReleased, letting the owner drop it outside its lock.
    cache.storeImage(imageOf(10, 10), "second");
    EXPECT_FALSE(first.expired()) << "not released inside the owner's lock";
    cache.takeReleased();
    EXPECT_TRUE(first.expired());
}

TEST(PixelArtImageCacheTest, BudgetEvictsLeastRecentlyDrawnButNeverAFrameOnScreenOrNeededNext) {
    PixelArtImageCache cache(3 * entryCost);
    cache.setTime(100);
    cache.storeImage(imageOf(10, 10), "a-drawn");
    cache.storeImage(imageOf(10, 10), "b-needed");
    cache.storeImage(imageOf(10, 10), "c-idle");
    ASSERT_TRUE(cache.touchImage("a-drawn"));  // drawn now: on screen
    cache.markNeeded("b-needed");
    cache.touchImage("c-idle");
    cache.setTime(100 + PixelArtImageCache::onScreenSeconds + 1);  // c and a leave the screen
    ASSERT_TRUE(cache.touchImage("a-drawn"));                      // a is drawn again

    // Over budget with a on screen and b needed, only c or the new d can go; c, drawn longest ago,
    // leaves, and the next store drops d.
    cache.storeImage(imageOf(10, 10), "d");
    EXPECT_FALSE(cache.containsImage("c-idle")) << "least recently drawn of those off screen";
    cache.storeImage(imageOf(10, 10), "e");
    EXPECT_FALSE(cache.containsImage("d"));
    EXPECT_TRUE(cache.containsImage("a-drawn")) << "the oldest stamp, but on screen";
    EXPECT_TRUE(cache.containsImage("b-needed"));

    // Everything on screen or needed: the budget gives way.
    cache.touchImage("e");
    // a and e are on screen and b is needed, and the new f is not evicted by its own store, so the
    // cache stays at four entries, over budget.
    cache.storeImage(imageOf(10, 10), "f");
    EXPECT_EQ(cache.imageCount(), 4u);
    EXPECT_EQ(cache.cachedBytes(), 4 * entryCost);

    cache.setTime(200);
    // By 200 nothing is on screen, so a then e, the least recently drawn, leave until g fits; b
    // stays because it is still needed.
    cache.storeImage(imageOf(10, 10), "g");
    EXPECT_EQ(cache.rankedSlots(), (std::vector<Slot>{{Slot::Kind::image, "b-needed"},
                                                      {Slot::Kind::image, "f"},
                                                      {Slot::Kind::image, "g"}}))
        << "off screen again, a then e left, the least recently drawn first, until g fitted";
}

TEST(PixelArtImageCacheTest, FamiliesNotUsedForTheGracePeriodAreDropped) {
    PixelArtImageCache cache;
    EXPECT_EQ(PixelArtImageCache::family("zira-walk-01"), "zira");
    // The family is the key up to its first dash, or the whole key when there is none.
    EXPECT_EQ(PixelArtImageCache::family("sheet#2x1#0"), "sheet#2x1#0");
    cache.setTime(0);
    cache.storeImage(imageOf(10, 10), "zira-idle");
    cache.storeImage(imageOf(10, 10), "zira-flying");
    cache.storeImage(imageOf(10, 10), "duve-idle");
    cache.storeCell(imageOf(10, 10), "duve-sheet#2x1#0");
    cache.storeImage(imageOf(10, 10), "prop-ahead");  // asked for ahead of need, never drawn
    cache.touchImage("duve-idle");
    cache.touchCell("duve-sheet#2x1#0");
    cache.setTime(50);
    cache.touchImage("zira-idle");
    cache.setTime(70);
    EXPECT_EQ(cache.earliestGraceStart(), 0.0);
    // At 70 duve was last drawn at 0, over 60 seconds ago, so its image and cell go (2); zira,
    // drawn at 50, keeps never-drawn zira-flying, and prop-ahead stays too.
    EXPECT_EQ(cache.dropFamiliesUnusedFor(60), 2u);
    EXPECT_TRUE(cache.containsImage("zira-flying")) << "never drawn, but its creature is still shown";
    EXPECT_FALSE(cache.containsImage("duve-idle"));
    EXPECT_EQ(cache.peekCell("duve-sheet#2x1#0"), nullptr);
    EXPECT_TRUE(cache.containsImage("prop-ahead")) << "a creature is still drawn that may need it";
    EXPECT_EQ(cache.cachedBytes(), 3 * entryCost);
    EXPECT_EQ(cache.earliestGraceStart(), 50.0) << "when the next drop is due, for the idle timer";

    cache.setTime(111);  // nothing drawn since 50
    // At 111 zira's last draw is 61 seconds old, so zira-idle, zira-flying and prop-ahead go, and
    // no grace period is left to wait for.
    EXPECT_EQ(cache.dropFamiliesUnusedFor(60), 3u);
    EXPECT_EQ(cache.earliestGraceStart(), std::nullopt);
}
