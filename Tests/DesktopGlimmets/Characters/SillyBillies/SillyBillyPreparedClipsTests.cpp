// The goats' walk and faint clips: the clip table, how a sheet becomes frames, and the store that
// keeps them under a byte budget and memory pressure.

#include "SillyBillyClipTestSupport.h"

#include "Hosting/GlimmetNotificationCenter.h"

#include <vector>

using namespace sillybillytests;
using Lane = glimmets::PixelArtDecodeLanes::Lane;

namespace {

// Used to express residentBytes in mebibytes: 30 × 1024 × 1024 bytes per 30 MiB clip.
constexpr std::int64_t mebibyte = 1024 * 1024;

}  // namespace

TEST_F(SillyBillyPreparedClips, ConfigTableHoldsEveryGoatAndBiscuit) {
    // Each row holds columns, rows and frame count. For example, Earl's faint uses 24 cells of a 6
    // × 4 grid, and Stumps' faint uses 44 of its 7 × 7 grid.
    const std::vector<Config> expected{
        {"sb-biscuit", Kind::walk, 3, 3, 7, 0, Mode::biscuitExpandedCanvas},
        {"sb-biscuit", Kind::faint, 4, 4, 15, 0, Mode::biscuitExpandedCanvas},
        {"sb-earl", Kind::walk, 3, 3, 7, 0, Mode::earlGroundedMinimum},
        {"sb-earl", Kind::faint, 6, 4, 24, 0, Mode::earlGroundedMinimum},
        {"sb-nibbles", Kind::walk, 8, 1, 8, 0, Mode::grounded},
        {"sb-nibbles", Kind::faint, 4, 2, 8, 0, Mode::grounded},
        {"sb-plonk", Kind::walk, 8, 1, 8, 0, Mode::grounded},
        {"sb-plonk", Kind::faint, 6, 4, 24, 0, Mode::grounded},
        {"sb-stumps", Kind::walk, 3, 3, 8, 0, Mode::grounded},
        {"sb-stumps", Kind::faint, 7, 7, 44, 3, Mode::grounded},
        {"sb-tippy", Kind::walk, 8, 1, 8, 0, Mode::grounded},
        {"sb-tippy", Kind::faint, 6, 4, 24, 0, Mode::grounded},
    };
    for (const auto& row : expected) {
        EXPECT_EQ(Preparation::config(row.speciesID, row.kind), row) << Preparation::clipKey(row.speciesID, row.kind);
    }
    // Unknown species, a bare prefix, an idle stem and the empty string all have no clip of either
    // kind.
    for (const char* other : {"grok", "sb-", "sb-earl-idle", "biscuit-bobblehead", ""}) {
        EXPECT_EQ(Preparation::config(other, Kind::walk), std::nullopt) << other;
        EXPECT_EQ(Preparation::config(other, Kind::faint), std::nullopt) << other;
    }
    // A clip key is the species ID, a dash and the kind; the idle stem is the species ID followed
    // by "-idle".
    EXPECT_EQ(Preparation::clipKey("sb-earl", Kind::faint), "sb-earl-faint");
    EXPECT_EQ(Preparation::idleStem("sb-earl"), "sb-earl-idle");
}

TEST_F(SillyBillyPreparedClips, AUniformSheetCutsIntoEqualCellsAndAMisfitSheetGivesNothing) {
    const auto walk = *Preparation::config("sb-nibbles", Kind::walk);
    // An 8 × 1 sheet of 32 × 40 cells, 256 pixels wide, with every cell filled in its own colour.
    putArt("sb-nibbles-walk", sheetOf(walk, 32, 40, [](int) { return QRect(0, 0, 32, 40); }));
    const auto frames = prepared("sb-nibbles", Kind::walk);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 8u);
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ((*frames)[index].size(), QSize(32, 40));
        EXPECT_EQ((*frames)[index].pixelColor(5, 5), cellColor(index)) << "cell " << index << " in reading order";
    }

    // Dividing 250 columns by 8 gives 31.25, so the sheet does not split into whole cells.
    putArt("sb-nibbles-walk", withBody(250, 40, QRect(0, 0, 250, 40)));
    EXPECT_EQ(prepared("sb-nibbles", Kind::walk), std::nullopt);
    // A grid that asks for more cells than the sheet has gives nothing either.
    putArt("sb-stumps-faint", withBody(70, 60, QRect(0, 0, 70, 60)));
    EXPECT_EQ(prepared("sb-stumps", Kind::faint), std::nullopt);
}

