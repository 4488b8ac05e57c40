// The turtles' walking-speech bubble: its size and place above the turtle, its drawing, that an
// unchanged re-sync costs nothing, and the host showing a walking turtle's lines in it.

#include "Characters/SillyTurtles/RadovModel.h"
#include "Characters/SillyTurtles/RadovView.h"
#include "Characters/SillyTurtles/SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "Characters/SillyTurtles/SillyTurtleWalkingSpeechBubbleView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using View = SillyTurtleWalkingSpeechBubbleView;
using Overlay = SillyTurtleWalkingSpeechBubbleOverlay;

// Pumps the event loop five times, each pass for up to 10 ms, so that paints and window moves
// queued by a show are delivered before the test reads the paint, move and restack counters. One
// pass can leave behind events that were posted while it was running.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Resizes first so the view lays out at the size under test. It renders into a premultiplied image
// cleared to transparent, so untouched pixels keep alpha 0, then converts to plain ARGB32 so
// pixelColor and qAlpha return unpremultiplied values.
QImage renderBubble(QWidget& view, QSize size) {
    view.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Y grows upward here: this visible area spans y 40 to 776, and a bubble above a panel gets a
// larger y than the panel.
constexpr DesktopRect screen{0, 40, 1280, 736};

TEST(SillyTurtleWalkingSpeechBubbleOverlay, TheBubbleFitsItsLineAndSitsJustAboveTheDrawnBody) {
    // Both cases fit rounding the text size up, then adding 18 to the width and 19 to the height:
    // 40.2 becomes 41 + 18 = 59 and 13 becomes 32; 200 becomes 218 and 26.5 becomes 27 + 19 = 46.
    EXPECT_EQ(Overlay::bubbleSize({40.2, 13.0}), (DesktopSize{59, 32}));
    EXPECT_EQ(Overlay::bubbleSize({200, 26.5}), (DesktopSize{218, 46}));
    struct Case {
        const char* name;
        DesktopRect above;
        DesktopSize bubble;
        DesktopRect visible;
        DesktopPoint origin;
    };
    // The x values centre the bubble on the panel, then clamp it 8 points inside the visible area,
    // with the right clamp applied last. Free: 500 + 52 - 30 = 522. From the left: -18 is raised
    // to 8. From the right: 1272 is lowered to 1280 - 68 = 1212. Narrow screen: 8 is then lowered
    // to 50 - 68 = -18. No screen: the empty area gives 0 - 68 = -68.
    const Case cases[] = {
        // A compact panel: the body fills it, so the bubble sits 2 points above its top.
        {"free", {500, 40, 104, 80}, {60, 32}, screen, {522, 122}},
        // A tall (enlarged) panel: 2 points above 70/97 of the 168-point design height.
        {"tall panel", {500, 40, 140, 168}, {60, 32}, screen, {540, 40 + 168 * 70.0 / 97.0 + 2}},
        {"pushed in from the left", {-40, 40, 104, 80}, {60, 32}, screen, {8, 122}},
        {"pushed in from the right", {1250, 40, 104, 80}, {60, 32}, screen, {1280 - 60 - 8, 122}},
        {"a screen narrower than the bubble: the right margin wins", {0, 40, 104, 80}, {60, 32}, {0, 40, 50, 736},
         {50 - 60 - 8, 122}},
        // Near the top it stays 8 below the visible top, but never lower than 8 above the panel's bottom.
        {"at the top", {500, 680, 104, 80}, {60, 32}, screen, {522, 776 - 32 - 8}},
        {"a tall bubble at the top", {500, 730, 104, 40}, {60, 80}, screen, {522, 738}},
        {"no screen", {500, 40, 104, 80}, {60, 32}, {}, {-68, 48}},
    };
    // The y values are the panel bottom plus 2, capped at the visible top minus the bubble height
    // minus 8, but never below the panel bottom plus 8. At the top: 762 is capped to 776 - 32 - 8
    // = 736. Tall bubble: 772 is capped to 688, then raised to 730 + 8 = 738. No screen: 122 is
    // capped to -40, then raised to 48.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopRect frame = Overlay::bubbleFrame(c.bubble, c.above, c.visible);
        // NEAR rather than EQ because the tall panel's expected y is fractional (about 158.25).
        EXPECT_NEAR(frame.x, c.origin.x, 1e-9);
        EXPECT_NEAR(frame.y, c.origin.y, 1e-9);
        EXPECT_EQ(frame.size(), c.bubble);
    }
}

