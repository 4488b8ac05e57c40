// The walker views: what they copy from their model and when they repaint, the ambient and click
// eyes, the two press forms with the micro-scene notice, and the renderer chosen at creation.

#include "Characters/Beaker/BeakerView.h"
#include "Characters/CaffeinatedChibi/CaffeinatedChibiView.h"
#include "Characters/Crumpet/CrumpetView.h"
#include "Characters/Grok/GrokView.h"
#include "Characters/JohnStick/JohnStickView.h"
#include "Characters/NoirAgent/NoirAgentView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ViewEventTestSupport.h"
#include "WalkerTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace glimmets {
namespace {

using namespace walkertest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using viewtest::RecordingScenes;
using State = WalkerState;

// A blink that opens for 0.1 s, so one frame of 0.2 s shuts the eyes.
GlimmetAmbientBlink quickBlink() {
    // The fixed supplier makes the blink timing the same on every run.
    return GlimmetAmbientBlink(WalkerView::blinkTuning, [] { return 0.1; });
}

// A shared sink for counting renderers whose totals no test reads.
int ignoredDraws = 0;

// Counts what it was asked to draw.
struct CountingRenderer : WalkerRenderer {
    // Points at a counter the test owns. The counter must outlive the view that takes ownership of
    // this renderer.
    int* draws;
    explicit CountingRenderer(int* counter) : draws(counter) {}
    // Ignores the painter, presentation and rect, so the count measures only how often the view
    // repaints.
    void draw(QPainter&, const WalkerPresentation&, const QRectF&) const override { ++*draws; }
};

// Records each delegate callback by name. Each callback except the click also appends its point,
// so calls and points stay aligned for drags.
struct RecordingHost : GlimmetViewDelegate {
    std::vector<std::string> calls;
    std::vector<DesktopPoint> points;
    // Starts at (-1, -1) so a test can tell whether a release reported a velocity.
    DesktopPoint velocity{-1, -1};
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint at) override {
        calls.push_back("began");
        points.push_back(at);
    }
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override {
        calls.push_back("dragged");
        points.push_back(point);
    }
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint at, DesktopPoint v) override {
        calls.push_back("released");
        points.push_back(at);
        velocity = v;
    }
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override { calls.push_back("clicked"); }
};

