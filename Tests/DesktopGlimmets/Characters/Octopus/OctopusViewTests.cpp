// The Octopus's view and renderers: a press is a drag at once and never a click, what it copies from its
// model, the sprite chains, the map overlay, the crop at alpha 13 in the grounded bounds, the placeholder's
// rectangles, and the shipped art drawn at one scale in every pose.

#include "Characters/Knight/KnightModel.h"
#include "Characters/Octopus/OctopusView.h"

#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QCursor>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace glimmets {
namespace {

using rendertest::paintedBox;
using testsupport::ensureWidgetApplication;

// Renders one pose into a transparent 104 × 80 canvas, the view's preferred size, with the
// renderer given the whole canvas as its rect. It then converts to straight ARGB32 so that
// pixelColor and rgba comparisons read unpremultiplied values.
QImage draw(const OctopusRenderer& renderer, OctopusState state, double facing, bool eyesClosed) {
    QImage image(104, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, state, facing, eyesClosed, QRectF(0, 0, 104, 80));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Scans every pixel for an exact ARGB match, so antialiased or blended edges of the colour do not
// count. An empty image gives false.
bool shows(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour.rgba()) return true;
        }
    }
    return false;
}

// A 30 × 20 sprite per stem: a faint pixel (alpha 12) in its top-left corner and a solid 10 × 10 block at
// (10, 10) in the stem's own colour.
PixelArtOctopusRenderer::ReadyImage spritesFor(std::set<std::string> stems, std::map<std::string, QColor>* colours) {
    // The lambda copies the stem set and keeps the colour map only by pointer, so the map must
    // outlive the renderer. Stems outside the set give null, which drives the renderer's
    // fallbacks.
    return [stems, colours](const std::string& stem) -> PixelArtImageRef {
        if (!stems.contains(stem)) return nullptr;
        QImage image(30, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Alpha 12 is one below the crop threshold of 13, so this pixel must not widen the cropped
        // box.
        image.setPixelColor(0, 0, QColor(255, 0, 0, 12));
        const std::size_t h = std::hash<std::string>{}(stem);
        // Each channel falls in 20…219, so the block is opaque and never black. For example, with
        // h = 12345 the colour is red 145 + 20 = 165, green 61 + 20 = 81 and blue 0 + 20 = 20.
        const QColor colour(static_cast<int>(h % 200) + 20, static_cast<int>(h / 200 % 200) + 20, static_cast<int>(h / 40000 % 200) + 20);
        (*colours)[stem] = colour;
        // The block covers columns and rows 10…19, so it reaches the sprite's bottom row.
        for (int y = 10; y < 20; ++y) {
            for (int x = 10; x < 20; ++x) image.setPixelColor(x, y, colour);
        }
        return PixelArtImage::make(image);
    };
}

TEST(OctopusView, APressIsADragAtOnceAndAReleaseInPlaceAThrowNeverAClick) {
    ensureWidgetApplication();
    OctopusView view(std::make_unique<PlaceholderOctopusRenderer>());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // 13.6 equals 0.17 × 80, and 22.88 equals 0.22 × 104; the insets are symmetric left and right,
    // with none at the bottom.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    EXPECT_EQ(insets.bottom, 0);
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    // The cursor is placed first and its screen location is read back, so the drag's first point
    // can be compared with the pointer rather than with the event's local point.
    QCursor::setPos(300, 200);
    const DesktopPoint pressed = QtGlimmetScreenSource::pointerLocation();
    viewtest::send(view, QEvent::MouseButtonPress, QPointF(300, 200));
    viewtest::send(view, QEvent::MouseButtonRelease, QPointF(300, 200));
    // The press alone starts the drag. A release at the same spot ends it with zero velocity, and
    // no click is ever reported.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    EXPECT_EQ(host.points.front(), pressed);
    EXPECT_EQ(host.velocity, (DesktopPoint{0, 0}));
}

TEST(OctopusView, ItCopiesStateFacingAndBlinkOfAnOctopusOnly) {
    ensureWidgetApplication();
    OctopusView view(std::make_unique<PlaceholderOctopusRenderer>());
    OctopusModel model(OctopusTuning{}, [] { return 1.0; }, [] { return 0.01; }, [] { return 0.5; });
    model.step(0.05);  // the first blink shuts the eyes
    // After fleeing with facing −1, the view shows the idle state facing left with the eyes still
    // shut from the blink.
    model.beginFlee(-1);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (OctopusView::Presentation{OctopusState::idle, -1, true}));
    model.stealHat(1);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), (OctopusView::Presentation{OctopusState::wearingHat, 1, true}));
    KnightModel other;
    other.grab();
    // A model of another species is ignored, so the presentation keeps the hat state.
    view.applyBehavior(other);
    EXPECT_EQ(view.presentation().state, OctopusState::wearingHat) << "another creature's model changes nothing";
    // apply reports whether the presentation changed, and that result decides on a repaint.
    EXPECT_FALSE(view.apply(view.presentation())) << "an equal presentation does not repaint";
    EXPECT_TRUE(view.apply({OctopusState::wearingHat, 1, false}));
}

