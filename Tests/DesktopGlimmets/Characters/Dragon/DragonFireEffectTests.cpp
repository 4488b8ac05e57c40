// The Dragon's fire overlay: its frame and the flame's ends in the view, the one lease that repeated
// showings keep, the click-through panel, and the degraded look that draws the middle flame alone.

#include "Characters/Dragon/DragonFireEffect.h"

#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;

// The number of overlay-panel leases the ledger holds right now.
std::int64_t vfxCount(const GlimmetRuntimeResourceLedger& ledger) {
    return ledger.snapshot().current(GlimmetRuntimeResourceKind::vfxOverlayPanel);
}

// Draws from (28, 50) to (192, 50) in a 220 × 100 image with the same fixed arguments each time,
// so the two looks differ only in the degraded flag. The image is converted to plain ARGB32 so
// pixels compare directly with QColor::rgba.
QImage flame(bool degraded) {
    QImage image(220, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DragonFireEffect::drawFlame(painter, 100, {28, 50}, {192, 50}, 0.25, degraded);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Every distinct colour with any alpha, so antialiased edges count as colours of their own.
std::set<QRgb> coloursOf(const QImage& image) {
    std::set<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) found.insert(image.pixel(x, y));
    return found;
}

// The frame is the box around both ends grown by 28 on every side. For (500, 300) and (200, 320)
// that gives x 200 − 28 = 172, y 272, width 300 + 56 = 356 and height 20 + 56 = 76. The origin may
// go negative.
TEST(DragonFireEffect, ThePanelSurroundsBothEndsWithAtLeastFiftySixPoints) {
    const struct {
        DesktopPoint from, to;
        DesktopRect frame;
    } rows[] = {
        {{100, 100}, {100, 100}, {72, 72, 56, 56}},
        {{500, 300}, {200, 320}, {172, 272, 356, 76}},
        {{0, 0}, {10, 200}, {-28, -28, 66, 256}},
    };
    for (const auto& row : rows) EXPECT_EQ(DragonFireEffect::frame(row.from, row.to), row.frame);
}

TEST(DragonFireEffect, ShowingPlacesTheEndsInTheViewAndRepeatedShowingsHoldOneLease) {
    testsupport::HostFixture fixture;
    auto parent = fixture.make();
    parent.controller->applyFrame({180, 260}, {104, 80});
    parent.controller->show();
    // A private ledger, enabled, so the counts move whatever the shared ledger's setting.
    auto ledger = GlimmetRuntimeResourceLedger::make(true);
    DragonFireEffect fire(ledger.get());
    const std::int64_t before = vfxCount(*ledger);
    fire.dismiss();  // nothing shown: nothing to give back
    EXPECT_EQ(vfxCount(*ledger), before);

    fire.show({100, 100}, {100, 100}, parent.controller->panel(), false);
    EXPECT_EQ(fire.panel().frame(), (DesktopRect{72, 72, 56, 56}));
    // The ends are given relative to the panel's frame: (100, 100) − (72, 72) = (28, 28).
    EXPECT_EQ(fire.start(), (DesktopPoint{28, 28}));
    EXPECT_EQ(fire.end(), (DesktopPoint{28, 28}));
    // Ten showings that alternate the degraded flag must still hold a single lease. The last one
    // (i = 9) is not degraded, which the isDegraded check relies on.
    for (int i = 0; i < 10; ++i) fire.show({500, 300}, {200, 320}, parent.controller->panel(), i % 2 == 0);
    EXPECT_EQ(fire.panel().frame(), (DesktopRect{172, 272, 356, 76}));
    // (500, 300) − (172, 272) = (328, 28) and (200, 320) − (172, 272) = (28, 48).
    EXPECT_EQ(fire.start(), (DesktopPoint{328, 28}));
    EXPECT_EQ(fire.end(), (DesktopPoint{28, 48}));
    EXPECT_FALSE(fire.isDegraded());
    EXPECT_TRUE(fire.isShown());
    EXPECT_TRUE(fire.panel().ignoresMouseEvents()) << "clicks pass through the flame";
    EXPECT_EQ(vfxCount(*ledger), before + 1);
    fire.dismiss();
    EXPECT_EQ(vfxCount(*ledger), before);
    EXPECT_FALSE(fire.isShown());
    EXPECT_FALSE(fire.holdsLease());
}

// The shared ledger may be disabled, in which case the count never moves.
TEST(DragonFireEffect, TheSharedLedgerCountsTheOverlayWhileShown) {
    testsupport::HostFixture fixture;
    auto parent = fixture.make();
    parent.controller->show();
    GlimmetRuntimeResourceLedger& shared = GlimmetRuntimeResourceLedger::shared();
    const std::int64_t before = vfxCount(shared);
    {
        DragonFireEffect fire;
        for (int i = 0; i < 10; ++i) fire.show({300, 200}, {420, 210}, parent.controller->panel(), false);
        EXPECT_EQ(vfxCount(shared), shared.isEnabled() ? before + 1 : before);
        fire.dismiss();
        EXPECT_EQ(vfxCount(shared), before);
        // Shown again and left shown when the effect goes out of scope, so its destructor must
        // give the lease back.
        fire.show({300, 200}, {420, 210}, parent.controller->panel(), false);
    }
    EXPECT_EQ(vfxCount(shared), before) << "a destroyed effect gives its lease back";
}

TEST(DragonFireEffect, TheFullFlameHasThreeLayersAndSparksAndTheDegradedOneOnlyTheMiddle) {
    const QColor outer = QColor::fromRgbF(0.72f, 0.09f, 0.02f, 0.96f);
    const QColor middle = QColor::fromRgbF(1.0f, 0.38f, 0.02f);
    const QColor core = QColor::fromRgbF(1.0f, 0.88f, 0.2f);
    const std::set<QRgb> degraded = coloursOf(flame(true));
    // The degraded flame draws only the opaque middle colour, with no antialiased edge colours.
    EXPECT_EQ(degraded, (std::set<QRgb>{middle.rgba()}));
    const QImage full = flame(false);
    const std::set<QRgb> colours = coloursOf(full);
    EXPECT_TRUE(colours.contains(middle.rgba()));
    EXPECT_TRUE(colours.contains(core.rgba()));
    EXPECT_GE(colours.size(), 4u) << "outer flame and sparks as well";
    // (40, 50) lies on the axis 12 points past the origin. (110, 50) lies on the axis halfway
    // along.
    EXPECT_TRUE(qAlpha(full.pixel(40, 50)) > 0);
    EXPECT_EQ(full.pixel(110, 50), core.rgba()) << "the core runs along the middle";
    // The flame widens past its origin and tapers to the target.
    const auto widthAt = [&](int x) {
        int painted = 0;
        for (int y = 0; y < full.height(); ++y) painted += qAlpha(full.pixel(x, y)) > 0;
        return painted;
    };
    EXPECT_GT(widthAt(58), widthAt(30));
    EXPECT_GT(widthAt(58), widthAt(188));
    (void)outer;
}

TEST(DragonFireEffect, LayersFollowTheProfileWithJaggedEdges) {
    // One layer from (0, 0) along (1, 0), with (0, 1) as the side direction, 100 long and 10 wide.
    // Corners 0–6 run out along the +y side from x 0 to x 100, and corners 7–13 come back along
    // the −y side. Corner 13 mirrors corner 0, scaled by 0.76.
    const auto corners = DragonFireEffect::layer({0, 0}, {1, 0}, {0, 1}, 100, 10);
    EXPECT_NEAR(corners[0].y, 5.5, 1e-12);
    // Corner 1 is 18 points, 0.18 of the length, from the origin.
    EXPECT_NEAR(corners[1].x, 18, 1e-12);
    EXPECT_NEAR(corners[1].y, 7.2, 1e-12);  // odd corners on the left pulled in to 0.72
    EXPECT_NEAR(corners[2].y, 7.2, 1e-12);
    EXPECT_NEAR(corners[6].x, 100, 1e-12);
    EXPECT_NEAR(corners[7].y, -0.4 * 0.76, 1e-12);  // even corners on the right pulled in to 0.76
    EXPECT_NEAR(corners[8].y, -3.6, 1e-12);  // odd corners on the right keep their width
    EXPECT_NEAR(corners[13].x, 0, 1e-12);
    EXPECT_NEAR(corners[13].y, -5.5 * 0.76, 1e-12);
}

}  // namespace
}  // namespace glimmets
