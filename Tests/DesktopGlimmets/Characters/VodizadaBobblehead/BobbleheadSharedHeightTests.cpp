/*
 * Tests how the window scale for each bobblehead is worked out from its art. A cache measures the
 * rows of a sheet that have any pixel with alpha of 128 or more, and gives that as a span of the
 * sheet's height. Those spans and the species' seat give a figure height through
 * BobbleheadRestHeight::figureHeight. The scale is the reference toy's height divided by the toy's
 * own, so the reference gets exactly 1. A toy that cannot be measured keeps a 1 for the run, while
 * a span that was missing is looked up again later.
 */
#include "BobbleheadTestSupport.h"

#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Characters/VodizadaBobblehead/BobbleheadLiveSeatTuner.h"
#include "Characters/VodizadaBobblehead/BobbleheadSharedHeight.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace bobbleheadtest;

// A cache over a folder of fixture images named by stem.
struct FixtureHeights {
    // The fixture PNGs are written here, and the cache's lookup below finds them by stem.
    testsupport::TemporaryDirectory folder;
    // The lookup returns a path only when the file exists, so a stem with no art comes back as
    // nullopt and counts as unmeasurable.
    BobbleheadSharedHeightCache cache{[this](const std::string& stem) -> std::optional<std::filesystem::path> {
        const auto file = folder / (stem + ".png");
        if (std::filesystem::exists(file)) return file;
        return std::nullopt;
    }};
    // An image of 100 rows whose rows [first, last] are opaque.
    void art(const std::string& stem, int first, int last, int alpha = 255) {
        // On a 100-row sheet, rows [first, last] become the span {first/100, (last+1)/100}; for
        // example rows 50 to 99 give {0.5, 1.0}.
        writePng(folder / (stem + ".png"), {10, 100}, QColor(90, 60, 40, alpha), first, last);
    }
    double height(const BobbleheadDefinition& d, BobbleheadSheetSpan body, BobbleheadSheetSpan head,
                  std::optional<BobbleheadSheetSpan> skirt = std::nullopt) {
        // The expected height is worked out from spans written by hand, so the cache's own
        // measuring is checked against the same formula.
        return BobbleheadRestHeight::figureHeight(BobbleheadLiveSeatTuner::seat(d), body, head, skirt);
    }
};

TEST(BobbleheadSharedHeight, TheReferenceIsOneAndOthersTakeTheRatioOfTheirFigures) {
    testsupport::ensureWidgetApplication();
    FixtureHeights f;
    const auto& vodizada = BobbleheadDefinition::vodizada();
    const auto& ruzara = BobbleheadDefinition::ruzara();
    f.art(vodizada.bodyBaseStem, 50, 99);
    f.art(vodizada.headNeutralStem, 10, 60);
    f.art(ruzara.bodyBaseStem, 60, 99);
    f.art(ruzara.headNeutralStem, 30, 70);
    EXPECT_EQ(f.cache.windowScale(vodizada), 1.0);
    // Rows 50 to 99 and 10 to 60 give the spans {0.5, 1.0} and {0.1, 0.61}, as art() works them
    // out.
    const double reference = f.height(vodizada, {0.5, 1.0}, {0.1, 0.61});
    const double own = f.height(ruzara, {0.6, 1.0}, {0.3, 0.71});
    EXPECT_DOUBLE_EQ(f.cache.windowScale(ruzara), reference / own);
    // Ruzara's body starts lower, at row 60, and its head spans fewer rows, so its figure is
    // shorter and its ratio is above 1.
    EXPECT_GT(f.cache.windowScale(ruzara), 1) << "a shorter figure is shown larger";
}

