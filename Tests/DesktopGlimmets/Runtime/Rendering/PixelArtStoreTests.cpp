/*
 * Tests PixelArtStore through a fixture that writes a throwaway bundle of PNGs, points ModulePNG
 * at it and builds a store on ManualLanes. ManualLanes only queues decode jobs, so each test
 * controls when they run with runAll, which also pumps the event loop that carries results back
 * into the cache. The default decode callback counts decodes, so tests can tell cache hits from
 * fresh work. The tests cover the urgent-lane decode behind readyImage, remembered failures,
 * cutting sheets into grid cells, lane priority for throw poses, thread-pool concurrency,
 * eviction, the per-thread miss counter, arrival observers and clock-driven sweeps.
 */
#include "PixelArtTestSupport.h"
#include "Rendering/PixelArtMeasuredCells.h"

#include "Runtime/Rendering/PixelArtDecode.h"
#include "Runtime/Rendering/PixelArtGeometry.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;
using Lane = PixelArtDecodeLanes::Lane;

namespace {

class PixelArtStoreTest : public testing::Test {
protected:
    // Builds the bundle before the store exists. zira-walk sits in a subfolder, yet later tests
    // still find it by its stem. broken.png holds text, so decoding it fails.
    void SetUp() override {
        app = makeTestApplication();
        writeImage(bundle / "zira-idle.png", filledImage(6, 4, Qt::green));
        writeImage(bundle / "sub" / "zira-walk.png", filledImage(6, 4, Qt::green));
        std::ofstream(bundle / "broken.png") << "not a picture";
        // A 4 × 2 sheet of 3 × 5 cells, each cell its own grey level.
        QImage sheet(12, 10, QImage::Format_ARGB32);
        for (int index = 0; index < 8; ++index) {
            // Cells are numbered row by row: index 6 gives column 2 and row 1, which fills x 6–8
            // and y 5–9.
            const int column = index % 4, row = index / 4;
            for (int y = 0; y < 5; ++y) {
                for (int x = 0; x < 3; ++x) sheet.setPixelColor(column * 3 + x, row * 5 + y, cellColor(index));
            }
        }
        writeImage(bundle / "cells.png", sheet);
        // 130 is not divisible by 4 (32.5) but is divisible by 5 (26), so only some grids of this
        // sheet can be cut.
        writeImage(bundle / "wide-130.png", filledImage(130, 4, Qt::green));
        writeImage(bundle / "vozeruzo-sheet.png", filledImage(4, 2, Qt::green));
        // Throw-pose and ordinary stems for the progressive preload test.
        for (const char* stem : {"duve-grabbed", "duve-faint-01", "duve-faint-05", "duve-walk-00"}) {
            writeImage(bundle / (std::string(stem) + ".png"), filledImage(2, 2, Qt::green));
        }
        // Tests that write files after SetUp call this again before looking those files up.
        ModulePNG::useBundleRoot(bundle.path());
        store = makeStore(lanes);
    }
    void TearDown() override {
        // The store is destroyed while the application still exists.
        store.reset();
        app.reset();
    }

    std::unique_ptr<PixelArtStore> makeStore(std::shared_ptr<PixelArtDecodeLanes> withLanes,
                                             PixelArtStore::Decode decode = {}) {
        PixelArtStore::Options options;
        // Unless a test passes its own decode, each decode is counted and then goes to the real
        // decoder.
        options.decode = decode ? std::move(decode) : [this](const std::string& stem) {
            ++decodeCount;
            return PixelArt::decodedBitmap(stem);
        };
        options.lanes = std::move(withLanes);
        options.memoryPressureReport.reset();
        return std::make_unique<PixelArtStore>(std::move(options));
    }

    // A grey level of index × 30 gives the eight cells eight distinct colours, from 0 to 210.
    static QColor cellColor(int index) { return QColor(index * 30, index * 30, index * 30); }
    static QColor colorOf(const PixelArtImageRef& image) { return image->bitmap().pixelColor(0, 0); }

    std::unique_ptr<QGuiApplication> app;
    TemporaryDirectory bundle;
    std::shared_ptr<ManualLanes> lanes = std::make_shared<ManualLanes>();
    // Atomic because the decode callback runs on whatever thread the lanes run their work on.
    std::atomic<int> decodeCount{0};
    std::unique_ptr<PixelArtStore> store;
};

}  // namespace

