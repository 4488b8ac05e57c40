// Vidaz's view and renderers offscreen: what the view copies from his model, the blink, the press,
// drag and click gate, the renderer choice, which frame the pixel-art renderer draws (over a fake
// loader), the placeholder's shapes and cues, and his context menu.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/SillyTurtles/VidazModel.h"
#include "Characters/SillyTurtles/VidazView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/World/GlimmetRoster.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ZuzoroRozav/WorldObjectMenuTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using State = VidazState;

// A blink that opens for 0.1 s, so one frame of 0.2 s closes the eyes.
GlimmetAmbientBlink quickBlink() { return GlimmetAmbientBlink(VidazView::blinkTuning, [] { return 0.1; }); }

// Builds a random source that returns the same value on every draw; makeVidaz feeds 0.9 to both of
// his random sources, so each run steps through the same states.
UnitRandom always(double value) {
    return [value] { return value; };
}

// Vidaz facing right, drawing nothing by chance.
std::unique_ptr<VidazModel> makeVidaz() {
    return std::make_unique<VidazModel>(SillyTurtleTunings::vidaz(), nullptr, always(0.9), always(0.9));
}

// Paints one presentation into a transparent image of the given size, by default the 104 x 80
// panel, and gives the renderer a rect covering the whole image.
QImage render(const SillyTurtleRenderer& renderer, const SillyTurtlePresentation& presentation, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, presentation, QRectF(0, 0, size.width(), size.height()));
    // The painter is ended before the conversion so all painting is finished on the image before
    // it is read back.
    painter.end();
    // Converted out of premultiplied form so pixel() returns straight colour values that near()
    // can compare channel by channel.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Returns the bounding box of every pixel with any alpha, or an empty QRect when nothing was
// painted; tests use it to see where a figure landed in the panel.
QRect paintedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Uniting with an empty box yields the 1x1 rect itself, so the first painted pixel
            // starts the box.
            if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Each of red, green and blue must lie within the tolerance, and alpha must exceed 200, so faint
// anti-aliased edge pixels never count as a match.
bool near(QRgb pixel, QColor colour, int tolerance = 14) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance && qAlpha(pixel) > 200;
}

// Defaults describe a plain presentation: tightenBolt, no pose, walk frame 0, facing right (1),
// eyes open. The braced list takes facing and eyesClosed before walkFrame, which is a different
// order from the parameters.
SillyTurtlePresentation shown(State state, VidazAction action = VidazAction::tightenBolt, bool pose = false, int walkFrame = 0,
                        double facing = 1, bool eyesClosed = false) {
    return {state, action, pose, facing, eyesClosed, walkFrame};
}

// His panel size is both the preferred and the restoration size, with no uniform pixel scale; the
// contact insets trim the top and both sides equally and leave the bottom at zero.
TEST(VidazView, StandsInA104By80PanelWithTheSharedContactInsets) {
    ensureWidgetApplication();
    VidazView view(std::make_unique<PlaceholderVidazRenderer>(), quickBlink());
    EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 80}));
    EXPECT_EQ(view.restorationSize(), (DesktopSize{104, 80}));
    EXPECT_FALSE(view.usesUniformPixelScale());
    EXPECT_FALSE(view.uniformPixelScaleOverride().has_value());
    const GlimmetEdgeInsets insets = view.contactFrameInsets();
    EXPECT_DOUBLE_EQ(insets.top, 13.6);
    EXPECT_DOUBLE_EQ(insets.left, 22.88);
    EXPECT_DOUBLE_EQ(insets.bottom, 0);
    EXPECT_DOUBLE_EQ(insets.right, 22.88);
}