TEST(SillyTurtleWalkingSpeechBubbleView, WrapsLongLinesAt200PointsInItsOwnFontAndColours) {
    ensureWidgetApplication();
    const std::string longLine = "To be or not to be, that is the question I keep asking the curtain every evening.";
    // Both measurements use the same 200-point wrap width, so the one-word line gives the height
    // of a single text line for comparison.
    const QSizeF wrapped = View::measureText(longLine, View::maximumTextWidth);
    const QSizeF word = View::measureText("Bravo!", View::maximumTextWidth);
    EXPECT_LE(wrapped.width(), 200);
    EXPECT_GT(wrapped.width(), 150);
    EXPECT_GE(wrapped.height(), 2 * word.height()) << "the long line wraps";
    // Any wrapped width from 150 to 200 gives a bubble width from 168 to 218, which is within 50
    // of 218.
    EXPECT_NEAR(Overlay::bubbleSize(wrapped).width, 218, 50);
    EXPECT_EQ(View::font().pixelSize(), 11);
    EXPECT_EQ(View::font().weight(), QFont::Medium);
    EXPECT_EQ(View::textColor(), QColor::fromRgbF(0.22f, 0.28f, 0.38f, 1.0f));
    EXPECT_EQ(View::fillColor(), QColor::fromRgbF(0.98f, 0.98f, 0.98f, 0.96f));
    EXPECT_EQ(View::strokeColor(), QColor::fromRgbF(0.12f, 0.12f, 0.12f, 1.0f));
}

TEST(SillyTurtleWalkingSpeechBubbleView, DrawsABodyWithATailDownAtTheTurtleAndNothingWithoutText) {
    ensureWidgetApplication();
    View view;
    const QSize size(80, 32);
    // Rendered with no text set; every pixel must stay transparent, so an empty view draws neither
    // body nor tail.
    const QImage empty = renderBubble(view, size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) ASSERT_EQ(qAlpha(empty.pixel(x, y)), 0) << "no text, no drawing";
    }

    view.setText("Bravo!");
    const QImage image = renderBubble(view, size);
    // Inside the body, left of the text: the fill; the dark stroke along the top edge.
    const QColor inside = image.pixelColor(4, 12);
    EXPECT_GE(inside.red(), 240);
    EXPECT_GE(inside.alpha(), 230);
    // Column 40 is the middle of the 80-point width. Row 0 is the top edge, where the dark stroke
    // is drawn.
    EXPECT_LT(image.pixelColor(40, 0).red(), 120);
    EXPECT_GT(image.pixelColor(40, 0).alpha(), 100);
    // The tail's tip at the middle of the bottom row, nothing in the bottom corners beside it.
    EXPECT_GT(qAlpha(image.pixel(40, 31)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 31)), 0);
    EXPECT_EQ(qAlpha(image.pixel(70, 31)), 0);
    // Some of the text in its slate colour, within the body above the tail.
    int textPixels = 0;
    for (int y = 2; y < 24; ++y) {
        for (int x = 9; x < 71; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() >= 230 && c.blue() > c.red() + 20 && c.red() < 130) ++textPixels;
        }
    }
    EXPECT_GT(textPixels, 8);
}

TEST(SillyTurtleWalkingSpeechBubbleOverlay, AnUnchangedResyncMeasuresSendsAndRepaintsNothing) {
    ensureWidgetApplication();
    GlimmetPanel parent({104, 80});
    parent.setFrame({500, 40, 104, 80});
    parent.orderFront();
    // The lambda returns the same visible area for any panel, so placement uses the fixed
    // 1280-wide screen.
    Overlay overlay([](const GlimmetPanel&) { return screen; });
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    EXPECT_FALSE(overlay.panel().isPanelVisible());
    EXPECT_TRUE(overlay.overlayPanel().ignoresMouseEvents());
    // Before the first show, the bubble panel is hidden and keeps its initial size.
    EXPECT_EQ(overlay.panel().frame().size(), Overlay::initialPanelSize);

    // layoutCount is static across all views, so the test compares deltas rather than absolute
    // values.
    const int layouts = View::layoutCount();
    overlay.show("Bravo!", parent.frame(), parent);
    EXPECT_EQ(View::layoutCount(), layouts + 1);
    EXPECT_TRUE(overlay.panel().isPanelVisible());
    const DesktopSize size = Overlay::bubbleSize(View::measureText("Bravo!", 200));
    EXPECT_EQ(overlay.panel().frame().size(), size);
    EXPECT_EQ(overlay.bubbleView().size(), QSize(int(size.width), int(size.height)));
    // Settling here means paints and moves from the first show land before the baseline counts are
    // taken.
    settle();

    const int settledLayouts = View::layoutCount();
    const int paints = View::paintCount();
    const auto moves = system.sentMoveCount();
    const auto restacks = system.sentRestackCount();
    const DesktopRect frame = overlay.panel().frame();
    // Two repeated shows with the same text and parent frame must leave every counter and the
    // frame unchanged.
    overlay.show("Bravo!", parent.frame(), parent);
    overlay.show("Bravo!", parent.frame(), parent);
    settle();
    EXPECT_EQ(View::layoutCount(), settledLayouts) << "no text measured";
    EXPECT_EQ(View::paintCount(), paints) << "nothing repainted";
    EXPECT_EQ(system.sentMoveCount(), moves) << "no move sent";
    EXPECT_EQ(system.sentRestackCount(), restacks) << "no restack sent";
    EXPECT_EQ(overlay.panel().frame(), frame);

    // The turtle walks on: the bubble follows without measuring again.
    parent.setFrame({530, 40, 104, 80});
    overlay.show("Bravo!", parent.frame(), parent);
    // The bubble's size is unchanged and it is centred on the panel, so a 30-point move of the
    // panel moves the bubble exactly 30 points.
    EXPECT_EQ(overlay.panel().frame().x, frame.x + 30);
    EXPECT_EQ(overlay.panel().frame().y, frame.y);
    EXPECT_EQ(View::layoutCount(), settledLayouts);
}