TEST(PixelArtOctopusRenderer, TheHatShowsWhileTeasingTooAndTheBlinkUnderTheHeldMap) {
    std::map<std::string, QColor> colours;
    const std::set<std::string> every(PixelArtOctopusRenderer::allStems().begin(), PixelArtOctopusRenderer::allStems().end());
    const PixelArtOctopusRenderer renderer(spritesFor(every, &colours));
    // This is the map overlay's paper colour; finding it exactly shows that the map is drawn.
    const QColor paper = QColor::fromRgbF(0.89f, 0.73f, 0.48f);
    struct Case {
        OctopusState state;
        bool eyesClosed;
        const char* stem;
        bool map;
    };
    // Shut eyes pick the blink sprite for idle, curious and holding the map. Teasing reuses the
    // hat sprite, and the sword tug reuses the idle sprite.
    const Case cases[] = {
        {OctopusState::idle, false, "octopus-idle", false},         {OctopusState::curious, true, "octopus-idle-blink", false},
        {OctopusState::wearingHat, false, "octopus-wearing-hat", false}, {OctopusState::teasing, false, "octopus-wearing-hat", false},
        {OctopusState::holdingMap, true, "octopus-idle-blink", true},   {OctopusState::swordTug, false, "octopus-idle", false},
        {OctopusState::grabbed, false, "octopus-grabbed", false},   {OctopusState::flying, false, "octopus-flying", false},
        {OctopusState::landing, false, "octopus-landing", false},
    };
    for (const Case& c : cases) {
        const QImage image = draw(renderer, c.state, 1, c.eyesClosed);
        // (52, 78) lies at the bottom centre, inside the scaled block, so it reads the colour of
        // the sprite that was actually chosen.
        EXPECT_EQ(image.pixelColor(52, 78), colours[c.stem]) << c.stem << " for state " << static_cast<int>(c.state);
        EXPECT_EQ(shows(image, paper), c.map) << static_cast<int>(c.state);
    }
    // Stand-ins: flying without its sprite shows the grab, anything without its own the idle sprite.
    const PixelArtOctopusRenderer grabOnly(spritesFor({"octopus-grabbed", "octopus-idle"}, &colours));
    // Flying without its own sprite falls back to the grabbed sprite; landing, with no sprite and
    // no blink sprite, falls back to idle.
    EXPECT_EQ(draw(grabOnly, OctopusState::flying, 1, false).pixelColor(52, 78), colours["octopus-grabbed"]);
    EXPECT_EQ(draw(grabOnly, OctopusState::landing, 1, true).pixelColor(52, 78), colours["octopus-idle"]);
    const PixelArtOctopusRenderer none(spritesFor({}, &colours));
    // With no sprite at all, the pixel-art renderer draws exactly what the placeholder draws.
    EXPECT_EQ(draw(none, OctopusState::startled, 1, false), draw(PlaceholderOctopusRenderer(), OctopusState::startled, 1, false));
}

TEST(PixelArtOctopusRenderer, FramesAreCroppedAtAlphaThirteenAndFittedOnTheFloorMirroredForALeftFacing) {
    std::map<std::string, QColor> colours;
    const PixelArtOctopusRenderer renderer(spritesFor({"octopus-idle"}, &colours));
    const QImage right = draw(renderer, OctopusState::idle, 1, false);
    // The faint pixel is cut away: the 10 × 10 block alone fills the 80-point height, centred on the floor.
    EXPECT_EQ(paintedBox(right), QRect(12, 0, 80, 80));
    // Facing −1 is the horizontal mirror of facing right, pixel for pixel.
    EXPECT_EQ(draw(renderer, OctopusState::idle, -1, false), right.mirrored(true, false));
}