// Pixel art is chosen only when every core stem is present and at least one grabbed frame, with or
// without the hand, is too; the last case lacks vidaz-landing and is refused even though it has a
// grabbed frame.
TEST(VidazView, ChoosesPixelArtOnlyWhenHisCoreFramesAndAGrabbedFrameExist) {
    struct Case {
        std::set<std::string> present;
        bool pixelArt;
    };
    const std::set<std::string> core{"vidaz-idle", "vidaz-flying", "vidaz-landing"};
    // Copies the core set and adds the extra stems, so each case starts from the same three core
    // frames.
    auto with = [&](std::initializer_list<std::string> more) {
        std::set<std::string> all = core;
        all.insert(more);
        return all;
    };
    const Case cases[] = {
        {with({"vidaz-grabbed-hand"}), true},
        {with({"vidaz-grabbed"}), true},
        {with({}), false},
        {{"vidaz-idle", "vidaz-flying", "vidaz-grabbed-hand"}, false},
    };
    for (const Case& c : cases) {
        // The first predicate answers for a whole span of stems, true only if all of them are
        // present; the second answers for a single stem.
        const bool chosen = SillyTurtleView::hasPixelArt(
            SillyTurtleLooks::vidaz(),
            [&](std::span<const std::string> stems) {
                for (const std::string& stem : stems) {
                    if (!c.present.contains(stem)) return false;
                }
                return true;
            },
            [&](const std::string& stem) { return c.present.contains(stem); });
        EXPECT_EQ(chosen, c.pixelArt) << c.present.size();
    }
}

// The view copies the model's state into its presentation, and the blink runs only while he is
// idle.
TEST(VidazView, CopiesHisModelAndBlinksOnlyWhileIdle) {
    ensureWidgetApplication();
    VidazView view(std::make_unique<PlaceholderVidazRenderer>(), quickBlink());
    auto model = makeVidaz();
    view.applyBehavior(*model);
    EXPECT_EQ(view.presentation(), shown(State::idle));
    // quickBlink fires after 0.1 s, so a 0.2 s step shuts the eyes; advanceAnimation returns true
    // because the presentation changed and needs a redraw.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_FALSE(view.advanceAnimation(0.01)) << "still shut: nothing to redraw";
    while (model->state() != State::walking) model->step(0.05);
    for (int i = 0; i < 7; ++i) model->step(0.05);  // 0.35 s: the third walk frame
    view.applyBehavior(*model);
    EXPECT_EQ(view.presentation(), shown(State::walking, VidazAction::tightenBolt, false, 2));
    // The return value is ignored here: this step only reopens the eyes that were shut while idle.
    view.advanceAnimation(0.2);  // the blink opens the eyes while he walks
    EXPECT_FALSE(view.advanceAnimation(0.2)) << "no blink while walking";
    // Even a 5 s step gives no redraw, since the blink does not run while he walks.
    EXPECT_FALSE(view.advanceAnimation(5));
    EXPECT_FALSE(view.presentation().eyesClosed);

    ASSERT_TRUE(model->startAction(VidazAction::hammer));
    // One 0.05 s tick into the hammer still shows the lead-in (pose false); three more ticks reach
    // the pose.
    model->step(0.05);
    view.applyBehavior(*model);
    EXPECT_EQ(view.presentation(), shown(State::action, VidazAction::hammer, false)) << "the lead-in";
    for (int i = 0; i < 3; ++i) model->step(0.05);
    view.applyBehavior(*model);
    EXPECT_EQ(view.presentation(), shown(State::action, VidazAction::hammer, true));

    // Another creature's model: a pose from its flags, facing kept.
    testsupport::FallingModel foreign;
    foreign.leaveSupport();
    view.applyBehavior(foreign);
    EXPECT_EQ(view.presentation().state, State::flying);
    EXPECT_EQ(view.presentation().action, VidazAction::tightenBolt);
}

// Records the delegate callbacks in the order they arrive, plus the points passed to begin and
// drag; the points given with a release are not kept.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> points;
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint, DesktopPoint) override { calls.push_back("released"); }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