void send(QWidget& view, QEvent::Type type, QPointF global) {
    // Press and release carry LeftButton as the acting button. A move carries NoButton with
    // LeftButton held, and a release holds nothing.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The local position is always (5, 5) and only the global position varies, so any motion the
    // view sees comes from the global point.
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// A creature whose only answers are its flags.
struct Foreign : testsupport::FallingModel {
    bool settled = false;
    // The settled flag drives both the second field and the third value (1.0 when settled, 0.0
    // otherwise). airborne comes from FallingModel.
    GlimmetPresentation presentation() const override { return {false, settled, settled ? 1.0 : 0.0}; }
};

// One member: its view and model made the way a test needs them.
struct Member {
    std::string name;
    // The view takes its renderer from outside, so a test can inject a CountingRenderer or
    // whatever choose picked.
    std::function<std::unique_ptr<WalkerView>(std::unique_ptr<WalkerRenderer>)> makeView;
    std::function<std::unique_ptr<WalkerModel>()> makeModel;
    std::function<std::unique_ptr<WalkerRenderer>(const WalkerArt&)> choose;
    // Checks the renderer's dynamic type against the member's pixel-art class.
    std::function<bool(const WalkerRenderer&)> isPixelArt;
    WalkerArtStems stems;
    // gated: a press becomes a click until the pointer moves four points. ticks: the view is
    // expected to implement GlimmetAnimationTicking.
    bool gated;
    bool ticks;
    // The preferred size at the default pixel scale, and whether the host scales it uniformly.
    DesktopSize size = WalkerView::designSize;
    bool uniformScale = false;
    bool toldAtPress = true;  // a running micro-scene hears of the press (else never)
};

template <class View, class PixelArt>
Member member(std::string name, std::function<std::unique_ptr<WalkerModel>()> makeModel, bool gated, bool ticks) {
    return {std::move(name),
            [](std::unique_ptr<WalkerRenderer> renderer) { return std::make_unique<View>(std::move(renderer)); },
            std::move(makeModel),
            [](const WalkerArt& art) { return View::chooseRenderer(art); },
            [](const WalkerRenderer& renderer) { return dynamic_cast<const PixelArt*>(&renderer) != nullptr; },
            PixelArt::artStems(),
            gated,
            ticks};
}

template <class Model, class Tuning>
std::function<std::unique_ptr<WalkerModel>()> facingRight(Tuning tuning) {
    // Each call of the returned function builds a fresh model from a copy of the tuning, with
    // initial facing 1.0.
    return [tuning] { return std::make_unique<Model>(tuning, 1.0); };
}

// JohnStick keeps his size in preferences of the test's own.
Member johnStick() {
    Member m = member<JohnStickView, PixelArtJohnStickRenderer>(
        "JohnStick", [] { return std::make_unique<JohnStickModel>(JohnStickTuning{}, [] { return 1.0; }); }, true,
        false);
    m.makeView = [](std::unique_ptr<WalkerRenderer> renderer) {
        // Each view gets a fresh in-memory preferences suite, so no stored size carries over from
        // one view to the next.
        return std::make_unique<JohnStickView>(std::move(renderer), std::make_shared<InMemoryPreferencesSuite>());
    };
    m.size = {112, 168};
    m.uniformScale = true;
    m.toldAtPress = false;
    return m;
}

// Not gated, and it ticks. Its size matches JohnStick's, but the host does not scale it uniformly.
Member noirAgent() {
    Member m = member<NoirAgentView, PixelArtNoirAgentRenderer>(
        "NoirAgent", facingRight<NoirAgentModel>(NoirAgentTuning{}), false, true);
    m.size = {112, 168};
    return m;
}

// Builds six fresh members on every call. Gated: JohnStick, Beaker, Crumpet and CaffeinatedChibi.
// Ticking: NoirAgent, Beaker, Crumpet and Grok.
std::vector<Member> members() {
    return {johnStick(), noirAgent(), member<BeakerView, PixelArtBeakerRenderer>(
                "Beaker", facingRight<BeakerModel>(BeakerModel::standardTuning), true, true),
            member<CrumpetView, PixelArtCrumpetRenderer>(
                "Crumpet", facingRight<CrumpetModel>(CrumpetModel::standardTuning), true, true),
            member<CaffeinatedChibiView, PixelArtCaffeinatedChibiRenderer>(
                "CaffeinatedChibi", facingRight<CaffeinatedChibiModel>(CaffeinatedChibiTuning{}), true, false),
            member<GrokView, PixelArtGrokRenderer>("Grok", facingRight<GrokModel>(GrokTuning{}), false, true)};
}

TEST(WalkerView, EveryMemberHasItsSizeAndKeepsTheRendererItsRequiredStemsChoseAtCreation) {
    ensureWidgetApplication();
    for (const auto& m : members()) {
        SCOPED_TRACE(m.name);
        FakeWalkerArt fake;
        // Only the required stems are present, so the pixel-art renderer must be chosen without
        // any optional frame.
        fake.addAll(m.stems.requiredStems());
        auto view = m.makeView(m.choose(fake.art));
        EXPECT_EQ(view->preferredSize(), m.size);
        EXPECT_EQ(view->restorationSize(), m.size);
        const GlimmetEdgeInsets insets = view->contactFrameInsets();
        // For example, with a 112 x 168 size the top inset is 0.17 × 168 = 28.56 and each side is
        // 0.22 × 112 = 24.64.
        EXPECT_DOUBLE_EQ(insets.top, 0.17 * m.size.height);
        EXPECT_DOUBLE_EQ(insets.left, 0.22 * m.size.width);
        EXPECT_EQ(insets.bottom, 0);
        EXPECT_DOUBLE_EQ(insets.right, 0.22 * m.size.width);
        EXPECT_EQ(view->usesUniformPixelScale(), m.uniformScale);
        EXPECT_TRUE(m.isPixelArt(view->renderer())) << "the optional frames play no part";
        EXPECT_EQ(dynamic_cast<GlimmetAnimationTicking*>(view.get()) != nullptr, m.ticks);
        // Each required stem is removed in turn from the full set, so one missing required stem
        // forces the fallback even when every optional frame is present.
        for (const auto& required : m.stems.requiredStems()) {
            FakeWalkerArt lacking;
            lacking.addAll(m.stems.allStems());
            lacking.frames.erase(required);
            EXPECT_FALSE(m.isPixelArt(*m.choose(lacking.art))) << "without " << required;
        }
    }
}

TEST(WalkerView, ACopyOfTheModelRepaintedOnlyWhenItChanges) {
    ensureWidgetApplication();
    for (const auto& m : members()) {
        SCOPED_TRACE(m.name);
        int draws = 0;
        auto view = m.makeView(std::make_unique<CountingRenderer>(&draws));
        // The view must be sized and shown before paints happen, so that the draw count can grow
        // at all.
        view->resize(104, 80);
        view->show();
        auto model = m.makeModel();
        // Pumps events five times so that queued updates are painted before draws is read.
        const auto settle = [&] {
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        };
        settle();
        view->applyBehavior(*model);
        settle();
        // The baseline is taken after the first apply has settled, so only the repeated apply is
        // measured.
        const int before = draws;
        view->applyBehavior(*model);
        settle();
        EXPECT_EQ(draws, before) << "an equal presentation marks nothing";
        while (model->state() != State::walking) model->step(0.05);
        view->applyBehavior(*model);
        settle();
        EXPECT_EQ(view->presentation(), shown(State::walking, 1, false, model->walkFrame()));
        EXPECT_GT(draws, before);
        model->hitHorizontalBoundary();
        view->applyBehavior(*model);
        // Read without settling: the facing is copied into the presentation at once, not at paint
        // time.
        EXPECT_EQ(view->presentation().facing, -1);
    }
}

TEST(WalkerView, AnotherCreaturesModelShowsAStateFromItsFlagsAndKeepsTheFacing) {
    ensureWidgetApplication();
    for (const auto& m : members()) {
        SCOPED_TRACE(m.name);
        auto view = m.makeView(std::make_unique<CountingRenderer>(&ignoredDraws));
        auto own = m.makeModel();
        // A release with velocity (-100, 0) leaves the own model facing -1. That facing must
        // survive the foreign model, which has none.
        own->release({-100, 0});
        view->applyBehavior(*own);
        Foreign foreign;
        foreign.airborne = true;
        // Airborne shows flying, settled shows landing, and neither shows idle. The facing stays
        // -1 throughout.
        view->applyBehavior(foreign);
        EXPECT_EQ(view->presentation(), shown(State::flying, -1));
        foreign.airborne = false;
        foreign.settled = true;
        view->applyBehavior(foreign);
        EXPECT_EQ(view->presentation().state, State::landing);
        foreign.settled = false;
        view->applyBehavior(foreign);
        EXPECT_EQ(view->presentation(), shown(State::idle, -1));
    }
}

TEST(BeakerView, TheAmbientBlinkShutsTheEyesOnlyInIdleAndTheClickBlinkWhateverItDoes) {
    ensureWidgetApplication();
    BeakerView view(std::make_unique<PlaceholderBeakerRenderer>(), quickBlink());
    BeakerModel model(BeakerModel::standardTuning, 1.0);
    view.applyBehavior(model);
    // 0.2 s passes the 0.1 s interval, so the eyes shut and the view asks for a redraw.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_FALSE(view.advanceAnimation(0.01));  // still shut: nothing to redraw
    // Walking: the blink is held open and the eyes show open at once.
    while (model.state() != State::walking) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().eyesClosed);
    EXPECT_TRUE(view.advanceAnimation(1.0)) << "the held blink opens";
    EXPECT_FALSE(view.advanceAnimation(1.0));
    EXPECT_FALSE(view.presentation().eyesClosed);
    // The click blink: shut for the model's 0.16 s, then the walk goes on the same way.
    ASSERT_TRUE(model.reactToClick());
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::idle, 1, true));
    view.advanceAnimation(0.2);  // the ambient blink opening again changes nothing
    EXPECT_TRUE(view.presentation().eyesClosed);
    // Three 0.05 s steps give 0.15 s, still inside the 0.16 s click blink. The fourth step reaches
    // 0.20 s, and the walk resumes with the eyes open.
    for (int i = 0; i < 3; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_TRUE(view.presentation().eyesClosed);
    model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, State::walking);
    EXPECT_FALSE(view.presentation().eyesClosed);
}