TEST_F(SillyBillyPreparedClips, StumpsFaintTakesItsHeightFromTheStandingCell) {
    const auto faint = *Preparation::config("sb-stumps", Kind::faint);
    // Cell 3 stands 8 rows tall, every other cell 4; the idle body is 4 rows: the clip halves.
    putArt("sb-stumps-faint", sheetOf(faint, 10, 10, [](int index) {
               return index == 3 ? QRect(0, 2, 10, 8) : QRect(0, 6, 10, 4);
           }));
    putArt("sb-stumps-idle", withBody(10, 10, QRect(0, 6, 10, 4)));
    const auto frames = prepared("sb-stumps", Kind::faint);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 44u);
    EXPECT_EQ((*frames)[0].size(), QSize(10, 10)) << "faint frames take the idle canvas";
    const auto first = extentOf((*frames)[0]);
    // The 10 × 4 body of frame 0 comes out as 5 × 2.
    EXPECT_EQ(first.maxY - first.minY + 1, 2);
    EXPECT_EQ(first.maxX - first.minX + 1, 5);
    const auto standing = extentOf((*frames)[3]);
    EXPECT_EQ(standing.maxY - standing.minY + 1, 4);
    EXPECT_EQ(standing.maxY, 9) << "on the idle baseline";
}

TEST_F(SillyBillyPreparedClips, FaintCellsScaleToTheIdleBodyAndCentreRoundingHalfAway) {
    struct Case {
        const char* name;
        QSize cell;
        QRect cellBody;
        QSize idle;
        QRect idleBody;
        // The values are canvas width and height followed by minX, minY, maxX and maxY.
        BodyExtent expected;  // of frame 0
    };
    const std::vector<Case> cases{
        // 40 idle rows against 80 reference rows: a 64 × 80 body becomes 32 × 40, centred, on the baseline.
        {"halved", {64, 80}, {0, 0, 64, 80}, {80, 50}, {8, 10, 64, 40}, {80, 50, 24, 10, 55, 49}},
        // Same height; body centre 10 against 12.5: drawn 3 columns right (2.5 rounds away from zero).
        {"centred", {20, 20}, {8, 10, 5, 10}, {30, 20}, {10, 10, 6, 10}, {30, 20, 11, 10, 15, 19}},
    };
    const auto faint = *Preparation::config("sb-nibbles", Kind::faint);
    for (const auto& test : cases) {
        // Each case overwrites both stems, so prepared reads only this case's sheet and idle pose.
        putArt("sb-nibbles-faint", sheetOf(faint, test.cell.width(), test.cell.height(), [&](int) { return test.cellBody; }));
        putArt("sb-nibbles-idle", withBody(test.idle.width(), test.idle.height(), test.idleBody));
        const auto frames = prepared("sb-nibbles", Kind::faint);
        ASSERT_TRUE(frames) << test.name;
        ASSERT_EQ(frames->size(), 8u) << test.name;
        EXPECT_EQ(extentOf(frames->front()), test.expected) << test.name;
    }
}

TEST_F(SillyBillyPreparedClips, EarlWalkScalesByItsShortestGroundedCellAndKeepsItsBounce) {
    const auto walk = *Preparation::config("sb-earl", Kind::walk);
    // Grounded cells 20, 16 and 18 rows tall; cell 3 is 10 rows but in the air.
    const std::vector<QRect> bodies{{10, 20, 20, 20}, {10, 24, 20, 16}, {10, 22, 20, 18}, {10, 10, 20, 10},
                                    {10, 20, 20, 20}, {10, 20, 20, 20}, {10, 20, 20, 20}};
    // Cells 7 and 8 of the 3 × 3 grid stay blank because the walk uses only 7 frames.
    putArt("sb-earl-walk", sheetOf(walk, 40, 40, [&](int index) { return index < 7 ? bodies[index] : QRect(); }));
    // The idle body covers rows 32..39, which is 8 rows. Against Earl's 16-row shortest grounded
    // cell, this halves every frame.
    putArt("sb-earl-idle", withBody(40, 40, QRect(10, 32, 20, 8)));
    const auto frames = prepared("sb-earl", Kind::walk);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 7u);
    const auto shortest = extentOf((*frames)[1]);
    EXPECT_EQ(shortest.maxY - shortest.minY + 1, 8) << "the shortest grounded cell matches the idle body";
    const auto standing = extentOf((*frames)[0]);
    // The 20-row standing cell halves to 10 rows and rests on row 39.
    EXPECT_EQ(standing.maxY - standing.minY + 1, 10);
    EXPECT_EQ(standing.maxY, 39);
    // Cell 3's bottom at row 19 is 20 rows above the ground row 39; halved, that becomes 10 rows
    // above, at row 29.
    EXPECT_EQ(extentOf((*frames)[3]).maxY, 29) << "one offset for the clip: the jump stays in the air";
}