// The local position is always (5, 5), so any movement the view sees comes from the global
// position. Press and release carry the left button; a move carries no button but reports the left
// button as held; a release reports no buttons held.
void send(QWidget& view, QEvent::Type type, QPointF global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// The first move is sqrt(3² + 2²) ≈ 3.6 points, under the threshold, so the release counts as a
// click. The second move is exactly 4 points and starts a drag, so a distance of 4 already counts.
TEST(VidazView, APressBecomesADragOnlyFourPointsFromWhereItStarted) {
    ensureWidgetApplication();
    VidazView view(std::make_unique<PlaceholderVidazRenderer>(), quickBlink());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {200, 300});
    send(view, QEvent::MouseMove, {203, 302});  // 3.6 points
    send(view, QEvent::MouseButtonRelease, {203, 302});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {200, 300});
    send(view, QEvent::MouseMove, {200, 304});
    send(view, QEvent::MouseButtonRelease, {200, 304});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "released"}));
    // The drag reports the press position converted to desktop coordinates, not the position of
    // the move that crossed the threshold.
    EXPECT_EQ(host.points[0], GlimmetPointerSource::desktopPoint({200, 300})) << "the drag begins at the press";
}

// Frames a test paints itself, each one opaque block of its own colour, looked up by stem.
struct FakeFrames {
    // Maps stems to their images; asked lists every stem the loader was asked for, in order,
    // including ones it did not have.
    std::map<std::string, PixelArtImageRef> frames;
    std::vector<std::string> asked;

    // Each frame is one opaque block, 52 x 40 by default, and the returned ref is kept, so a test
    // can compare chosenImage against that exact image.
    PixelArtImageRef add(const std::string& stem, QColor colour, QSize size = {52, 40}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return frames[stem] = PixelArtImage::make(image);
    }
    PixelArtVidazRenderer::ImageLoader loader() {
        // The loader captures this, so the FakeFrames must outlive any renderer built from it.
        // Unknown stems yield nullptr, which the renderer treats as a missing frame.
        return [this](const std::string& stem) {
            asked.push_back(stem);
            const auto found = frames.find(stem);
            return found == frames.end() ? nullptr : found->second;
        };
    }
};

// Only walk frames 00 and 05 exist here. Frame 7 lies past the last one and gets 05, frame -1 gets
// 00, and frame 1 gets 05, the next loaded frame.
TEST(PixelArtVidazRenderer, DrawsTheFrameOfTheStateWithItsFallbacks) {
    FakeFrames fake;
    const auto idle = fake.add("vidaz-idle", Qt::green);
    const auto blink = fake.add("vidaz-idle-blink", Qt::darkGreen);
    const auto walk0 = fake.add("vidaz-walk-00", Qt::red);
    const auto walk5 = fake.add("vidaz-walk-05", Qt::blue);
    const auto grabbed = fake.add("vidaz-grabbed", Qt::yellow);
    const auto hammer = fake.add("vidaz-hammer", Qt::cyan);
    const auto landing = fake.add("vidaz-landing", Qt::magenta);
    const PixelArtVidazRenderer renderer(fake.loader());
    EXPECT_TRUE(renderer.usesInjectedLoader());
    EXPECT_EQ(renderer.chosenImage(shown(State::idle)), idle);
    EXPECT_EQ(renderer.chosenImage(shown(State::idle, {}, false, 0, 1, true)), blink);
    EXPECT_EQ(renderer.chosenImage(shown(State::walking, {}, false, 7)), walk5);
    EXPECT_EQ(renderer.chosenImage(shown(State::walking, {}, false, -1)), walk0);
    EXPECT_EQ(renderer.chosenImage(shown(State::walking, {}, false, 1)), walk5)
        << "missing walk frames are skipped: the loaded ones stand for them, the last one beyond";
    // During the lead-in (pose false) even an action that has its own frame shows idle; tinker has
    // no frame at all and stays on idle even when posed.
    EXPECT_EQ(renderer.chosenImage(shown(State::action, VidazAction::hammer, false)), idle) << "the lead-in";
    EXPECT_EQ(renderer.chosenImage(shown(State::action, VidazAction::hammer, true)), hammer);
    EXPECT_EQ(renderer.chosenImage(shown(State::action, VidazAction::tinker, true)), idle);
    EXPECT_EQ(renderer.chosenImage(shown(State::grabbed)), grabbed) << "without the hand frame";
    EXPECT_EQ(renderer.chosenImage(shown(State::landing)), landing);
    EXPECT_EQ(renderer.chosenImage(shown(State::flying)), idle);
    // A second renderer is built after the hand frame is added, and it prefers vidaz-grabbed-hand
    // over vidaz-grabbed.
    fake.add("vidaz-grabbed-hand", Qt::gray);
    const PixelArtVidazRenderer withHand(fake.loader());
    EXPECT_EQ(withHand.chosenImage(shown(State::grabbed)), fake.frames["vidaz-grabbed-hand"]);
}

