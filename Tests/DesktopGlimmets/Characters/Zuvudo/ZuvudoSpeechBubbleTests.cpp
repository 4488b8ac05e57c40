// Zuvudo's speech bubble: its size and place above her, its drawing and what assistive technology
// reads, that an unchanged re-sync costs nothing, and the host showing her tips in it.

#include "Characters/Zuvudo/ZuvudoSpeechBubbleOverlay.h"
#include "Characters/Zuvudo/ZuvudoSpeechBubbleView.h"
#include "Characters/Zuvudo/ZuvudoTipCopy.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "ZuvudoTestSupport.h"

#include <QAccessible>
#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace zuvudotest;
using testsupport::ensureWidgetApplication;

// The visible frame the bubble tests use: x 0 to 1280 and y 40 to 776, with y growing upward and a
// frame's y at its bottom edge, as the cases' arithmetic shows.
constexpr DesktopRect screen{0, 40, 1280, 736};

TEST(ZuvudoSpeechBubbleOverlay, TheBubbleFitsItsTextAndSitsOverTheTopOfHer) {
    // bubbleSize rounds the text size up and adds 20 across and 22 down: 100.2 becomes 101 + 20 =
    // 121 and 15 becomes 15 + 22 = 37; 44.5 becomes 45 + 22 = 67.
    EXPECT_EQ(ZuvudoSpeechBubbleOverlay::bubbleSize({100.2, 15.0}), (DesktopSize{121, 37}));
    EXPECT_EQ(ZuvudoSpeechBubbleOverlay::bubbleSize({240, 44.5}), (DesktopSize{260, 67}));
    struct Case {
        const char* name;
        DesktopRect creature;
        DesktopSize bubble;
        DesktopRect visible;
        DesktopPoint origin;
    };
    // Worked: the free case has x = 500 + 52 - 60 = 492 and y = 40 + 0.78 * 80 + 4 = 106.4; pushed
    // in, the bubble keeps 8 from either side, so 1280 - 120 - 8 = 1152, and on a screen narrower
    // than it the right margin puts it at -28.
    const Case cases[] = {
        // Centred on her; its bottom 0.78 of her height plus 4 above her feet.
        {"free", {500, 40, 104, 80}, {120, 40}, screen, {492, 40 + 62.4 + 4}},
        {"pushed in from the left", {-30, 40, 104, 80}, {120, 40}, screen, {8, 106.4}},
        {"pushed in from the right", {1250, 40, 104, 80}, {120, 40}, screen, {1280 - 120 - 8, 106.4}},
        {"a screen narrower than the bubble: the right margin wins", {0, 40, 104, 80}, {120, 40}, {0, 40, 100, 736},
         {100 - 120 - 8, 106.4}},
        // Near the top it slides down over her, but never below her feet plus 8.
        {"at the top", {500, 700, 104, 80}, {120, 40}, screen, {492, 776 - 40 - 8}},
        {"a tall bubble at the top", {500, 730, 104, 40}, {120, 80}, screen, {492, 738}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At the top its upper edge is kept 8 below the visible top, 776 - 40 - 8 = 728; a tall
        // bubble would then go to 688 but stops at her feet plus 8, 730 + 8 = 738, even though it
        // then passes the top.
        const DesktopRect frame = ZuvudoSpeechBubbleOverlay::bubbleFrame(c.bubble, c.creature, c.visible);
        EXPECT_NEAR(frame.x, c.origin.x, 1e-9);
        EXPECT_NEAR(frame.y, c.origin.y, 1e-9);
        EXPECT_EQ(frame.size(), c.bubble);
    }
}

TEST(ZuvudoSpeechBubbleView, WrapsLongTextAt240PointsAndUsesItsOwnFontAndColours) {
    ensureWidgetApplication();
    // measureText lays the text out at the given wrap width; the welcome must wrap to at least two
    // lines of Woof!'s height yet stay within 240.
    const QSizeF welcome =
        ZuvudoSpeechBubbleView::measureText(std::string(ZuvudoTipCopy::guideWelcome), ZuvudoSpeechBubbleView::maximumTextWidth);
    const QSizeF woof = ZuvudoSpeechBubbleView::measureText("Woof!", ZuvudoSpeechBubbleView::maximumTextWidth);
    EXPECT_LE(welcome.width(), 240);
    EXPECT_GT(welcome.width(), 150);
    EXPECT_GE(welcome.height(), 2 * woof.height()) << "the welcome wraps";
    EXPECT_LT(woof.width(), 60);
    // The bubble's font is 12 pixels at medium weight; its colours are compared exactly.
    EXPECT_EQ(ZuvudoSpeechBubbleView::font().pixelSize(), 12);
    EXPECT_EQ(ZuvudoSpeechBubbleView::font().weight(), QFont::Medium);
    EXPECT_EQ(ZuvudoSpeechBubbleView::textColor(), QColor::fromRgbF(0.22f, 0.28f, 0.38f));
    EXPECT_EQ(ZuvudoSpeechBubbleView::fillColor(), QColor::fromRgbF(0.98f, 0.98f, 0.98f, 0.96f));
    EXPECT_EQ(ZuvudoSpeechBubbleView::strokeColor(), QColor::fromRgbF(0.12f, 0.12f, 0.12f, 1.0f));
}

TEST(ZuvudoSpeechBubbleView, DrawsABodyWithATailDownAtHerAndNothingWithoutText) {
    ensureWidgetApplication();
    ZuvudoSpeechBubbleView view;
    view.resize(121, 37);
    EXPECT_EQ(paintedBox(render(view, {121, 37})), QRect()) << "no text, no drawing";

    view.setText("Woof!");
    const QImage image = render(view, {121, 37});
    // Point (6, 14) is inside the body left of the text; the fill's 0.96 alpha is about 245, hence
    // the floor of 240.
    const QColor fill = ZuvudoSpeechBubbleView::fillColor();
    // Inside the body, away from the text: the fill.
    const QColor inside = image.pixelColor(6, 14);
    EXPECT_NEAR(inside.red(), fill.red(), 2);
    EXPECT_GE(inside.alpha(), 240);
    // The outline's dark stroke along the top edge, the tail's tip at the middle of the bottom row, and
    // nothing in the bottom corners beside the tail.
    EXPECT_LT(image.pixelColor(60, 0).red(), 120);
    EXPECT_GT(image.pixelColor(60, 0).alpha(), 100);
    EXPECT_GT(qAlpha(image.pixel(60, 35)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 35)), 0);
    EXPECT_EQ(qAlpha(image.pixel(110, 35)), 0);
    // Some of the text in its slate colour.
    int textPixels = 0;
    for (int y = 5; y < 25; ++y) {
        for (int x = 10; x < 60; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() >= 240 && c.blue() > c.red() + 20 && c.red() < 120) ++textPixels;
        }
    }
    EXPECT_GT(textPixels, 10);

    // The tail follows where she is when the bubble had to move aside, staying on the straight edge.
    view.setTailX(20);
    // setTailX keeps the tail off the rounded corner: 0 is raised to cornerRadius + tailHalfWidth,
    // after which row 35 has ink near column 13 and none at the centre, column 60.
    EXPECT_EQ(view.tailX(), 20);
    view.setTailX(0);
    EXPECT_EQ(view.tailX(), ZuvudoSpeechBubbleView::cornerRadius + ZuvudoSpeechBubbleView::tailHalfWidth);
    const QImage aside = render(view, {121, 37});
    EXPECT_GT(qAlpha(aside.pixel(13, 35)), 0);
    EXPECT_EQ(qAlpha(aside.pixel(60, 35)), 0);
}

