// The tiny kaiju views: what they copy from their model and when they repaint, blinking, the press,
// drag and click gate, the "Actions" submenu, the pixel scale and the design size the host is told.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/TinyKaiju/BytewingView.h"
#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "TinyKaijuTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace kaijutest;
using testsupport::ensureWidgetApplication;
using testsupport::HostFixture;
using State = TinyKaijuState;

// Every roll returns 0.9, which picks facing right. It is also above every personality chance, so
// each of those rolls is refused.
UnitRandom facingRight() {
    return [] { return 0.9; };
}

// A blink that opens for 0.1 s, so one frame of 0.2 s closes the eyes.
GlimmetAmbientBlink quickBlink() {
    return GlimmetAmbientBlink(TinyKaijuView::blinkTuning, [] { return 0.1; });
}

// Records the delegate calls in order. Only the begin and drag calls add a point, so points[0] is
// where a drag began and points[1] is its first drag target.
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

// A move carries no button but keeps the left button held, and a release reports the left button
// with nothing held. The local position is fixed at (5, 5), so only the global point differs from
// one event to the next.
void send(QWidget& view, QEvent::Type type, QPointF global) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(5, 5), global, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

// A creature whose only answers are its flags.
struct Foreign : testsupport::FallingModel {
    bool settled = false;
    // Only settled changes this presentation. The airborne and walking flags that the tests set
    // are fields of FallingModel.
    GlimmetPresentation presentation() const override { return {false, settled, settled ? 1.0 : 0.0}; }
};

// Joint acts that record who the user took hold of.
struct RecordingScenes : GlimmetInteractionCoordinator {
    std::vector<GlimmetInteractionParticipant*> manipulated;
    // Holds isUserDragging as it was when each call came in, so a test can tell whether the notice
    // came before or after the drag began.
    std::vector<bool> draggingAtTheTime;
    // Every hook but participantBeganDirectManipulation does nothing, so the coordinator records
    // without acting on the world.
    bool handles(const GlimmetInteractionParticipant&) override { return false; }
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext&, double) override { return false; }
    void participantRemoved(const GlimmetInteractionParticipant&) override {}
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override {
        manipulated.push_back(&participant);
        draggingAtTheTime.push_back(participant.isUserDragging());
    }
    void dismiss() override {}
};

TEST(TinyKaijuView, ACopyOfTheModelRepaintedOnlyWhenItChanges) {
    ensureWidgetApplication();
    FakeKaijuArt fake;
    ZidavivudeView view(std::make_unique<PlaceholderZidavivudeRenderer>(), quickBlink(), fake.art);
    ZidavivudeModel model(ZidavivudeTuning(), facingRight());
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::idle, 1));
    while (model.state() != State::walking) model.step(0.05);
    for (int i = 0; i < 7; ++i) model.step(0.05);  // 0.35 s: the third walk frame
    // The fake counts blocking art loads. A rise after applyBehavior shows the view measured its
    // design size again.
    const int loads = fake.totalBlockingLoads();
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::walking, 1, false, 2));
    EXPECT_GT(fake.totalBlockingLoads(), loads) << "a change settles the design size";
    // The same value again: nothing is redrawn, nothing is measured, the host is not asked.
    const int settled = fake.totalBlockingLoads();
    view.applyBehavior(model);
    EXPECT_EQ(fake.totalBlockingLoads(), settled);

    // Nine steps of 0.05 s put the action 0.45 s in, and the view copies it as the action with its
    // frame.
    ASSERT_TRUE(model.startAction(ZidavivudeAction::glowChase));
    for (int i = 0; i < 9; ++i) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation(), shown(State::action, 1, false, 0, int(ZidavivudeAction::glowChase), 1));
    EXPECT_EQ(view.action(), ZidavivudeAction::glowChase);
}

