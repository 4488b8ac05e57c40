/*
 * Tests the collection-icon loader and its thumbnail widget against a temporary folder of PNG
 * files. The fixture replaces the loader's environment with lambdas. Each path lookup is counted
 * per stem, the content-pack generation is a plain field the test can bump, and scheduled work is
 * queued instead of run. runTurns drains that queue, so each test decides exactly when pump turns
 * happen and can check how many lookups, turns and delays a sequence of requests produced. The
 * cases cover caching, the missing set and its reset by generation, unreadable files, and
 * thumbnails, including their fallback to cropped art.
 */
#include "Features/Collection/GlimmetCollectionIcon.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <QImage>

#include <fstream>
#include <map>

namespace glimmets {
namespace {

// The loader over a folder of PNGs, with its pump turns run by hand.
struct IconFixture : testing::Test {
    void SetUp() override { catalogtest::ensureWidgetApplication(); }

    // Every lambda captures this, so the loader must not outlive the fixture. A stem whose PNG is
    // absent yields nullopt, which is how the tests make a stem missing.
    GlimmetCollectionIcon makeLoader() {
        GlimmetCollectionIcon::Environment environment;
        environment.url = [this](const std::string& stem) -> std::optional<std::filesystem::path> {
            ++lookups[stem];
            const auto file = folder / (stem + ".png");
            if (!std::filesystem::exists(file)) return std::nullopt;
            return file;
        };
        // The field is read on every call, so raising generation after the loader is built is seen
        // on the loader's next request.
        environment.packGeneration = [this] { return generation; };
        // Work is never run here; it is recorded with its delay so the test chooses when each turn
        // happens.
        environment.schedule = [this](int milliseconds, std::function<void()> work) {
            delays.push_back(milliseconds);
            turns.push_back(std::move(work));
        };
        return GlimmetCollectionIcon(std::move(environment));
    }

    void writeIcon(const std::string& stem) {
        // An 8 × 8 opaque image, so nothing is cropped away; the fallback test relies on this 8 ×
        // 8 size.
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString((folder / (stem + ".png")).string())));
    }

    // Runs the scheduled turns in order, those they schedule included.
    void runTurns() {
        // A while loop rather than a range loop, because a turn may schedule further turns into
        // the same vector.
        while (!turns.empty()) {
            // The turn is moved out and erased before it runs, because a push_back made inside
            // turn() could reallocate the vector under a reference.
            auto turn = std::move(turns.front());
            turns.erase(turns.begin());
            turn();
        }
    }

    testsupport::TemporaryDirectory folder;
    std::map<std::string, int> lookups;
    std::uint64_t generation = 0;
    std::vector<int> delays;
    std::vector<std::function<void()>> turns;
};