TEST(ZuvudoSpeechBubbleView, IsReadAsStaticTextOnlyWhileItHasText) {
    ensureWidgetApplication();
    ZuvudoSpeechBubbleView view;
    view.resize(120, 40);
    view.show();
    // The same interface is read after each setText, so its role, state and name must follow the
    // text as it changes.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    // Shown but empty: not StaticText, reported invisible and with no name.
    EXPECT_NE(accessible->role(), QAccessible::StaticText);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
    view.setText("Pick me up!");
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_FALSE(accessible->state().invisible);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Pick me up!");
    // Clearing the text returns it to the empty state.
    view.setText("");
    EXPECT_NE(accessible->role(), QAccessible::StaticText);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
}

TEST(ZuvudoSpeechBubbleOverlay, AnUnchangedResyncLaysNothingOutAndSendsNothing) {
    ensureWidgetApplication();
    // A parent panel at (500, 40), the free case's spot, ordered to the front.
    GlimmetPanel parent({104, 80});
    parent.setFrame({500, 40, 104, 80});
    parent.orderFront();
    // The overlay asks this function for the visible frame of a panel; here it is always the test
    // screen.
    ZuvudoSpeechBubbleOverlay overlay([](const GlimmetPanel&) { return screen; });
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    EXPECT_FALSE(overlay.panel().isPanelVisible());
    // Starts hidden, and lets mouse events pass through it.
    EXPECT_TRUE(overlay.overlayPanel().ignoresMouseEvents());

    // layoutCount is a static count shared by every view, so the test compares differences against
    // a taken value.
    const int layouts = ZuvudoSpeechBubbleView::layoutCount();
    overlay.show("Woof!", parent.frame(), parent);
    EXPECT_EQ(ZuvudoSpeechBubbleView::layoutCount(), layouts + 1);
    EXPECT_TRUE(overlay.panel().isPanelVisible());
    const QSizeF text = ZuvudoSpeechBubbleView::measureText("Woof!", 240);
    // The same sizing as bubbleSize: the text size rounded up plus 20 by 22.
    const DesktopSize size{std::ceil(text.width()) + 20, std::ceil(text.height()) + 22};
    EXPECT_EQ(overlay.panel().frame().size(), size);
    EXPECT_EQ(overlay.bubbleView().text(), "Woof!");
    EXPECT_EQ(overlay.bubbleView().size(), QSize(int(size.width), int(size.height)));
    settle();

    const int settled = ZuvudoSpeechBubbleView::layoutCount();
    // The window system's counts of moves and restacks actually sent; identical shows must leave
    // these and the layout count where they are.
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    const DesktopRect frame = overlay.panel().frame();
    overlay.show("Woof!", parent.frame(), parent);
    overlay.show("Woof!", parent.frame(), parent);
    EXPECT_EQ(ZuvudoSpeechBubbleView::layoutCount(), settled) << "no text laid out";
    EXPECT_EQ(system.sentMoveCount(), moves) << "no move sent";
    EXPECT_EQ(system.sentRestackCount(), restacks) << "no restack sent";
    EXPECT_EQ(overlay.panel().frame(), frame);
    settle();
    EXPECT_EQ(ZuvudoSpeechBubbleView::layoutCount(), settled) << "and nothing redrawn";

    // She walks on: the bubble follows without laying its text out again.
    parent.setFrame({530, 40, 104, 80});
    // A 30-point move of the parent moves the bubble 30 with y unchanged, and the same text is not
    // laid out again.
    overlay.show("Woof!", parent.frame(), parent);
    EXPECT_EQ(overlay.panel().frame().x, frame.x + 30);
    EXPECT_EQ(overlay.panel().frame().y, frame.y);
    EXPECT_EQ(ZuvudoSpeechBubbleView::layoutCount(), settled);
}