TEST(PixelArtVidazRenderer, FitsTheFrameStandingOnTheBottomAndMirrorsItFacingLeft) {
    FakeFrames fake;
    // A 52 x 40 frame with only its right half painted red shows where the figure lands and
    // whether it is mirrored.
    QImage half(52, 40, QImage::Format_ARGB32_Premultiplied);
    half.fill(Qt::transparent);
    QPainter(&half).fillRect(QRect(26, 0, 26, 40), Qt::red);
    fake.frames["vidaz-idle"] = PixelArtImage::make(half);
    const PixelArtVidazRenderer renderer(fake.loader());
    // The frame scales 2x to fill 104 x 80, so the red half covers x 52 to 103; facing -1 mirrors
    // it to x 0 to 51.
    EXPECT_EQ(paintedBox(render(renderer, shown(State::idle))), QRect(52, 0, 52, 80)) << "2x, right half";
    EXPECT_EQ(paintedBox(render(renderer, shown(State::idle, {}, false, 0, -1))), QRect(0, 0, 52, 80));
    // A 52 x 20 frame at 2x becomes 104 x 40 and stands on the panel's bottom edge, so it starts
    // at y 40.
    EXPECT_EQ(PixelArtVidazRenderer::fittedRect({52, 20}, QRectF(0, 0, 104, 80)), QRectF(0, 40, 104, 40));
    // A tall panel stands the figure in 70/97 of 168 points at its bottom.
    const QRectF tall = PixelArtVidazRenderer::fittedRect({52, 40}, QRectF(0, 0, 300, 200));
    // Traced: about 121.24 points tall, bottom at 200, centred horizontally at 150 in the
    // 300-point width.
    EXPECT_NEAR(tall.height(), 168 * 70.0 / 97.0, 1e-9);
    EXPECT_DOUBLE_EQ(tall.bottom(), 200);
    EXPECT_DOUBLE_EQ(tall.center().x(), 150);
}

// With no frame loaded at all, the pixel-art renderer draws the placeholder, so the pixel at (52,
// 20) shows the shell colour, just as the placeholder test finds there.
TEST(PixelArtVidazRenderer, WithoutAnyFrameDrawsThePlaceholderTurtle) {
    FakeFrames fake;
    const PixelArtVidazRenderer renderer(fake.loader());
    const QImage image = render(renderer, shown(State::idle));
    EXPECT_TRUE(near(image.pixel(52, 20), PlaceholderVidazRenderer::shellColour()));
}

// With an empty loader the renderer uses the live lookup and queues its preload once, at
// construction: 31 stems in all, with walk frames 00 to 05 at indices 0 to 5 and the action frames
// from index 6 to the end.
TEST(PixelArtVidazRenderer, QueuesEveryWalkAndActionFrameOnceWithoutALoader) {
    std::vector<std::vector<std::string>> queued;
    SillyTurtleArtLookup lookup = SillyTurtleArtLookup::live();
    lookup.preload = [&](const std::vector<std::string>& stems) { queued.push_back(stems); };
    // Only preload is replaced on the live lookup, so the stems are recorded instead of being
    // loaded.
    const PixelArtVidazRenderer renderer({}, lookup);
    EXPECT_FALSE(renderer.usesInjectedLoader());
    ASSERT_EQ(queued.size(), 1u);
    ASSERT_EQ(queued[0].size(), 31u);
    EXPECT_EQ(queued[0][0], "vidaz-walk-00");
    EXPECT_EQ(queued[0][5], "vidaz-walk-05");
    EXPECT_EQ(queued[0][6], "vidaz-tighten-bolt");
    EXPECT_EQ(queued[0][30], "vidaz-happy-dance");
}

