/*
 * Checks the bobblehead renderers and their drawing helpers by rendering frames for a 236 by 228
 * canvas and comparing single pixels, whole images, or counts of differing pixels. Layer art comes
 * from solid-colour PNGs written to a temporary folder; that folder becomes the bundle root and
 * its stems are preloaded before any renderer draws. FixtureBundle ties this to its own lifetime
 * and restores the shipped bundle when it is destroyed. The placeholder renderer is checked by
 * exact colours. The layered renderer is checked for layer order, fallback to the placeholder,
 * kept layers that match a replayed fresh draw, and the skirt pivot. CollectibleToyDraw is checked
 * for opacity, spring size, visible-region and banded drawing, and the seat tuner for its pixel
 * values.
 */
#include "BobbleheadTestSupport.h"

#include "../ShippedArtTestSupport.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadGeometry.h"
#include "Characters/VodizadaBobblehead/BobbleheadLiveSeatTuner.h"
#include "Characters/VodizadaBobblehead/CollectibleToyDraw.h"
#include "Characters/VodizadaBobblehead/LayeredVodizadaBobbleheadRenderer.h"
#include "Characters/VodizadaBobblehead/PlaceholderVodizadaBobbleheadRenderer.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "TemporaryDirectory.h"

#include <QPicture>
#include <functional>
#include <numbers>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace bobbleheadtest;
using E = VodizadaBobbleheadExpression;

// Every probe point is worked out from this rectangle, through content() or the geometry and
// layout helpers, so resizing it moves every sampled point.
const DesktopRect canvas{0, 0, 236, 228};
// Each colour is far from the others, so a single sampled pixel tells which layer lies on top.
const QColor red(220, 30, 30), blue(30, 60, 220), green(30, 200, 60), black(0, 0, 0), yellow(240, 220, 20);

// Gives the colour with its alpha as a QRgb, so it compares directly with a pixel read from a
// frame.
QRgb rgb(const QColor& colour) { return colour.rgba(); }

// Pixels whose channels differ by more than a few steps.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The four channel differences are summed before the threshold. A pixel off by 10 in
            // red and 10 in green sums to 20, is not over 24, and so is not counted.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                    std::abs(qAlpha(p) - qAlpha(q)) > 24) {
                ++count;
            }
        }
    }
    return count;
}

// A species drawn from fixture files whose stems load as they are; its seat is the plain authored one.
BobbleheadDefinition fixtureSpecies(const std::string& tag) {
    // Starting from ruzara keeps every other field, seat and geometry included, as authored. Only
    // the species ID and the stems change, and the tag keeps each test's files apart from the
    // others'.
    BobbleheadDefinition d = BobbleheadDefinition::ruzara();
    d.speciesID = "ruzara-bobble-fixture-" + tag;
    const std::string stem = "ruzara-bobble-fixture-" + tag + "-";
    d.bodyBaseStem = stem + "body";
    d.shadowStem = stem + "shadow";
    d.springStem = stem + "spring";
    d.headNeutralStem = stem + "head-neutral";
    d.headSurprisedStem = stem + "head-surprised";
    d.headAngryStem = stem + "head-angry";
    d.headDizzyStem = stem + "head-dizzy";
    d.headSleepStem = stem + "head-sleep";
    return d;
}

// A bundle of fixture layers: the body all red, the shadow all black, the spring green, the neutral
// head blue in its top half (clear below, so the spring shows under it).
struct FixtureBundle {
    testsupport::TemporaryDirectory folder;
    // The trailing 0, 79 bound the blue rows of the 160-row head. The surprised head is preloaded
    // but never written, which is what a later check of a face without an image relies on. With
    // withSpring false the spring stem is still preloaded, but no file exists for it.
    explicit FixtureBundle(const BobbleheadDefinition& d, bool withSpring = true) {
        writePng(folder / (d.bodyBaseStem + ".png"), {12, 16}, red);
        writePng(folder / (d.shadowStem + ".png"), {12, 16}, black);
        if (withSpring) writePng(folder / (*d.springStem + ".png"), {6, 4}, green);
        writePng(folder / (d.headNeutralStem + ".png"), {12, 160}, blue, 0, 79);
        ModulePNG::useBundleRoot(folder.path());
        std::vector<std::string> stems{d.bodyBaseStem, d.shadowStem, *d.springStem, d.headNeutralStem,
                                       d.headSurprisedStem};
        PixelArt::preload(stems);
    }
    // Later tests must see the shipped art again, whatever this bundle pointed ModulePNG at.
    ~FixtureBundle() { arttest::useShippedBundle(); }
};