TEST_F(SillyBillyPreparedClips, ABiscuitWalkFrameStickingOutWidensEveryWalkFrame) {
    const auto walk = *Preparation::config("sb-biscuit", Kind::walk);
    // Cell 2's body covers columns 0..27 (centre 13.5) while every other body covers 5..14.
    // Centred on the idle centre 9.5, cell 2 would begin at column −4, so all frames gain 4
    // columns on the left, making them 44 wide.
    putArt("sb-biscuit-walk", sheetOf(walk, 40, 20, [](int index) {
               return index == 2 ? QRect(0, 5, 28, 15) : QRect(5, 5, 10, 15);
           }));
    putArt("sb-biscuit-idle", withBody(40, 20, QRect(5, 5, 10, 15)));
    const auto frames = prepared("sb-biscuit", Kind::walk);
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->size(), 7u);
    for (const auto& frame : *frames) EXPECT_EQ(frame.size(), QSize(44, 20));
    EXPECT_EQ(extentOf((*frames)[2]).minX, 0);
    EXPECT_EQ(extentOf((*frames)[0]).minX, 9) << "the idle place moved right by the new margin";

    // Another goat's walk keeps the idle canvas and cuts nothing off the art it keeps.
    putArt("sb-stumps-walk", art.at("sb-biscuit-walk"));
    putArt("sb-stumps-idle", art.at("sb-biscuit-idle"));
    const auto grounded = prepared("sb-stumps", Kind::walk);
    ASSERT_TRUE(grounded);
    EXPECT_EQ(grounded->front().size(), QSize(40, 20));
}

TEST_F(SillyBillyPreparedClips, StoreKeepsRawCellsWithoutIdleAndAnnouncesThemOnce) {
    const auto walk = *Preparation::config("sb-nibbles", Kind::walk);
    // No idle art exists for Nibbles, so the store must keep the cells uncut and unscaled.
    putArt("sb-nibbles-walk", sheetOf(walk, 32, 40, [](int) { return QRect(4, 4, 20, 30); }));
    std::vector<QString> announced;
    QObject receiver;
    QObject::connect(store.get(), &Store::didPrepare, &receiver, [&](const QString& id) { announced.push_back(id); });
    std::vector<std::string> posted;
    auto& center = glimmets::GlimmetNotificationCenter::defaultCenter();
    // The notification's object points at the species ID as a std::string.
    const auto token = center.addObserver(std::string(Store::didPrepareNotification), [&](std::string_view, const void* object) {
        posted.push_back(*static_cast<const std::string*>(object));
    });

    // These two lookups each ask for the clip, but only one preparation is queued.
    EXPECT_EQ(store->frame("sb-nibbles", Kind::walk, 0), nullptr);
    EXPECT_EQ(store->firstFrameCanvas("sb-nibbles", Kind::walk), std::nullopt);
    EXPECT_EQ(lanes->queued(Lane::bulk), 1) << "one walk preparation, however often asked";
    EXPECT_EQ(lanes->queued(Lane::urgent), 0);
    EXPECT_FALSE(store->isPrepared("sb-nibbles", Kind::walk));
    lanes->runAll();
    // The observer is removed right after the lanes run, so posted holds only this preparation's
    // notice.
    center.removeObserver(token);

    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::walk));
    EXPECT_EQ(announced, std::vector<QString>{"sb-nibbles"});
    EXPECT_EQ(posted, std::vector<std::string>{"sb-nibbles"});
    EXPECT_EQ(store->firstFrameCanvas("sb-nibbles", Kind::walk), QSize(32, 40));
    for (int index = 0; index < 8; ++index) {
        const auto frame = store->frame("sb-nibbles", Kind::walk, index);
        ASSERT_NE(frame, nullptr);
        // Pixel (10, 10) lies inside each cell's body at columns 4..23 and rows 4..33, so its
        // colour shows that cell was kept as is.
        EXPECT_EQ(frame->bitmap().pixelColor(10, 10), cellColor(index)) << "raw cell " << index;
    }
    // Eight frames of 32 × 40 pixels at 4 bytes each come to 40,960 bytes.
    EXPECT_EQ(store->residentBytes(), 32 * 40 * 4 * 8);
    EXPECT_EQ(store->frame("sb-nibbles", Kind::walk, 8), nullptr);
    EXPECT_EQ(store->frame("sb-nibbles", Kind::walk, -1), nullptr);
    EXPECT_TRUE(lanes->queue.empty()) << "a stored clip is never scheduled again";
}