TEST(PlaceholderVidazRenderer, DrawsTheShellWrenchAndToolboxSquashedByState) {
    const PlaceholderVidazRenderer renderer;
    const QImage idle = render(renderer, shown(State::idle));
    // Shell: the oval inscribed in the rectangle inset by 18 and 10; belly low in the middle.
    EXPECT_EQ(paintedBox(idle), QRect(18, 10, 68, 60));
    EXPECT_TRUE(near(idle.pixel(52, 20), PlaceholderVidazRenderer::shellColour()));
    EXPECT_TRUE(near(idle.pixel(52, 60), PlaceholderVidazRenderer::bellyColour()));
    EXPECT_TRUE(near(idle.pixel(28, 38), PlaceholderVidazRenderer::wrenchColour()));
    EXPECT_TRUE(near(idle.pixel(72, 45), PlaceholderVidazRenderer::toolboxColour()));
    EXPECT_TRUE(near(idle.pixel(37, 29), Qt::white)) << "an open eye";
    EXPECT_TRUE(near(idle.pixel(41, 29), Qt::black)) << "its pupil";
    const QImage blink = render(renderer, shown(State::idle, {}, false, 0, 1, true));
    EXPECT_FALSE(near(blink.pixel(37, 29), Qt::white)) << "eyes shut";
    struct Case {
        State state;
        double squash;
    };
    // The oval's bottom sits at 70 and the scaling is pinned at y 80, so it moves to 80 - 10 ×
    // squash. For landing (0.75) the bottom goes to 72.5 and the height to 60 × 0.75 = 45.
    for (const Case& c : {Case{State::grabbed, 0.88}, Case{State::flying, 0.92}, Case{State::landing, 0.75}}) {
        const QRect box = paintedBox(render(renderer, shown(c.state)));
        // Squashed toward the panel's bottom edge, where the scaling is pinned.
        EXPECT_NEAR(box.bottom() + 1, 80 - 10 * c.squash, 1);
        EXPECT_NEAR(box.height(), 60 * c.squash, 1.5);
    }
    const QImage left = render(renderer, shown(State::idle, {}, false, 0, -1));
    // Mirroring maps x 28 to 104 - 1 - 28 = 75 at the same height.
    EXPECT_TRUE(near(left.pixel(104 - 1 - 28, 38), PlaceholderVidazRenderer::wrenchColour())) << "mirrored";
}

TEST(PlaceholderVidazRenderer, ShowsTheActionCueOnlyOnceThePoseShows) {
    const PlaceholderVidazRenderer renderer;
    struct Case {
        VidazAction action;
        QPoint at;
        QColor colour;
    };
    const Case cases[] = {
        {VidazAction::oopsWrenchSlips, {86, 26}, PlaceholderVidazRenderer::sparkColour()},
        {VidazAction::startledSparks, {86, 26}, PlaceholderVidazRenderer::sparkColour()},
        {VidazAction::idea, {52, 12}, PlaceholderVidazRenderer::bulbColour()},
        {VidazAction::checkList, {52, 12}, PlaceholderVidazRenderer::bulbColour()},
        {VidazAction::help, {84, 40}, PlaceholderVidazRenderer::toolColour()},
        {VidazAction::happyDance, {84, 40}, PlaceholderVidazRenderer::toolColour()},
        {VidazAction::hammer, {84, 40}, PlaceholderVidazRenderer::toolColour()},
    };
    // Each cue must be absent during the lead-in, under a strict tolerance of 6, and present once
    // posed, under a looser tolerance of 16 that allows for blending.
    for (const Case& c : cases) {
        // Labels any failure with the action's raw name.
        SCOPED_TRACE(std::string(rawValue(c.action)));
        const QImage leadIn = render(renderer, shown(State::action, c.action, false));
        const QImage posed = render(renderer, shown(State::action, c.action, true));
        EXPECT_FALSE(near(leadIn.pixel(c.at), c.colour, 6));
        EXPECT_TRUE(near(posed.pixel(c.at), c.colour, 16));
    }
}

// A controller hosting his model with a placeholder view, with raw pointers kept so tests can
// reach both after ownership moves.
struct VidazHost : HostFixture {
    std::shared_ptr<GlimmetWindowController> controller;
    VidazModel* model = nullptr;
    VidazView* view = nullptr;