TEST(BobbleheadSharedHeight, ArtThatCannotBeMeasuredGivesOneForGood) {
    testsupport::ensureWidgetApplication();
    FixtureHeights f;
    const auto& vodizada = BobbleheadDefinition::vodizada();
    const auto& vaziver = BobbleheadDefinition::vaziver();
    f.art(vodizada.bodyBaseStem, 50, 99);
    f.art(vodizada.headNeutralStem, 10, 60);
    f.art(vaziver.headNeutralStem, 30, 70);
    // With no body sheet the toy can't be measured, and the cache records a 1 for it.
    EXPECT_EQ(f.cache.windowScale(vaziver), 1.0) << "no body art";
    f.art(vaziver.bodyBaseStem, 80, 99);
    // The body art added afterwards does not change the scale, because the fallback 1 is kept once
    // it is set.
    EXPECT_EQ(f.cache.windowScale(vaziver), 1.0) << "the 1 stays for the run";
    // The span itself is read again from disk, since the earlier missing result was not stored.
    EXPECT_TRUE(f.cache.sheetSpan(vaziver.bodyBaseStem)) << "a missing span was not cached";
}

TEST(BobbleheadSharedHeight, OpaqueMeansAlphaOf128AndMoreAndAClearSkirtIsLeftOut) {
    testsupport::ensureWidgetApplication();
    FixtureHeights f;
    writePng(f.folder / "faint.png", {4, 10}, QColor(0, 0, 0, 127));
    // Alpha 127 on every row is below the threshold, so the sheet has no opaque row and no span.
    EXPECT_FALSE(f.cache.sheetSpan("faint"));
    QImage mixed(4, 10, QImage::Format_ARGB32);
    mixed.fill(Qt::transparent);
    for (int x = 0; x < 4; ++x) {
        mixed.setPixelColor(x, 2, QColor(0, 0, 0, 127));
        mixed.setPixelColor(x, 3, QColor(0, 0, 0, 128));
        mixed.setPixelColor(x, 6, QColor(0, 0, 0, 255));
    }
    ASSERT_TRUE(mixed.save(QString::fromStdString((f.folder / "mixed.png").string())));
    // Row 2 (alpha 127) is left out, while row 3 (alpha 128) opens the span and row 6 closes it:
    // {3/10, 7/10}.
    EXPECT_EQ(f.cache.sheetSpan("mixed"), (BobbleheadSheetSpan{0.3, 0.7}));

    // The hula dancer measured with a skirt that has no opaque pixel: as without a skirt.
    const auto& vodizada = BobbleheadDefinition::vodizada();
    const auto& hula = BobbleheadDefinition::hulaLani();
    f.art(vodizada.bodyBaseStem, 50, 99);
    f.art(vodizada.headNeutralStem, 10, 60);
    f.art(hula.bodyBaseStem, 40, 99);
    f.art(hula.headNeutralStem, 20, 60);
    // The skirt's alpha of 100 is under 128, so the skirt has no opaque row and is measured as
    // absent.
    f.art(*hula.skirtStem, 50, 60, 100);
    const double reference = f.height(vodizada, {0.5, 1.0}, {0.1, 0.61});
    // The expected height is worked out without any skirt span, from rows 40 to 99 and 20 to 60.
    EXPECT_DOUBLE_EQ(f.cache.windowScale(hula), reference / f.height(hula, {0.4, 1.0}, {0.2, 0.61}));
}

TEST(BobbleheadSharedHeight, TheAppsCacheReadsTheShippedArt) {
    testsupport::ensureWidgetApplication();
    // Every toy's figure is measured against the reference's: none falls back to the plain 1, and none
    // is so unlike the reference in height that its window would be absurd.
    EXPECT_EQ(BobbleheadSharedHeight::windowScale(BobbleheadDefinition::vodizada()), 1.0);
    // Uses the application's cache over the shipped art, not a fixture folder.
    for (const auto& d : BobbleheadDefinition::allDesktop()) {
        if (d.speciesID == BobbleheadDefinition::vodizada().speciesID) continue;
        const double scale = BobbleheadSharedHeight::windowScale(d);
        // A scale of exactly 1 for a toy other than the reference most likely means its art fell
        // back unmeasured.
        EXPECT_NE(scale, 1.0) << d.speciesID << " was not measured";
        EXPECT_GT(scale, 0.6) << d.speciesID;
        EXPECT_LT(scale, 2.0) << d.speciesID;
    }
}

}  // namespace
}  // namespace glimmets