TEST_F(SillyBillyPreparedClips, FailuresStayUntilWarmedAndWarmingSchedulesFaintThenWalk) {
    const auto faint = *Preparation::config("sb-nibbles", Kind::faint);
    // The 250-column walk sheet cannot be cut. The 40 × 20 faint sheet cuts into 4 × 2 cells of 10
    // × 10.
    putArt("sb-nibbles-walk", withBody(250, 40, QRect(0, 0, 250, 40)));
    putArt("sb-nibbles-faint", sheetOf(faint, 10, 10, [](int) { return QRect(0, 0, 10, 10); }));

    store->frame("sb-nibbles", Kind::walk, 0);
    lanes->runAll();
    EXPECT_TRUE(store->isFailed("sb-nibbles", Kind::walk));
    EXPECT_FALSE(store->isPrepared("sb-nibbles", Kind::walk));
    store->frame("sb-nibbles", Kind::walk, 0);
    EXPECT_TRUE(lanes->queue.empty()) << "a failed clip is not tried again by lookups";

    // A sheet without a file is not remembered: a content pack may bring it later.
    EXPECT_EQ(store->frame("sb-plonk", Kind::walk, 0), nullptr);
    EXPECT_TRUE(lanes->queue.empty());
    EXPECT_FALSE(store->isFailed("sb-plonk", Kind::walk));

    // A 256-column sheet now cuts cleanly into eight 32-column cells.
    putArt("sb-nibbles-walk", withBody(256, 40, QRect(0, 0, 256, 40)));
    // Warming clears the walk's failure and queues both clips: the faint on the urgent lane first,
    // then the walk on the bulk lane.
    EXPECT_TRUE(store->warmClips("sb-nibbles"));
    EXPECT_FALSE(store->isFailed("sb-nibbles", Kind::walk));
    ASSERT_EQ(lanes->queue.size(), 2u);
    EXPECT_EQ(lanes->queue[0].lane, Lane::urgent) << "the faint clip first, on the click lane";
    EXPECT_EQ(lanes->queue[1].lane, Lane::bulk);
    lanes->runAll();
    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::faint));
    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::walk));

    // An unknown species warms nothing and returns false.
    EXPECT_FALSE(store->warmClips("grok"));
    EXPECT_TRUE(lanes->queue.empty());
}

TEST_F(SillyBillyPreparedClips, LeasesProtectClipsUntilEveryHolderHasReleased) {
    putArt("sb-nibbles-walk", withBody(256, 40, QRect(0, 0, 256, 40)));
    store->frame("sb-nibbles", Kind::walk, 0);
    lanes->runAll();
    // Releasing a species that holds no lease is ignored; it does not leave a negative count.
    store->release("sb-nibbles");  // not leased: nothing happens
    store->lease("sb-nibbles");
    store->lease("sb-nibbles");

    // Leases are counted. Even a critical event spares the clip while two leases are held, and
    // also after one has been released.
    store->evictForMemoryPressure(true);
    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::walk));
    store->release("sb-nibbles");
    store->evictForMemoryPressure(true);
    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::walk)) << "the second view still holds it";
    store->release("sb-nibbles");
    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::walk)) << "releasing frees nothing by itself";
    store->evictForMemoryPressure(true);
    EXPECT_FALSE(store->isPrepared("sb-nibbles", Kind::walk));
}

// With no goat left and nothing to prepare, the lanes are told that nobody needs them; not before.
TEST_F(SillyBillyPreparedClips, TheLanesAreLetGoOnceTheLastGoatAndTheLastPreparationAreGone) {
    putArt("sb-nibbles-walk", withBody(256, 40, QRect(0, 0, 256, 40)));
    store->lease("sb-nibbles");
    store->lease("sb-earl");
    // Both goats are released while the preparation is still waiting on the lanes.
    store->frame("sb-nibbles", Kind::walk, 0);  // queued
    store->release("sb-earl");
    store->release("sb-nibbles");
    EXPECT_EQ(lanes->idleWorkerEnds, 0) << "a preparation is still queued";
    lanes->runAll();
    EXPECT_TRUE(store->isPrepared("sb-nibbles", Kind::walk));
    // The preparation lands with no lease left, so the lanes are told once.
    EXPECT_EQ(lanes->idleWorkerEnds, 1) << "the last preparation landed with no goat left";

    store->lease("sb-nibbles");
    store->frame("sb-nibbles", Kind::walk, 0);
    // While Nibbles is leased, a lookup of his already-stored clip queues nothing and does not let
    // the lanes go.
    EXPECT_EQ(lanes->idleWorkerEnds, 1) << "a goat is shown";
    store->release("sb-nibbles");
    // Releasing the last lease with nothing queued lets the lanes go a second time.
    EXPECT_EQ(lanes->idleWorkerEnds, 2);
}

