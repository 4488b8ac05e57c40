// The Guitarist's pose art: when it counts as installed, how its images are measured and placed, the
// caches that forget when packs change, and the live probe the pose choice reads.

#include "Characters/Guitarist/FoundationGuitaristRenderer.h"
#include "Characters/Guitarist/GuitaristChoreographyResolver.h"
#include "Characters/Guitarist/GuitaristLayeredPixelRenderer.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Characters/Guitarist/GuitaristView.h"
#include "GuitaristArtTestSupport.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

namespace Art = GuitaristProductionArt;
using guitaristtest::FakeArt;
using Layered = GuitaristLayeredPixelRenderer;

// Paints the renderer into a fresh transparent 104×80 image, with the whole image as the target
// rect. The painter is ended before the image is returned. Tests compare these images pixel for
// pixel.
QImage drawn(GuitaristRenderer& renderer, const GuitaristPresentationState& presentation, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

TEST(GuitaristProductionArt, OneRequiredStemMissingEverywhereMeansTheFoundationFigure) {
    testsupport::ensureWidgetApplication();
    FakeArt art;
    art.installAll();
    EXPECT_TRUE(Art::isAvailable());
    // This layered renderer is kept across the removal below, to check what an already-built
    // renderer does once the art is gone.
    Layered layered;  // made while the art is there

    // Removing a single required stem from the bundle is enough to make the art unavailable.
    art.remove("guitarist-light-red");
    EXPECT_FALSE(Art::isAvailable());
    const GlimmetViewMaker maker = GlimmetCreatureMakerRegistry::shared().viewMaker("guitarist");
    ASSERT_TRUE(maker);
    auto view = maker();
    auto* guitarist = dynamic_cast<GuitaristView*>(view.get());
    ASSERT_TRUE(guitarist);
    // Once the art is unavailable, the registry's guitarist view gets the foundation renderer.
    EXPECT_TRUE(dynamic_cast<FoundationGuitaristRenderer*>(&guitarist->renderer()));
    FoundationGuitaristRenderer foundation;
    const GuitaristPresentationState idle;
    EXPECT_EQ(drawn(layered, idle), drawn(foundation, idle)) << "the earlier layered renderer draws the figure";
    // choose yields nothing, so the layered renderer draws exactly what the foundation renderer
    // draws.
    EXPECT_FALSE(layered.choose(idle));

    // The stem is only in the pack cache, not the bundle, and that still counts as installed.
    art.store->pack.insert("guitarist-light-red");  // a pack brings it back
    EXPECT_TRUE(Art::isAvailable());
    auto again = maker();
    EXPECT_TRUE(dynamic_cast<Layered*>(&dynamic_cast<GuitaristView&>(*again).renderer()));
}

TEST(GuitaristProductionArt, ThePoseFeetLineUpOnTheBasePose) {
    FakeArt art;
    // The base pose's feet span columns 250..270, so their centre is 260.
    art.add("guitarist-base", FakeArt::figure(250, 270));  // feet centred on 260
    for (const char* stem : {"guitarist-pick-up", "guitarist-base", "guitarist-body-lean", "guitarist-body-brace",
                             "guitarist-fret-low"}) {
        if (std::string(stem) != "guitarist-base") art.add(stem, FakeArt::figure(240, 260));  // centred on 250
    }
    EXPECT_DOUBLE_EQ(*Art::footCenterX("guitarist-base"), 260);
    EXPECT_DOUBLE_EQ(*Art::footCenterX("guitarist-pick-up"), 250);
    // The pick-up feet sit at 250, so the pose shifts right by 260 - 250 = 10 to stand on the base
    // pose's feet.
    EXPECT_EQ(Art::poseRegistrationOffset("guitarist-pick-up"), (DesktopPoint{10, 0}));
    // These stems have feet at 250 like pick-up, yet they get no shift.
    for (const char* stem : {"guitarist-base", "guitarist-body-lean", "guitarist-body-brace", "guitarist-fret-low"}) {
        EXPECT_EQ(Art::poseRegistrationOffset(stem), (DesktopPoint{0, 0})) << stem;
    }
    // Unreadable: nothing visible, no bounds, no feet, no shift, and the plain scale.
    EXPECT_FALSE(Art::sheetHasVisiblePixels("guitarist-fret-alt"));
    EXPECT_FALSE(Art::opaqueBounds("guitarist-fret-alt"));
    EXPECT_EQ(Art::poseRegistrationOffset("guitarist-fret-alt"), (DesktopPoint{0, 0}));
    // For that null image, placement returns the target rect unchanged.
    EXPECT_EQ(Layered::placement("guitarist-fret-alt", {520, 400}, QRectF(0, 0, 104, 80)), QRectF(0, 0, 104, 80));
}

TEST(GuitaristProductionArt, PlacementScalesByHeightShrinksAirbornePosesAndKeepsTheReachInside) {
    FakeArt art;
    art.add("guitarist-base", FakeArt::figure(250, 270));
    art.add("guitarist-flying", FakeArt::figure(250, 270));
    // Feet centred on 300 (shifted 40 to the left) and a speck at the canvas's left edge: 300 px of reach.
    QImage reaching = FakeArt::figure(290, 310);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) reaching.setPixelColor(x, y, Qt::black);
    }
    art.add("guitarist-pick-up", reaching);

    const QRectF tall(10, 20, 104, 160);
    // The scale comes from height: 160 / 400 = 0.4. That makes the 520 canvas 208 wide. The feet
    // centre (260) is the canvas centre, so the image centres on 10 + 52 = 62 and its left edge is
    // 62 - 104 = -42.
    EXPECT_EQ(Layered::placement("guitarist-base", {520, 400}, tall), QRectF(62 - 104, 20, 208, 160));
    // Flying poses get 0.8 of the height, keep the target's bottom and stay centred horizontally.
    const QRectF flying = Layered::placement("guitarist-flying", {520, 400}, tall);
    EXPECT_DOUBLE_EQ(flying.height(), 0.8 * 160);
    EXPECT_DOUBLE_EQ(flying.bottom(), tall.bottom());
    EXPECT_DOUBLE_EQ(flying.center().x(), tall.center().x());

    // The reaching pose spans 300 px from its feet centre to the speck. Its scale is set so that
    // this reach fits in 46 target pixels, whether the target is 400 or 4000 tall. So width, not
    // height, bounds the scale here.
    for (const double height : {400.0, 4000.0}) {
        const QRectF placed = Layered::placement("guitarist-pick-up", {520, 400}, QRectF(0, 0, 104, height));
        EXPECT_NEAR(placed.width() / 520, 46.0 / 300, 1e-12) << height;
    }
}