TEST(TinyKaijuView, BlinksOnlyWhileIdle) {
    ensureWidgetApplication();
    VodizadaView view(std::make_unique<PlaceholderVodizadaRenderer>(), quickBlink());
    VodizadaModel model(VodizadaTuning(), facingRight());
    view.applyBehavior(model);
    // The blink opens for 0.1 s, so a 0.2 s frame closes the eyes and asks for a redraw.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
    EXPECT_FALSE(view.advanceAnimation(0.01));  // still shut: nothing to redraw
    // The kaiju starts walking while its eyes are shut: they show open in that same presentation.
    while (model.state() != State::walking) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_EQ(view.presentation().state, State::walking);
    EXPECT_FALSE(view.presentation().eyesClosed);
    // Twenty frames of 0.2 s, 4 s in all, never close the eyes while walking.
    for (int i = 0; i < 20; ++i) view.advanceAnimation(0.2);
    EXPECT_FALSE(view.presentation().eyesClosed);
    // Back in idle the blink starts afresh.
    model.grab();
    model.release({});
    model.land();
    while (model.state() != State::idle) model.step(0.05);
    view.applyBehavior(model);
    EXPECT_FALSE(view.presentation().eyesClosed);
    // The blink was restarted on the return to idle, so one 0.2 s frame closes the eyes again.
    EXPECT_TRUE(view.advanceAnimation(0.2));
    EXPECT_TRUE(view.presentation().eyesClosed);
}

TEST(TinyKaijuView, AForeignModelShowsThePoseItsFlagsGive) {
    ensureWidgetApplication();
    ZozizaviroView view(std::make_unique<PlaceholderZozizaviroRenderer>(), quickBlink());
    // The random source returns 0.1, which gives the facing of -1 seen below.
    ZozizaviroModel own(ZozizaviroTuning(), [] { return 0.1; });  // faces left
    ASSERT_TRUE(own.startAction(ZozizaviroAction::escPush));
    // Thirty steps of 0.05 s, 1.5 s in all, keep escPush playing, so the view holds an action
    // before the foreign model is applied.
    for (int i = 0; i < 30; ++i) own.step(0.05);
    view.applyBehavior(own);
    ASSERT_EQ(view.presentation().action, int(ZozizaviroAction::escPush));
    Foreign foreign;
    foreign.airborne = true;
    view.applyBehavior(foreign);
    // The foreign model carries no action or frames, and the previous facing of -1 is kept.
    EXPECT_EQ(view.presentation(), shown(State::flying, -1));  // the first action, frames 0, facing kept
    foreign.airborne = false;
    foreign.walking = true;
    view.applyBehavior(foreign);
    EXPECT_EQ(view.presentation().state, State::walking);
    foreign.settled = true;  // the landing flag wins over the motion flags
    view.applyBehavior(foreign);
    EXPECT_EQ(view.presentation().state, State::landing);
    foreign.settled = false;
    foreign.walking = false;
    view.applyBehavior(foreign);
    EXPECT_EQ(view.presentation(), shown(State::idle, -1));
}

TEST(TinyKaijuView, APressBecomesADragOnlyFourPointsFromWhereItStarted) {
    ensureWidgetApplication();
    ZidavivudeView view(std::make_unique<PlaceholderZidavivudeRenderer>(), quickBlink());
    RecordingHost host;
    view.setGlimmetDelegate(&host);
    // Less than 4 points of travel (events carry whole pixels: 3 across, 2 down): a click.
    send(view, QEvent::MouseButtonPress, {200, 300});
    // A move of 3 across and 2 down stays below 4 points on either axis, so the release counts as
    // a click.
    send(view, QEvent::MouseMove, {203, 302});
    send(view, QEvent::MouseButtonRelease, {203, 302});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
    // Exactly 4 points: the drag begins at the press point; the same event drags to where the pointer is.
    host.calls.clear();
    send(view, QEvent::MouseButtonPress, {200, 300});
    // This move is 4 points straight down. It produces both "began" at the press point and
    // "dragged" to the pointer.
    send(view, QEvent::MouseMove, {200, 304});
    send(view, QEvent::MouseMove, {210, 320});
    send(view, QEvent::MouseButtonRelease, {210, 320});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"began", "dragged", "dragged", "released"}));
    EXPECT_EQ(host.points[0], GlimmetPointerSource::desktopPoint({200, 300}));
    EXPECT_EQ(host.points[1], GlimmetPointerSource::desktopPoint({200, 304}));
    // A drag without a press in this view is ignored, and the release that follows is a click.
    host.calls.clear();
    // The view saw no press, so this move reaches the host as nothing, and the release alone is
    // reported as a click.
    send(view, QEvent::MouseMove, {260, 360});
    send(view, QEvent::MouseButtonRelease, {260, 360});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clicked"}));
}