TEST_F(IconFixture, OneNewStemAskedThreeTimesReadsTheFileOnceAcrossThreeTurns) {
    writeIcon("duve-collection-icon");
    auto loader = makeLoader();
    std::vector<bool> got;
    for (int i = 0; i < 3; ++i) {
        loader.load("duve-collection-icon", [&](const std::optional<QImage>& image) { got.push_back(image.has_value()); });
    }
    // Three requests for one stem before any turn: all three are queued, but only one pump turn is
    // scheduled, with an 8 ms delay.
    EXPECT_EQ(loader.pendingCount(), 3u);
    EXPECT_EQ(turns.size(), 1u) << "requests in one turn schedule one pump turn";
    EXPECT_EQ(delays, std::vector<int>{8});
    runTurns();
    EXPECT_EQ(got, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(lookups["duve-collection-icon"], 1) << "later turns are served from the cache";
    // A single lookup but three 8 ms delays means each turn answers one request and reschedules
    // while any remain. Only the first turn reads the file; the later two are answered from the
    // cache.
    EXPECT_EQ(delays, (std::vector<int>{8, 8, 8})) << "one entry per turn, 8 ms apart";

    // Cached now: answered at once, no queue entry.
    bool atOnce = false;
    loader.load("duve-collection-icon", [&](const std::optional<QImage>& image) { atOnce = image.has_value(); });
    EXPECT_TRUE(atOnce);
    EXPECT_TRUE(turns.empty());
}

TEST_F(IconFixture, AMissingStemStaysMissingUntilTheContentPacksChange) {
    auto loader = makeLoader();
    int answers = 0;
    auto count = [&](const std::optional<QImage>& image) {
        EXPECT_FALSE(image.has_value());
        ++answers;
    };
    loader.load("zira-collection-icon", count);
    runTurns();
    EXPECT_TRUE(loader.isMissing("zira-collection-icon"));

    // The file appears, but the loader does not look again...
    writeIcon("zira-collection-icon");
    loader.load("zira-collection-icon", count);
    // The first answer came from the turn. The second is synchronous, because the stem is in the
    // missing set even though the file now exists.
    EXPECT_EQ(answers, 2) << "answered at once from the missing set";
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(lookups["zira-collection-icon"], 1);

    // ...until a content pack was installed or removed.
    generation = 1;
    bool found = false;
    loader.load("zira-collection-icon", [&](const std::optional<QImage>& image) { found = image.has_value(); });
    runTurns();
    EXPECT_TRUE(found);
    EXPECT_TRUE(loader.isCached("zira-collection-icon"));
}

TEST_F(IconFixture, AnUnreadableFileCountsAsMissingAndAnEmptyTurnDoesNothing) {
    // The name ends in .png, so the url lookup finds the file, but decoding the text fails, and
    // the stem ends up missing just like an absent file.
    std::ofstream(folder / "broken-collection-icon.png") << "not an image";
    auto loader = makeLoader();
    loader.load("broken-collection-icon", [](const std::optional<QImage>& image) { EXPECT_FALSE(image); });
    runTurns();
    EXPECT_TRUE(loader.isMissing("broken-collection-icon"));

    // A turn run by hand with nothing pending must neither mark a pump as scheduled nor queue
    // another turn.
    loader.pumpTurn();
    EXPECT_FALSE(loader.isPumpScheduled());
    EXPECT_TRUE(turns.empty()) << "a turn with nothing pending schedules nothing";
}

TEST_F(IconFixture, ThumbnailsAskOnceOnAppearanceAndWithoutAStemTakeNoRoom) {
    writeIcon("paratrooper-collection-icon");
    auto loader = makeLoader();
    // Without a stem, the thumbnail has a zero size and appear() sends no request.
    GlimmetCollectionThumbnail none(std::nullopt, 40, nullptr, &loader);
    none.appear();
    EXPECT_EQ(none.size(), QSize(0, 0));
    EXPECT_EQ(loader.pendingCount(), 0u);

    GlimmetCollectionThumbnail row(std::string("paratrooper-collection-icon"), 40, nullptr, &loader);
    EXPECT_EQ(row.size(), QSize(40, 40));
    row.appear();
    // A second appear() while the first request is still waiting adds nothing to the loader's
    // queue.
    row.appear();
    EXPECT_EQ(loader.pendingCount(), 1u) << "a waiting thumbnail does not ask twice";
    runTurns();
    ASSERT_TRUE(row.image());
    row.appear();
    EXPECT_TRUE(turns.empty()) << "a thumbnail with its image asks no more";

    // A thumbnail gone before its turn: the image is still loaded and cached.
    auto* gone = new GlimmetCollectionThumbnail(std::string("other-collection-icon"), 22, nullptr, &loader);
    writeIcon("other-collection-icon");
    gone->appear();
    delete gone;
    runTurns();
    EXPECT_TRUE(loader.isCached("other-collection-icon"));
}

TEST_F(IconFixture, AMissingIconFallsBackToTheFirstArtStemThatLoadsCutToItsPaintedPixels) {
    // A 20 × 16 frame whose figure is a 5 × 8 block at (7, 6).
    QImage frame(20, 16, QImage::Format_ARGB32);
    // Transparent background; painted pixels cover x 7 to 11 and y 6 to 13, which is a 5 × 8
    // block.
    frame.fill(Qt::transparent);
    for (int y = 6; y < 14; ++y) {
        for (int x = 7; x < 12; ++x) frame.setPixel(x, y, qRgb(200, 40, 40));
    }
    ASSERT_TRUE(frame.save(QString::fromStdString((folder / "duve-idle.png").string())));
    auto loader = makeLoader();

    GlimmetCollectionThumbnail card(std::string("duve-collection-icon"), 72, nullptr, &loader);
    // The icon itself is missing, so the art stems are tried in order: duve-tile is absent,
    // duve-idle loads, and duve-walk-00 is never looked up.
    card.setArtStems({"duve-tile", "duve-idle", "duve-walk-00"});
    card.appear();
    runTurns();
    ASSERT_TRUE(card.image());
    EXPECT_EQ(card.shownStem(), "duve-idle");
    EXPECT_EQ(card.image()->size(), QSize(5, 8)) << "the transparent margin is cut away";
    EXPECT_EQ(lookups["duve-tile"], 1);
    EXPECT_EQ(lookups.count("duve-walk-00"), 0u) << "no stem is tried after one that loaded";

    // Drawn at a whole scale (72 / 8 = 9), centred on whole pixels, square art pixels.
    card.resize(72, 72);
    const QImage shown = card.grab().toImage();
    // The scale is the largest whole factor that fits both sides: 72 / 5 = 14 and 72 / 8 = 9, so
    // 9.
    const int scale = 9;
    // (72 − 45) / 2 = 13 leaves the image left-centred on whole pixels; top is (72 − 72) / 2 = 0
    // because the height fills the widget.
    const int left = (72 - 5 * scale) / 2;
    const int top = (72 - 8 * scale) / 2;
    EXPECT_EQ(QColor(shown.pixel(left, top)), QColor(200, 40, 40));
    EXPECT_EQ(QColor(shown.pixel(left + 5 * scale - 1, top + 8 * scale - 1)), QColor(200, 40, 40));
    // The pixels just outside the scaled block on each side must not be art, so the transparent
    // margin was really cut away rather than scaled in.
    EXPECT_NE(QColor(shown.pixel(left - 1, top + 10)), QColor(200, 40, 40));
    EXPECT_NE(QColor(shown.pixel(left + 5 * scale, top + 10)), QColor(200, 40, 40));

    // The icon itself wins when it exists; without any art the placeholder stays.
    writeIcon("zira-collection-icon");
    GlimmetCollectionThumbnail own(std::string("zira-collection-icon"), 72, nullptr, &loader);
    own.setArtStems({"duve-idle"});
    own.appear();
    runTurns();
    // The widget's own icon exists, so the art stem is never needed even though it would load.
    EXPECT_EQ(own.shownStem(), "zira-collection-icon");
    EXPECT_EQ(own.image()->size(), QSize(8, 8));
    GlimmetCollectionThumbnail bare(std::string("bare-collection-icon"), 72, nullptr, &loader);
    bare.setArtStems({"bare-idle"});
    bare.appear();
    runTurns();
    // Neither the icon nor its only art stem exists, so the thumbnail keeps no image and reports
    // no shown stem.
    EXPECT_FALSE(bare.image());
    EXPECT_FALSE(bare.shownStem());
}

}  // namespace
}  // namespace glimmets
