// The spider's view, its web window and its brood of hatchling windows.

#include "Characters/Climber/ClimberNest.h"
#include "Characters/Climber/ClimberView.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;

// The predicate answers false for every list of art names, so chooseRenderer settles on the
// placeholder renderer, as the cast just below confirms.
TEST(ClimberView, DrawsAPerchedRestTurnedAndTakesEveryPressAsADrag) {
    ensureWidgetApplication();
    ClimberView view(ClimberView::chooseRenderer([](std::span<const std::string>) { return false; }));
    EXPECT_NE(dynamic_cast<const PlaceholderClimberRenderer*>(&view.renderer()), nullptr);
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    // The insets are fractions of the 104 × 80 frame: 13.6 is 0.17 × 80 and 22.88 is 0.22 × 104,
    // with none taken off the bottom.
    EXPECT_NEAR(insets.top, 13.6, 1e-9);
    EXPECT_NEAR(insets.left, 22.88, 1e-9);
    EXPECT_NEAR(insets.right, 22.88, 1e-9);
    EXPECT_EQ(insets.bottom, 0);

    // A freshly built model, with no edges observed and no landing, is shown as climbing.
    ClimberModel spider;
    view.applyBehavior(spider);
    EXPECT_EQ(view.state(), ClimberState::climbing);
    spider.setStandStillEnabled(true);  // a rest that will climb on: perched
    view.applyBehavior(spider);
    EXPECT_EQ(view.state(), ClimberState::climbing);
    spider.setStandStillEnabled(false);
    spider.observeScreenEdges(false, true, false, true);
    view.applyBehavior(spider);
    EXPECT_EQ(view.state(), ClimberState::webbing) << "a webbing spider is drawn as it is";
    // A second model, set on different edges and then landed, is shown as resting.
    ClimberModel walker;
    walker.observeScreenEdges(false, false, true, false);
    walker.land();
    view.applyBehavior(walker);
    EXPECT_EQ(view.state(), ClimberState::resting);

    // The press alone reports "began", and the release reports "released" but never a click, so
    // every press on this view is handled as a drag.
    viewtest::RecordingHost host;
    view.setGlimmetDelegate(&host);
    viewtest::send(view, QEvent::MouseButtonPress, {300, 200});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began"}));
    viewtest::send(view, QEvent::MouseButtonRelease, {300, 200});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"})) << "no click";
    // The host is declared after the view, so it is destroyed first at the end of the test;
    // clearing the delegate here keeps the view from holding a pointer to it.
    view.setGlimmetDelegate(nullptr);
}

