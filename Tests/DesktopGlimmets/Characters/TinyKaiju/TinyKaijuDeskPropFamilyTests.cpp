// The tiny kaiju's desk props in the world-object coordinator, around the kaiju's own models on fake
// hosts, fake screens and scripted draws.

#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Characters/TinyKaiju/TinyKaijuDeskPropFamily.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"

#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;
using O = GlimmetWorldObjectOrigin;
namespace C = TinyKaijuWorldObjectKeys;
namespace S = TinyKaijuWorldObjectKeys;
using Vodizada = VodizadaModel;
using Rareduzude = RareduzudeModel;
using Vaziver = VaziverModel;
using Zozizaviro = ZozizaviroModel;
using State = TinyKaijuState;

// A kaiju facing the given way whose personality, if it has one, never strikes a pose.
template <class Model>
std::unique_ptr<Model> makeKaiju(double facing) {
    // The facing coin always returns one fixed draw: 0.1 when a negative facing is asked for and
    // 0.9 otherwise. So facing -1 yields 0.1, and any other value, including 0, yields 0.9.
    const double coin = facing < 0 ? 0.1 : 0.9;
    UnitRandom facingCoin = [coin] { return coin; };
    // Chosen at compile time. Only models deriving from TinyKaijuPersonalityModel take a second
    // random source ahead of the facing coin, here pinned at 0.99, so the other models are never
    // built with a constructor they lack.
    if constexpr (std::is_base_of_v<TinyKaijuPersonalityModel, Model>) {
        return std::make_unique<Model>(typename Model::TuningType(), [] { return 0.99; }, facingCoin);
    } else {
        // Models without a personality take the default tuning and the facing coin alone.
        return std::make_unique<Model>(typename Model::TuningType(), facingCoin);
    }
}

// A creature host without a window around a kaiju's own model.
class KaijuParticipant final : public FakeParticipant {
public:
    // Takes ownership of the model. The raw pointer that KaijuDesk::kaiju hands back to the test
    // stays usable only while this participant is kept in the world's creature list.
    KaijuParticipant(std::string id, DesktopRect frame, std::unique_ptr<GlimmetBehavior> kaiju)
        : FakeParticipant(std::move(id), frame), kaiju_(std::move(kaiju)) {}
    // The coordinator reaches the kaiju's model through this, so it sees the same object the test
    // steps and inspects.
    GlimmetBehavior& behavior() const override { return *kaiju_; }

private:
    std::unique_ptr<GlimmetBehavior> kaiju_;
};

// Whether the model is playing the action now.
template <class Model>
bool plays(const Model& model, typename Model::ActionType action) {
    // True only when the state is action and the running action is the one asked for; any other
    // state gives false whatever activeAction reports.
    return model.state() == State::action && model.activeAction() == action;
}

// One coordinator world per test, with the tiny-kaiju family installed and its pointer kept so
// tests can read the family's notices and mayhem clocks directly.
struct KaijuDesk {
    WorldObjectWorld world;
    // Shared with the coordinator: the test reads records through this pointer while the
    // coordinator drives the same object.
    std::shared_ptr<TinyKaijuDeskPropFamily> family = std::make_shared<TinyKaijuDeskPropFamily>();

    // Installed under the tinyKaijuDeskProps key before any kaiju is added, so placements and
    // passes below reach this instance.
    KaijuDesk() { world.coordinator->setFamily(S::tinyKaijuDeskProps, family); }
    GlimmetWorldObjectCoordinator& coordinator() { return *world.coordinator; }
    template <class Model>
    FakeParticipant& kaiju(const std::string& id, DesktopRect frame, Model*& model, double facing = 1) {
        // The model pointer is taken before ownership moves into the participant, so the test
        // drives the very model the coordinator sees.
        auto made = makeKaiju<Model>(facing);
        model = made.get();
        world.creatures.push_back(std::make_shared<KaijuParticipant>(id, frame, std::move(made)));
        // Window numbers follow the roster size, so the first kaiju gets 1 and the second 2, and
        // none is left with window 0.
        world.creatures.back()->window = world.creatures.size();
        return *world.creatures.back();
    }
    bool place(K kind, FakeParticipant& creature, std::optional<DesktopPoint> at = std::nullopt) {
        // Every placement here is a user placement. With no point given, the coordinator picks the
        // spot from the owner's frame and facing.
        return coordinator().place(kind, creature, O::user, at);
    }
    // Returns the first owned object of the kind, or null when the owner has none; callers that
    // dereference it have asserted the placement first.
    const GlimmetWorldObject* first(const FakeParticipant& creature, K kind) {
        for (const GlimmetWorldObject* o : coordinator().objectsOwnedBy(creature.positionStoreId())) {
            if (o->kind() == kind) return o;
        }
        return nullptr;
    }
    // A frame of the roster after a step of the model.
    template <class Model>
    void frame(Model& model, double deltaTime) {
        model.step(deltaTime);
        world.frame(deltaTime);
    }
};

