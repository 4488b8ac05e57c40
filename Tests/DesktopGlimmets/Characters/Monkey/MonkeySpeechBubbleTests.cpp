// The Monkey's "My Buhnana!" bubble: its place beside the perch inside the screen, and the host showing it
// for the sulk only, beside the panel, click-through and just above it, hidden with the Monkey and by a
// grab; an unchanged re-sync sends nothing.

#include "Characters/Monkey/MonkeySpeechBubbleOverlay.h"
#include "Characters/Monkey/MonkeyView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using Corner = MonkeyPerchCorner;
using testsupport::ensureWidgetApplication;

// Runs up to five event-loop passes of at most 10 ms each, so the window moves and restacks queued
// by a show have gone out before anything is counted.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One 1440 × 875 rect, used in these tests as both the screen frame and the visible frame.
constexpr DesktopRect screen{0, 0, 1440, 875};

TEST(MonkeySpeechBubbleOverlay, TheBubbleStandsBesideThePerchOnItsInnerSideInsideTheScreen) {
    // The size is the text size rounded up, plus 20 in width and 22 in height: 80.2 becomes 81 +
    // 20 = 101, and 15 becomes 15 + 22 = 37.
    EXPECT_EQ(MonkeySpeechBubbleOverlay::bubbleSize({80.2, 15.0}), (DesktopSize{101, 37}));
    struct Case {
        const char* name;
        DesktopRect monkey;
        Corner corner;
        DesktopRect visible;
        DesktopPoint origin;
    };
    const DesktopSize bubble{101, 37};
    // Origins use an upward y: a Monkey at y 795 that is 80 high reaches 875, the screen's top. In
    // the lower case the bubble's bottom sits 6 above the panel's top (480 + 6 = 486). At the
    // screen's top, 875 + 6 = 881 is held down to 875 − 8 − 37 = 830. Across, the bubble is kept 8
    // inside each edge: −89 is raised to 8, 1432 is lowered to 1331, and on the 100-wide screen
    // the right margin's −9 wins over the left's 8.
    const Case cases[] = {
        {"top right: 8 points left, top 8 below the screen's", {1328, 795, 104, 80}, Corner::topRight, screen,
         {1328 - 8 - 101, 875 - 8 - 37}},
        {"top left: 8 points right", {8, 795, 104, 80}, Corner::topLeft, screen, {120, 830}},
        {"lower down: 6 points above the panel", {1328, 400, 104, 80}, Corner::topRight, screen, {1219, 486}},
        {"pushed in from the left", {20, 795, 104, 80}, Corner::topRight, screen, {8, 830}},
        {"pushed in from the right", {1320, 795, 104, 80}, Corner::topLeft, screen, {1440 - 8 - 101, 830}},
        {"a screen too narrow: the right margin wins", {0, 795, 104, 80}, Corner::topLeft, {0, 0, 100, 875},
         {100 - 8 - 101, 830}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole rect, so the origin and the fixed 101 × 37 size are checked
        // together.
        const DesktopRect frame = MonkeySpeechBubbleOverlay::bubbleFrame(bubble, c.monkey, c.corner, c.visible);
        EXPECT_EQ(frame, DesktopRect::at(c.origin, bubble));
    }
}

// A Monkey on a host over fakes on a 1440 × 875 screen, with its companions as the app attaches them.
struct MonkeyBubbleOnHost : ::testing::Test, testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    // Points into the model the controller comes to own, so tests can drive its states directly
    // after the move.
    MonkeyModel* model = nullptr;

    void SetUp() override {
        // One fake screen built from the same rect twice, so the bubble is bounded by the full
        // 1440 × 875.
        screens.setScreens({{screen, screen}});
        auto made = std::make_unique<MonkeyModel>(MonkeyTuning{}, [] { return 1.0; });
        // Taken before the model is moved into the controller; the pointer stays valid because the
        // controller keeps the model alive.
        model = made.get();
        controller = GlimmetWindowController::make(std::move(made),
                                                   std::make_unique<MonkeyView>(std::make_unique<PlaceholderMonkeyRenderer>()),
                                                   std::string("monkey"), 180, environment);
        // Attaches what this species' registration attaches, including the speech-bubble companion
        // that the first hosted test checks for.
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
    }
    // Null while there is no companion, while the companion has no overlay yet, or while its
    // overlay is not the Monkey's bubble. The overlay is first made on the first sulk.
    MonkeySpeechBubbleOverlay* bubble() {
        auto* companion = controller->companion<GlimmetSpeechBubbleCompanion>();
        return companion ? dynamic_cast<MonkeySpeechBubbleOverlay*>(companion->overlay()) : nullptr;
    }
    // Perched and eating in the corner, at its perch.
    void perchIn(Corner corner, DesktopPoint origin) {
        // The frame is applied and the panel shown first, so the panel has a place on screen for
        // the bubble to be set beside.
        controller->applyFrame(origin, controller->preferredSize());
        controller->show();
        // The begin calls follow the hunt's order (journey, climb, perch, eat), leaving the Monkey
        // eating in the given corner.
        model->beginSnackJourney(corner);
        model->beginClimbing(corner);
        model->beginPerching(corner);
        model->beginEating(corner);
        // Pushes the model's state to the view and the attached companions; this is how the bubble
        // hears of each change.
        controller->syncViewFromBehavior();
    }
    void knockAndFall() {
        // A request alone changes nothing until it is consumed, which knocks the banana loose and
        // starts it falling.
        model->requestBananaInterrupt();
        model->consumeBananaInterruptIfNeeded();
        while (model->bananaPresentation().kind == MonkeyBananaPresentation::Kind::falling) model->advanceReaction(0.05);
        // With the banana no longer falling the Monkey sulks, and this sync is what brings up the
        // bubble.
        controller->syncViewFromBehavior();
    }
};

