/*
 * Tests Vizud's view and its two renderers. They cover the renderer chosen from the art that is
 * present, the placeholder's drawing, and SoftVizudRenderer's panel sizes for the chair and the
 * thermos, all measured from body extents in art pixels. They also cover where a pose is placed,
 * the window-peek art and its two blink clocks, redraws under reduced motion, the stored user
 * scale and the context menu. Most tests run on VizudHost with the shipped art and poll with
 * readyWithin until the background decodes arrive before they compare pixels.
 */
#include "Characters/OffDuty/VizudModel.h"
#include "Characters/OffDuty/VizudView.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "OffDutyHostTestSupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;
using testsupport::HostFixture;
using testsupport::menuItem;
using testsupport::menuTitles;

namespace {

using Titles = std::vector<std::string>;
using offdutytest::readyWithin;
using offdutytest::samePixels;
using S = VizudState;

PixelArtImageRef readyPose(const VizudFigure& figure) {
    // The figure is captured by reference, which holds because the polling returns before the
    // caller's figure goes away.
    return readyWithin([&] { return SoftVizudRenderer::readyImage(figure); });
}

VizudFigure pose(VizudState state) {
    // Only the state is set; every other field of the figure keeps its default.
    VizudFigure figure;
    figure.state = state;
    return figure;
}

// Vizud on a host over fakes, with the shipped art.
struct VizudHost : offdutytest::LoungerHost<VizudModel, VizudView> {
    // Preloads every pose name, so that each pose finds its own image.
    VizudHost() : LoungerHost(SoftVizudRenderer::poseNames()) {}
    void sync() { controller->syncViewFromBehavior(); }
};

// A pose image of `height` rows whose body fills rows top…height-1 of a `width`-wide canvas.
PixelArtImageRef bodyImage(int width, int height, int top) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The body spans columns width/4 to 3·width/4, and rows top to the last row. For example,
    // bodyImage(52, 60, 50) fills x 13…38 and rows 50…59, a 10-row body resting on the floor.
    painter.fillRect(QRect(width / 4, top, width / 2, height - top), Qt::black);
    painter.end();
    return PixelArtImage::make(image);
}

TEST(VizudView, TheSpriteRendererIsChosenByHisIdleImageOrHisIdleSheet) {
    HostFixture host;
    arttest::useShippedBundle();
    EXPECT_NE(dynamic_cast<SoftVizudRenderer*>(VizudView::chooseRenderer().get()), nullptr);
    {
        // Without the idle image the sheet alone still selects the sprite renderer. This object
        // and the next one restore the bundle when they leave scope.
        arttest::ShippedBundleWithout noIdle({"vizud-idle"});
        EXPECT_NE(dynamic_cast<SoftVizudRenderer*>(VizudView::chooseRenderer().get()), nullptr) << "the sheet is enough";
    }
    arttest::ShippedBundleWithout noVizud({}, {"vizud"});
    EXPECT_NE(dynamic_cast<PlaceholderVizudRenderer*>(VizudView::chooseRenderer().get()), nullptr);
}

TEST(VizudView, ThePlaceholderShowsHisGogglesAndEyeBarsOnlyWhileBlinkingOrLanding) {
    HostFixture host;
    const PlaceholderVizudRenderer placeholder;
    const auto colours = PlaceholderVizudRenderer::palette();
    const auto eyeBars = [&](const VizudFigure& figure) {
        // The bars lie on the goggles, in the middle of the head.
        const QImage image = rendertest::render(placeholder, figure, QSize(104, 80));
        // The crop covers x 40…63 and y 8…17, the goggles' band; finding outline pixels there
        // means that the eye bars are drawn.
        return !rendertest::boxOf(image.copy(QRect(40, 8, 24, 10)), colours.outline).isEmpty();
    };
    const QImage image = rendertest::render(placeholder, pose(S::idle), QSize(104, 80));
    for (const QColor& colour : {colours.body, colours.belly, colours.goggles}) {
        EXPECT_FALSE(rendertest::boxOf(image, colour).isEmpty()) << colour.name().toStdString();
    }
    EXPECT_FALSE(eyeBars(pose(S::idle)));
    VizudFigure blinking = pose(S::idle);
    blinking.eyesClosed = true;
    EXPECT_TRUE(eyeBars(blinking));
    EXPECT_TRUE(eyeBars(pose(S::landing)));
}