// A point of the content box, as fractions of it from its bottom left.
DesktopPoint content(double fx, double fy) {
    // The fractions run up from the bottom of the content box: content(0.5, 0.1) is the point half
    // across and a tenth up from c.y.
    const DesktopRect c = VodizadaBobbleheadGeometry::contentRect(canvas);
    return {c.x + fx * c.width, c.y + fy * c.height};
}

TEST(PlaceholderVodizadaBobbleheadRenderer, VaziverIsGreyBrownTheOthersGreenTheHeadByExpression) {
    testsupport::ensureWidgetApplication();
    const PlaceholderVodizadaBobbleheadRenderer renderer;
    // The body and head probes are the middles of the default geometry's body hit region and head
    // visual bounds, placed on the canvas.
    const auto& geometry = VodizadaBobbleheadModel::defaultGeometry();
    const DesktopRect body = geometry.bodyHitRegion.rect(canvas);
    const DesktopRect head = geometry.headVisualBounds.rect(canvas);
    const DesktopPoint bodyMiddle{body.midX(), body.midY()}, headMiddle{head.midX(), head.midY()};
    struct Row {
        const BobbleheadDefinition& definition;
        E expression;
        QColor body;
        QColor head;
    };
    // The rows expect exact colours. Vaziver keeps one grey-brown body for every face. Ruzara and
    // hulaLani share one green body, and only the head colour follows the expression.
    const auto c = [](double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); };
    const std::vector<Row> rows{
        {BobbleheadDefinition::vaziver(), E::neutral, c(0.45, 0.42, 0.38), c(0.55, 0.5, 0.44)},
        {BobbleheadDefinition::vaziver(), E::surprised, c(0.45, 0.42, 0.38), c(0.62, 0.56, 0.48)},
        {BobbleheadDefinition::vaziver(), E::sleeping, c(0.45, 0.42, 0.38), c(0.42, 0.4, 0.38)},
        {BobbleheadDefinition::ruzara(), E::neutral, c(0.25, 0.55, 0.28), c(0.35, 0.72, 0.32)},
        {BobbleheadDefinition::ruzara(), E::angry, c(0.25, 0.55, 0.28), c(0.3, 0.62, 0.28)},
        {BobbleheadDefinition::hulaLani(), E::dizzy, c(0.25, 0.55, 0.28), c(0.55, 0.7, 0.45)},
    };
    for (const Row& row : rows) {
        // Each row is drawn at rest, facing right, and both middles must match the expected QRgb
        // exactly.
        const QImage frame = renderFrame(renderer, row.definition, row.expression, 1, BobbleheadPose::resting());
        EXPECT_EQ(at(frame, bodyMiddle), rgb(row.body)) << row.definition.speciesID;
        EXPECT_EQ(at(frame, headMiddle), rgb(row.head)) << row.definition.speciesID << int(row.expression);
    }
    // The head follows the pose; facing left mirrors it.
    const BobbleheadPose swung{{30, 0}, 0, false, BobbleheadInteractionState::free};
    const QImage right = renderFrame(renderer, BobbleheadDefinition::ruzara(), E::neutral, 1, swung);
    const QImage left = renderFrame(renderer, BobbleheadDefinition::ruzara(), E::neutral, -1, swung);
    // The left-facing frame must equal the mirrored right-facing one on all but fewer than 40
    // pixels.
    EXPECT_LT(differingPixels(left, right.mirrored(true, false)), 40) << "up to the edges' smoothing";
    // Two columns inside the rest head's left edge the swung frame is fully transparent, so the
    // head has moved off that spot.
    EXPECT_EQ(at(right, {head.minX() + 2, head.midY()}), 0u) << "the swung head left its rest place";
    // The same probe mirrored: a column x maps to width - 1 - x, so minX + 2 becomes width - minX
    // - 3.
    EXPECT_EQ(at(left, {canvas.width - head.minX() - 3, head.midY()}), 0u);
}