// Walk clips of eight frames each (cells of the given size, no idle pose), prepared in order.
class SillyBillyClipBudget : public SillyBillyPreparedClips {
protected:
    void prepareWalks(const std::vector<std::string>& species, QSize cell) {
        for (const auto& id : species) {
            const auto walk = *Preparation::config(id, Kind::walk);
            // A fully transparent sheet, and no idle stem is given, so the store keeps the raw
            // cells at full size.
            QImage sheet(walk.columns * cell.width(), walk.rows * cell.height(), glimmets::PixelArt::workingFormat);
            sheet.fill(Qt::transparent);
            putArt(id + "-walk", sheet);
            store->frame(id, Kind::walk, 0);
            lanes->runAll();
            ASSERT_TRUE(store->isPrepared(id, Kind::walk)) << id;
        }
    }
    bool isStored(const std::string& id) { return store->isPrepared(id, Kind::walk); }

    // 1024 × 960 pixels × 4 bytes × 8 frames gives exactly 30 MiB. Likewise 512 × 640 gives
    // exactly 10 MiB.
    static constexpr QSize thirtyMiB{1024, 960};  // × 4 bytes × 8 frames
    static constexpr QSize tenMiB{512, 640};
};

TEST_F(SillyBillyClipBudget, TheLeastRecentlyUsedUnleasedClipMakesRoomAndALeasedSetOverflows) {
    prepareWalks({"sb-nibbles", "sb-plonk"}, thirtyMiB);
    ASSERT_EQ(store->residentBytes(), 60 * mebibyte);
    // Reading one of Nibbles' frames makes his clip the most recently used.
    store->frame("sb-nibbles", Kind::walk, 3);  // Plonk's is now the oldest
    // A third 30 MiB clip does not fit beside the two, so Plonk's, the least recently used, is
    // evicted and the total stays at 60 MiB.
    prepareWalks({"sb-tippy"}, thirtyMiB);
    EXPECT_TRUE(isStored("sb-nibbles"));
    EXPECT_FALSE(isStored("sb-plonk"));
    EXPECT_TRUE(isStored("sb-tippy"));
    EXPECT_EQ(store->residentBytes(), 60 * mebibyte);

    // Every clip leased: the new one is stored over the budget all the same.
    store->lease("sb-nibbles");
    store->lease("sb-tippy");
    // Every stored clip is leased, so none can be evicted and the total rises to 90 MiB.
    prepareWalks({"sb-plonk"}, thirtyMiB);
    EXPECT_TRUE(isStored("sb-nibbles") && isStored("sb-plonk") && isStored("sb-tippy"));
    EXPECT_EQ(store->residentBytes(), 90 * mebibyte);
}

TEST_F(SillyBillyClipBudget, MemoryPressureTrimsUnleasedClips) {
    prepareWalks({"sb-nibbles", "sb-plonk", "sb-tippy"}, tenMiB);
    store->lease("sb-tippy");
    ASSERT_EQ(store->residentBytes(), 30 * mebibyte);

    // A warning evicts only Nibbles (least recently used and unleased), bringing 30 MiB down to 20
    // MiB.
    store->evictForMemoryPressure(false);
    EXPECT_FALSE(isStored("sb-nibbles")) << "a warning takes the least recently used unleased clip";
    EXPECT_TRUE(isStored("sb-plonk")) << "and only that one below the warning budget";
    EXPECT_TRUE(isStored("sb-tippy"));

    // A critical event evicts every unleased clip, leaving only Tippy's leased 10 MiB.
    store->evictForMemoryPressure(true);
    EXPECT_FALSE(isStored("sb-plonk"));
    EXPECT_TRUE(isStored("sb-tippy")) << "a critical event spares leased species";
    EXPECT_EQ(store->residentBytes(), 10 * mebibyte);
}