TEST(VizudView, TheSpriteRendererDrawsThePlaceholderWhileNoArtIsReady) {
    HostFixture host;
    arttest::ShippedBundleWithout noVizud({}, {"vizud"});
    const SoftVizudRenderer soft;
    const QImage image = rendertest::render(soft, pose(S::walking), QSize(104, 80));
    // With no Vizud art, the sprite renderer falls back to the placeholder, which the goggles'
    // colour shows.
    EXPECT_FALSE(rendertest::boxOf(image, PlaceholderVizudRenderer::palette().goggles).isEmpty());
}

TEST(VizudView, AChairPanelGrowsOnlyForArtTallerThanHisIdleBody) {
    VizudHost host;
    // The wait is for both the idle layout and the decoded idle image, since chairPanelSize
    // measures against the idle body.
    const auto idle = readyWithin([] { return SoftVizudRenderer::idleLayout() ? PixelArt::readyImage("vizud-idle") : nullptr; });
    ASSERT_TRUE(idle);
    const double idleBody = SoftVizudRenderer::idleLayout()->bodyHeight;
    const DesktopSize base{104, 80};
    // With top = 60 − idleBody, the test body is exactly as tall as the idle body.
    const int top = 60 - static_cast<int>(idleBody);
    const DesktopSize same = SoftVizudRenderer::chairPanelSize(*bodyImage(52, 60, top), base);
    EXPECT_EQ(same.height, 80) << "as tall as the idle body";
    const DesktopSize taller = SoftVizudRenderer::chairPanelSize(*bodyImage(52, 60, top - 9), base);
    // The height grows in proportion to the body. For example, with an idle body of 40 rows, 9
    // more rows give 80 × 49 / 40 = 98.
    EXPECT_NEAR(taller.height, 80 * (idleBody + 9) / idleBody, 1e-9) << "raised in proportion";
    const PixelArtImageRef away = readyPose(pose(S::lawnChairAway));
    ASSERT_TRUE(away);
    const DesktopSize beside = SoftVizudRenderer::chairPanelSize(*away, base);
    EXPECT_EQ(beside.height, 80) << "his chair is no taller than he stands";
    EXPECT_GT(beside.width, 104) << "but he and the open chair beside him are wider";
}

TEST(VizudView, TheThermosPanelFitsItsSheetOnceItsLayoutIsReadyAndGoesBackAfterTheDrink) {
    VizudHost host;
    ASSERT_TRUE(readyWithin([] {
        return SoftVizudRenderer::thermosDrinkLayout() ? PixelArt::readyImage("vizud-idle") : nullptr;
    }));
    const DesktopSize idle = host.view->preferredSize();
    EXPECT_EQ(idle, (DesktopSize{104, 80}));
    ASSERT_TRUE(host.model->beginThermosDrink());
    host.sync();
    const DesktopSize drinking = host.view->preferredSize();
    const auto first = PixelArt::readyCellImage("vizud-thermos-drink-sheet", 5, 4, 0);
    ASSERT_TRUE(first);
    const auto body = PixelArt::bodyExtent(*first, SoftVizudRenderer::bodyMinimumAlpha);
    ASSERT_TRUE(body);
    // The body's height counts both its first and its last row, hence the + 1.
    const double b0 = body->maxY - body->minY + 1;
    // The width is the sheet cell's full width at the scale that puts the first cell's body at 80
    // points, but never narrower than 104.
    EXPECT_NEAR(drinking.width, std::max(104.0, 80 * first->width() / b0), 1e-9);
    EXPECT_NEAR(drinking.height, 80 * SoftVizudRenderer::thermosDrinkLayout()->bodyHeight / b0, 1e-9);
    EXPECT_GT(drinking.height, 80) << "the thermos goes up above his head";
    // 120 steps of 1/60 s, two seconds in all, end the drink.
    for (int i = 0; i < 120; ++i) host.model->step(1.0 / 60);
    host.sync();
    EXPECT_EQ(host.model->state(), S::idle);
    EXPECT_EQ(host.view->preferredSize(), idle);
}