TEST(GrokView, ShowsItsWalkFrameAndBlinksOnlyWhileIdleWithoutClickEyes) {
    ensureWidgetApplication();
    GrokView view(std::make_unique<PlaceholderGrokRenderer>(), quickBlink());
    GrokModel model(GrokTuning{}, 1.0);
    view.applyBehavior(model);
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    while (model.state() != State::walking) model.step(0.05);
    // Eight more 0.05 s steps (0.4 s) bring the model to walk frame 2.
    for (int i = 0; i < 8; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::walking, 1, false, 2));
}

TEST(CaffeinatedChibiView, ShowsTheSipAndTheWalkFrameAndNeverEyes) {
    ensureWidgetApplication();
    // Built without a blink; the presentation's eyes stay open.
    CaffeinatedChibiView view(std::make_unique<PlaceholderCaffeinatedChibiRenderer>());
    CaffeinatedChibiModel model(CaffeinatedChibiTuning{}, -1.0);
    while (model.state() != State::walking) model.step(0.05);
    // Eight steps of 0.03 s (0.24 s) leave walk frame 2. The facing shown is -1, as the model was
    // built.
    for (int i = 0; i < 8; ++i) model.step(0.03);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::walking, -1, false, 2));
    ASSERT_TRUE(model.reactToClick());
    view.applyBehavior(model);
    // The click turns into idle, frame 0 and sipping, with the facing kept.
    EXPECT_EQ(view.presentation(), shown(State::idle, -1, false, 0, true));
    // Another model: no sip; the walk frame shown is kept.
    Foreign foreign;
    view.applyBehavior(model);
    model.grab();
    // The model is grabbed but the foreign model is applied, so the sip is cleared by the model
    // type, not by the grab.
    view.applyBehavior(foreign);
    EXPECT_FALSE(view.presentation().sipping);
}

