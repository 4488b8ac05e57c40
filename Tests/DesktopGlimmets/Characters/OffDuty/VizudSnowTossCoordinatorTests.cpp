/*
 * Tests how Vizud's snow toss finds a Zavo in reach, starts the throw and lands the hit. A
 * window-less Creature participant, with a public frame and drag flag, lets the tests place each
 * Zavo exactly. Scene owns a coordinator, one Vizud and any number of Zavos, and ticks the
 * coordinator at 60 Hz; throwUntil advances Vizud's model to a chosen throw frame. The last test
 * runs both creatures on real window controllers to check the timing of the hit and the art Zavo
 * shows.
 */
#include "Characters/OffDuty/VizudModel.h"
#include "Characters/OffDuty/VizudSnowTossCoordinator.h"
#include "Characters/OffDuty/VizudView.h"
#include "Characters/OffDuty/ZavoModel.h"
#include "Characters/OffDuty/ZavoView.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "OffDutyHostTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace glimmets;

namespace {

using offdutytest::readyWithin;
using offdutytest::samePixels;

// A creature without a window: a model, a frame and a drag flag.
class Creature final : public GlimmetInteractionParticipant {
public:
    // Everything but the frame and the drag flag is fixed: the creature is visible, held by no
    // one, has simulated this frame with a step of 1/60 and has zero velocity.
    Creature(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame) : frame(frame), model_(std::move(model)) {}

    const std::string& positionStoreId() const override { return id_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return true; }
    std::uint64_t windowNumber() const override { return participantId(); }
    bool isUserDragging() const override { return dragging; }
    bool isHeldByAnotherCreature() const override { return false; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return false; }
    bool isCarriedByAnotherCreature() const override { return false; }
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 1.0 / 60; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override {}
    // Moving or placing the frame keeps its size, so the centre used for reach shifts by the same
    // amount.
    void nudgeFrame(DesktopPoint delta) override { frame = {frame.x + delta.x, frame.y + delta.y, frame.width, frame.height}; }
    void setPanelOrigin(DesktopPoint origin) override { frame = {origin.x, origin.y, frame.width, frame.height}; }

    // Public so that tests can place it; the coordinator sees it only through panelFrame.
    DesktopRect frame;
    // Read through isUserDragging; a dragged Zavo is never in reach.
    bool dragging = false;

private:
    std::string id_ = "creature";
    std::unique_ptr<GlimmetBehavior> model_;
};

// Idle, never bored: no draw ends an idle within a test.
template <class Model>
std::unique_ptr<Model> still() {
    // The chosen sources make the creature face right, draw 0.999 and blink every 1000 s. The
    // tuning type is deduced from what tuning() returns, so one helper serves both species.
    typename Model::Sources sources;
    sources.chooseFacing = [] { return 1.0; };
    sources.randomUnit = [] { return 0.999; };
    sources.randomBlinkInterval = [] { return 1000.0; };
    return std::make_unique<Model>(typename std::remove_cvref_t<decltype(std::declval<Model&>().tuning())>(),
                                   std::move(sources));
}

struct Scene {
    VizudSnowTossCoordinator coordinator;
    // Declared before participants, which takes its address in its initialiser.
    Creature vizud{still<VizudModel>(), {0, 40, 104, 80}};
    // Each Zavo is boxed, so the pointers in participants stay valid when the vector grows.
    std::vector<std::unique_ptr<Creature>> zavos;
    std::vector<GlimmetInteractionParticipant*> participants{&vizud};