TEST(VizudView, TheEdgeChillBodyLeadsAtTheRectsLeftAndHisStandingPoseIsCentred) {
    VizudHost host;
    const QRectF rect(0, 0, 104, 80);
    const PixelArtImageRef chill = readyPose(pose(S::edgeChill));
    ASSERT_TRUE(chill);
    ASSERT_TRUE(readyWithin([] { return SoftVizudRenderer::edgeChillLayout() ? PixelArt::readyImage("vizud-idle") : nullptr; }));
    const auto body = PixelArt::bodyExtent(*chill, SoftVizudRenderer::bodyMinimumAlpha);
    const auto placed = SoftVizudRenderer::poseRect(*chill, S::edgeChill, rect);
    ASSERT_TRUE(body && placed);
    // The placement scale is the placed width over the image width in art pixels.
    const double scale = placed->width() / chill->width();
    EXPECT_NEAR(placed->left() + body->minX * scale, rect.left(), 1e-6);
    // maxY + 1 is the body's bottom edge, so the feet sit on the rect's bottom.
    EXPECT_NEAR(placed->top() + (body->maxY + 1) * scale, rect.bottom(), 1e-6) << "feet on the bottom";
    const PixelArtImageRef idle = readyPose(pose(S::idle));
    ASSERT_TRUE(idle);
    const auto standing = SoftVizudRenderer::poseRect(*idle, S::idle, rect);
    ASSERT_TRUE(standing);
    EXPECT_NEAR(standing->center().x(), rect.center().x(), 1e-6);
}

TEST(VizudView, OnATopEdgeTheAmbientBlinkRulesTheFace) {
    VizudHost host;
    // A top-edge peek.
    host.model->stickWindowPeek(WindowPeekPose::top, 1);
    host.sync();
    // The expression clock blinks first after 5.2 s; the ambient clock's first top blink comes at 8 s.
    host.advance(5.25);
    // At 5.25 s the expression clock is blinking, but on a top edge the face stays at rest until
    // the ambient clock blinks.
    ASSERT_EQ(host.view->peekExpression().expression(), WindowPeekExpression::blink);
    ASSERT_FALSE(host.view->peekAmbient().topBlinkVisible());
    EXPECT_EQ(host.view->peekFace(), WindowPeekExpression::rest);
    // Now 8.15 s in, the ambient blink shows while the expression clock rests, and the face
    // blinks.
    host.advance(2.9);
    ASSERT_TRUE(host.view->peekAmbient().topBlinkVisible());
    ASSERT_EQ(host.view->peekExpression().expression(), WindowPeekExpression::rest);
    EXPECT_EQ(host.view->peekFace(), WindowPeekExpression::blink);
    const auto cell = [](int i) {
        return readyWithin([i] { return PixelArt::readyCellImage("vizud-window-peek-top-sheet", 4, 1, i); });
    };
    const auto shown = readyWithin([&] {
        return VizudWindowPeekArt::image(WindowPeekPose::top, host.view->peekFace(), 0);
    });
    // The blinking face uses cell 1 of the four-cell top sheet, not the resting cell 0.
    EXPECT_TRUE(samePixels(shown, cell(1)));
    EXPECT_FALSE(samePixels(shown, cell(0)));
}