    VidazHost() {
        auto made = makeVidaz();
        auto madeView = std::make_unique<VidazView>(std::make_unique<PlaceholderVidazRenderer>(), quickBlink());
        // The raw pointers are taken before the unique_ptrs are moved into the controller; they
        // stay valid only while the controller holds the model and view.
        model = made.get();
        view = madeView.get();
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("vidaz"), -134,
                                                   environment);
    }

    // Each call builds a fresh default menu, so a test reopens the menu to see state that has
    // changed since.
    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
};

std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> all;
    // Separators are listed as "-" so the expected title lists can show where they sit.
    for (QAction* item : menu.actions()) all.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return all;
}

// Returns the submenu of the first item whose text matches, or nullptr when no item matches or it
// has no submenu; callers dereference the result directly.
QMenu* submenu(QMenu& menu, const std::string& title) {
    for (QAction* item : menu.actions()) {
        if (item->text().toStdString() == title) return item->menu();
    }
    return nullptr;
}

// Separators are skipped, so the Objects submenu's eleven entries, one of them a separator, give
// ten flags.
std::vector<bool> enabled(QMenu& menu) {
    std::vector<bool> all;
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator()) all.push_back(item->isEnabled());
    }
    return all;
}

TEST(VidazView, HisMenuHasActionsComedyObjectsAndShopTalkBeforeTheTail) {
    VidazHost host;
    auto menu = host.menu();
    const auto top = titles(*menu);
    ASSERT_GE(top.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 4),
              (std::vector<std::string>{"Actions", "Comedy", "Objects", "Walk shop talk"}));
    EXPECT_EQ(top.back(), "Put Away");
    EXPECT_EQ(titles(*submenu(*menu, "Actions")), (std::vector<std::string>{"Tighten Bolt", "Hammer", "Inspect",
                                                                            "Kneel Repair", "Open Toolbox", "Wrench Up"}));
    EXPECT_EQ(submenu(*menu, "Actions")->title(), "Actions");
    EXPECT_EQ(titles(*submenu(*menu, "Comedy")),
              (std::vector<std::string>{"Oops Wrench Slips", "Surprise Part Pops", "Startled Sparks", "Frustrated Bolt",
                                        "Messy Grease", "Happy Dance"}));
    EXPECT_EQ(titles(*submenu(*menu, "Objects")),
              (std::vector<std::string>{"Drop Toolbox", "Drop Gear", "Drop Metal Plate", "Drop Pipe", "Drop Crate",
                                        "Drop Bolt", "Drop Spring", "Drop Can", "-", "Remove One Object\u2026",
                                        "Remove My Objects"}));
    // Action items carry the action's raw name as a string, while object items carry the prop's
    // enum value as an int.
    EXPECT_EQ(submenu(*menu, "Actions")->actions()[1]->data().toString(), "hammer");
    EXPECT_EQ(submenu(*menu, "Objects")->actions()[1]->data().toInt(), static_cast<int>(VidazMechanicProp::gear));
    EXPECT_EQ(enabled(*submenu(*menu, "Actions")), std::vector<bool>(6, true));
    // Without the world objects no prop can be dropped.
    EXPECT_EQ(enabled(*submenu(*menu, "Objects")), std::vector<bool>(10, false));

    // "Walk shop talk" toggles his walking speech.
    QAction* talk = menu->actions()[3];
    EXPECT_TRUE(talk->isCheckable());
    EXPECT_FALSE(talk->isChecked());
    talk->trigger();
    EXPECT_TRUE(host.model->isWalkingSpeechEnabled());
    EXPECT_TRUE(host.menu()->actions()[3]->isChecked());
}