TEST(GuitaristProductionArt, MeasurementsAreKeptUntilThePackIndexMoves) {
    FakeArt art;
    art.add("guitarist-music-note", FakeArt::empty());
    // Only the first measurement reads the image. Replacing the image later does not change the
    // cached answer.
    EXPECT_FALSE(Art::sheetHasVisiblePixels("guitarist-music-note"));
    art.add("guitarist-music-note", FakeArt::figure(250, 270));
    EXPECT_FALSE(Art::sheetHasVisiblePixels("guitarist-music-note")) << "answered from the cache";
    // Bumping the pack index generation clears the cache, so the new image is measured.
    art.store->generation += 1;
    EXPECT_TRUE(Art::sheetHasVisiblePixels("guitarist-music-note"));
}

TEST(GuitaristProductionArt, TheInspectableStemsWithContentAndTheLiveProbe) {
    FakeArt art;
    art.installAll();
    // Two stems are made blank and two are removed, to check that both blank and missing stems are
    // dropped.
    art.add("guitarist-grabbed-alt", FakeArt::empty());
    art.add("guitarist-fret-low", FakeArt::empty());
    art.remove("guitarist-headbang-down");
    art.remove("guitarist-landing");
    std::vector<std::string> expected;
    // The expected list keeps the order of inspectableStems with those four stems left out.
    for (const auto stem : Art::inspectableStems) {
        const std::string name(stem);
        if (name != "guitarist-grabbed-alt" && name != "guitarist-fret-low" && name != "guitarist-headbang-down" &&
            name != "guitarist-landing") {
            expected.push_back(name);
        }
    }
    EXPECT_EQ(Art::inspectableStemsWithContent(), expected);

    using GuitaristChoreographyResolver::ArtAvailability;
    // The missing headbang-down clears the headbang pair. The blank fret-low and grabbed-alt art
    // and the missing landing art clear their visible flags.
    ArtAvailability want = ArtAvailability::all();
    want.hasHeadbangPair = false;
    want.hasVisibleFretLow = false;
    want.hasVisibleGrabbedAlt = false;
    want.hasVisibleLanding = false;
    EXPECT_EQ(ArtAvailability::live(), want);
    // Removing pick-down clears the pick pair. Removing fret-high clears fret-high and also the
    // fret-alt pair.
    art.remove("guitarist-pick-down");
    art.remove("guitarist-fret-high");
    want.hasPickPair = false;
    want.hasFretHigh = false;
    want.hasFretAltPair = false;
    EXPECT_EQ(ArtAvailability::live(), want);
}