TEST(TinyKaijuDeskPropFamily, TheApplicationInstallsTheFamilyAndTagsTheFourOwners) {
    // Made through the shared registry of families, so this checks the application-wide
    // installation rather than the family KaijuDesk sets by hand.
    const auto made = GlimmetWorldObjectFamilies::shared().make(S::tinyKaijuDeskProps);
    const auto* installed = dynamic_cast<TinyKaijuDeskPropFamily*>(made.get());
    ASSERT_NE(installed, nullptr);
    // A freshly made family holds only default records, with no notices or mayhem clocks carried
    // in.
    EXPECT_EQ(installed->records(), GlimmetTinyKaijuDeskPropRecords{});
    namespace M = TinyKaijuWorldObjectKeys;
    // Each of the four models, default-built, maps to its own class key.
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(VodizadaModel()), M::vodizada);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(RareduzudeModel()), M::rareduzude);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(VaziverModel()), M::vaziver);
    EXPECT_EQ(GlimmetWorldObjectModelClasses::classOf(ZozizaviroModel()), M::zozizaviro);
}

TEST(TinyKaijuDeskPropFamily, TheMugEscKeyAndStaplerStandOnTheOwnersFloorLineTheMouseAndPencilOnTheBottom) {
    KaijuDesk desk;
    Vodizada* vodizada = nullptr;
    Rareduzude* rareduzude = nullptr;
    Vaziver* vaziver = nullptr;
    Zozizaviro* zozizaviro = nullptr;
    // Each stands 260 points above the floor, centre 550, facing right.
    FakeParticipant& mugOwner = desk.kaiju("vodizada", {500, 300, 100, 80}, vodizada);
    FakeParticipant& mouseOwner = desk.kaiju("rareduzude", {500, 300, 100, 80}, rareduzude);
    FakeParticipant& pencilOwner = desk.kaiju("vaziver", {500, 300, 100, 80}, vaziver);
    FakeParticipant& deskOwner = desk.kaiju("zozizaviro", {500, 300, 100, 80}, zozizaviro);
    // Each owner places its own kind; Zozizaviro places two, the Esc key and the stapler.
    ASSERT_TRUE(desk.place(K::coffeeMug, mugOwner));
    ASSERT_TRUE(desk.place(K::computerMouse, mouseOwner));
    ASSERT_TRUE(desk.place(K::pencil, pencilOwner));
    ASSERT_TRUE(desk.place(K::escKey, deskOwner));
    ASSERT_TRUE(desk.place(K::stapler, deskOwner)) << "Zozizaviro may own an Esc key and a stapler at once";
    // The owner frame {500, 300, 100, 80} has centre x 550 and y 300. The mug's middle sits 150
    // ahead at 700 and the others' 160 ahead at 710. Each x is the middle minus half the width,
    // e.g. 710 - 39 for the 78-wide Esc key. Mug, Esc key and stapler keep y 300; mouse and pencil
    // drop to y 40.
    EXPECT_EQ(desk.first(mugOwner, K::coffeeMug)->frame, (DesktopRect{700 - 28, 300, 56, 64}));
    EXPECT_EQ(desk.first(mouseOwner, K::computerMouse)->frame, (DesktopRect{710 - 24, 40, 48, 36}));
    EXPECT_EQ(desk.first(pencilOwner, K::pencil)->frame, (DesktopRect{710 - 36, 40, 72, 24}));
    EXPECT_EQ(desk.first(deskOwner, K::escKey)->frame, (DesktopRect{710 - 39, 300, 78, 82}));
    EXPECT_EQ(desk.first(deskOwner, K::stapler)->frame, (DesktopRect{710 - 48, 300, 96, 52}));
    // Every placed object starts with 90 seconds of life and presentation variant 0, whatever its
    // kind.
    for (const auto& [id, object] : desk.coordinator().objects()) {
        EXPECT_EQ(object.remainingLife, 90) << rawValue(object.kind());
        EXPECT_EQ(object.presentationVariant, 0);
    }
    // One of each kind at a time, and only the owner's kinds.
    const std::size_t count = desk.coordinator().objects().size();
    // A second object of a kind already placed fails, and so does another owner's kind. The pencil
    // belongs to Vaziver and the mug to Vodizada, so the object count stays put.
    EXPECT_FALSE(desk.place(K::coffeeMug, mugOwner));
    EXPECT_FALSE(desk.place(K::stapler, deskOwner));
    EXPECT_FALSE(desk.place(K::pencil, mouseOwner));
    EXPECT_FALSE(desk.place(K::coffeeMug, deskOwner));
    EXPECT_EQ(desk.coordinator().objects().size(), count);

    // Near the right edge the mug goes behind once its spot ahead is within 18 points of his centre.
    KaijuDesk edge;
    Vodizada* cornered = nullptr;
    FakeParticipant& near = edge.kaiju("vodizada", {1200, 40, 100, 80}, cornered);
    ASSERT_TRUE(edge.place(K::coffeeMug, near));
    // His centre is 1250, so a mug ahead would have its middle at 1400. It goes 150 behind
    // instead, at 1100.
    EXPECT_EQ(edge.first(near, K::coffeeMug)->frame.midX(), 1250 - 150);
    // At a chosen point: on his floor line under it.
    Zozizaviro* chosen = nullptr;
    FakeParticipant& picked = edge.kaiju("zozizaviro", {100, 300, 100, 80}, chosen);
    // The chosen x of 400 centres the 78-wide key at 361. The chosen y of 700 is ignored, and the
    // key stands at his y of 300.
    ASSERT_TRUE(edge.place(K::escKey, picked, DesktopPoint{400, 700}));
    EXPECT_EQ(edge.first(picked, K::escKey)->frame, (DesktopRect{361, 300, 78, 82}));
}