// A kaiju of the member on a host over fakes.
template <class Model, class View>
struct KaijuHost : HostFixture {
    FakeKaijuArt fake;
    std::shared_ptr<GlimmetWindowController> controller;
    Model* model = nullptr;
    View* view = nullptr;

    // The controller takes ownership of the model and the view. The raw pointers stay usable for
    // as long as controller lives.
    explicit KaijuHost(std::unique_ptr<TinyKaijuRenderer> renderer = nullptr) {
        auto made = make();
        // Without a given renderer the view chooses one from the fake art, the way a real member
        // would.
        auto madeView = std::make_unique<View>(renderer ? std::move(renderer) : View::chooseRenderer(fake.art),
                                               quickBlink(), fake.art);
        model = made.get();
        view = madeView.get();
        // Every host uses the id "kaiju", which the species menu section is registered under
        // below, and an offset of 0.
        controller = GlimmetWindowController::make(std::move(made), std::move(madeView), std::string("kaiju"), 0,
                                                   environment);
    }

    // Facing right; the members with a personality refuse every roll (0.9 is above their chance).
    static std::unique_ptr<Model> make() {
        if constexpr (std::is_base_of_v<TinyKaijuPersonalityModel, Model>) {
            return std::make_unique<Model>(typename Model::TuningType(), facingRight(), facingRight());
        } else {
            return std::make_unique<Model>(typename Model::TuningType(), facingRight());
        }
    }

    // Fresh items are built on each call, so the flags reflect the model and controller as they
    // are at that moment. Only the flags outlive the local owner.
    std::vector<bool> enabledItems() {
        QObject owner;
        std::vector<bool> enabled;
        for (QAction* item : view->actionMenuItems(&owner)) enabled.push_back(item->isEnabled());
        return enabled;
    }
    std::vector<std::string> actionTitles() {
        std::vector<std::string> titles;
        QWidget parent;
        // A member without actions returns no menu, which leaves titles empty.
        if (QMenu* menu = view->actionsMenu(&parent)) {
            EXPECT_EQ(menu->title(), "Actions");
            for (QAction* item : menu->actions()) titles.push_back(item->text().toStdString());
        }
        return titles;
    }
};

using VodizadaHost = KaijuHost<VodizadaModel, VodizadaView>;
using ZidavivudeHost = KaijuHost<ZidavivudeModel, ZidavivudeView>;
using ZozizaviroHost = KaijuHost<ZozizaviroModel, ZozizaviroView>;
using BytewingHost = KaijuHost<BytewingModel, BytewingView>;
using VaziverHost = KaijuHost<VaziverModel, VaziverView>;
using RareduzudeHost = KaijuHost<RareduzudeModel, RareduzudeView>;