TEST_F(PixelArtStoreTest, ReadyImageQueuesOneUrgentDecodeAndNeverDecodesItself) {
    // Five lookups of the same stem queue one urgent job, and none of them decodes inline.
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(store->readyImage("zira-idle"), nullptr);
    EXPECT_EQ(decodeCount, 0);
    EXPECT_EQ(lanes->queued(Lane::urgent), 1);
    EXPECT_EQ(lanes->queued(Lane::bulk), 0);
    EXPECT_TRUE(store->isDecoding("zira-idle"));

    // Runs the queued decode and delivers its result, after which the lookup is a cache hit.
    lanes->runAll();
    const auto image = store->readyImage("zira-idle");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitmap().size(), QSize(6, 4));
    EXPECT_FALSE(store->isDecoding("zira-idle"));
    EXPECT_EQ(store->readyImage("zira-idle"), image) << "served from the cache";
    EXPECT_EQ(decodeCount, 1);
}

// A stem with no file queues nothing on any path and is not marked missing, unlike a file that
// fails to decode.
TEST_F(PixelArtStoreTest, StemsWithoutFilesQueueNothingAndAreNotRemembered) {
    EXPECT_EQ(store->readyImage("nowhere"), nullptr);
    store->preloadInBackground(std::vector<std::string>{"nowhere"}, false);
    store->preload({"nowhere"});
    EXPECT_TRUE(lanes->queue.empty());
    EXPECT_FALSE(store->isMissing("nowhere"));
    EXPECT_EQ(decodeCount, 0);
}

TEST_F(PixelArtStoreTest, FailedDecodeIsRememberedOnBothPaths) {
    // image() decodes at once, without the lanes; its failure is remembered, so the later
    // readyImage queues nothing.
    EXPECT_EQ(store->image("broken"), nullptr);
    EXPECT_TRUE(store->isMissing("broken"));
    EXPECT_EQ(store->readyImage("broken"), nullptr);
    EXPECT_TRUE(lanes->queue.empty());

    // A background decode that fails marks the stem too.
    std::ofstream(bundle / "broken-too.png") << "still not a picture";
    // Points at the bundle again so the file written just now can be found.
    ModulePNG::useBundleRoot(bundle.path());
    store->readyImage("broken-too");
    lanes->runAll();
    EXPECT_TRUE(store->isMissing("broken-too"));
}

TEST_F(PixelArtStoreTest, FailedStemLoadsAgainOnceAContentPackProvidesIt) {
    auto pack = std::make_shared<FakeContentPackStore>();
    ScopedContentPackStore scoped(pack);
    // Before the pack knows the stem, the lookup fails and the stem is marked missing.
    EXPECT_EQ(store->image("pack-creature"), nullptr);
    EXPECT_TRUE(store->isMissing("pack-creature"));

    TemporaryDirectory packFolder;
    // install bumps the fake's indexGeneration; after that, readyImage queues a decode again
    // instead of treating the stem as missing.
    pack->install("pack-creature", writeImage(packFolder / "pack-creature.png", filledImage(3, 3, Qt::blue)));
    EXPECT_EQ(store->readyImage("pack-creature"), nullptr);
    EXPECT_EQ(lanes->queued(Lane::urgent), 1);
    lanes->runAll();
    EXPECT_NE(store->readyImage("pack-creature"), nullptr);
}

TEST_F(PixelArtStoreTest, CellsAreCountedRowByRowAndFramesClamped) {
    struct Case {
        int frame;
        int expectedCell;
    };
    // Frame 5 is column 1 of row 1, which is cell 5; frame 99 is clamped to the last cell (7) and
    // frame −3 to the first (0).
    for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{99, 7}, Case{-3, 0}}) {
        const auto cell = store->cellImage("cells", 4, 2, c.frame);
        ASSERT_NE(cell, nullptr) << c.frame;
        EXPECT_EQ(cell->bitmap().size(), QSize(3, 5));
        EXPECT_EQ(colorOf(cell), cellColor(c.expectedCell)) << c.frame;
    }
    // A grid with zero columns or zero rows yields nothing.
    EXPECT_EQ(store->cellImage("cells", 0, 2, 0), nullptr);
    EXPECT_EQ(store->readyCellImage("cells", 4, 0, 0), nullptr);
    EXPECT_EQ(store->cellImage("nowhere", 4, 2, 0), nullptr);
}