TEST(TinyKaijuDeskPropFamily, VodizadaDecidesOncePerVisitWhetherHeGoesForAMug) {
    struct Case {
        std::string name;
        double draw;
        bool noticed;
    };
    // A draw of 0.5 is not noticed while 0.2 is, and a NaN draw counts as noticed rather than as a
    // refusal.
    for (const Case& c : std::vector<Case>{{"0.5", 0.5, false},
                                           {"0.2", 0.2, true},
                                           {"no number", std::numeric_limits<double>::quiet_NaN(), true}}) {
        SCOPED_TRACE(c.name);
        KaijuDesk desk;
        desk.world.draws = {0.5, c.draw};  // the ambient interval, then the notice
        Vodizada* model = nullptr;
        FakeParticipant& vodizada = desk.kaiju("vodizada", {500, 40, 100, 80}, model, 1);
        // Overlapping him: met at once when noticed.
        ASSERT_TRUE(desk.place(K::coffeeMug, vodizada, DesktopPoint{560, 60}));
        const int id = desk.first(vodizada, K::coffeeMug)->id();
        desk.frame(*model, 1.0 / 60);
        // Draws taken so far, kept to prove that no later frame draws again.
        const int drawsAfterDecision = desk.world.drawsTaken;
        EXPECT_EQ(plays(*model, VodizadaAction::mugMayhem), c.noticed);
        if (c.noticed) {
            // Met on the first frame: the mug is handled by him, the mayhem clock holds exactly
            // that frame's 1/60 second, and no reservation is left for an approach.
            EXPECT_TRUE(desk.coordinator().isHandled(id, "vodizada"));
            EXPECT_EQ(desk.family->coffeeMugMayhemElapsed("vodizada"), 1.0 / 60);
            EXPECT_FALSE(desk.coordinator().reservation(vodizada));
            continue;
        }
        // An unnoticed mug still records a decision of false, which is distinct from having no
        // entry at all.
        EXPECT_EQ(desk.family->coffeeMugNotice(vodizada.participantId(), id), false);
        // Half a second more of frames brings no action, no further draws and no reservation,
        // because the stored false stands.
        for (int i = 0; i < 30; ++i) desk.frame(*model, 1.0 / 60);
        EXPECT_NE(model->state(), State::action) << "the decision stands while the mug stays";
        EXPECT_EQ(desk.world.drawsTaken, drawsAfterDecision);
        EXPECT_FALSE(desk.coordinator().reservation(vodizada));
    }
}