TEST(TinyKaijuView, ActionsSubmenuOfTheRosterEnabledByStateWhenBuilt) {
    ZidavivudeHost zidavivude;
    EXPECT_EQ(zidavivude.actionTitles(), (std::vector<std::string>{"Excited Flutter", "Monitor Bonk", "Glow Chase"}));
    ZozizaviroHost zozizaviro;
    EXPECT_TRUE(zozizaviro.actionTitles().empty());
    QWidget parent;
    EXPECT_EQ(zozizaviro.view->actionsMenu(&parent), nullptr);

    VodizadaHost host;
    EXPECT_EQ(host.actionTitles(), (std::vector<std::string>{"Coffee Chaos", "Roar & Stomp", "Tiny Kaiju Tantrum"}));
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, true));
    // One enabled state, worked out when the menu is built.
    QObject owner;
    // These items are built before the grab, to show that an item keeps the enabled state it had
    // when built.
    const auto items = host.view->actionMenuItems(&owner);
    // A grab disables every freshly built item, and so do the flying and landing states that
    // follow.
    host.model->grab();
    EXPECT_TRUE(items[2]->isEnabled());
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, false));
    host.model->release({});
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, false));
    host.model->land();
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, false));
    while (host.model->state() != State::idle) host.model->step(0.05);
    // Poke is not one of the three menu entries, yet playing it still disables them all.
    ASSERT_TRUE(host.model->startAction(VodizadaAction::poke));
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, false));  // playing an action
    while (host.model->state() == State::action) host.model->step(0.05);
    while (host.model->state() != State::walking) host.model->step(0.05);
    // Walking counts as free, so the items are enabled again.
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, true));
    // A user drag on the controller, or a magnet hold, disables the items even though the model is
    // walking.
    host.controller->setUserDragging(true);
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, false));
    host.controller->setUserDragging(false);
    MagnetHoldCompanion::of(*host.controller).setHeldByMagnet(true);
    EXPECT_EQ(host.enabledItems(), std::vector<bool>(3, false));
}

TEST(TinyKaijuView, TheDefaultMenuCarriesTheActionsOfVodizadaAndZidavivudeOnly) {
    VodizadaHost vodizada;
    ZozizaviroHost zozizaviro;
    // The registry is static and outlives any host, so the section is removed again at the end of
    // the test.
    GlimmetContextMenu::registerSpeciesSection("kaiju", &TinyKaijuView::appendActionsSection);
    auto menu = GlimmetContextMenu::makeDefaultMenu(*vodizada.controller);
    ASSERT_NE(menu->actions().front()->menu(), nullptr);
    EXPECT_EQ(menu->actions().front()->text(), "Actions");
    // The "Actions" entry is first in Vodizada's default menu and holds its three actions.
    EXPECT_EQ(menu->actions().front()->menu()->actions().size(), 3);
    auto plain = GlimmetContextMenu::makeDefaultMenu(*zozizaviro.controller);
    // Zozizaviro has no actions menu, so its default menu has no "Actions" entry.
    for (QAction* item : plain->actions()) EXPECT_NE(item->text(), "Actions");
    GlimmetContextMenu::removeSpeciesSection("kaiju");
}

TEST(TinyKaijuView, AChosenActionShowsAtOnceAndResizesAroundTheBottomCentre) {
    VodizadaHost host(nullptr);
    // The first roar frame is wide: its body, at 101 points, reaches 126.25 points either side.
    host.fake.add("vodizada-roar-stomp-side-eye", {60, 30}, {0, 4, 60, 24}, QColor(1, 2, 3));
    const DesktopRect before = host.controller->panel().frame();
    EXPECT_EQ(before.width, 104);
    // Index 1 is "Roar & Stomp", the second menu entry. The action shows at once and the panel
    // widens to 255 without any step of the model.
    host.view->actionFromContextMenu(1);
    EXPECT_EQ(host.model->state(), State::action);
    EXPECT_EQ(host.model->activeAction(), VodizadaAction::roarAndStomp);
    EXPECT_EQ(host.view->presentation(), shown(State::action, 1, false, 0, int(VodizadaAction::roarAndStomp), 0));
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{255, 104}));
    const DesktopRect after = host.controller->panel().frame();
    EXPECT_EQ(after.width, 255);
    EXPECT_EQ(after.height, 104);
    // The width changes about the middle and the height is unchanged. The same y means the bottom
    // edge stays where it was.
    EXPECT_NEAR(after.midX(), before.midX(), 1);
    EXPECT_EQ(after.y, before.y);
    // Not a roster index, or a kaiju busy with an action: nothing happens.
    host.view->actionFromContextMenu(3);
    host.view->actionFromContextMenu(-1);
    host.view->actionFromContextMenu(0);
    EXPECT_EQ(host.model->activeAction(), VodizadaAction::roarAndStomp);
    // Back in idle it is 104 wide again.
    while (host.model->state() == State::action) host.model->step(0.05);
    // Until the controller syncs, the panel keeps the action's width. The sync brings it back to
    // 104.
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(host.controller->panel().frame().width, 104);
}