TEST(LayeredVodizadaBobbleheadRenderer, DrawsShadowBodySpringAndHeadInThatOrder) {
    testsupport::ensureWidgetApplication();
    const BobbleheadDefinition d = fixtureSpecies("order");
    FixtureBundle bundle(d);
    // True here although the surprised and other faces have no files. A missing spring does make
    // it false, as the springless test shows.
    EXPECT_TRUE(LayeredVodizadaBobbleheadRenderer::assetsAvailable(d));
    const LayeredVodizadaBobbleheadRenderer renderer;
    const QImage frame = renderFrame(renderer, d, E::neutral, 1, BobbleheadPose::resting());
    // Ten percent up, only the body and the shadow overlap, so red shows that the body is drawn
    // after the shadow.
    EXPECT_EQ(at(frame, content(0.5, 0.1)), rgb(red)) << "the body covers the shadow";
    EXPECT_EQ(at(frame, content(0.2, 0.8)), rgb(blue)) << "the head over the body";
    const BobbleheadLayerLayout layout =
        BobbleheadLayerLayout::make(canvas, VodizadaBobbleheadModel::defaultGeometry(), BobbleheadPose::resting());
    // Two units above the spring's start lies inside the small spring image, which is drawn over
    // the red body.
    const DesktopPoint springMiddle{layout.springStart.x, layout.springStart.y + 2};
    EXPECT_EQ(at(frame, springMiddle), rgb(green)) << "the spring over the body";
    // Just over half way up, the head's blue half covers the spring, so the head is drawn last.
    EXPECT_EQ(at(frame, content(0.5, 0.52)), rgb(blue)) << "the head over the spring";

    // A face that has no image is drawn with the neutral head.
    EXPECT_EQ(renderFrame(renderer, d, E::surprised, 1, BobbleheadPose::resting()), frame);
    // Facing left mirrors the frame.
    EXPECT_EQ(renderFrame(renderer, d, E::neutral, -1, BobbleheadPose::resting()), frame.mirrored(true, false));
}