TEST_F(PixelArtStoreTest, SheetThatDoesNotDivideFailsItsGridOnly) {
    // A 4-column grid of the 130-pixel sheet fails.
    EXPECT_EQ(store->cellImage("wide-130", 4, 1, 0), nullptr);

    store->preloadCellsInBackground("wide-130", 4, 1, true);
    ASSERT_EQ(lanes->queue.size(), 1u);
    lanes->runAll();
    // The failed 4 × 1 grid is remembered, so a second preload queues nothing.
    store->preloadCellsInBackground("wide-130", 4, 1, true);
    EXPECT_TRUE(lanes->queue.empty()) << "a failed grid is not tried again";
    EXPECT_EQ(store->readyCellImage("wide-130", 4, 1, 0), nullptr);
    EXPECT_TRUE(lanes->queue.empty());

    // The 5 × 1 grid of the same sheet still cuts, into 26-pixel columns, so only the grid that
    // failed is remembered.
    const auto fifth = store->cellImage("wide-130", 5, 1, 4);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->bitmap().width(), 26);
}

TEST_F(PixelArtStoreTest, CellPreparationCutsTheGridOnceAndCachesTheSheet) {
    // The miss queues one job that decodes the sheet and cuts the 4 × 2 grid.
    EXPECT_EQ(store->readyCellImage("cells", 4, 2, 6), nullptr);
    // The 2 × 1 preload adds no second job while the first is still queued.
    store->preloadCellsInBackground("cells", 2, 1, false);
    EXPECT_EQ(lanes->queue.size(), 1u) << "another grid of a sheet being cut waits";
    lanes->runAll();

    const auto cell = store->readyCellImage("cells", 4, 2, 6);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(colorOf(cell), cellColor(6));
    // Every cell of the 4 × 2 grid is already cached, so the preload queues nothing.
    store->preloadCellsInBackground("cells", 4, 2, true);
    EXPECT_TRUE(lanes->queue.empty()) << "every cell is cached";
    EXPECT_NE(store->readyImage("cells"), nullptr) << "the whole sheet came with its cells";
    EXPECT_TRUE(lanes->queue.empty());
    // The sheet, its cells and the plain readyImage lookup all came from a single decode.
    EXPECT_EQ(decodeCount, 1);
}

TEST_F(PixelArtStoreTest, MeasuredCreatureCellsAreReadyOnlyWithTheirGeometry) {
    const std::string sheet = "vozeruzo-sheet";
    // Marks this sheet as one whose cells need measuring before they are served as ready.
    PixelArt::requireMeasuredCells(std::span(&sheet, 1));
    // The blocking path returns a cell at once, but readyCellImage still withholds it and queues
    // an urgent job that prepares the measured cell.
    const auto blocking = store->cellImage("vozeruzo-sheet", 2, 1, 1);
    ASSERT_NE(blocking, nullptr);
    EXPECT_EQ(store->readyCellImage("vozeruzo-sheet", 2, 1, 1), nullptr) << "cut without measuring";
    EXPECT_EQ(lanes->queued(Lane::urgent), 1);
    lanes->runAll();

    const auto ready = store->readyCellImage("vozeruzo-sheet", 2, 1, 1);
    ASSERT_NE(ready, nullptr);
    EXPECT_TRUE(PixelArt::isBodyExtentPrepared(*ready, 250));
}

TEST_F(PixelArtStoreTest, ProgressivePreloadPutsThrowPosesOnTheUrgentLane) {
    // Four of the five stems have files. The two throw poses, grabbed and faint-01, go to the
    // urgent lane; walk-00 and faint-05 go to bulk.
    store->preloadProgressively({"duve-walk-00", "duve-grabbed", "duve-faint-05", "duve-faint-01", "nowhere-flying"});
    ASSERT_EQ(lanes->queue.size(), 4u);
    EXPECT_EQ(lanes->queued(Lane::urgent), 2);
    // The urgent items head the queue even though walk-00 was listed first.
    EXPECT_EQ(lanes->queue[0].lane, Lane::urgent);
    EXPECT_EQ(lanes->queue[1].lane, Lane::urgent);
    EXPECT_EQ(lanes->queued(Lane::bulk), 2);

    // Accepted stems end in -flying, -airborne, -landing-2, -grabbed, -faint-00 or -faint-02.
    // Rejected ones include -airborne-2, -faint-03, -walk-01 and a bare "faint-01" with no prefix.
    for (const char* stem : {"duve-flying", "x-airborne", "x-landing-2", "x-grabbed", "x-faint-00", "x-faint-02"}) {
        EXPECT_TRUE(PixelArtStore::isThrowPoseStem(stem)) << stem;
    }
    for (const char* stem : {"x-airborne-2", "x-faint-03", "x-walk-01", "faint-01"}) {
        EXPECT_FALSE(PixelArtStore::isThrowPoseStem(stem)) << stem;
    }
}