TEST(WalkerView, AGatedPressIsAClickUntilFourPointsThenTheDragBeginsAtThePressPoint) {
    ensureWidgetApplication();
    for (const auto& m : members()) {
        // Non-gated members skip this test; their presses start a drag at once.
        if (!m.gated) continue;
        SCOPED_TRACE(m.name);
        auto view = m.makeView(std::make_unique<CountingRenderer>(&ignoredDraws));
        RecordingHost host;
        view->setGlimmetDelegate(&host);
        // The pointer reaches the view in whole pixels; the gate's own edge, 3.9 points, below.
        send(*view, QEvent::MouseButtonPress, {300, 300});
        send(*view, QEvent::MouseMove, {303, 300});
        send(*view, QEvent::MouseButtonRelease, {303, 300});
        EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
        // A gesture built from the same press style checks the gate at fractional positions, which
        // send's whole pixels cannot reach.
        GlimmetPointerGesture gesture(view->style().press);
        EXPECT_TRUE(gesture.press({300, 300}, 1).empty());
        EXPECT_TRUE(gesture.drag({303.9, 300}, 1.01).empty());
        // A 3.9-point drag emits nothing, and its release emits a single event, the click.
        EXPECT_EQ(gesture.release({303.9, 300}, 1.02).size(), 1u);
        host.calls.clear();
        send(*view, QEvent::MouseButtonPress, {300, 300});
        // A 4-point move opens the gate: the drag starts at the press point and then moves, both
        // within this one move event.
        send(*view, QEvent::MouseMove, {304, 300});
        ASSERT_EQ(host.calls, (std::vector<std::string>{"began", "dragged"})) << "both in the same event";
        // Screen points: y grows upward, so compare through the first report.
        EXPECT_NE(host.points[0], host.points[1]);
        // x grows the same way on screen as on the desktop, so the two reports differ by exactly
        // the 4 pixels moved.
        EXPECT_EQ(host.points[1].x - host.points[0].x, 4);
        send(*view, QEvent::MouseButtonRelease, {304, 300});
        EXPECT_EQ(host.calls.back(), "released");
    }
}

TEST(GrokView, APressBeginsTheDragAtOnceAndAStillReleaseIsAThrowNeverAClick) {
    ensureWidgetApplication();
    GrokView view(std::make_unique<PlaceholderGrokRenderer>());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    send(view, QEvent::MouseButtonPress, {300, 300});
    // No movement between press and release still reports began then released, both at the same
    // point, with zero velocity.
    send(view, QEvent::MouseButtonRelease, {300, 300});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "released"}));
    EXPECT_EQ(host.points[0], host.points[1]);
    EXPECT_NEAR(host.velocity.x, 0, 1e-9);
    EXPECT_NEAR(host.velocity.y, 0, 1e-9);
}

TEST(WalkerView, ARunningMicroSceneHearsOfThePressWhereTheMemberTellsAndNothingIsToldWithoutOne) {
    for (const auto& m : members()) {
        SCOPED_TRACE(m.name);
        HostFixture fixture;
        auto madeView = m.makeView(std::make_unique<CountingRenderer>(&ignoredDraws));
        // A raw pointer is kept because the controller takes ownership of the view; the controller
        // outlives every send.
        WalkerView* view = madeView.get();
        auto controller = GlimmetWindowController::make(m.makeModel(), std::move(madeView), std::string("walker"), 0,
                                                        fixture.environment);
        // No micro-scene coordinator: the press goes on as usual.
        send(*view, QEvent::MouseButtonPress, {300, 300});
        send(*view, QEvent::MouseButtonRelease, {300, 300});
        auto scenes = std::make_shared<RecordingScenes>();
        GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
        send(*view, QEvent::MouseButtonPress, {300, 300});
        // Copied right after the press, before the move and release, so it shows what was told at
        // the press itself.
        const auto atPress = scenes->manipulated;
        // A 30-point move takes the press well past the gate, so gated members drag too.
        send(*view, QEvent::MouseMove, {330, 300});
        send(*view, QEvent::MouseButtonRelease, {330, 300});
        // The coordinator is cleared so the shared roster does not keep it for later members or
        // tests.
        GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
        if (!m.toldAtPress) {
            EXPECT_TRUE(scenes->manipulated.empty()) << "never told";
            continue;
        }
        ASSERT_EQ(atPress.size(), 1u) << "told at the press itself";
        EXPECT_EQ(atPress[0], controller.get());
        EXPECT_EQ(scenes->manipulated.size(), 1u) << "and only then";
    }
}

}  // namespace
}  // namespace glimmets
