/*
 * Checks the control centre's width and layout helpers and its card and badge widgets. The free
 * functions are tested from tables: widthStep rounds a width down to a multiple of 32, and
 * columnCount and trackedWidth work from that step. Each case logs its input when it fails. The
 * layout state is tested alone, then as shared by cards, which stop highlighting while a live
 * resize is on.
 */
#include "Features/Collection/GlimmetControlCenterVisualSystem.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using namespace GlimmetControlCenterVisualSystem;

// Widths below 64, zero, negative, infinite and NaN all give the floor of 32; 700 is 21.875 steps
// of 32, so it drops to 21 × 32 = 672.
TEST(ControlCenterVisualSystem, WidthStepsAreWholeMultiplesOf32) {
    const struct {
        double width;
        double step;
    } cases[] = {
        {0.5, 32}, {63.9, 32}, {64, 64}, {700, 672}, {0, 32}, {-10, 32},
        {std::numeric_limits<double>::infinity(), 32}, {std::nan(""), 32},
    };
    for (const auto& c : cases) EXPECT_EQ(widthStep(c.width), c.step) << c.width;
}

// The expected counts step the width first, then fit columns of minimum plus spacing into step
// plus spacing: 700 steps to 672 and 684 / 272 ≈ 2.5 gives 2; 543.9 steps to 512 and 524 / 272 ≈
// 1.9 gives 1, where 544 still gives 2.
TEST(ControlCenterVisualSystem, ColumnCountFitsMinimumWidthColumnsAtLeastOne) {
    const struct {
        double width, minimum, spacing;
        int columns;
    } cases[] = {
        {700, 260, 12, 2},
        {900, 210, 12, 4},
        {100, 260, 12, 1},
        {0, 260, 12, 1},
        {std::numeric_limits<double>::infinity(), 260, 12, 1},
        {std::nan(""), 260, 12, 1},
        {544, 260, 12, 2},
        {543.9, 260, 12, 1},  // steps down to 512
    };
    for (const auto& c : cases) EXPECT_EQ(columnCount(c.width, c.minimum, c.spacing), c.columns) << c.width;
}

// A width is written only when the reported value is above 1 and its step differs from the stored
// width by more than half a point: 700 steps to 672 against 640 and is written, 650 steps to 640
// and is not, and 640.2 steps to 640, only 0.3 from 640.3.
TEST(ControlCenterVisualSystem, TrackerWritesOnlyStepChangesAndIgnoresTinyWidths) {
    const struct {
        double reported, stored;
        std::optional<double> written;
    } cases[] = {
        {1, 0, std::nullopt},       // not above 1
        {0, 64, std::nullopt},
        {std::nan(""), 64, std::nullopt},
        {1.5, 0, 32.0},
        {650, 640, std::nullopt},   // same step
        {700, 640, 672.0},
        {640.2, 640.3, std::nullopt},  // within half a point
    };
    for (const auto& c : cases) EXPECT_EQ(trackedWidth(c.reported, c.stored), c.written) << c.reported;
}

TEST(ControlCenterVisualSystem, LayoutStateGivesTheFrozenWidthOnlyDuringALiveResize) {
    GlimmetControlCenterLayoutState state;
    int changes = 0;
    QObject::connect(&state, &GlimmetControlCenterLayoutState::changed, [&] { ++changes; });
    EXPECT_EQ(state.effectiveWidth(640), 640);
    state.setFrozenContentWidth(500);
    EXPECT_EQ(state.effectiveWidth(640), 640) << "frozen but not resizing";
    state.setLiveResizing(true);
    EXPECT_EQ(state.effectiveWidth(640), 500);
    // Two emissions, one for each setter; the reads of the effective width add none.
    EXPECT_EQ(changes, 2);
}

TEST(ControlCenterVisualSystem, CardHighlightsUnderThePointerExceptDuringALiveResize) {
    catalogtest::ensureWidgetApplication();
    GlimmetControlCenterLayoutState layout;
    GlimmetControlCenterCard row(/*interactive=*/true, &layout);
    GlimmetControlCenterCard banner(/*interactive=*/false, &layout);
    row.setHovering(true);
    banner.setHovering(true);
    EXPECT_TRUE(row.isHighlighted());
    EXPECT_TRUE(row.hasShadow());
    EXPECT_FALSE(banner.isHighlighted()) << "static cards never light up";

    layout.setLiveResizing(true);
    EXPECT_FALSE(row.isHighlighted());
    EXPECT_FALSE(row.hasShadow());
    // The card keeps the hover state it had before the resize, so its highlight comes back as soon
    // as the resize ends.
    row.setHovering(false);
    EXPECT_TRUE(row.isHovering()) << "hover changes during a live resize are ignored";
    layout.setLiveResizing(false);
    EXPECT_TRUE(row.isHighlighted());
}

TEST(ControlCenterVisualSystem, BadgeTonesColourTextAndCapsule) {
    catalogtest::ensureWidgetApplication();
    const struct {
        GlimmetControlCenterStatusTone tone;
        std::optional<QColor> colour;  // none: the secondary label colour
        double opacity;
    } cases[] = {
        {GlimmetControlCenterStatusTone::neutral, std::nullopt, 0.1},
        {GlimmetControlCenterStatusTone::positive, systemGreen(), 0.13},
        {GlimmetControlCenterStatusTone::attention, systemOrange(), 0.13},
    };
    for (const auto& c : cases) {
        GlimmetControlCenterStatusBadge badge("Needs Attention", QStringLiteral("exclamationmark.triangle.fill"), c.tone);
        // A neutral tone borrows the badge's own secondary label colour with a lighter 0.1 fill;
        // positive and attention use system green and orange at 0.13.
        EXPECT_EQ(badge.toneColor(), c.colour ? *c.colour : secondaryLabel(badge));
        EXPECT_DOUBLE_EQ(badge.fillOpacity(), c.opacity);
        EXPECT_EQ(badge.accessibleName(), "Needs Attention") << "the symbol is not read out";
    }
    GlimmetControlCenterStatusBadge withSymbol("Installing", QStringLiteral("arrow.down.circle"),
                                               GlimmetControlCenterStatusTone::neutral);
    GlimmetControlCenterStatusBadge plain("Installing", std::nullopt, GlimmetControlCenterStatusTone::neutral);
    EXPECT_GT(withSymbol.sizeHint().width(), plain.sizeHint().width()) << "room for the symbol only when there is one";
}

}  // namespace
}  // namespace glimmets