    Creature& addZavo(DesktopRect frame) {
        zavos.push_back(std::make_unique<Creature>(still<ZavoModel>(), frame));
        participants.push_back(zavos.back().get());
        return *zavos.back();
    }
    // The cast relies on vizud having been built from still<VizudModel>().
    VizudModel& vizudModel() { return static_cast<VizudModel&>(vizud.behavior()); }
    static ZavoModel& zavoModel(Creature& c) { return static_cast<ZavoModel&>(c.behavior()); }
    // The result reports whether the coordinator has the toss in hand on this tick.
    bool tick() { return coordinator.tick({vizud, participants}, 1.0 / 60); }
    // Steps Vizud's model until his throw shows `frame`.
    void throwUntil(int frame) {
        while (vizudModel().state() == VizudState::snowToss && vizudModel().snowTossFrame() < frame) vizudModel().step(0.01);
    }
};

struct ReachRow {
    const char* name;
    DesktopRect zavo;
    bool dragging;
    bool reached;
};

TEST(VizudSnowTossCoordinator, AZavoIsInReachUpToTwoHundredSixtyPointsCentreToCentreAndNeverWhileDragged) {
    // The rows measure from Vizud's centre (52, 80). At 260 the Zavo's centre is 312, exactly 260
    // away. A width of 105 moves it to 312.5, out of reach. On the diagonal the centre is (−104,
    // 288): dx −156, dy 208, giving √(156² + 208²) = 260.
    for (const ReachRow& row : {ReachRow{"at 260", {260, 40, 104, 80}, false, true},
                                ReachRow{"at 260.5", {260, 40, 105, 80}, false, false},
                                ReachRow{"diagonal 260", {-156, 248, 104, 80}, false, true},
                                ReachRow{"dragged at 100", {100, 40, 104, 80}, true, false}}) {
        Scene scene;
        scene.addZavo(row.zavo).dragging = row.dragging;
        // Only Vizud's participant is handled, never a Zavo's.
        EXPECT_TRUE(scene.coordinator.handles(scene.vizud));
        EXPECT_FALSE(scene.coordinator.handles(*scene.zavos[0]));
        EXPECT_EQ(scene.tick(), row.reached) << row.name;
        EXPECT_EQ(scene.vizudModel().state() == VizudState::snowToss, row.reached) << row.name;
    }
}

TEST(VizudSnowTossCoordinator, HeTurnsToTheEarlierOfTwoEquallyNearZavosAndOnlyHeIsHit) {
    Scene scene;
    // Both centres lie 200 from Vizud's (−148 and 252 against 52). On the tie the Zavo added first
    // wins, so he turns left.
    Creature& left = scene.addZavo({-200, 40, 104, 80});
    Creature& right = scene.addZavo({200, 40, 104, 80});
    ASSERT_TRUE(scene.tick());
    EXPECT_EQ(scene.vizudModel().facing(), -1);
    scene.throwUntil(VizudTuning::snowTossReleaseFrame);
    EXPECT_TRUE(scene.tick());
    EXPECT_EQ(Scene::zavoModel(left).state(), ZavoState::snowballImpact);
    EXPECT_EQ(Scene::zavoModel(left).facing(), -1) << "hit from his right";
    EXPECT_EQ(Scene::zavoModel(right).state(), ZavoState::idle);
}

TEST(VizudSnowTossCoordinator, FromFrameFifteenTheHitIsAskedOnEveryTickUntilTheThrowEndsEvenWithNoZavoLeft) {
    Scene scene;
    Creature& zavo = scene.addZavo({200, 40, 104, 80});
    ASSERT_TRUE(scene.tick());
    // One frame short of the release, the tick still reports the throw but hits nobody.
    scene.throwUntil(VizudTuning::snowTossReleaseFrame - 1);
    EXPECT_TRUE(scene.tick()) << "a throw under way";
    EXPECT_EQ(Scene::zavoModel(zavo).state(), ZavoState::idle) << "not before the snowball flies";
    scene.throwUntil(VizudTuning::snowTossReleaseFrame);
    EXPECT_TRUE(scene.tick());
    EXPECT_EQ(Scene::zavoModel(zavo).state(), ZavoState::snowballImpact);
    // Poked meanwhile, he is no longer hit by the first call: a later tick of the throw hits him.
    Scene::zavoModel(zavo).land();
    Scene::zavoModel(zavo).grab();
    Scene::zavoModel(zavo).release({});
    Scene::zavoModel(zavo).land();
    Scene::zavoModel(zavo).step(1);
    ASSERT_EQ(Scene::zavoModel(zavo).state(), ZavoState::idle);
    // Vizud's model is stepped before each tick so that the throw stays in its release frames.
    scene.vizudModel().step(0.01);
    EXPECT_TRUE(scene.tick());
    EXPECT_EQ(Scene::zavoModel(zavo).state(), ZavoState::snowballImpact) << "asked again on a later tick";
    // This removes the only Zavo.
    scene.participants.pop_back();
    scene.vizudModel().step(0.01);
    EXPECT_TRUE(scene.tick()) << "no Zavo left, the throw still runs";
    scene.throwUntil(VizudTuning::snowTossFrameCount);
    // After the last frame the throw is over, and with nobody in reach the tick reports false.
    EXPECT_FALSE(scene.tick()) << "the throw over and nobody in reach";
}

TEST(VizudSnowTossCoordinator, FillsTheRostersSlotOnce) {
    testsupport::HostFixture host;
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{GlimmetRoster::Environment{}, hub};
    VizudSnowTossCoordinator::installIn(roster);
    VizudSnowTossCoordinator* first = VizudSnowTossCoordinator::installed(roster);
    ASSERT_NE(first, nullptr);
    // A second install keeps the first instance in the roster's slot.
    VizudSnowTossCoordinator::installIn(roster);
    EXPECT_EQ(VizudSnowTossCoordinator::installed(roster), first);
}

// Both on the desktop, 200 points apart: the toss begins at once and about 1.8 s later Zavo's panel
// shows his snowball sheet.
TEST(VizudSnowTossCoordinator, OnTheDesktopZavoShowsHisSnowballSheetAboutOnePointEightSecondsAfterTheTossBegins) {
    VizudModel::Sources vizudSources;
    vizudSources.randomUnit = [] { return 0.999; };
    // Both hosts draw 0.999 for their random units, which keeps each model's idle from ending
    // during the test.
    offdutytest::LoungerHost<VizudModel, VizudView> vizud(SoftVizudRenderer::poseNames(), vizudSources);
    ZavoModel::Sources zavoSources;
    zavoSources.randomUnit = [] { return 0.999; };
    auto zavoModel = std::make_unique<ZavoModel>(ZavoTuning(), std::move(zavoSources));
    ZavoModel& zavoBehavior = *zavoModel;
    auto zavoView = std::make_unique<ZavoView>(ZavoView::chooseRenderer(), [] { return false; });
    ZavoView& zavoContent = *zavoView;
    auto zavo = GlimmetWindowController::make(std::move(zavoModel), std::move(zavoView), std::string("zavo"), 0,
                                              vizud.environment);
    zavo->show();
    // The origins are 200 apart and the panels share a size, so the centres are 200 apart, well
    // within 260.
    vizud.controller->setPanelOrigin({300, 40});
    zavo->setPanelOrigin({500, 40});
    std::vector<GlimmetInteractionParticipant*> participants{vizud.controller.get(), zavo.get()};
    VizudSnowTossCoordinator coordinator;
    ASSERT_TRUE(coordinator.tick({*vizud.controller, participants}, 1.0 / 60));
    ASSERT_EQ(vizud.model->state(), VizudState::snowToss);
    double t = 0;
    // This steps Vizud's model at 60 Hz and syncs his view whenever the coordinator acts. The cap
    // of 3 s ends the loop if no hit comes.
    while (zavoBehavior.state() != ZavoState::snowballImpact && t < 3) {
        vizud.model->step(1.0 / 60);
        t += 1.0 / 60;
        if (coordinator.tick({*vizud.controller, participants}, 1.0 / 60)) vizud.controller->syncViewFromBehavior();
    }
    // The hit must come within one frame of 1.8 s.
    EXPECT_NEAR(t, 1.8, 1.0 / 60 + 1e-9);
    EXPECT_EQ(vizud.view->presentation().figure.state, VizudState::snowToss);
    zavo->syncViewFromBehavior();
    ASSERT_EQ(zavoContent.presentation().figure.state, ZavoState::snowballImpact);
    // The sheet's cells first: until they are decoded his chain falls back to his idle image.
    const auto firstCell = readyWithin([] {
        return PixelArt::readyCellImage(SoftZavoRenderer::snowballSheetStem, ZavoTuning::snowballImpactColumns,
                                        ZavoTuning::snowballImpactRows, 0);
    });
    // The image chosen for Zavo's figure must be the sheet's first cell, not the idle image it
    // would fall back to.
    const auto shown = SoftZavoRenderer::readyImage(zavoContent.presentation().figure);
    EXPECT_TRUE(samePixels(shown, firstCell));
}

}  // namespace