TEST(VidazView, ActionItemsAreEnabledOnlyWhileHeIsFreeIdleOrWalking) {
    VidazHost host;
    // Yields 1 when all six items are enabled, 0 when all are disabled and -1 for a mix, after
    // checking that Comedy's flags match Actions' flags.
    const auto actionsEnabled = [&] {
        auto menu = host.menu();
        const auto a = enabled(*submenu(*menu, "Actions"));
        const auto c = enabled(*submenu(*menu, "Comedy"));
        EXPECT_EQ(a, c);
        return a == std::vector<bool>(6, true) ? 1 : a == std::vector<bool>(6, false) ? 0 : -1;
    };
    EXPECT_EQ(actionsEnabled(), 1);
    // Each host-side block (dragging, magnet hold, photo pause) is undone before the next, so
    // every check tests a single cause.
    host.controller->setUserDragging(true);
    EXPECT_EQ(actionsEnabled(), 0);
    host.controller->setUserDragging(false);
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    EXPECT_EQ(actionsEnabled(), 0);
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(false);
    host.controller->setPhotoPaused(true);
    EXPECT_EQ(actionsEnabled(), 0);
    host.controller->setPhotoPaused(false);
    // From here the model steps stack: a running action, then a grab, release and land; each
    // leaves him neither idle nor walking.
    ASSERT_TRUE(host.model->startAction(VidazAction::tinker));
    EXPECT_EQ(actionsEnabled(), 0) << "already playing an action";
    host.model->grab();
    EXPECT_EQ(actionsEnabled(), 0);
    host.model->release({});
    EXPECT_EQ(actionsEnabled(), 0);
    host.model->land();
    EXPECT_EQ(actionsEnabled(), 0);
}

TEST(VidazView, ChoosingAnActionStartsItOnlyWhenItMayAndABadPayloadDoesNothing) {
    VidazHost host;
    auto menu = host.menu();
    QAction* hammer = submenu(*menu, "Actions")->actions()[1];
    hammer->trigger();
    EXPECT_EQ(host.model->state(), State::action);
    EXPECT_EQ(host.model->action(), VidazAction::hammer);
    EXPECT_EQ(host.view->presentation().state, State::action) << "shown at once";
    // From a menu opened earlier, while the action runs: refused.
    QAction* comedy = submenu(*menu, "Comedy")->actions()[5];
    comedy->trigger();
    EXPECT_EQ(host.model->action(), VidazAction::hammer);

    VidazHost other;
    QAction bad(QStringLiteral("x"));
    // An unknown name, an int and an empty payload each fail to name an action, so he stays idle;
    // a null action is ignored as well.
    for (const QVariant& payload : {QVariant(QStringLiteral("dance")), QVariant(2), QVariant()}) {
        bad.setData(payload);
        other.view->manualActionFromContextMenu(&bad);
        EXPECT_EQ(other.model->state(), State::idle);
    }
    other.view->manualActionFromContextMenu(nullptr);
    // The raw name "happyDance" is a valid payload: photo pause refuses it, and once the pause is
    // lifted the same item starts the action.
    bad.setData(QStringLiteral("happyDance"));
    other.controller->setPhotoPaused(true);
    other.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(other.model->state(), State::idle) << "paused by photo mode";
    other.controller->setPhotoPaused(false);
    other.view->manualActionFromContextMenu(&bad);
    EXPECT_EQ(other.model->action(), VidazAction::happyDance);
}

TEST(VidazView, DroppingAPropEndsTheRemovalModeFirst) {
    VidazHost host;
    // The fake coordinator is put in the shared roster's world-object slot and cleared at the end,
    // so no other test sees it.
    auto coordinator = std::make_shared<testsupport::FakeWorldObjectCoordinator>();
    GlimmetRoster& roster = GlimmetRoster::shared();
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
    QAction item(QStringLiteral("Drop Gear"));
    // The prop payload must be an int in the prop range: a string and 99 both reach no coordinator
    // call. A valid gear ends removal mode first, and the placement that follows is refused.
    item.setData(QStringLiteral("gear"));  // not a number: ignored
    host.view->dropMechanicPropFromContextMenu(&item);
    EXPECT_TRUE(coordinator->calls.empty());
    item.setData(99);
    host.view->dropMechanicPropFromContextMenu(&item);
    EXPECT_TRUE(coordinator->calls.empty());
    item.setData(static_cast<int>(VidazMechanicProp::gear));
    host.view->dropMechanicPropFromContextMenu(&item);
    EXPECT_EQ(coordinator->calls, (std::vector<std::string>{"endRemovalMode"}));
    EXPECT_TRUE(coordinator->placements.empty()) << "the generic placement refuses catalogue props";
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
}

}  // namespace
}  // namespace glimmets
