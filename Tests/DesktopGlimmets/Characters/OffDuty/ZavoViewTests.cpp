/*
 * Tests the Zavo view: choosing between the sprite and placeholder renderers, the placeholder's
 * colours and eye bars, how poses size and place the panel, window-peek frames and their clock,
 * the stored user scale, and the context menu. ZavoHost is handed every stem from
 * SoftZavoRenderer::allStems. Tests either call the renderer's static helpers on images fetched
 * through readyWithin, or change the model, sync through the controller, and read the view's
 * presentation, its peek clock or the panel frame. Comparisons use samePixels on art that has
 * finished loading.
 */
#include "Characters/OffDuty/ZavoModel.h"
#include "Characters/OffDuty/ZavoView.h"
#include "Runtime/Persistence/GlimmetUserScaleStore.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "../RenderedImageTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "OffDutyHostTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// Waits through readyWithin for SoftZavoRenderer::readyImage of this figure; a null result means
// the art never became ready.
PixelArtImageRef readyPose(const ZavoFigure& figure) {
    return readyWithin([&] { return SoftZavoRenderer::readyImage(figure); });
}

// Only the state is set, so each test varies just the fields it assigns afterwards.
ZavoFigure pose(ZavoState state) {
    ZavoFigure figure;
    figure.state = state;
    return figure;
}

// Zavo on a host over fakes, with the shipped art.
struct ZavoHost : offdutytest::LoungerHost<ZavoModel, ZavoView> {
    ZavoHost() : LoungerHost(SoftZavoRenderer::allStems()) {}
};

TEST(ZavoView, TheSpriteRendererIsChosenOnlyWhenHisIdleArtShips) {
    HostFixture host;
    arttest::useShippedBundle();
    EXPECT_NE(dynamic_cast<SoftZavoRenderer*>(ZavoView::chooseRenderer().get()), nullptr);
    // With no zavo art in the bundle, chooseRenderer falls back to the placeholder.
    arttest::ShippedBundleWithout noZavo({}, {"zavo"});
    EXPECT_NE(dynamic_cast<PlaceholderZavoRenderer*>(ZavoView::chooseRenderer().get()), nullptr);
}

TEST(ZavoView, ThePlaceholderShowsHisColoursAndEyeBarsOnlyWhileBlinkingOrLanding) {
    HostFixture host;
    const PlaceholderZavoRenderer placeholder;
    const auto colours = PlaceholderZavoRenderer::palette();
    // Returns true when any outline-coloured pixel lies in the 44 by 14 crop at (30, 10) of a 104
    // by 80 render.
    const auto eyeBars = [&](const ZavoFigure& figure) {
        const QImage image = rendertest::render(placeholder, figure, QSize(104, 80));
        // The bars sit in the middle of the head, well inside the outline.
        const QRect box = rendertest::boxOf(image.copy(QRect(30, 10, 44, 14)), colours.outline);
        return !box.isEmpty();
    };
    ZavoFigure open = pose(ZavoState::idle);
    const QImage image = rendertest::render(placeholder, open, QSize(104, 80));
    // The body, vest and cap colours each show somewhere in the idle render.
    for (const QColor& colour : {colours.body, colours.vest, colours.cap}) {
        EXPECT_FALSE(rendertest::boxOf(image, colour).isEmpty()) << colour.name().toStdString();
    }
    EXPECT_FALSE(eyeBars(open));
    ZavoFigure blinking = open;
    blinking.eyesClosed = true;
    EXPECT_TRUE(eyeBars(blinking));
    // The landing pose shows the eye bars without eyesClosed being set.
    EXPECT_TRUE(eyeBars(pose(ZavoState::landing)));
}

TEST(ZavoView, TheSpriteRendererDrawsThePlaceholderWhileNoArtIsReady) {
    HostFixture host;
    arttest::ShippedBundleWithout noZavo({}, {"zavo"});
    const SoftZavoRenderer soft;
    const QImage image = rendertest::render(soft, pose(ZavoState::walking), QSize(104, 80));
    // With no zavo art, the vest colour shows that the sprite renderer drew the placeholder.
    EXPECT_FALSE(rendertest::boxOf(image, PlaceholderZavoRenderer::palette().vest).isEmpty());
}