// The members whose renderer sizes poses tell the host that size; the others stay 104 x 104.
TEST(TinyKaijuView, MembersSizedByTheirArtTellTheHostTheSizeOfThePoseShown) {
    // The grabbed pose is 252.5 points wide, as in the roar test. The three members sized by their
    // art report a width of 255, and Vaziver reports 104.
    const auto grabbedSize = [](auto& host, const std::string& species) {
        // A grabbed frame whose body, at 101 points, reaches 126.25 points either side.
        host.fake.add(species + "-grabbed", {60, 30}, {0, 4, 60, 24}, QColor(1, 2, 3));
        host.model->grab();
        host.controller->syncViewFromBehavior();
        return host.view->preferredSize();
    };
    ZidavivudeHost zidavivude;
    ZozizaviroHost zozizaviro;
    BytewingHost bytewing;
    VaziverHost vaziver;
    EXPECT_EQ(grabbedSize(zidavivude, "zidavivude"), (DesktopSize{255, 104}));
    EXPECT_EQ(grabbedSize(zozizaviro, "zozizaviro"), (DesktopSize{255, 104}));
    EXPECT_EQ(grabbedSize(bytewing, "bytewing"), (DesktopSize{255, 104}));
    EXPECT_EQ(grabbedSize(vaziver, "vaziver"), (DesktopSize{104, 104}));
}

TEST(BytewingView, WithoutArtItIs104By104InEveryStateAndAction) {
    BytewingHost host;
    EXPECT_NE(dynamic_cast<const PlaceholderBytewingRenderer*>(&host.view->renderer()), nullptr);
    // The design size is 104 × 104 for all six states with every Bytewing action.
    for (State state : {State::idle, State::walking, State::grabbed, State::flying, State::landing, State::action}) {
        for (BytewingAction action : allBytewingActions) {
            EXPECT_EQ(PixelArtBytewingRenderer::designSize(state, action, host.fake.art), (DesktopSize{104, 104}));
        }
    }
    EXPECT_EQ(host.actionTitles(), (std::vector<std::string>{"Wing Stretch", "Fire Breath"}));
    // Bytewing takes the same 1.35 as the other members at pixel scale 2.
    GlimmetSettings(host.defaults).setPixelScale(2);
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.35);
}

TEST(BytewingView, TheFireBreathWidensThePanelAboutItsBottomCentreAndItNarrowsAfter) {
    BytewingHost host;
    // Flames as wide as the body is high: each frame's body, at 101 points, reaches 126.25 points
    // either side of the canvas centre.
    for (const std::string& stem : frameStems(BytewingAction::fireBreath)) {
        host.fake.add(stem, {60, 30}, {0, 4, 60, 24}, QColor(1, 2, 3));
    }
    const DesktopRect before = host.controller->panel().frame();
    EXPECT_EQ(before.width, 104);
    // Chosen while flying: nothing.
    host.model->release({0, 0});
    host.view->actionFromContextMenu(1);
    EXPECT_EQ(host.model->state(), State::flying);
    host.model->land();
    while (host.model->state() != State::idle) host.model->step(0.05);
    host.controller->syncViewFromBehavior();
    const DesktopRect idle = host.controller->panel().frame();
    host.view->actionFromContextMenu(1);
    EXPECT_EQ(host.model->activeAction(), BytewingAction::fireBreath);
    EXPECT_EQ(host.view->presentation().state, State::action) << "shown at once";
    const DesktopRect wide = host.controller->panel().frame();
    EXPECT_EQ(wide.width, 255);
    EXPECT_NEAR(wide.midX(), idle.midX(), 1);
    EXPECT_EQ(wide.y, idle.y);
    // A click meanwhile restarts nothing.
    host.model->step(0.05);
    host.controller->glimmetViewDidClickWithoutDrag(*host.view);
    EXPECT_EQ(host.model->activeAction(), BytewingAction::fireBreath);
    EXPECT_NEAR(host.model->actionElapsed(), 0.05, 1e-12);
    // Counting one 0.05 s step at a time, the action lasts about 6.91 s, give or take one step.
    double elapsed = 0.05;
    while (host.model->state() == State::action) {
        host.model->step(0.05);
        elapsed += 0.05;
    }
    EXPECT_NEAR(elapsed, 6.91, 0.05 + 1e-9);
    host.controller->syncViewFromBehavior();
    const DesktopRect after = host.controller->panel().frame();
    EXPECT_EQ(after.width, 104);
    EXPECT_NEAR(after.midX(), idle.midX(), 1);
    EXPECT_EQ(after.y, idle.y);
}