TEST(TinyKaijuDeskPropFamily, AMugTakenOffHisScreenAndBroughtBackIsDecidedAfresh) {
    KaijuDesk desk;
    // Two screens, so the mug can be dragged off his.
    desk.world.screens.list = {WorldObjectWorld::laptop, WorldObjectWorld::second};
    // A notice draw of 0.7 is not noticed, as 0.5 was in the previous test.
    desk.world.draws = {0.5, 0.7};
    Vodizada* model = nullptr;
    FakeParticipant& vodizada = desk.kaiju("vodizada", {500, 40, 100, 80}, model, 1);
    ASSERT_TRUE(desk.place(K::coffeeMug, vodizada, DesktopPoint{900, 60}));
    const int id = desk.first(vodizada, K::coffeeMug)->id();
    desk.frame(*model, 1.0 / 60);
    ASSERT_EQ(desk.family->coffeeMugNotice(vodizada.participantId(), id), false);

    // Dragging to 1800 takes the mug off his screen, and the next frame drops the stored decision,
    // leaving no entry.
    ASSERT_TRUE(desk.coordinator().repositionUserDraggedObject(id, {1800, 300}));
    desk.frame(*model, 1.0 / 60);
    EXPECT_FALSE(desk.family->coffeeMugNotice(vodizada.participantId(), id)) << "gone with the visit";

    // Only one draw is queued because the ambient interval was taken on the first frame; the fresh
    // decision consumes the 0.1.
    desk.world.draws = {0.1};
    // Back at 580, inside his frame, so the new notice is met on that same frame.
    ASSERT_TRUE(desk.coordinator().repositionUserDraggedObject(id, {580, 300}));
    desk.frame(*model, 1.0 / 60);
    EXPECT_TRUE(plays(*model, VodizadaAction::mugMayhem)) << "noticed this time, and met";
}

TEST(TinyKaijuDeskPropFamily, WithoutAScreenHisNoticeReaches640Points) {
    for (const double dx : {640.0, 641.0}) {
        KaijuDesk desk;
        // With no screens, the reach falls back to a fixed 640 points from his centre.
        desk.world.screens.list.clear();
        desk.world.draws = {0.5, 0.1};
        Vodizada* model = nullptr;
        FakeParticipant& vodizada = desk.kaiju("vodizada", {500, 40, 100, 80}, model, 1);
        // The mug's middle is 550 + dx, that is, dx from his centre of 550. At 640 a decision is
        // stored; at 641 none is.
        const int id = desk.coordinator().storeObject(K::coffeeMug, "vodizada", O::user, {550 + dx - 28, 40, 56, 64},
                                                      {}, 90, 0);
        desk.frame(*model, 1.0 / 60);
        EXPECT_EQ(desk.family->coffeeMugNotice(vodizada.participantId(), id).has_value(), dx <= 640) << dx;
    }
}

TEST(TinyKaijuDeskPropFamily, TheMugShakesOnTheMayhemsShakingFramesOutlivesItAndGoesThePassAfter) {
    KaijuDesk desk;
    desk.world.draws = {0.5, 0.1};
    Vodizada* model = nullptr;
    // He faces left, so the mug's right edge at 490 is 10 points ahead of his left edge at 500.
    FakeParticipant& vodizada = desk.kaiju("vodizada", {500, 40, 100, 80}, model, -1);
    // Half a second of life left, 10 points ahead of him.
    const int id =
        desk.coordinator().storeObject(K::coffeeMug, "vodizada", O::user, {500 - 10 - 56, 40, 56, 64}, {}, 0.5, 0);
    // A single 0.05-second frame meets the mug at once.
    desk.frame(*model, 0.05);
    ASSERT_TRUE(plays(*model, VodizadaAction::mugMayhem));
    // The meeting raises the mug's life from 0.5 to 3.48 seconds, so it is still there when the
    // mayhem ends.
    EXPECT_NEAR(desk.coordinator().object(id)->remainingLife, 2.48 + 1, 1e-9);

    struct Sample {
        int frame;
        int variant;
    };
    std::vector<Sample> samples;
    // Each sample is read before the model steps. The loop stops as soon as a step ends the
    // action, before that world frame runs.
    for (;;) {
        samples.push_back({model->actionFrame(), desk.coordinator().object(id)->presentationVariant});
        // The panel's variant must match the object's on every sample.
        EXPECT_EQ(desk.world.host->panels.at(id).variant, samples.back().variant) << "synced to its panel";
        model->step(0.05);
        if (model->state() != State::action) break;
        desk.world.frame(0.05);
        // No sample may find the mug gone while the action runs.
        ASSERT_NE(desk.coordinator().object(id), nullptr) << "it outlives the action";
    }
    int changes = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // Shaking frames 1 to 3 must show variant 1 or 2, and every other frame shows 0.
        if (s.frame >= 1 && s.frame <= 3) {
            EXPECT_TRUE(s.variant == 1 || s.variant == 2) << "sample " << i;
            // A change counts only when the previous sample was also past frame 0, so entering the
            // shaking from variant 0 is not counted.
            if (i > 0 && samples[i - 1].frame >= 1 && s.variant != samples[i - 1].variant) ++changes;
        } else {
            EXPECT_EQ(s.variant, 0) << "sample " << i << " on frame " << s.frame;
        }
    }
    // Frames 1 to 3 last 0.86 seconds: about eight changes of a tenth of a second each.
    EXPECT_GE(changes, 7);
    // Samples are 0.05 seconds apart and the variant changes each tenth, so 0.86 seconds gives
    // about 8.6 changes; 7 to 9 allows for where changes fall between samples.
    EXPECT_LE(changes, 9);
    // The pass after the mayhem clears it away.
    desk.world.beginPass();
    EXPECT_TRUE(desk.world.tick(vodizada, 0.05));
    EXPECT_EQ(desk.coordinator().object(id), nullptr);
    EXPECT_FALSE(desk.family->coffeeMugMayhemElapsed("vodizada"));
    EXPECT_TRUE(desk.place(K::coffeeMug, vodizada));
}