TEST(ZavoView, TallerAndWiderPosesGrowThePanelAndTheEdgeChillKeepsItsBase) {
    ZavoHost host;
    const DesktopSize base{104, 80};
    ASSERT_TRUE(readyPose(pose(ZavoState::idle)));
    // Records a failure and returns an empty size when the image never becomes ready, so null is
    // never dereferenced and later comparisons fail instead.
    const auto sizeOf = [&](const ZavoFigure& figure) {
        const PixelArtImageRef image = readyPose(figure);
        EXPECT_TRUE(image);
        return image ? SoftZavoRenderer::panelSize(*image, figure.state, base) : DesktopSize{};
    };
    EXPECT_EQ(sizeOf(pose(ZavoState::idle)), base);
    ZavoFigure poked = pose(ZavoState::poking);
    poked.pokeFrame = 1;
    const DesktopSize raised = sizeOf(poked);
    EXPECT_GT(raised.height, base.height) << "the mug held above his head";
    const DesktopSize lounging = sizeOf(pose(ZavoState::lawnChairLounge));
    EXPECT_GT(lounging.width, base.width) << "the lawn chair is wider than he stands";
    // The lounge chair widens the panel but keeps the base height.
    EXPECT_EQ(lounging.height, base.height);
    ZavoFigure chilling = pose(ZavoState::edgeChill);
    // A negative frame gives the edge chill's resting image, which keeps the base size.
    chilling.edgeChillFrame = -1;
    EXPECT_EQ(sizeOf(chilling), base);
}

TEST(ZavoView, TheEdgeChillBodyLeadsAtTheRectsLeftAndOtherPosesStandCentred) {
    ZavoHost host;
    const QRectF rect(0, 0, 104, 80);
    ZavoFigure chilling = pose(ZavoState::edgeChill);
    chilling.edgeChillFrame = -1;
    const PixelArtImageRef chill = readyPose(chilling);
    const PixelArtImageRef idle = readyPose(pose(ZavoState::idle));
    ASSERT_TRUE(chill && idle);
    const auto chillBody = PixelArt::bodyExtent(*chill, SoftZavoRenderer::bodyMinimumAlpha);
    const auto placed = SoftZavoRenderer::poseRect(*chill, ZavoState::edgeChill, rect);
    ASSERT_TRUE(chillBody && placed);
    // scale is the number of panel points per image pixel of the placed chill image.
    const double scale = placed->width() / chill->width();
    // The body's leftmost pixel column maps onto the rect's left edge.
    EXPECT_NEAR(placed->left() + chillBody->minX * scale, rect.left(), 1e-6);
    // The lower edge of the lowest body row, maxY + 1, maps onto the rect's bottom at 80.
    EXPECT_NEAR(placed->top() + (chillBody->maxY + 1) * scale, rect.bottom(), 1e-6) << "feet on the bottom";
    const auto standing = SoftZavoRenderer::poseRect(*idle, ZavoState::idle, rect);
    ASSERT_TRUE(standing);
    EXPECT_NEAR(standing->center().x(), rect.center().x(), 1e-6);
    // The chill image is placed at the idle's points-per-pixel, so a lower pose is not enlarged to
    // fill the panel.
    EXPECT_NEAR(scale, standing->width() / idle->width(), 1e-6) << "a lower pose keeps the standing scale";
}

TEST(ZavoView, PeekImagesFollowTheHangFrameAndTheBottomPoseHasOneImage) {
    ZavoHost host;
    const auto peek = [](WindowPeekPose p, int frame) {
        return readyWithin([&] { return ZavoWindowPeekArt::image(p, frame); });
    };
    const PixelArtImageRef flipper = peek(WindowPeekPose::bottom, 0);
    ASSERT_TRUE(flipper);
    EXPECT_TRUE(samePixels(peek(WindowPeekPose::bottom, 5), flipper)) << "the bottom pose never animates";
    for (WindowPeekPose p : {WindowPeekPose::top, WindowPeekPose::bottomHang, WindowPeekPose::side}) {
        const PixelArtImageRef first = peek(p, 0);
        const PixelArtImageRef last = peek(p, 7);
        ASSERT_TRUE(first && last) << ZavoWindowPeekArt::stem(p);
        // Each of these peek frames is 52 pixels wide.
        EXPECT_EQ(first->width(), 52);
        EXPECT_FALSE(samePixels(first, peek(p, 3))) << "frames differ";
        // Frames below 0 show frame 0 and frames above 7 show frame 7, so these sheets hold frames
        // 0 to 7.
        EXPECT_TRUE(samePixels(peek(p, -4), first)) << "clamped to 0";
        EXPECT_TRUE(samePixels(peek(p, 12), last)) << "clamped to 7";
    }
}

TEST(ZavoView, ThePeekClockRestartsAtEachNewPoseAndRedrawsOnlyWhenItsFrameChanges) {
    ZavoHost host;
    host.model->stickWindowPeek(WindowPeekPose::bottomHang, 1);
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(host.view->presentation().windowPeek, WindowPeekPose::bottomHang);
    // advance counts redraws. The first 7.9 seconds stay under the 8 s first wait.
    EXPECT_EQ(host.advance(7.9), 0) << "nothing before the first wait of 8 s";
    // Once past 8 s the sheet plays frames 1 to 7 and returns to 0, giving 8 redraws.
    EXPECT_EQ(host.advance(1.2), 8) << "frames 1 to 7 of the sheet, then back to 0";
    host.model->stickWindowPeek(WindowPeekPose::top, 1);
    host.controller->syncViewFromBehavior();
    // One 60 Hz tick lets the view take up the top pose before its clock's wait is read.
    host.view->advanceAnimation(1.0 / 60);
    EXPECT_EQ(host.view->peekAmbient().wait(), 28) << "the top pose's base wait, afresh";
    host.model->stickWindowPeek(WindowPeekPose::bottom, 1);
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(host.advance(60), 0) << "the one-flipper pose never animates";
}