TEST(OctopusRenderer, TheMapOverlaySitsBesideTheBodysMiddle) {
    const auto pieces = OctopusRenderer::mapOverlay({0, 0, 104, 80});
    ASSERT_EQ(pieces.size(), 4u);
    // The shadow is the paper rect grown by 2 on each side: 62 − 2 = 60, 36 − 2 = 34, 29 + 4 = 33
    // and 34 + 4 = 38.
    EXPECT_EQ(pieces[0].rect, (DesktopRect{60, 34, 33, 38})) << "the shadow, grown by 2";
    EXPECT_EQ(pieces[1].rect, (DesktopRect{62, 36, 29, 34}));
    EXPECT_EQ(pieces[2].rect, (DesktopRect{68, 45, 14, 3}));
    EXPECT_EQ(pieces[3].rect, (DesktopRect{80, 55, 4, 4}));
}

TEST(PlaceholderOctopusRenderer, HeadTentaclesHatAndMapAreItsRectangles) {
    const DesktopSize size{104, 80};
    const DesktopRect head = PlaceholderOctopusRenderer::headBox(OctopusState::idle, size);
    EXPECT_EQ(head, (DesktopRect{5, 55, 94, 78}));
    // The scoot pose moves the head from y 55 to 57 without changing its size.
    EXPECT_EQ(PlaceholderOctopusRenderer::headBox(OctopusState::scoot, size), (DesktopRect{5, 57, 94, 78}));
    const auto idle = PlaceholderOctopusRenderer::tentacles(OctopusState::idle, head);
    const std::array<DesktopRect, 6> expected{DesktopRect{-19, 59, 37, 13}, DesktopRect{-3, 40, 37, 14},
                                              DesktopRect{25, 33, 36, 16},  DesktopRect{59, 34, 38, 16},
                                              DesktopRect{81, 42, 39, 14},  DesktopRect{105, 57, 31, 13}};
    EXPECT_EQ(idle, expected);
    // The tentacle reach and the sword tug both stretch the first tentacle to 65 wide.
    EXPECT_EQ(PlaceholderOctopusRenderer::tentacles(OctopusState::tentacleReach, head)[0].width, 65);
    EXPECT_EQ(PlaceholderOctopusRenderer::tentacles(OctopusState::swordTug, head)[0].width, 65);
    const auto has = [&](OctopusState state, const DesktopRect& rect) {
        for (const auto& piece : PlaceholderOctopusRenderer::pieces(state, size)) {
            if (piece.rect == rect) return true;
        }
        return false;
    };
    // Unlike the sprite renderer, the placeholder draws no hat while teasing, but it does draw the
    // map then.
    const DesktopRect hat{14, 131, 76, 25}, map{110, 65, 29, 34};
    EXPECT_TRUE(has(OctopusState::wearingHat, hat));
    EXPECT_FALSE(has(OctopusState::teasing, hat));
    EXPECT_TRUE(has(OctopusState::holdingMap, map));
    EXPECT_TRUE(has(OctopusState::teasing, map));
    EXPECT_FALSE(has(OctopusState::wearingHat, map));
    EXPECT_TRUE(has(OctopusState::startled, DesktopRect{48, 62, 8, 8})) << "the open mouth";
    EXPECT_TRUE(has(OctopusState::idle, DesktopRect{46, 63, 12, 3})) << "the closed mouth";
}

// The shipped art: every frame is drawn at two points an art pixel (52 art pixels wide or 40 high) on the floor,
// and the view takes the pixel-art renderer; without the idle frame it keeps the placeholder.
TEST(OctopusArt, EveryFrameIsDrawnAtOneScaleOnTheFloor) {
    ensureWidgetApplication();
    arttest::useShippedBundle();
    // Each shipped stem is drawn through a renderer that returns that one image for every stem, so
    // every frame goes through the same idle layout.
    for (const auto& stem : PixelArtOctopusRenderer::allStems()) {
        const auto image = PixelArt::image(stem);
        ASSERT_TRUE(image) << stem;
        const PixelArtOctopusRenderer renderer([image](const std::string&) { return image; });
        const QRect box = paintedBox(draw(renderer, OctopusState::idle, 1, false));
        // One scale for all frames means that the art fills either the whole width or the whole
        // height, and the bottom row, 79, is the floor.
        EXPECT_TRUE(box.width() == 104 || box.height() == 80) << stem << " is drawn " << box.width() << " x " << box.height();
        EXPECT_EQ(box.bottom(), 79) << stem;
    }
    EXPECT_NE(dynamic_cast<const PixelArtOctopusRenderer*>(&OctopusView().renderer()), nullptr);
    // While this object lives, the idle frame is left out of the bundle, so a new view falls back
    // to the placeholder.
    arttest::ShippedBundleWithout bundle({"octopus-idle"});
    EXPECT_NE(dynamic_cast<const PlaceholderOctopusRenderer*>(&OctopusView().renderer()), nullptr);
}

}  // namespace
}  // namespace glimmets