// Fixture on a host: SetUp places her at (500, 40) at her preferred size and shows her before each
// test, with a GuideSuite built with no arguments.
struct ZuvudoBubbleOnHost : ::testing::Test, ZuvudoHost {
    GuideSuite guide;
    void SetUp() override {
        controller->applyFrame({500, 40}, controller->preferredSize());
        controller->show();
    }
    // Null until the companion has made its overlay, which it does only on first need.
    GlimmetSpeechBubbleOverlay* bubble() {
        auto* companion = controller->companion<GlimmetSpeechBubbleCompanion>();
        return companion ? companion->overlay() : nullptr;
    }
};

TEST_F(ZuvudoBubbleOnHost, HerTipShowsAboveHerWhileSheSpeaksAndFollowsHer) {
    ASSERT_NE(controller->companion<GlimmetSpeechBubbleCompanion>(), nullptr) << "her registration attaches it";
    controller->syncViewFromBehavior();
    EXPECT_EQ(bubble(), nullptr) << "made on first need";

    // A click without a drag pets her, and the sync inside it makes the overlay and shows "Woof!".
    controller->glimmetViewDidClickWithoutDrag(*view);
    ASSERT_EQ(model->state(), ZuvudoState::petting);
    // dynamic_cast gives null if the overlay is some other GlimmetSpeechBubbleOverlay type,
    // failing the next assert.
    auto* overlay = dynamic_cast<ZuvudoSpeechBubbleOverlay*>(bubble());
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->panel().isPanelVisible());
    EXPECT_EQ(overlay->bubbleView().text(), "Woof!");
    const DesktopRect her = controller->panelFrame();
    const DesktopRect shown = overlay->panel().frame();
    EXPECT_NEAR(shown.midX(), her.midX(), 0.5);
    // Its bottom sits 0.78 of her height plus 4 above her frame's y, the free case of bubbleFrame.
    EXPECT_NEAR(shown.y, her.y + 0.78 * her.height + 4, 0.5);

    // Moving her 40 with applyFrame moves the bubble too, with no sync in between.
    controller->applyFrame({540, 40}, controller->preferredSize());
    EXPECT_NEAR(overlay->panel().frame().midX(), controller->panelFrame().midX(), 0.5) << "on the same frame";

    // After the petting the guide's welcome comes back at once.
    for (int i = 0; i < 12; ++i) model->step(0.05);
    controller->syncViewFromBehavior();
    EXPECT_EQ(model->state(), ZuvudoState::idle);
    EXPECT_TRUE(overlay->panel().isPanelVisible());
    EXPECT_EQ(overlay->bubbleView().text(), std::string(ZuvudoTipCopy::guideWelcome));

    model->grab();
    controller->syncViewFromBehavior();
    EXPECT_FALSE(overlay->panel().isPanelVisible()) << "nothing is said while she is held at the welcome";
    EXPECT_EQ(bubble(), overlay) << "kept for the next tip";
}

}  // namespace
}  // namespace glimmets