TEST(ZavoView, ReducedMotionHoldsThePeekStill) {
    ZavoHost host;
    // Reduced motion is set before the side peek starts, so 30 seconds bring no redraw.
    host.reducedMotion = true;
    host.model->stickWindowPeek(WindowPeekPose::side, 1);
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(host.advance(30), 0);
}

TEST(ZavoView, TheUserScaleIsClampedStoredUnderHisKeyAndKeepsTheBottomCentre) {
    ZavoHost host;
    const std::string key = GlimmetUserScaleStore::key("zavo");
    EXPECT_EQ(key, "glimmet.user-display-scale.zavo");
    // 1.00005 differs from 1 by less than 0.0001, so nothing is stored.
    host.view->setUserDisplayScale(1.00005);
    EXPECT_FALSE(host.defaults.contains(key)) << "a change below a ten-thousandth is none";
    const DesktopPoint before = host.bottomCentre();
    const DesktopSize size = host.view->preferredSize();
    // 3 is stored and applied as 2, the upper bound, doubling the preferred size.
    host.view->setUserDisplayScale(3);
    EXPECT_EQ(host.defaults.doubleValue(key), 2);
    EXPECT_EQ(host.view->userDisplayScale(), 2);
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{size.width * 2, size.height * 2}));
    // The restoration size is the 104 by 80 base doubled to 208 by 160, and the panel takes that
    // width while the bottom centre stays within one point.
    EXPECT_EQ(host.view->restorationSize(), (DesktopSize{208, 160}));
    EXPECT_NEAR(host.bottomCentre().x, before.x, 1);
    EXPECT_NEAR(host.bottomCentre().y, before.y, 1);
    EXPECT_EQ(host.controller->panel().frame().width, 208);
}

TEST(ZavoView, HisMenuOffersLoungeChillDrinkAndAttachBeforeTheSharedTail) {
    ZavoHost host;
    const auto menu = GlimmetContextMenu::makeDefaultMenu(*host.controller);
    EXPECT_EQ(menuTitles(*menu), (Titles{"Lounge", "Chill left", "Chill right", "Drink", "Attach", "Free Place",
                                         "Stand still", "Size", "", "Put Away"}));
    // Lounge starts unchecked.
    EXPECT_FALSE(menuItem(*menu, "Lounge")->isChecked());
}

TEST(ZavoView, LoungeLetsGoOfAPeekFirstAndTheHostShowsAndSizesThePoseKeepingTheBottomCentre) {
    ZavoHost host;
    // The peek here is presented rather than stuck, and Lounge must still release it.
    host.model->presentWindowPeek(WindowPeekPose::top, 1);
    host.controller->syncViewFromBehavior();
    const DesktopPoint before = host.bottomCentre();
    menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->trigger();
    EXPECT_EQ(host.model->windowPeek(), std::nullopt);
    EXPECT_TRUE(host.model->isLoungeToggleOn());
    EXPECT_EQ(host.view->presentation().figure.state, ZavoState::lawnChairLounge);
    EXPECT_EQ(host.view->presentation().windowPeek, std::nullopt);
    ASSERT_TRUE(readyPose(host.view->presentation().figure));
    // The panel widens only after the chair image is ready and the refresh runs.
    host.controller->refreshOnscreenSizePreservingBottomCenter();
    EXPECT_GT(host.controller->panel().frame().width, 104) << "the chair's wider panel";
    EXPECT_NEAR(host.bottomCentre().x, before.x, 1);
    EXPECT_NEAR(host.bottomCentre().y, before.y, 1);
    // The rebuilt menu shows Lounge checked while the lounge toggle is on.
    EXPECT_TRUE(menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->isChecked());

    // A second trigger turns the toggle off and plays lawnChairExit.
    menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Lounge")->trigger();
    EXPECT_FALSE(host.model->isLoungeToggleOn());
    EXPECT_EQ(host.view->presentation().figure.state, ZavoState::lawnChairExit);
}

TEST(ZavoView, DrinkStartsTheThermosDrinkAndTheViewShowsIt) {
    ZavoHost host;
    // Drink reaches both the model and the view's presentation without an explicit sync call.
    menuItem(*GlimmetContextMenu::makeDefaultMenu(*host.controller), "Drink")->trigger();
    EXPECT_EQ(host.model->state(), ZavoState::drink);
    EXPECT_EQ(host.view->presentation().figure.state, ZavoState::drink);
}

}  // namespace