TEST(TinyKaijuView, ZidavivudeFollowsTheArtOfEachPose) {
    ZidavivudeHost host;
    // The first two walk frames are narrow, 10 px of body on a 20 px canvas. Only the third frame
    // is wide.
    host.fake.add("zidavivude-walk-00", {20, 30}, {5, 4, 10, 24}, QColor(1, 2, 3));
    host.fake.add("zidavivude-walk-01", {20, 30}, {5, 4, 10, 24}, QColor(1, 2, 3));
    host.fake.add("zidavivude-walk-02", {60, 30}, {0, 4, 60, 24}, QColor(1, 2, 3));
    EXPECT_EQ(host.view->preferredSize(), (DesktopSize{104, 104}));
    while (host.model->state() != State::walking) host.model->step(0.05);
    host.controller->syncViewFromBehavior();
    // The panel is 255 wide as soon as walking begins, although two of the three walk frames are
    // narrow.
    EXPECT_EQ(host.controller->panel().frame().width, 255);
    host.model->grab();
    // The grabbed pose has no wide art here, so the panel is back to 104.
    host.controller->syncViewFromBehavior();
    EXPECT_EQ(host.controller->panel().frame().width, 104);
}

TEST(TinyKaijuView, AClickPlaysTheMembersClickActionAndShowsIt) {
    VodizadaHost vodizada;
    // A click with no drag makes each member play its own click action, shown at once.
    vodizada.controller->glimmetViewDidClickWithoutDrag(*vodizada.view);
    EXPECT_EQ(vodizada.model->activeAction(), VodizadaAction::poke);
    EXPECT_EQ(vodizada.view->presentation().state, State::action);
    ZozizaviroHost zozizaviro;
    // A magnet hold makes the click do nothing, so the kaiju stays idle until the hold ends.
    MagnetHoldCompanion::of(*zozizaviro.controller).setHeldByMagnet(true);
    zozizaviro.controller->glimmetViewDidClickWithoutDrag(*zozizaviro.view);
    EXPECT_EQ(zozizaviro.model->state(), State::idle);  // held by the magnet: no reaction
    MagnetHoldCompanion::of(*zozizaviro.controller).setHeldByMagnet(false);
    zozizaviro.controller->glimmetViewDidClickWithoutDrag(*zozizaviro.view);
    EXPECT_EQ(zozizaviro.model->activeAction(), ZozizaviroAction::stubbornShove);
    ZidavivudeHost zidavivude;
    zidavivude.controller->glimmetViewDidClickWithoutDrag(*zidavivude.view);
    EXPECT_EQ(zidavivude.model->activeAction(), ZidavivudeAction::excitedFlutter);
    EXPECT_EQ(zidavivude.view->presentation().state, State::action);
}