TEST_F(PixelArtStoreTest, EachLaneDecodesAtMostTwoAtATime) {
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::atomic<int> finished{0};
    // Counts how many decodes overlap and keeps the highest count in peak.
    auto slowDecode = [&](const std::string& stem) {
        const int now = ++running;
        int seen = peak.load();
        // Raises peak to now only when now is larger; a failed exchange reloads seen and tries
        // again.
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        // Holding each decode for 20 ms makes the decodes overlap if the lane allows it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        --running;
        ++finished;
        return PixelArt::decodedBitmap(stem);
    };
    std::vector<std::string> stems;
    for (int i = 0; i < 10; ++i) {
        stems.push_back("bulk-" + std::to_string(i));
        writeImage(bundle / (stems.back() + ".png"), filledImage(2, 2, Qt::green));
    }
    ModulePNG::useBundleRoot(bundle.path());
    // Uses real thread-pool lanes and the slow decode in place of ManualLanes.
    auto threaded = makeStore(std::make_shared<PixelArtThreadPoolLanes>(), slowDecode);

    threaded->preloadInBackground(stems, false);
    auto allReady = [&] {
        return std::all_of(stems.begin(), stems.end(), [&](const auto& stem) { return threaded->readyImage(stem); });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Results reach the cache only through the event loop, so the loop is pumped until every stem
    // is ready or 10 seconds pass.
    while (!allReady() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(allReady());
    EXPECT_EQ(finished, 10);
    // All ten stems went to the bulk lane, so the peak is bounded by one lane's slots.
    EXPECT_LE(peak, PixelArtThreadPoolLanes::slotsPerLane);
    EXPECT_GE(peak, 1);
}

TEST_F(PixelArtStoreTest, MemoryPressureEmptiesTheStore) {
    store->preload({"zira-idle", "zira-walk"});
    // Each 6 × 4 ARGB32 frame is 96 bytes, so the two frames make 192.
    EXPECT_EQ(store->cachedBytes(), 2 * 6 * 4 * 4);
    // The non-critical eviction leaves one frame and the critical one empties the store.
    store->evictForMemoryPressure(false);
    EXPECT_EQ(store->cachedBytes(), 6 * 4 * 4);
    store->evictForMemoryPressure(true);
    EXPECT_EQ(store->cachedBytes(), 0);
}

TEST_F(PixelArtStoreTest, EmptyReadyLookupsCountOnlyWhileTheirFrameIsOnItsWay) {
    struct Case {
        const char* what;
        std::function<void()> lookUp;
        int counted;
    };
    // A blocking decode first marks "broken" as missing.
    ASSERT_EQ(store->image("broken"), nullptr);
    // A lookup counts as a miss only while its frame is queued or decoding; a stem without a file
    // and a stem that failed to decode count nothing.
    const std::vector<Case> cases{
        {"a frame queued for decoding", [&] { store->readyImage("zira-idle"); }, 1},
        {"the same frame still decoding", [&] { store->readyImage("zira-idle"); }, 1},
        {"a cell of a sheet being cut", [&] { store->readyCellImage("cells", 4, 2, 3); }, 1},
        {"a stem without a file", [&] { store->readyImage("nowhere"); }, 0},
        {"a frame that failed to decode", [&] { store->readyImage("broken"); }, 0},
    };
    for (const Case& c : cases) {
        // The counter is per thread, so each case compares before and after on this thread.
        const std::uint64_t before = PixelArtStore::pendingMissesOnThisThread();
        c.lookUp();
        EXPECT_EQ(PixelArtStore::pendingMissesOnThisThread() - before, std::uint64_t(c.counted)) << c.what;
    }
    lanes->runAll();
    const std::uint64_t before = PixelArtStore::pendingMissesOnThisThread();
    EXPECT_NE(store->readyImage("zira-idle"), nullptr);
    EXPECT_NE(store->readyCellImage("cells", 4, 2, 3), nullptr);
    EXPECT_EQ(PixelArtStore::pendingMissesOnThisThread(), before) << "hits are no misses";
}

TEST_F(PixelArtStoreTest, ArrivalsAreAnnouncedOnTheMainThreadOnlyForFramesThatEnterTheCache) {
    int announced = 0;
    bool frameWasThere = false;
    // The returned token is what removeArrivalObserver takes later.
    const std::uint64_t token = store->addArrivalObserver([&] {
        ++announced;
        // An observer may look the frame up at once.
        frameWasThere = store->readyImage("zira-idle") != nullptr;
    });
    store->readyImage("zira-idle");
    EXPECT_EQ(announced, 0) << "nothing before the decode";
    // The observer runs while runAll pumps events, which is on this thread, and by then the frame
    // is already in the cache.
    lanes->runAll();
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(frameWasThere);

    // One sheet decode that yields a grid of cells is announced once.
    store->readyCellImage("cells", 4, 2, 0);
    lanes->runAll();
    EXPECT_EQ(announced, 2) << "a sheet cut into cells";

    std::ofstream(bundle / "broken-too.png") << "not a picture";
    ModulePNG::useBundleRoot(bundle.path());
    store->readyImage("broken-too");
    lanes->runAll();
    EXPECT_EQ(announced, 2) << "a failed decode brings nothing to draw";

    store->removeArrivalObserver(token);
    store->readyImage("zira-walk");
    lanes->runAll();
    EXPECT_EQ(announced, 2) << "removed";
}

// Frames are cached in a compact 4 × 4 form plus a full-size copy once drawn. sweep() drops
// full-size copies not drawn since the previous sweep, and drops the frames of creatures whose
// stems have gone unused longer than the grace period.
TEST_F(PixelArtStoreTest, SweepsLetGoOfFullSizeCopiesOffScreenAndOfCreaturesNoLongerShown) {
    // 80 × 80 frames made of 20 × 20 blocks: kept at 4 × 4 until drawn.
    QImage blocks(80, 80, QImage::Format_ARGB32);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) blocks.setPixelColor(x, y, cellColor((x / 20 + y / 20) % 8));
    }
    for (const char* stem : {"big-idle", "big-walk", "gone-idle"}) writeImage(bundle / (std::string(stem) + ".png"), blocks);
    ModulePNG::useBundleRoot(bundle.path());
    double now = 0;
    PixelArtStore::Options options;
    options.lanes = lanes;
    options.memoryPressureReport.reset();
    // Time comes from now, so the test decides when a sweep is due.
    options.clock = [&now] { return now; };
    options.sweepIntervalSeconds = 1;
    options.familyGraceSeconds = 60;
    PixelArtStore clocked(std::move(options));
    clocked.preload({"big-idle", "big-walk", "gone-idle"});
    const auto compactBytes = clocked.residentBytes();
    // Three compact 4 × 4 ARGB32 frames take 3 × 64 = 192 bytes, while the budget charges 3 × 25
    // 600 bytes.
    EXPECT_EQ(compactBytes, 3 * 4 * 4 * 4);
    EXPECT_EQ(clocked.cachedBytes(), 3 * 80 * 80 * 4) << "the budget counts frames at their full size";

    auto draw = [&](const std::string& stem) {
        auto image = clocked.readyImage(stem);
        return image ? image->bitmap() : QImage();
    };
    // Pixel (30, 5) lies in block column 1, block row 0, which gives cellColor((1 + 0) % 8).
    EXPECT_EQ(draw("big-idle").pixelColor(30, 5), cellColor(1));
    draw("gone-idle");
    // Each frame drawn gains a full-size copy of 80 × 80 × 4 = 25 600 bytes.
    EXPECT_EQ(clocked.residentBytes(), compactBytes + 2 * 80 * 80 * 4);
    now = 1.5;
    draw("big-idle");
    now = 3;
    clocked.sweep();
    // big-idle was drawn at 1.5 and is kept; gone-idle was last drawn at 0 and loses its copy.
    EXPECT_EQ(clocked.residentBytes(), compactBytes + 80 * 80 * 4) << "drawn during the last interval";
    now = 4.5;
    clocked.sweep();
    EXPECT_EQ(clocked.residentBytes(), compactBytes) << "not drawn for a whole interval";

    // At 70, gone-idle has been unused since 0, longer than the 60-second grace period. big-walk
    // was never drawn, but big-idle, drawn at 50, keeps it.
    now = 50;
    draw("big-idle");
    now = 70;
    draw("big-idle");  // the lookup sweeps, being due
    EXPECT_TRUE(clocked.contains("big-walk")) << "its creature is still drawn";
    EXPECT_FALSE(clocked.contains("gone-idle")) << "unused for longer than the grace period";
    // After the sweeps, drawing rebuilds the full-size copy with the same pixels.
    EXPECT_TRUE(draw("big-idle").pixelColor(30, 5) == cellColor(1));
}