TEST(VizudView, PeekImagesFollowTheirTables) {
    VizudHost host;
    const auto peek = [](WindowPeekPose p, WindowPeekExpression e, int frame) {
        return readyWithin([=] { return VizudWindowPeekArt::image(p, e, frame); });
    };
    using E = WindowPeekExpression;
    const auto hang7 = peek(WindowPeekPose::bottomHang, E::rest, 7);
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::bottomHang, E::rest, 9), hang7)) << "frame 9 draws cell 7";
    // Frame 3 draws a different bottom-hang cell from the one frame 7 draws.
    EXPECT_FALSE(samePixels(peek(WindowPeekPose::bottomHang, E::rest, 3), hang7));
    for (WindowPeekPose p : {WindowPeekPose::top, WindowPeekPose::side}) {
        // On top and side peeks, looking up reuses the resting image, while sleep has its own.
        EXPECT_TRUE(samePixels(peek(p, E::lookingUp, 0), peek(p, E::rest, 0))) << VizudWindowPeekArt::stem(p);
        EXPECT_FALSE(samePixels(peek(p, E::sleep, 0), peek(p, E::rest, 0))) << VizudWindowPeekArt::stem(p);
    }
    // A bored face on the bottom peek at frame 5 shows the resting frame-0 image.
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::bottom, E::bored, 5), peek(WindowPeekPose::bottom, E::rest, 0)));
}

TEST(VizudView, RedrawsOnlyWhenAPeekClockChangesWhatItShowsAndReducedMotionHoldsThePeekStill) {
    VizudHost host;
    // With no peek there is nothing to animate, so thirty seconds ask for no redraw.
    EXPECT_EQ(host.advance(30), 0) << "no peek, nothing to animate";
    host.model->stickWindowPeek(WindowPeekPose::bottomHang, 1);
    host.sync();
    EXPECT_GT(host.advance(9.5), 0);
    host.reducedMotion = true;
    // One frame is spent on the switch; its redraw, if any, is not counted.
    host.advance(1.0 / 60);
    EXPECT_EQ(host.advance(30), 0);
}

TEST(VizudView, TheUserScaleIsClampedStoredUnderHisKeyAndKeepsTheBottomCentre) {
    VizudHost host;
    const std::string key = GlimmetUserScaleStore::key("vizud");
    EXPECT_EQ(key, "glimmet.user-display-scale.vizud");
    const DesktopPoint before = host.bottomCentre();
    host.view->setUserDisplayScale(3);
    // 3 is clamped to 2, and 2 is what gets stored.
    EXPECT_EQ(host.defaults.doubleValue(key), 2);
    // 2 × (104, 80); the panel resizes about its bottom centre, to within a point.
    EXPECT_EQ(host.view->restorationSize(), (DesktopSize{208, 160}));
    EXPECT_EQ(host.controller->panel().frame().width, 208);
    EXPECT_NEAR(host.bottomCentre().x, before.x, 1);
    EXPECT_NEAR(host.bottomCentre().y, before.y, 1);
    host.defaults.set(key, 1.5);  // so that a write would show
    host.view->setUserDisplayScale(2.00005);
    // 2.00005 differs from the current 2 by 0.00005, under a ten-thousandth, so nothing is written
    // and the scale stays at 2.
    EXPECT_EQ(host.defaults.doubleValue(key), 1.5) << "a change below a ten-thousandth is none";
    EXPECT_EQ(host.view->userDisplayScale(), 2);
}

TEST(VizudView, HisMenuOffersLoungeChillDrinkAndAttachBeforeTheSharedTailAndDrinkPlaysTheThermos) {
    VizudHost host;
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    EXPECT_EQ(menuTitles(*menu), (Titles{"Lounge", "Chill left", "Chill right", "Drink", "Attach", "Free Place",
                                         "Stand still", "Size", "", "Put Away"}));
    menuItem(*menu, "Drink")->trigger();
    EXPECT_EQ(host.view->presentation().figure.state, S::thermosDrink);
    // A fresh menu is built for each check, so that items and checkmarks reflect the state at that
    // moment.
    menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->trigger();
    EXPECT_TRUE(menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->isChecked());
    // Lounge starts by deploying the lawn chair, and its item shows as checked.
    EXPECT_EQ(host.view->presentation().figure.state, S::lawnChairDeploy);
}

}  // namespace