TEST(TinyKaijuView, PixelScaleTwoScalesByOnePointThreeFive) {
    ZozizaviroHost host;
    EXPECT_TRUE(host.view->usesUniformPixelScale());
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.0);
    GlimmetSettings(host.defaults).setPixelScale(2);
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.35);
    // Scale 2 maps to a factor of 1.35, so 104 becomes 104 × 1.35 = 140.4.
    EXPECT_NEAR(host.controller->scaledSize({104, 104}).width, 140.4, 1e-9);
    GlimmetSettings(host.defaults).setPixelScale(1);
    EXPECT_EQ(host.view->uniformPixelScaleOverride(), 1.0);
    // The top inset is 0.17 × 104 = 17.68 and each side is 0.22 × 104 = 22.88.
    EXPECT_EQ(host.view->contactFrameInsets(), (GlimmetEdgeInsets{0.17 * 104, 0.22 * 104, 0, 0.22 * 104}));
    // A view with no host has no settings to read and keeps the factor of 1.0.
    ZozizaviroView alone(std::make_unique<PlaceholderZozizaviroRenderer>(), quickBlink());
    EXPECT_EQ(alone.uniformPixelScaleOverride(), 1.0);
}

TEST(TinyKaijuView, TheMicroSceneHearsOfADragFirstWhenOneIsRunning) {
    VodizadaHost host;
    // No micro-scene coordinator yet: a drag tells nobody and still begins.
    send(*host.view, QEvent::MouseButtonPress, {300, 300});
    // A 20-point move starts a drag, and the release throws the kaiju, which leaves it flying.
    send(*host.view, QEvent::MouseMove, {320, 300});
    send(*host.view, QEvent::MouseButtonRelease, {320, 300});
    EXPECT_EQ(host.model->state(), State::flying);

    auto scenes = std::make_shared<RecordingScenes>();
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, scenes);
    send(*host.view, QEvent::MouseButtonPress, {300, 300});
    // A 1-point move is still a press, so the coordinator hears nothing.
    send(*host.view, QEvent::MouseMove, {301, 300});
    EXPECT_TRUE(scenes->manipulated.empty());  // still only a press
    send(*host.view, QEvent::MouseMove, {320, 300});
    send(*host.view, QEvent::MouseButtonRelease, {320, 300});
    // The roster is shared, so the coordinator is cleared before any assertion can end the test
    // early.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, nullptr);
    ASSERT_EQ(scenes->manipulated.size(), 1u);
    EXPECT_EQ(scenes->manipulated[0], host.controller.get());
    // isUserDragging was false when the scene heard of the drag, so the scene is told before the
    // host begins it.
    EXPECT_EQ(scenes->draggingAtTheTime, std::vector<bool>{false}) << "told before the host begins the drag";
}

TEST(TinyKaijuView, VaziverAndRareduzudeStay104By104AndNeverAskTheHostToResize) {
    VaziverHost vaziver;
    RareduzudeHost rareduzude;
    // Frames far wider than the panel, for every pose they might show.
    for (const char* stem : {"vaziver-idle", "vaziver-grabbed", "vaziver-flying", "vaziver-landing",
                             "vaziver-personality-suspicious", "rareduzude-idle", "rareduzude-curious-reach",
                             "rareduzude-grab-wrap-00"}) {
        vaziver.fake.add(stem, {60, 30}, {0, 4, 60, 24}, QColor(1, 2, 3));
        rareduzude.fake.add(stem, {60, 30}, {0, 4, 60, 24}, QColor(1, 2, 3));
    }
    const auto staysPut = [](GlimmetWindowController& controller, TinyKaijuView& view, auto start) {
        // A frame the host did not choose: a re-size would put it back to 104 x 104.
        const DesktopRect odd{300, 200, 150, 150};
        controller.panel().setFrame(odd);
        ASSERT_TRUE(start());
        controller.syncViewFromBehavior();
        EXPECT_EQ(view.preferredSize(), (DesktopSize{104, 104}));
        EXPECT_EQ(controller.panel().frame(), odd);
    };
    staysPut(*vaziver.controller, *vaziver.view, [&] { return vaziver.model->reactToClick(); });
    EXPECT_EQ(vaziver.view->action(), VaziverAction::suspiciousStare);
    staysPut(*rareduzude.controller, *rareduzude.view,
             [&] { return rareduzude.model->startAction(RareduzudeAction::grabWrap); });
    EXPECT_EQ(rareduzude.view->action(), RareduzudeAction::grabWrap);
    // Thrown and landed, still the same size.
    rareduzude.model->grab();
    rareduzude.controller->syncViewFromBehavior();
    EXPECT_EQ(rareduzude.view->preferredSize(), (DesktopSize{104, 104}));
    // The grab also leaves the panel at 150 × 150, so no pose of Rareduzude asks for a size.
    EXPECT_EQ(rareduzude.controller->panel().frame().size(), (DesktopSize{150, 150}));
}