// HostFixture supplies the environment passed to the controller.
struct RadovOnHost : ::testing::Test, testsupport::HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    RadovModel* model = nullptr;

    void SetUp() override {
        // The model's random source always returns 0.9, so the timing of lines repeats from run to
        // run.
        auto made = std::make_unique<RadovModel>(SillyTurtleTunings::radov(), [] { return 0.9; });
        model = made.get();
        controller = GlimmetWindowController::make(std::move(made), std::make_unique<RadovView>(std::make_unique<PlaceholderRadovRenderer>()),
                                                   std::string("radov"), -134, environment);
        // Companions come from the species registration; the test relies on this to attach the
        // speech-bubble companion.
        GlimmetSpeciesRegistrations::attachCompanions(*controller);
        controller->applyFrame({500, 40}, controller->preferredSize());
        controller->show();
    }
    // Null either when no companion is attached or when the companion has not created its overlay
    // yet.
    GlimmetSpeechBubbleOverlay* bubble() {
        auto* companion = controller->companion<GlimmetSpeechBubbleCompanion>();
        return companion ? companion->overlay() : nullptr;
    }
    // Steps the model (up to a minute) until its line is there or gone, syncing the host each step.
    bool stepUntil(bool speaking) {
        // 1200 steps of 0.05 s cover 60 seconds of model time. The host is synced after each step
        // so the bubble follows the model's current line.
        for (int i = 0; i < 1200; ++i) {
            model->step(0.05);
            controller->syncViewFromBehavior();
            if (model->walkingSpeechText().has_value() == speaking) return true;
        }
        return false;
    }
};

TEST_F(RadovOnHost, HisLinesShowInOneBubbleAboveHimThatFollowsHimAndHidesBetweenLines) {
    ASSERT_NE(controller->companion<GlimmetSpeechBubbleCompanion>(), nullptr) << "his registration attaches it";
    controller->syncViewFromBehavior();
    // A sync with no line yet must not create the overlay.
    EXPECT_EQ(bubble(), nullptr) << "made at the first line";

    model->setWalkingSpeechEnabled(true);
    ASSERT_TRUE(stepUntil(true));
    // The companion's generic overlay must be the turtle-specific bubble, so its panel and view
    // can be inspected.
    auto* overlay = dynamic_cast<SillyTurtleWalkingSpeechBubbleOverlay*>(bubble());
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->panel().isPanelVisible());
    EXPECT_EQ(overlay->bubbleView().text(), *model->walkingSpeechText());
    const DesktopRect him = controller->panelFrame();
    EXPECT_NEAR(overlay->panel().frame().midX(), him.midX(), 0.5);
    // The 2-point gap above the panel matches the compact-panel case in the placement test.
    EXPECT_NEAR(overlay->panel().frame().y, him.maxY() + 2, 1e-9);

    // Moving the frame without stepping the model checks that the bubble follows the frame change
    // itself.
    controller->applyFrame({him.x + 25, him.y}, controller->preferredSize());
    EXPECT_NEAR(overlay->panel().frame().midX(), controller->panelFrame().midX(), 0.5) << "on the same frame";

    ASSERT_TRUE(stepUntil(false));
    EXPECT_FALSE(overlay->panel().isPanelVisible()) << "ordered out between lines";
    ASSERT_TRUE(stepUntil(true));
    // The overlay is reused after being hidden, not created again.
    EXPECT_EQ(bubble(), overlay) << "the same bubble again";
    EXPECT_TRUE(overlay->panel().isPanelVisible());

    // Putting the turtle away must also hide a bubble that is showing.
    controller->putAway();
    EXPECT_FALSE(overlay->panel().isPanelVisible());
}

}  // namespace
}  // namespace glimmets
