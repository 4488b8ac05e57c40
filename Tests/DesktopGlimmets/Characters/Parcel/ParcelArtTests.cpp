// Parcel's shipped art: the poses on one 66 × 40 canvas standing on the bottom row, each expression with
// an outline or a face of its own; the interaction pictures' bottom centre on their anchor; the walk
// sheet's six 362 × 724 cells, each figure inside its cell standing on the feet line 144 above the bottom.

#include "Characters/Parcel/ParcelRenderer.h"

#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace arttest;

TEST(ParcelArt, PosesShareTheCanvasStandOnTheFloorAndDifferFromTheIdle) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    const QImage idle = fileImage(ParcelArt::idleStem);
    for (std::optional<ParcelExpression> pose : {std::optional<ParcelExpression>{}, std::optional(ParcelExpression::happy),
                                                 std::optional(ParcelExpression::sad), std::optional(ParcelExpression::sleep),
                                                 std::optional(ParcelExpression::working)}) {
        for (const char* stem : ParcelArt::poseChoices(pose)) {
            const QImage image = fileImage(stem);
            ASSERT_FALSE(image.isNull()) << stem;
            EXPECT_EQ(image.size(), QSize(66, 40)) << stem;
            EXPECT_EQ(paintedBox(image).bottom(), 39) << stem;
            if (std::string(stem) != ParcelArt::idleStem) {
                EXPECT_NE(image, idle) << stem;
            }
        }
    }
    for (const char* stem : {"parcel-happy", "parcel-sad", "parcel-working", "parcel-grabbed", "parcel-flying",
                             "parcel-landing"}) {
        EXPECT_NE(silhouette(fileImage(stem)), silhouette(idle)) << stem;
    }
}

TEST(ParcelArt, InteractionPicturesStandOnTheirAnchors) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    for (ParcelState state : {ParcelState::idle, ParcelState::grabbed, ParcelState::flying, ParcelState::landing}) {
        ParcelPresentation shown;
        shown.state = state;
        shown.isBlinking = true;
        const auto interaction = ParcelArt::interactionImage(shown);
        ASSERT_TRUE(interaction);
        const QImage image = fileImage(interaction->stem);
        ASSERT_FALSE(image.isNull()) << interaction->stem;
        const QRect box = paintedBox(image);
        // Within one art pixel (5 image pixels) of the anchor.
        EXPECT_NEAR((box.left() + box.right() + 1) / 2.0, interaction->anchor.x(), 5) << interaction->stem;
        EXPECT_NEAR(box.bottom() + 1, interaction->anchor.y(), 5) << interaction->stem;
        // The figure is as tall as the design box shows: about 204 units above its anchor at most.
        EXPECT_LE(interaction->anchor.y() - box.top(), ParcelArt::interactionDesignBox.height()) << interaction->stem;
    }
}

TEST(ParcelArt, TheWalkSheetHasSixCellsEachFigureInsideItsCellOnTheFeetLine) {
    catalogtest::ensureWidgetApplication();
    useShippedBundle();
    const QImage sheet = fileImage(ParcelArt::walkSheetStem);
    ASSERT_EQ(sheet.size(), QSize(362 * 6, 724));
    QImage previous;
    for (int cell = 0; cell < 6; ++cell) {
        const QRect area(362 * cell, 0, 362, 724);
        const QImage figure = sheet.copy(area);
        const QRect box = paintedBox(figure);
        ASSERT_FALSE(box.isEmpty()) << cell;
        EXPECT_GT(box.left(), 0) << "cell " << cell << " keeps clear of its left neighbour";
        EXPECT_LT(box.right(), 361) << "cell " << cell << " keeps clear of its right neighbour";
        EXPECT_EQ(724 - (box.bottom() + 1), ParcelArt::walkFeetLine) << cell;
        EXPECT_GE(box.top(), 724 - ParcelArt::walkFeetLine - ParcelArt::walkViewHeight) << "cell " << cell << " fits the view";
        if (!previous.isNull()) {
            EXPECT_NE(figure, previous) << "cell " << cell << " moves";
        }
        previous = figure;
    }
}

}  // namespace
}  // namespace glimmets