TEST(TinyKaijuView, VaziverAndRareduzudeMenusAndClicks) {
    VaziverHost vaziver;
    EXPECT_EQ(vaziver.actionTitles(), (std::vector<std::string>{"Suspicious Stare"}));
    RareduzudeHost rareduzude;
    EXPECT_EQ(rareduzude.actionTitles(), (std::vector<std::string>{"Curious Reach", "Grab / Wrap"}));
    EXPECT_EQ(rareduzude.enabledItems(), std::vector<bool>(2, true));
    // Scooting counts as walking for the menu.
    while (rareduzude.model->state() != RareduzudeModel::scooting) rareduzude.model->step(0.05);
    EXPECT_EQ(rareduzude.enabledItems(), std::vector<bool>(2, true));
    // Index 1 is "Grab / Wrap". Once it plays, both items are disabled.
    rareduzude.view->actionFromContextMenu(1);
    EXPECT_EQ(rareduzude.model->activeAction(), RareduzudeAction::grabWrap);
    EXPECT_EQ(rareduzude.view->presentation(), shown(State::action, 1, false, 0, int(RareduzudeAction::grabWrap), 0));
    EXPECT_EQ(rareduzude.enabledItems(), std::vector<bool>(2, false));

    // A click plays the member's click action and shows it at once.
    vaziver.controller->glimmetViewDidClickWithoutDrag(*vaziver.view);
    EXPECT_EQ(vaziver.model->activeAction(), VaziverAction::suspiciousStare);
    EXPECT_EQ(vaziver.view->presentation().state, State::action);
    RareduzudeHost clicked;
    clicked.controller->glimmetViewDidClickWithoutDrag(*clicked.view);
    EXPECT_EQ(clicked.model->activeAction(), RareduzudeAction::curiousReach);
    EXPECT_EQ(clicked.view->presentation().state, State::action);

    // The scoot frame is what the view copies as its walk frame.
    RareduzudeHost scooter;
    while (scooter.model->state() != RareduzudeModel::scooting) scooter.model->step(0.05);
    // Seven steps of 0.05 s, 0.35 s in all, reach scoot frame 2, the same timing as Zidavivude's
    // third walk frame.
    for (int i = 0; i < 7; ++i) scooter.model->step(0.05);
    scooter.controller->syncViewFromBehavior();
    EXPECT_EQ(scooter.view->scootFrame(), 2);
    EXPECT_EQ(scooter.view->presentation(), shown(State::walking, 1, false, 2));

    // The default menu carries their "Actions".
    GlimmetContextMenu::registerSpeciesSection("kaiju", &TinyKaijuView::appendActionsSection);
    auto menu = GlimmetContextMenu::makeDefaultMenu(*vaziver.controller);
    ASSERT_NE(menu->actions().front()->menu(), nullptr);
    EXPECT_EQ(menu->actions().front()->text(), "Actions");
    EXPECT_EQ(menu->actions().front()->menu()->actions().size(), 1);
    GlimmetContextMenu::removeSpeciesSection("kaiju");
}

}  // namespace
}  // namespace glimmets