// --- The layered drawing ------------------------------------------------------------------------------

struct ReadyFrames {
    // Images the layered renderer may draw, keyed by stem.
    std::map<std::string, QImage> ready;
    Layered::ReadyImage lookup() {
        // Captures this, so the renderer sees later changes to the map. The ReadyFrames object
        // must outlive the renderer.
        return [this](const std::string& stem) {
            const auto found = ready.find(stem);
            return found == ready.end() ? QImage() : found->second;
        };
    }
};

// The image is opaque over the whole canvas, so any sampled pixel shows its colour.
QImage solid(QColor colour) {
    QImage image(520, 400, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(GuitaristLayeredPixelRenderer, APoseNotDecodedYetShowsTheBasePoseElseTheFigure) {
    testsupport::ensureWidgetApplication();
    FakeArt art;
    art.installAll();
    ReadyFrames frames;
    Layered layered({}, frames.lookup());
    GuitaristPresentationState idle;  // medium mode at clock 0: fret-high
    ASSERT_EQ(layered.choose(idle)->resolved.poseStem, "guitarist-fret-high");

    frames.ready["guitarist-fret-high"] = solid(QColor(10, 200, 10));
    frames.ready["guitarist-base"] = solid(QColor(200, 10, 10));
    // Pixel (52, 40) is the centre of the 104×80 target. While the chosen pose is ready, it is
    // what gets drawn.
    EXPECT_EQ(drawn(layered, idle).pixelColor(52, 40), QColor(10, 200, 10));
    frames.ready.erase("guitarist-fret-high");
    // When the chosen pose is not ready, the base pose is shown instead.
    EXPECT_EQ(drawn(layered, idle).pixelColor(52, 40), QColor(200, 10, 10));
    frames.ready.erase("guitarist-base");
    FoundationGuitaristRenderer foundation;
    // When neither pose is ready, the foundation figure is drawn.
    EXPECT_EQ(drawn(layered, idle), drawn(foundation, idle));
}

TEST(GuitaristLayeredPixelRenderer, TheLightLayerIsFullSubtleOrNone) {
    // Full draws the light at opacity 1, subtle at 0.35, and off draws no light layer.
    EXPECT_EQ(Layered::lightOpacity(GuitaristStringLightPreference::full), std::optional<double>(1));
    EXPECT_EQ(Layered::lightOpacity(GuitaristStringLightPreference::subtle), std::optional<double>(0.35));
    EXPECT_EQ(Layered::lightOpacity(GuitaristStringLightPreference::off), std::nullopt);
}

// --- The foundation figure -----------------------------------------------------------------------------

TEST(FoundationGuitaristRenderer, FretHandAndPickingHandPositions) {
    using Fret = VisualPerformanceFretPosition;
    using Strum = VisualPerformanceStrumming;
    // lowNeck shares neutral's column (69). midNeck moves 10 to 79 and highNeck 20 to 89.
    // transition sits halfway between neutral and midNeck, at 74.
    EXPECT_EQ(FoundationGuitaristRenderer::fretX(Fret::neutral), 69);
    EXPECT_EQ(FoundationGuitaristRenderer::fretX(Fret::lowNeck), 69);
    EXPECT_EQ(FoundationGuitaristRenderer::fretX(Fret::midNeck), 79);
    EXPECT_EQ(FoundationGuitaristRenderer::fretX(Fret::highNeck), 89);
    EXPECT_EQ(FoundationGuitaristRenderer::fretX(Fret::transition), 74);
    struct Case {
        Strum strum;
        double position;
        double y;
    };
    // Each case expects the picking hand at either 36 or 31, for a given strum and position.
    for (const Case& c : {Case{Strum::moderateAttack, 1.3, 36}, Case{Strum::moderateAttack, 1.5, 31},
                          Case{Strum::rest, 1.5, 36}, Case{Strum::sustained, 0.4, 31},
                          Case{Strum::highEnergyAttack, 0.3, 36}, Case{Strum::highEnergyAttack, 0.15, 31}}) {
        EXPECT_EQ(FoundationGuitaristRenderer::pickingHandY(c.strum, c.position), c.y)
            << int(c.strum) << " at " << c.position;
    }
}

TEST(FoundationGuitaristRenderer, HoldsStillWhilePerformingOrWithoutAmplitude) {
    GuitaristPresentationState moving;
    moving.headMotion = VisualPerformanceHeadMotion::highEnergyHeadbang;
    moving.guitarMotion = VisualPerformanceGuitarMotion::recoil;
    moving.position = 0.05;
    const auto offsets = FoundationGuitaristRenderer::motionOffsets(moving);
    // The head moves by 3·sin(-2π·5·position) and the guitar by 1.5·sin(10π·position). At position
    // 0.05 both are nonzero.
    EXPECT_NEAR(offsets.headY, 3 * std::sin(-2 * M_PI * 5 * 0.05), 1e-12);
    EXPECT_NEAR(offsets.guitarY, 1.5 * std::sin(10 * M_PI * 0.05), 1e-12);
    EXPECT_NE(offsets, FoundationGuitaristRenderer::MotionOffsets{});
    // While a session is preparing or active, the offsets are zero.
    for (const auto phase : {VisualPerformanceSessionPhase::preparing, VisualPerformanceSessionPhase::active}) {
        GuitaristPresentationState performing = moving;
        performing.sessionPhase = phase;
        EXPECT_EQ(FoundationGuitaristRenderer::motionOffsets(performing), FoundationGuitaristRenderer::MotionOffsets{});
    }
    GuitaristPresentationState still = moving;
    // A motion amplitude scale of zero also removes all motion.
    still.motionAmplitudeScale = 0;
    EXPECT_EQ(FoundationGuitaristRenderer::motionOffsets(still), FoundationGuitaristRenderer::MotionOffsets{});
}

TEST(FoundationGuitaristRenderer, FacingLeftIsTheMirrorImage) {
    testsupport::ensureWidgetApplication();
    FoundationGuitaristRenderer foundation;
    GuitaristPresentationState right;
    right.fretPosition = VisualPerformanceFretPosition::highNeck;
    GuitaristPresentationState left = right;
    left.facing = -1;
    const QImage r = drawn(foundation, right);
    const QImage l = drawn(foundation, left);
    // The colours are built from floats and compared as RGB values.
    const QRgb skin = QColor::fromRgbF(0.74f, 0.60f, 0.48f).rgb();
    const QRgb purple = QColor::fromRgbF(0.47f, 0.16f, 0.72f).rgb();
    // The fretting hand of the high neck: skin at design x 89..93, y 39..45 (from the bottom); facing
    // left it sits at the mirrored column.
    EXPECT_EQ(r.pixel(90, 80 - 42), skin);
    // Mirroring maps column x to 103 - x in the 104-wide image. Rows are counted from the top, so
    // design y 42 becomes row 80 - 42.
    EXPECT_EQ(l.pixel(103 - 90, 80 - 42), skin);
    EXPECT_NE(l.pixel(90, 80 - 42), skin);
    // An opaque pixel at column 70 shows the arm joins the body to the hand.
    EXPECT_EQ(qAlpha(r.pixel(70, 80 - 42)), 255) << "the arm reaches the hand";
    // The middle spike is purple, on either side.
    EXPECT_EQ(r.pixel(52, 80 - 76), purple);
    EXPECT_EQ(l.pixel(103 - 52, 80 - 76), purple);
}

}  // namespace
}  // namespace glimmets