TEST(TinyKaijuDeskPropFamily, AClickStartsTheMayhemAtAnyDistanceWhenVodizadaIsFree) {
    struct Case {
        std::string name;
        // Each case puts the model or its participant into one situation before the click.
        std::function<void(Vodizada&, FakeParticipant&)> set;
        bool starts;
    };
    const std::vector<Case> cases{
        {"idle", [](Vodizada&, FakeParticipant&) {}, true},
        {"walking", [](Vodizada& m, FakeParticipant&) { ASSERT_TRUE(m.beginOrContinueWorldObjectApproach(0)); },
         true},
        {"in another action",
         [](Vodizada& m, FakeParticipant&) { ASSERT_TRUE(m.startAction(VodizadaAction::tantrum)); }, false},
        {"standing still", [](Vodizada& m, FakeParticipant&) { m.setStandStillEnabled(true); }, false},
        {"dragged", [](Vodizada&, FakeParticipant& c) { c.dragging = true; }, false},
        {"flying",
         [](Vodizada& m, FakeParticipant&) {
             // A grab followed by a release at zero velocity leaves him flying.
             m.grab();
             m.release({0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KaijuDesk desk;
        desk.world.draws = {0.5, 0.9};  // never noticed
        Vodizada* model = nullptr;
        // He stands at x 100 and the mug at 650, far from any overlap, so any start comes from the
        // click alone.
        FakeParticipant& vodizada = desk.kaiju("vodizada", {100, 40, 100, 80}, model, 1);
        ASSERT_TRUE(desk.place(K::coffeeMug, vodizada, DesktopPoint{650, 60}));
        const int id = desk.first(vodizada, K::coffeeMug)->id();
        // One frame runs first, so the 0.9 draw has been taken and the decision made before the
        // click.
        desk.frame(*model, 1.0 / 60);
        c.set(*model, vodizada);
        const bool before = plays(*model, VodizadaAction::mugMayhem);
        ASSERT_FALSE(before);
        // Activating the mug's panel stands for the user's click.
        desk.world.host->gestures.activate(id);
        EXPECT_EQ(plays(*model, VodizadaAction::mugMayhem), c.starts);
        EXPECT_EQ(desk.coordinator().isHandled(id, "vodizada"), c.starts);
        EXPECT_EQ(desk.family->coffeeMugMayhemElapsed("vodizada").has_value(), c.starts);
        // value_or(false) accepts either a stored false or no entry; the click must never leave a
        // notice of true.
        EXPECT_FALSE(desk.family->coffeeMugNotice(vodizada.participantId(), id).value_or(false));
    }
}

TEST(TinyKaijuDeskPropFamily, AClickBetweenAPutAwayAndTheNextPassFindsTheVodizadaShownSince) {
    KaijuDesk desk;
    // Four draws cover an interval and a notice for each of the two kaiju shown.
    desk.world.draws = {0.5, 0.9, 0.5, 0.9};  // never noticed
    Vodizada* first = nullptr;
    FakeParticipant& putAway = desk.kaiju("vodizada", {100, 40, 100, 80}, first, 1);
    desk.frame(*first, 1.0 / 60);
    // Put away: the roster and the coordinator let him go; no world pass has run since.
    desk.coordinator().participantRemoved(putAway);
    desk.world.creatures.clear();
    Vodizada* model = nullptr;
    // This kaiju has the same id "vodizada" as the one put away, and the click must reach this new
    // model.
    FakeParticipant& shown = desk.kaiju("vodizada", {300, 40, 100, 80}, model, 1);
    ASSERT_TRUE(desk.place(K::coffeeMug, shown, DesktopPoint{650, 60}));
    const int id = desk.first(shown, K::coffeeMug)->id();
    // The click comes with no world frame or pass run since the put-away.
    desk.world.host->gestures.activate(id);
    EXPECT_TRUE(plays(*model, VodizadaAction::mugMayhem));
    EXPECT_TRUE(desk.coordinator().isHandled(id, "vodizada"));
    EXPECT_TRUE(desk.family->coffeeMugMayhemElapsed("vodizada").has_value());
}

TEST(TinyKaijuDeskPropFamily, RemoveObjectTakesAMugAwayAndItsNoticeWithIt) {
    KaijuDesk desk;
    desk.world.draws = {0.5, 0.9};
    Vodizada* model = nullptr;
    FakeParticipant& vodizada = desk.kaiju("vodizada", {100, 40, 100, 80}, model, 1);
    ASSERT_TRUE(desk.place(K::coffeeMug, vodizada));
    const int id = desk.first(vodizada, K::coffeeMug)->id();
    desk.frame(*model, 1.0 / 60);
    // The default spot is within reach, so a decision is stored before the removal.
    ASSERT_TRUE(desk.family->coffeeMugNotice(vodizada.participantId(), id).has_value());
    // The remove gesture takes the object, its panel and the stored decision together.
    desk.world.host->gestures.remove(id);
    EXPECT_EQ(desk.coordinator().object(id), nullptr);
    EXPECT_EQ(desk.world.host->panels.count(id), 0u);
    EXPECT_FALSE(desk.family->coffeeMugNotice(vodizada.participantId(), id));
    // A click on a mug that is gone does nothing.
    desk.world.host->gestures.activate(id);
    // A click on the removed id starts nothing.
    EXPECT_NE(model->state(), State::action);
}

TEST(TinyKaijuDeskPropFamily, AWalkingVodizadaSetsAMugDownWhenHisClockIsDueAndNotWhileOneIsOut) {
    for (const bool walking : {true, false}) {
        SCOPED_TRACE(walking ? "walking" : "idle");
        KaijuDesk desk;
        desk.world.draws = {0};  // an interval of 420 seconds
        Vodizada* model = nullptr;
        FakeParticipant& vodizada = desk.kaiju("vodizada", {500, 40, 100, 80}, model);
        if (walking) {
            // As in the click cases, this puts him in the walking state.
            ASSERT_TRUE(model->beginOrContinueWorldObjectApproach(0));
        }
        // 419 one-second ticks leave nothing; the 420th lands on the interval.
        for (int i = 0; i < 419; ++i) desk.world.tick(vodizada, 1.0);
        EXPECT_TRUE(desk.coordinator().objects().empty());
        desk.world.tick(vodizada, 1.0);
        // Only a walking kaiju sets a mug down when his clock is due, and an idle one sets none.
        ASSERT_EQ(desk.coordinator().objects().size(), walking ? 1u : 0u);
        if (!walking) continue;
        const GlimmetWorldObject* mug = desk.first(vodizada, K::coffeeMug);
        EXPECT_EQ(mug->origin(), O::ambient);
        // The same spot as a user placement: middle 700 = centre 550 + 150, at his y of 40.
        EXPECT_EQ(mug->frame, (DesktopRect{672, 40, 56, 64}));
        for (int i = 0; i < 60; ++i) desk.world.tick(vodizada, 1.0);
        // The ambient clock stays at 0 through a further minute while this mug exists.
        EXPECT_EQ(desk.coordinator().ambientElapsed("vodizada", K::coffeeMug), 0) << "still while the mug is out";
    }
}

TEST(TinyKaijuDeskPropFamily, TheMousePencilEscKeyAndStaplerAreUsedUpWhenMet) {
    {
        SCOPED_TRACE("a pencil behind Vaziver, overlapping him");
        KaijuDesk desk;
        Vaziver* model = nullptr;
        FakeParticipant& vaziver = desk.kaiju("vaziver", {500, 40, 100, 80}, model, 1);
        // The pencil spans 480 to 552 and overlaps his 500 to 600, but it lies behind a kaiju
        // facing right, so the first tick does not meet it.
        const int id = desk.coordinator().storeObject(K::pencil, "vaziver", O::user, {480, 40, 72, 24}, {}, 90, 0);
        EXPECT_FALSE(desk.world.tick(vaziver, 0.1));
        EXPECT_NE(desk.coordinator().object(id), nullptr);
        // Turning to face left puts the overlapping pencil ahead, and the next tick meets it and
        // uses it up.
        model->faceToward(-1);
        EXPECT_TRUE(desk.world.tick(vaziver, 0.1));
        EXPECT_EQ(desk.coordinator().object(id), nullptr);
        EXPECT_TRUE(plays(*model, VaziverAction::pencilBite));
    }
    {
        SCOPED_TRACE("a mouse 12 points ahead of a scooting Rareduzude");
        KaijuDesk desk;
        Rareduzude* model = nullptr;
        FakeParticipant& rareduzude = desk.kaiju("rareduzude", {500, 40, 100, 80}, model, 1);
        ASSERT_TRUE(model->beginOrContinueWorldObjectApproach(0));
        const int id =
            desk.coordinator().storeObject(K::computerMouse, "rareduzude", O::user, {612, 40, 48, 36}, {}, 90, 0);
        EXPECT_TRUE(desk.world.tick(rareduzude, 0.1));
        EXPECT_EQ(desk.coordinator().object(id), nullptr);
        EXPECT_TRUE(plays(*model, RareduzudeAction::mouseCapture));
    }
    {
        SCOPED_TRACE("Zozizaviro's stapler 16 points ahead, his Esc key far behind");
        KaijuDesk desk;
        Zozizaviro* model = nullptr;
        FakeParticipant& zozizaviro = desk.kaiju("zozizaviro", {500, 40, 100, 80}, model, 1);
        const int esc = desk.coordinator().storeObject(K::escKey, "zozizaviro", O::user, {100, 40, 78, 82}, {}, 90, 0);
        const int far = desk.coordinator().storeObject(K::stapler, "zozizaviro", O::user, {617, 40, 96, 52}, {}, 90, 0);
        EXPECT_FALSE(desk.world.tick(zozizaviro, 0.1)) << "17 points is out of reach";
        desk.coordinator().removeObject(far);
        // The replacement at 616 is 16 points past his right edge and is met, so the reach ends
        // between 16 and 17.
        const int stapler =
            desk.coordinator().storeObject(K::stapler, "zozizaviro", O::user, {616, 40, 96, 52}, {}, 90, 0);
        EXPECT_TRUE(desk.world.tick(zozizaviro, 0.1));
        EXPECT_EQ(desk.coordinator().object(stapler), nullptr);
        // Only the stapler goes; the Esc key stays.
        EXPECT_NE(desk.coordinator().object(esc), nullptr) << "only the stapler goes";
        EXPECT_TRUE(plays(*model, ZozizaviroAction::staplerChallenge));
        // Once free again, the Esc key: pushed when he overlaps it.
        while (model->state() == State::action) model->step(0.05);
        // With the action ended, moving to x 120 makes his frame (120 to 220) overlap the key (100
        // to 178).
        zozizaviro.frame.x = 120;
        EXPECT_TRUE(desk.world.tick(zozizaviro, 0.1));
        EXPECT_TRUE(plays(*model, ZozizaviroAction::escPush));
        EXPECT_TRUE(desk.coordinator().objects().empty());
    }
}

// The host's way each frame: the pass, the lead toward a reserved prop, the model's step moving the
// panel, then the creature's tick; until the prop is gone or the frames run out.
template <class Model>
int leadUntilGone(KaijuDesk& desk, FakeParticipant& creature, Model& model, int id, int frames) {
    // Returns the index of the frame on which the prop was gone, or frames if it never went.
    for (int frame = 0; frame < frames; ++frame) {
        desk.world.beginPass();
        // The reserved lead is prepared before the step, so the step already walks toward the
        // prop.
        desk.coordinator().prepareReservedApproach(creature);
        // Only the x of the step's displacement moves the fake panel; the kaiju stays on his row.
        creature.frame.x += model.step(1.0 / 60).x;
        desk.world.tick(creature, 1.0 / 60);
        if (!desk.coordinator().object(id)) return frame;
    }
    return frames;
}

TEST(TinyKaijuDeskPropFamily, TheCoordinatorLeadsEachOwnerToItsPropTurningItAndTheMeetingStartsItsAction) {
    {
        SCOPED_TRACE("Vaziver, facing away from a pencil 200 points off, its walks held open");
        KaijuDesk desk;
        Vaziver* model = nullptr;
        // Facing left at x 500 and 104 wide, his right edge is at 604, 200 points from the pencil
        // at 804.
        FakeParticipant& vaziver = desk.kaiju("vaziver", {500, 40, 104, 104}, model, -1);
        const int id = desk.coordinator().storeObject(K::pencil, "vaziver", O::user, {804, 40, 72, 24}, {}, 90, 0);
        // 188 points at 16 a second: nearly twelve seconds, far past one 2.4-second walk.
        const int frames = leadUntilGone(desk, vaziver, *model, id, 1200);
        // About 705 frames at 60 a second, so the count lands between 600 and 1200.
        EXPECT_LT(frames, 1200);
        EXPECT_GT(frames, 600);
        EXPECT_TRUE(plays(*model, VaziverAction::pencilBite));
        EXPECT_EQ(model->facing(), 1);
        // He is led round to face the pencil and stops 12 points short, with his right edge at 804
        // - 12.
        EXPECT_NEAR(vaziver.frame.maxX(), 804 - 12, 1);
    }
    {
        SCOPED_TRACE("Rareduzude, scoot after scoot");
        KaijuDesk desk;
        Rareduzude* model = nullptr;
        FakeParticipant& rareduzude = desk.kaiju("rareduzude", {500, 40, 104, 104}, model, 1);
        const int id =
            desk.coordinator().storeObject(K::computerMouse, "rareduzude", O::user, {300, 40, 48, 36}, {}, 90, 0);
        EXPECT_LT(leadUntilGone(desk, rareduzude, *model, id, 1200), 1200);
        EXPECT_TRUE(plays(*model, RareduzudeAction::mouseCapture));
        EXPECT_EQ(model->facing(), -1);
        // The mouse lies behind him at 300 to 348. He turns left and stops 12 past its right edge,
        // at 360.
        EXPECT_NEAR(rareduzude.frame.minX(), 348 + 12, 1);
    }
    {
        SCOPED_TRACE("Vodizada, to a mug he noticed");
        KaijuDesk desk;
        // The notice draw of 0.1 is noticed, so he is led to the mug.
        desk.world.draws = {0.5, 0.1};
        Vodizada* model = nullptr;
        FakeParticipant& vodizada = desk.kaiju("vodizada", {500, 40, 104, 104}, model, -1);
        const int id = desk.coordinator().storeObject(K::coffeeMug, "vodizada", O::user, {704, 40, 56, 64}, {}, 90, 0);
        const int frames = leadUntilGone(desk, vodizada, *model, id, 600);
        // Either the mayhem is still playing or the mug went before the frames ran out;
        // activeAction is then checked without the state.
        EXPECT_TRUE(model->state() == State::action || frames < 600);
        EXPECT_EQ(model->activeAction(), VodizadaAction::mugMayhem);
        EXPECT_EQ(model->facing(), 1);
        // The mug at 704 is 100 points past his right edge of 604, and he stops at 692.
        EXPECT_NEAR(vodizada.frame.maxX(), 704 - 12, 1);
    }
}

TEST(TinyKaijuDeskPropFamily, ARefusingStandingStillOrBusyKaijuLeavesItsPropAsItWas) {
    struct Case {
        std::string name;
        // Each case puts Vaziver into one condition that must keep him from his pencil.
        std::function<void(Vaziver&, GlimmetWorldObjectCoordinator&, FakeParticipant&)> set;
    };
    const std::vector<Case> cases{
        {"busy", [](Vaziver& m, auto&, auto&) { ASSERT_TRUE(m.startAction(VaziverAction::suspiciousStare)); }},
        {"standing still", [](Vaziver& m, auto&, auto&) { m.setStandStillEnabled(true); }},
        {"grabbed", [](Vaziver& m, auto&, auto&) { m.grab(); }},
        {"landing",
         [](Vaziver& m, auto&, auto&) {
             // A grab, release and land leave him landing.
             m.grab();
             m.release({0, 0});
             m.land();
         }},
        {"removal mode", [](Vaziver&, auto& c, auto& v) { ASSERT_TRUE(c.beginRemoveOneObject(v)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KaijuDesk desk;
        Vaziver* model = nullptr;
        FakeParticipant& vaziver = desk.kaiju("vaziver", {500, 40, 100, 80}, model, 1);
        // Centred at 640, the 72-wide pencil spans 604 to 676, 4 points past his right edge and
        // close enough to be met were he free.
        ASSERT_TRUE(desk.place(K::pencil, vaziver, DesktopPoint{640, 60}));
        // Taken as a copy, so the id and frame can be compared after the tick.
        const GlimmetWorldObject before = *desk.first(vaziver, K::pencil);
        c.set(*model, desk.coordinator(), vaziver);
        // The tick reports no meeting, and the pencil stays where it was, unhandled.
        EXPECT_FALSE(desk.world.tick(vaziver, 0.1));
        ASSERT_NE(desk.coordinator().object(before.id()), nullptr);
        EXPECT_EQ(desk.coordinator().object(before.id())->frame, before.frame);
        EXPECT_FALSE(desk.coordinator().isHandled(before.id(), "vaziver"));
    }
}

}  // namespace
}  // namespace glimmets