TEST_F(MonkeyBubbleOnHost, TheSulkShowsMyBuhnanaBesideTheTopRightPerchClickThroughAndJustAboveIt) {
    ASSERT_NE(controller->companion<GlimmetSpeechBubbleCompanion>(), nullptr) << "its registration attaches it";
    perchIn(Corner::topRight, {1328, 795});
    EXPECT_EQ(bubble(), nullptr) << "made on the first sulk";
    // Only the knock is consumed here, so the banana is still falling at the sync below.
    model->requestBananaInterrupt();
    model->consumeBananaInterruptIfNeeded();
    controller->syncViewFromBehavior();
    EXPECT_EQ(bubble(), nullptr) << "not while the banana falls";

    knockAndFall();
    MonkeySpeechBubbleOverlay* overlay = bubble();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->panel().isPanelVisible());
    EXPECT_EQ(overlay->bubbleView().text(), "My Buhnana!");
    EXPECT_TRUE(overlay->overlayPanel().ignoresMouseEvents());
    const DesktopRect panel = controller->panelFrame();
    ASSERT_EQ(panel, (DesktopRect{1328, 795, 104, 80}));
    const DesktopRect shown = overlay->panel().frame();
    // The bubble's right edge is 1328 − 8 = 1320.
    EXPECT_EQ(shown.maxX(), panel.minX() - 8);
    EXPECT_EQ(shown.maxY(), 875 - 8);
    // Measured as the view measures it, so the expected size follows the font in use and not fixed
    // numbers.
    const QSizeF text = MonkeySpeechBubbleView::measureText("My Buhnana!", 240);
    EXPECT_EQ(shown.size(), (DesktopSize{std::ceil(text.width()) + 20, std::ceil(text.height()) + 22}));
    EXPECT_EQ(overlay->bubbleView().size(), QSize(int(shown.width), int(shown.height)));

    // Hidden with the Monkey, back with it.
    controller->panel().orderOut();
    // The bubble follows the Monkey's visibility at the next sync.
    controller->syncViewFromBehavior();
    EXPECT_FALSE(overlay->panel().isPanelVisible());
    controller->show();
    controller->syncViewFromBehavior();
    EXPECT_TRUE(overlay->panel().isPanelVisible());

    // The sulk ends after 2 s: the bubble goes and is kept for the next one.
    while (model->isReacting()) model->advanceReaction(0.05);
    controller->syncViewFromBehavior();
    EXPECT_FALSE(overlay->panel().isPanelVisible());
    // The bubble is kept, not destroyed, so the next sulk reuses the same overlay.
    EXPECT_EQ(bubble(), overlay);
}

TEST_F(MonkeyBubbleOnHost, TopLeftItStandsRightOfThePanelAndAGrabHidesItAtOnce) {
    perchIn(Corner::topLeft, {8, 795});
    knockAndFall();
    MonkeySpeechBubbleOverlay* overlay = bubble();
    ASSERT_NE(overlay, nullptr);
    // The perch is at x 8 and 104 wide, so the bubble starts at 112 + 8 = 120.
    EXPECT_EQ(overlay->panel().frame().minX(), controller->panelFrame().maxX() + 8);
    model->grab();
    // A grab hides the bubble at this sync, without waiting out the sulk.
    controller->syncViewFromBehavior();
    EXPECT_FALSE(overlay->panel().isPanelVisible());
}

TEST(MonkeySpeechBubbleOverlayResync, AnUnchangedResyncSendsNothing) {
    ensureWidgetApplication();
    GlimmetPanel parent({104, 80});
    parent.setFrame({1328, 795, 104, 80});
    parent.orderFront();
    // Reports the test screen and a top-right perch for any panel it is given.
    MonkeySpeechBubbleOverlay overlay([](const GlimmetPanel&) {
        return MonkeySpeechBubbleOverlay::Surroundings{screen, Corner::topRight};
    });
    // The first show places the panel and sends its move and restack; settle lets these go out
    // before the baseline counts are taken.
    overlay.show("My Buhnana!", parent.frame(), parent);
    settle();
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    const DesktopRect frame = overlay.panel().frame();
    // The text, the parent frame and the parent are all unchanged, so no further move or restack
    // should reach the window system.
    for (int i = 0; i < 3; ++i) overlay.show("My Buhnana!", parent.frame(), parent);
    EXPECT_EQ(system.sentMoveCount(), moves);
    EXPECT_EQ(system.sentRestackCount(), restacks);
    EXPECT_EQ(overlay.panel().frame(), frame);
}

}  // namespace
}  // namespace glimmets