TEST(ClimberRenderers, TheArtFallsBackToTheWalkingPictureAndTheStandInIsDrawnWithoutArt) {
    ensureWidgetApplication();
    // The resting state has no picture of its own and borrows the walking stem, while webbing and
    // cocooning borrow the climbing and grabbed stems.
    EXPECT_EQ(PixelArtClimberRenderer::stem(ClimberState::resting), "spider-walking");
    EXPECT_EQ(PixelArtClimberRenderer::stem(ClimberState::webbing), "spider-climbing");
    EXPECT_EQ(PixelArtClimberRenderer::stem(ClimberState::cocooning), "spider-grabbed");
    EXPECT_EQ(PixelArtClimberRenderer::stem(ClimberState::flying), "spider-flying");
    const PixelArtClimberRenderer nothingReady([](const std::string&) { return PixelArtImageRef{}; });
    QImage drawn(104, 80, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    nothingReady.draw(painter, ClimberState::walking, QRectF(0, 0, 104, 80));
    painter.end();
    const QColor body = QColor::fromRgbF(0.16f, 0.13f, 0.16f);
    EXPECT_EQ(drawn.pixelColor(52, 30).rgb(), body.rgb()) << "the stand-in's body";
}

// For example, a 60 × 80 picture has a 40 × 60 white box, and a 20 × 20 picture has an empty box.
QImage webArt(QSize size) {
    // A white web on the near-black backdrop, with a 10-pixel backdrop border all round.
    QImage art(size, QImage::Format_ARGB32);
    art.fill(QColor(10, 11, 13));
    QPainter(&art).fillRect(QRect(10, 10, size.width() - 20, size.height() - 20), Qt::white);
    return art;
}

TEST(ClimberWeb, FitsItsCroppedArtAndStandsInTheTargetCornerTurned) {
    ensureWidgetApplication();
    // prepared crops away the backdrop-coloured border, so 60 × 80 becomes its 40 × 60 white box,
    // and a picture that is all border comes out null.
    EXPECT_EQ(ClimberWebArt::prepared(webArt({60, 80})).size(), QSize(40, 60)) << "cropped to the painted box";
    EXPECT_TRUE(ClimberWebArt::prepared(webArt({20, 20})).isNull()) << "nothing painted";

    // 360 × 420 crops to 340 × 400 and is halved to fit 170 × 200; a 120 × 70 picture crops to 100
    // × 50 and stays that size; an empty image falls back to 170 × 200.
    ClimberWeb big(webArt({360, 420}));
    EXPECT_EQ(big.unrotatedSize(), (DesktopSize{170, 200}));
    ClimberWeb small(webArt({120, 70}));
    EXPECT_EQ(small.unrotatedSize(), (DesktopSize{100, 50})) << "never enlarged";
    ClimberWeb none(QImage{});
    EXPECT_EQ(none.unrotatedSize(), (DesktopSize{170, 200}));

    GlimmetPanel spider(DesktopSize{104, 80});
    spider.setFrame({900, 600, 104, 80});
    const DesktopRect visible{0, 40, 1000, 700};
    // The visible area spans y 40 to 740 with y growing upward, so the top-right corner at scale 1
    // is x = 1000 − 170 = 830 and y = 740 − 200 = 540.
    big.show(ScreenCorner::topRight, visible, 1, spider);
    EXPECT_EQ(big.panel().frame(), (DesktopRect{830, 540, 170, 200}));
    EXPECT_TRUE(big.panel().isPanelVisible());
    EXPECT_TRUE(big.panel().ignoresMouseEvents());
    // At scale 2 the quarter turn swaps the sides to 200 × 170, which doubles to 400 × 340; the
    // top-left corner puts it at x = 0 and y = 740 − 340 = 400.
    big.show(ScreenCorner::topLeft, visible, 2, spider);
    EXPECT_EQ(big.corner(), ScreenCorner::topLeft);
    EXPECT_EQ(big.panel().frame(), (DesktopRect{0, 400, 400, 340})) << "a quarter turn, magnified twice";
    big.show(ScreenCorner::bottomLeft, visible, 1, spider);
    EXPECT_EQ(big.panel().frame(), (DesktopRect{0, 40, 170, 200}));
    big.hide();
    EXPECT_FALSE(big.panel().isPanelVisible());
}

TEST(ClimberBrood, TrailsTheSpiderInALineAndShrinksFromTheEnd) {
    ensureWidgetApplication();
    ClimberBrood brood;
    const DesktopRect parent{500, 100, 104, 80};
    // Hatchling i (counting from 1) is placed 28·i points left of the parent's x, raised by about
    // 6·sin(i), at half the parent's size: 52 × 40.
    brood.sync(4, parent);
    ASSERT_EQ(brood.panels().size(), 4u);
    ASSERT_EQ(brood.views().size(), 4u);
    for (std::size_t index = 0; index < 4; ++index) {
        const double i = double(index + 1);
        const DesktopRect frame = brood.panels()[index]->frame();
        EXPECT_EQ(frame.x, 500 - 28 * i);
        EXPECT_NEAR(frame.y, 100 + 6 * std::sin(i), 1) << i;
        EXPECT_EQ(frame.size(), (DesktopSize{52, 40}));
        EXPECT_TRUE(brood.panels()[index]->isPanelVisible());
        EXPECT_TRUE(brood.panels()[index]->ignoresMouseEvents()) << "clicks pass through";
        EXPECT_EQ(brood.views()[index]->state(), ClimberState::walking);
    }
    const GlimmetOverlayPanel* first = brood.panels()[0].get();
    // Shrinking to two keeps the first panels and moves them to the new parent, so the first one
    // now stands at 400 − 28.
    brood.sync(2, {400, 100, 104, 80});
    ASSERT_EQ(brood.panels().size(), 2u);
    EXPECT_EQ(brood.panels()[0].get(), first) << "the last ones go";
    EXPECT_EQ(first->frame().x, 400 - 28);
    brood.sync(0, parent);
    EXPECT_TRUE(brood.panels().empty());
    EXPECT_TRUE(brood.views().empty());
}

}  // namespace
}  // namespace glimmets