// The body and shadow are kept composed between frames: a renderer that drew other poses, faces and
// sizes before draws the very pixels that drawing every layer afresh gives (a recording replays the
// layers one by one).
TEST(LayeredVodizadaBobbleheadRenderer, KeptStillLayersDrawTheSamePixelsAsFreshLayers) {
    testsupport::ensureWidgetApplication();
    BobbleheadDefinition d = fixtureSpecies("still");
    FixtureBundle bundle(d);
    // A body red on its left half only, so that a body kept from the other facing would show.
    d.bodyBaseStem += "-left-half";
    // It is 12 by 16 like the bundle's body and red on columns 0 to 5 only, so a body kept from
    // the other facing would land on the wrong side.
    QImage half(12, 16, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 6; ++x) half.setPixelColor(x, y, red);
    ASSERT_TRUE(half.save(QString::fromStdString((bundle.folder / (d.bodyBaseStem + ".png")).string()), "PNG"));
    // The root is set and the stems preloaded again so that the new stem is found.
    ModulePNG::useBundleRoot(bundle.folder.path());
    PixelArt::preload({d.bodyBaseStem, d.shadowStem, *d.springStem, d.headNeutralStem});
    // This one renderer draws every entry of frames in turn, so it carries whatever it kept from
    // the entries before.
    const LayeredVodizadaBobbleheadRenderer warm;
    const QImage right = renderFrame(warm, d, E::neutral, 1, BobbleheadPose::resting());
    // At 45% across the body shows red and at 55% it does not, which confirms the half body is in
    // place before the comparisons.
    ASSERT_EQ(at(right, content(0.45, 0.1)), rgb(red));
    ASSERT_NE(at(right, content(0.55, 0.1)), rgb(red));
    // Each call uses a new renderer, so nothing is kept between calls. The painter flips y up
    // (translate by the height, then scale y by -1), and the recording is replayed onto a
    // transparent image. That image is converted to ARGB32 so it compares with renderFrame's
    // output.
    auto fresh = [&](double facing, const BobbleheadPose& pose, QSize size) {
        QPicture recording;
        QPainter recorder(&recording);
        recorder.translate(0, size.height());
        recorder.scale(1, -1);
        const LayeredVodizadaBobbleheadRenderer renderer;
        renderer.draw(recorder, d, E::neutral, facing, VodizadaBobbleheadModel::defaultGeometry(), pose, std::nullopt,
                      DesktopRect{0, 0, double(size.width()), double(size.height())});
        recorder.end();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.drawPicture(0, 0, recording);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    const BobbleheadPose swung{{14, -3}, 0.2, false, BobbleheadInteractionState::free};
    // The sequence changes pose, then facing, then size, then returns to the first frame, so a
    // layer kept from any earlier frame would show up as a difference.
    const struct {
        double facing;
        BobbleheadPose pose;
        QSize size;
    } frames[] = {{1, BobbleheadPose::resting(), {236, 228}}, {1, swung, {236, 228}}, {-1, swung, {236, 228}},
                  {-1, swung, {180, 174}}, {1, BobbleheadPose::resting(), {236, 228}}};
    for (const auto& f : frames) {
        // Zero pixels may differ beyond differingPixels' threshold of 24.
        EXPECT_EQ(differingPixels(renderFrame(warm, d, E::neutral, f.facing, f.pose, f.size), fresh(f.facing, f.pose, f.size)),
                  0)
            << f.facing << " " << f.size.width();
    }
}

TEST(LayeredVodizadaBobbleheadRenderer, AMissingSpringDrawsThePlaceholderMirroredOnce) {
    testsupport::ensureWidgetApplication();
    const BobbleheadDefinition d = fixtureSpecies("springless");
    // No spring file is written, so the assets are reported unavailable.
    FixtureBundle bundle(d, false);
    EXPECT_FALSE(LayeredVodizadaBobbleheadRenderer::assetsAvailable(d));
    const LayeredVodizadaBobbleheadRenderer layered;
    const PlaceholderVodizadaBobbleheadRenderer placeholder;
    const BobbleheadPose swung{{20, 5}, 0.2, false, BobbleheadInteractionState::free};
    // The frame must equal the placeholder's exactly for both facings. Mirroring a second time
    // would make the left-facing frame differ.
    for (double facing : {1.0, -1.0}) {
        EXPECT_EQ(renderFrame(layered, d, E::dizzy, facing, swung), renderFrame(placeholder, d, E::dizzy, facing, swung))
            << facing;
    }
    // A head that is not there either: the placeholder too.
    BobbleheadDefinition headless = d;
    // The head stem has no file, and the spring is dropped as well, so it is the missing head that
    // causes the fallback.
    headless.headNeutralStem = "ruzara-bobble-fixture-nothing";
    headless.springStem.reset();
    EXPECT_EQ(renderFrame(layered, headless, E::neutral, 1, swung), renderFrame(placeholder, headless, E::neutral, 1, swung));
}

TEST(LayeredVodizadaBobbleheadRenderer, ASkirtThatMovesSwingsAboutItsPivotUnderAHeadAtRest) {
    testsupport::ensureWidgetApplication();
    BobbleheadDefinition d = fixtureSpecies("skirt");
    d.springStem.reset();
    d.movingPart = BobbleheadMovingPart::skirt;
    d.skirtStem = "ruzara-bobble-fixture-skirt-skirt";
    d.skirtPivotFromImageTop = HulaLaniIdentity::skirtPivotFromImageTop;
    // A plain folder is used instead of FixtureBundle, so no shadow or spring is written. The
    // shipped bundle is restored by hand at the end.
    testsupport::TemporaryDirectory folder;
    writePng(folder / (d.bodyBaseStem + ".png"), {12, 16}, red);
    // The head is blue only in rows 0 to 7, so the content box's upper half holds the head and the
    // lower half shows the body.
    writePng(folder / (d.headNeutralStem + ".png"), {12, 16}, blue, 0, 7);
    writePng(folder / (*d.skirtStem + ".png"), {12, 16}, yellow, 11, 13);  // a band across the hips
    ModulePNG::useBundleRoot(folder.path());
    PixelArt::preload({d.bodyBaseStem, d.headNeutralStem, *d.skirtStem});

    const LayeredVodizadaBobbleheadRenderer renderer;
    const QImage rest = renderFrame(renderer, d, E::neutral, 1, BobbleheadPose::resting());
    // Row 12.5 of the 16 rows, counted down from the top, sits 1 - 12.5/16 = 0.21875 up the
    // content box, in the middle of the yellow rows 11 to 13.
    const DesktopPoint band = content(0.5, 1 - 12.5 / 16);
    EXPECT_EQ(at(rest, band), rgb(yellow)) << "the skirt is drawn over the body";
    // The offset is zero and only the 0.5 field differs from rest, so any change comes from the
    // skirt turning about its pivot.
    const BobbleheadPose swung{{0, 0}, 0.5, false, BobbleheadInteractionState::free};
    const QImage turned = renderFrame(renderer, d, E::neutral, 1, swung);
    // Near the right end of the band the turned skirt has moved away, and the body's red shows
    // again.
    EXPECT_EQ(at(turned, content(0.95, 1 - 12.5 / 16)), rgb(red)) << "the band's far end turned away";
    // The head rows at 80% and 90% up are the same as at rest.
    for (double fy : {0.8, 0.9}) EXPECT_EQ(at(turned, content(0.2, fy)), at(rest, content(0.2, fy))) << "the head stays";

    // A toy whose head moves draws no skirt at all.
    d.movingPart = BobbleheadMovingPart::head;
    // With the head as the moving part, the band's point shows the body's red, so no skirt is
    // drawn.
    EXPECT_EQ(at(renderFrame(renderer, d, E::neutral, 1, BobbleheadPose::resting()), band), rgb(red));
    arttest::useShippedBundle();
}

TEST(CollectibleToyDraw, FractionsSpringsAndTinyZigzags) {
    testsupport::ensureWidgetApplication();
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // The image is cleared to transparent for each draw, and the painter ends when the lambda
    // returns, before any pixel is read.
    const auto paint = [&](const std::function<void(QPainter&)>& draw) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
    };
    QImage solid(4, 4, QImage::Format_ARGB32);
    solid.fill(red);
    // The last argument acts as opacity: 0.01 leaves alpha 0 at the centre, 2 gives fully opaque
    // red, and 0.5 gives alpha 128 within 1.
    paint([&](QPainter& p) { CollectibleToyDraw::draw(p, solid, {0, 0, 40, 40}, 0.01); });
    EXPECT_EQ(qAlpha(image.pixel(20, 20)), 0) << "0.01 draws nothing";
    paint([&](QPainter& p) { CollectibleToyDraw::draw(p, solid, {0, 0, 40, 40}, 2); });
    EXPECT_EQ(image.pixel(20, 20), rgb(red)) << "more than 1 draws fully opaque";
    paint([&](QPainter& p) { CollectibleToyDraw::draw(p, solid, {0, 0, 40, 40}, 0.5); });
    EXPECT_NEAR(qAlpha(image.pixel(20, 20)), 128, 1);

    // Points under 1 apart: the zigzag shrinks with their distance instead of standing 8 out.
    const auto painted = [&] {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    // The ends are half a unit apart, so the zigzag must stay within 12 pixels across.
    paint([](QPainter& p) { CollectibleToyDraw::strokeSpring(p, {20, 20}, {20, 20.5}, Qt::white); });
    EXPECT_LE(painted().width(), 12);
    // The ends are 30 apart, so the zigzag reaches at least 17 across: 8 to each side plus the
    // line.
    paint([](QPainter& p) { CollectibleToyDraw::strokeSpring(p, {20, 5}, {20, 35}, Qt::white); });
    EXPECT_GE(painted().width(), 17) << "8 points to either side";

    // A stretched spring keeps its rest width and runs from start to end.
    QImage coil(8, 6, QImage::Format_ARGB32);
    coil.fill(green);
    // The spring runs from y 4 to y 34 (30 long), while its rest length from springStart to
    // restHeadNeck is 10.
    BobbleheadLayerLayout layout;
    layout.springStart = {20, 4};
    layout.restHeadNeck = {20, 14};
    layout.springEnd = {20, 34};
    paint([&](QPainter& p) { CollectibleToyDraw::drawSpring(p, *PixelArtImage::make(coil), layout, 40); });
    const QRect drawn = painted();
    EXPECT_NEAR(drawn.height(), 30, 1);
    // The expected width is the larger of 0.11 × 40 = 4.4 and the 8-by-6 coil's aspect times the
    // rest length, 8/6 × 10 ≈ 13.3. The 40 is the last argument passed to drawSpring.
    EXPECT_NEAR(drawn.width(), std::max(0.11 * 40, 8 / 6.0 * 10), 1.5);
}

// A layer that is mostly empty is drawn from the part that shows: shrunk it gives the whole layer's
// pixels; turned and mirrored as a head is, the same but for a sampling step on a few pixels.
TEST(CollectibleToyDraw, ALayerDrawnFromItsVisibleRegionGivesTheWholeLayersPixels) {
    testsupport::ensureWidgetApplication();
    QImage small(60, 84, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    // Only rows 2 to 35 and columns 10 to 49 are painted. Scaled eight times to 480 by 672, the
    // visible rows are 16 to 287, under half the height.
    for (int y = 2; y < 36; ++y)
        for (int x = 10; x < 50; ++x) small.setPixelColor(x, y, (x + y) % 3 ? blue : yellow);
    const QImage whole = small.scaled(480, 672);
    const auto layer = PixelArtImage::make(whole);
    // These preconditions make sure drawHead takes the visible-region path rather than drawing the
    // whole bitmap.
    ASSERT_TRUE(layer->isCompact());
    ASSERT_LT(layer->visibleRegion().rect.height(), 672 / 2);
    const DesktopRect rect{10, 8, 210, 212};
    struct Case {
        const char* name;
        double angle, mirror;
    };
    const Case cases[] = {
        {"upright", 0, 1}, {"upright, mirrored", 0, -1}, {"turned", 0.31, 1}, {"turned back, mirrored", -0.12, -1}};
    for (const auto& c : cases) {
        // A window's painter (y up, mirrored for a toy facing left) handed to `draw`.
        auto paint = [&](const std::function<void(QPainter&)>& draw) {
            QImage frame(236, 228, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            painter.translate(118, 228);
            painter.scale(c.mirror, -1);
            painter.translate(-118, 0);
            draw(painter);
            painter.end();
            return frame;
        };
        const QImage drawn = paint([&](QPainter& painter) {
            BobbleheadLayerLayout layout;
            // The neck sits 3 right of and 4 above its rest place, so the head is moved by that
            // offset and turned about the neck.
            layout.headNeck = {121, 130};
            layout.restHeadNeck = {118, 126};
            layout.headAngle = c.angle;
            CollectibleToyDraw::drawHead(painter, *layer, layout, rect);
        });
        // The whole layer, as drawn before: the same steps with the full bitmap.
        const QImage expected = paint([&](QPainter& painter) {
            // The same steps by hand: move to the neck, rotate by the angle in degrees, move back
            // from the rest neck, then draw the full bitmap at full opacity.
            painter.translate(121, 130);
            painter.rotate(c.angle * 180 / std::numbers::pi);
            painter.translate(-118, -126);
            CollectibleToyDraw::draw(painter, whole, rect, 1);
        });
        int differing = 0, largest = 0, shown = 0;
        for (int y = 0; y < 228; ++y) {
            for (int x = 0; x < 236; ++x) {
                const QRgb p = drawn.pixel(x, y), q = expected.pixel(x, y);
                // d is the largest channel difference of the pixel, and shown counts the pixels
                // that the expected frame paints.
                const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                differing += d > 0;
                largest = std::max(largest, d);
                shown += qAlpha(q) > 0;
            }
        }
        // At least 3000 painted pixels, so a pair of empty frames cannot pass.
        EXPECT_GT(shown, 3000) << c.name;
        if (c.angle == 0) {
            EXPECT_EQ(differing, 0) << c.name;
        } else {
            // Turned, the sampler steps along each row from where the row starts, with weights of
            // sixteenths: rows that start elsewhere may land a step apart on a few pixels.
            EXPECT_LE(largest, 16) << c.name;
            // A turned head may differ by at most 16 in any channel, on at most 1% of the painted
            // pixels.
            EXPECT_LE(differing, shown / 100) << c.name;
        }
    }
}

// Drawn in bands of rows, an image gives the very pixels of one draw: turned, shrunk or one to one.
TEST(CollectibleToyDraw, BandsOfRowsDrawTheSamePixelsAsOneDraw) {
    testsupport::ensureWidgetApplication();
    QImage image(97, 181, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, (x / 5 + y / 3) % 2 ? QColor(200, 40, 90, 255) : QColor(20, 180, 60, 160));
    const struct {
        const char* name;
        QTransform transform;
    } cases[] = {{"one to one", QTransform::fromTranslate(7, 5)},
                 {"turned and shrunk", QTransform().translate(120, 20).rotate(23).scale(0.83, 0.9)},
                 {"flipped", QTransform().translate(10, 220).scale(1.1, -1)}};
    for (const auto& c : cases) {
        auto paint = [&](bool banded) {
            QImage frame(260, 260, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            // Both paths use the same smooth-transform and antialiasing hints, so any difference
            // comes from the banding alone.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setTransform(c.transform);
            if (banded) {
                CollectibleToyDraw::drawInBands(painter, QPointF(3, 4), image);
            } else {
                painter.drawImage(QPointF(3, 4), image);
            }
            painter.end();
            return frame;
        };
        const QImage banded = paint(true);
        // The banded frame must equal the single drawImage frame pixel for pixel.
        EXPECT_EQ(banded, paint(false)) << c.name;
        // At least one of the two probes is painted, so two empty frames cannot pass the equality.
        EXPECT_GT(qAlpha(banded.pixel(banded.width() / 2, banded.height() / 2)) + qAlpha(banded.pixel(60, 100)), 0)
            << c.name;
    }
}

TEST(BobbleheadLiveSeatTuner, SavedSeatsInArtPixelsElseTheAuthoredSeat) {
    const auto ruzara = BobbleheadLiveSeatTuner::pixels(BobbleheadDefinition::ruzara());
    // Ruzara has a saved seat, read back in art pixels: a drop of 52, springLeft of -8, and
    // headScale of 100.
    EXPECT_DOUBLE_EQ(ruzara.headSeatDrop, 52);
    EXPECT_DOUBLE_EQ(ruzara.springLeft, -8);
    EXPECT_DOUBLE_EQ(ruzara.headScale, 100);
    // The fixture's species ID has no saved seat, so the authored fractions are used. The drop is
    // the fraction times 672, the art's height.
    const BobbleheadDefinition unsaved = fixtureSpecies("seat");
    const auto authored = BobbleheadLiveSeatTuner::pixels(unsaved);
    EXPECT_EQ(authored.headLeft, 0);
    EXPECT_DOUBLE_EQ(authored.headSeatDrop, unsaved.headSeatDropFraction * 672);
    // Vaziver's saved spring offset of -22 art pixels comes back as a fraction of the 480-pixel
    // art width.
    EXPECT_NEAR(BobbleheadLiveSeatTuner::seat(BobbleheadDefinition::vaziver()).springLeftFraction, -22.0 / 480, 1e-15);
}

}  // namespace
}  // namespace glimmets
