// The glimmifier coordinator over windowless creatures: whom Zuva aims at, what a shot does, the beam's
// frames and admission, the overlays' leases, the hat following Viraze, and every way a balloon ride ends.

#include "Characters/RezorErarovud/VirazeModel.h"
#include "Characters/Zuva/ZuvaBalloonHit.h"
#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Characters/Zuva/ZuvaGlimmifierCoordinator.h"
#include "Characters/Zuva/ZuvaModel.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "../../../Support/StubGlimmetBehavior.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Outcome = GlimmetRuntimeAdmissionOutcome;
using Participant = GlimmetInteractionParticipant;

// A windowless participant for the coordinator. Frame, visibility and dragging are plain public
// fields that tests change directly. It reports no content view, window number 0 and never being
// held or carried by another creature, and it always claims a simulated 0.01 s step. So the
// coordinator sees only what each test sets. It owns its behaviour model.
class Creature final : public Participant {
public:
    Creature(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string storeId)
        : frame(frame), model_(std::move(model)), storeId_(std::move(storeId)) {}

    const std::string& positionStoreId() const override { return storeId_; }
    GlimmetBehavior& behavior() const override { return *model_; }
    GlimmetContentView* glimmetContentView() const override { return nullptr; }
    DesktopRect panelFrame() const override { return frame; }
    bool isPanelVisible() const override { return visible; }
    std::uint64_t windowNumber() const override { return 0; }
    bool isUserDragging() const override { return dragging; }
    bool isHeldByAnotherCreature() const override { return false; }
    bool isPhotoPaused() const override { return false; }
    bool isInteractionPresentationSuppressed() const override { return false; }
    bool isCarriedByAnotherCreature() const override { return false; }
    bool didSimulateThisFrame() const override { return true; }
    double lastSimulationStepDelta() const override { return 0.01; }
    DesktopPoint lastSimulationVelocity() const override { return {}; }
    void syncViewFromBehavior() override {}
    // Moves the origin and keeps the size: a frame {0, 0, 104, 80} nudged by {3, -2} becomes {3,
    // -2, 104, 80}.
    void nudgeFrame(DesktopPoint delta) override { frame = {frame.x + delta.x, frame.y + delta.y, frame.width, frame.height}; }
    void setPanelOrigin(DesktopPoint origin) override { frame = {origin.x, origin.y, frame.width, frame.height}; }

    // Downcasts the owned behaviour by reference. A dynamic_cast to a reference throws
    // std::bad_cast on a mismatch, so tests must ask for the model type they created the creature
    // with.
    template <class Model>
    Model& model() const {
        return dynamic_cast<Model&>(*model_);
    }

    // Public so tests can move a creature (for example to x = 700) without going through the
    // coordinator.
    DesktopRect frame;
    bool visible = true;
    bool dragging = false;

private:
    std::unique_ptr<GlimmetBehavior> model_;
    std::string storeId_;
};

// The last carry state the coordinator pushed for one participant. onFrame is the per-frame
// callback that tests invoke by hand to drive a falling ride.
struct Carry {
    bool carried = false;
    bool rising = false;
    std::function<void()> onFrame;
};

// Records carrier calls keyed by participant address. setCarried replaces the whole record.
// setRising changes only the flag, and through operator[] it creates a default record if none
// exists yet.
class FakeCarriers final : public ZuvaGlimmifierCoordinator::BalloonCarriers {
public:
    void setCarried(Participant& c, bool carried, bool rising, std::function<void()> onFrame) override {
        carries[&c] = {carried, rising, std::move(onFrame)};
    }
    void setRising(Participant& c, bool rising) override { carries[&c].rising = rising; }
    std::map<const Participant*, Carry> carries;
};

// Wires a coordinator to fakes that the tests control. Admission answers with the current
// `admission` value and counts each request. Random pops queued rolls and falls back to 0.99 once
// the queue is empty.
struct GlimmifierTest : ::testing::Test {
    std::shared_ptr<FakeCarriers> carriers = std::make_shared<FakeCarriers>();
    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger = GlimmetRuntimeResourceLedger::make(true);
    Outcome admission = Outcome::admit;
    int admissionRequests = 0;
    bool reduceMotion = false;
    std::deque<double> rolls;
    std::unique_ptr<ZuvaGlimmifierCoordinator> coordinator;
    std::vector<std::unique_ptr<Creature>> creatures;
    Creature* zuva = nullptr;

    void SetUp() override {
        testsupport::ensureWidgetApplication();
        ZuvaGlimmifierCoordinator::Services services;
        services.carriers = carriers;
        services.ledger = ledger.get();
        // Captures this, so the answer changes as soon as a test assigns `admission`, even between
        // ticks.
        services.admission = [this] {
            ++admissionRequests;
            return admission;
        };
        services.reduceMotion = [this] { return reduceMotion; };
        services.random = [this] {
            if (rolls.empty()) return 0.99;
            const double roll = rolls.front();
            rolls.pop_front();
            return roll;
        };
        // Only these two stems have a size; any other stem reports none.
        services.imageSize = [](const std::string& stem) -> std::optional<DesktopSize> {
            if (stem == "zuva-top-hat") return DesktopSize{52, 22};
            if (stem == "viraze-idle") return DesktopSize{52, 40};
            return std::nullopt;
        };
        coordinator = std::make_unique<ZuvaGlimmifierCoordinator>(std::move(services));
        // Zuva is always creatures[0] and sits at the origin. creatures.resize(1) therefore drops
        // every other creature while keeping her.
        zuva = add(std::make_unique<ZuvaModel>(ZuvaTuning::catalogue(), 1.0), {0, 0, 104, 80}, "zuva");
    }

    Creature* add(std::unique_ptr<GlimmetBehavior> model, DesktopRect frame, std::string id) {
        creatures.push_back(std::make_unique<Creature>(std::move(model), frame, std::move(id)));
        return creatures.back().get();
    }
    Creature* viraze(double x) {
        return add(std::make_unique<VirazeModel>(VirazeTuning::catalogue(), 1.0), {x, 0, 104, 80}, "viraze");
    }
    Creature* stub(double x, std::string id = "duve") {
        return add(std::make_unique<testsupport::StubGlimmetBehavior>(), {x, 0, 104, 80}, std::move(id));
    }
    ZuvaModel& model() const { return zuva->model<ZuvaModel>(); }

    // Rebuilds the participant list on each call, with Zuva herself included, and returns the
    // coordinator's answer. Tests treat true as a shot having started and false as no shot this
    // tick.
    bool tick() {
        std::vector<Participant*> list;
        for (auto& c : creatures) list.push_back(c.get());
        return coordinator->tick({*zuva, list}, 0.01);
    }
    // Zuva steps and the coordinator ticks, 1/100 s at a time.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
            model().step(0.01);
            tick();
        }
    }
    // Fires (rolls: the chance, then the shot) and plays until the impact has been applied.
    void shoot(double shotRoll) {
        // The first roll 0 takes the opportunity and the second picks the shot. In these tests 0.1
        // hats Viraze, 0.2 and 0.9 lift a stub, and 0.6 lifts Zuva herself. 0.61 s of play takes
        // the shot past its impact.
        rolls = {0, shotRoll};
        ASSERT_TRUE(tick());
        ASSERT_EQ(model().state(), ZuvaState::glimmifying);
        run(0.61);
    }
    // Ends whatever runs and waits until Zuva may fire again, with every creature on the floor.
    void rearm() {
        // Dismissing first ends any ride and overlay. Then every airborne creature is landed, and
        // Zuva is stepped in 0.05 s increments until she is idle with no cooldown. The loop has no
        // bound and relies on the model reaching that state.
        coordinator->dismiss();
        for (auto& c : creatures) {
            if (c.get() != zuva && c->behavior().isAirborne()) c->behavior().land();
        }
        if (model().isAirborne()) model().land();
        while (model().cooldownRemaining() > 0 || model().state() != ZuvaState::idle) model().step(0.05);
    }
    // Counts the overlay-panel leases currently held in the ledger, one per overlay that holds a
    // lease.
    std::int64_t leases() const { return ledger->snapshot().current(GlimmetRuntimeResourceKind::vfxOverlayPanel); }
};

// Each case keeps only Zuva and adds one creature that must not qualify. Roll 0 would fire at any
// eligible target, so a false tick with zero cooldown shows that no opportunity was even offered.
// The last part checks that the nearer of two creatures on the left is chosen.
TEST_F(GlimmifierTest, AimsAtTheNearestFreeCreatureWithinRange) {
    struct Case {
        const char* what;
        std::function<void(GlimmifierTest&)> make;
    };
    const Case none[] = {
        {"beyond 320 points", [](GlimmifierTest& t) { t.stub(330); }},
        {"a balloon", [](GlimmifierTest& t) { t.stub(100, "balloon"); }},
        {"another Zuva",
         [](GlimmifierTest& t) { t.add(std::make_unique<ZuvaModel>(ZuvaTuning::catalogue(), 1.0), {100, 0, 104, 80}, "zuva"); }},
        {"an airborne creature", [](GlimmifierTest& t) { t.stub(100)->model<testsupport::StubGlimmetBehavior>().airborne = true; }},
        {"a held creature", [](GlimmifierTest& t) { t.stub(100)->model<testsupport::StubGlimmetBehavior>().held = true; }},
        {"a dragged creature", [](GlimmifierTest& t) { t.stub(100)->dragging = true; }},
        {"a hidden creature", [](GlimmifierTest& t) { t.stub(100)->visible = false; }},
    };
    for (const Case& c : none) {
        creatures.resize(1);
        c.make(*this);
        rolls = {0};
        EXPECT_FALSE(tick()) << c.what;
        EXPECT_EQ(model().state(), ZuvaState::idle) << c.what;
        // Contrast with the declined roll below, which does start a cooldown. Here no roll was
        // spent at all.
        EXPECT_EQ(model().cooldownRemaining(), 0) << c.what;
        EXPECT_EQ(coordinator->target(), nullptr) << c.what;
    }
    creatures.resize(1);
    Creature* far = stub(-250);
    Creature* near = stub(-150);
    rolls = {0};
    EXPECT_TRUE(tick());
    EXPECT_EQ(coordinator->target(), near);
    EXPECT_NE(coordinator->target(), far);
    EXPECT_EQ(model().facing(), -1) << "turns toward its target";
}

// Roll 0.4 declines the opportunity. That still costs an 8 s cooldown and leaves no target behind.
TEST_F(GlimmifierTest, ADeclinedOpportunityCoolsDownAndKeepsNoTarget) {
    stub(150);
    rolls = {0.4};
    EXPECT_FALSE(tick());
    EXPECT_EQ(model().cooldownRemaining(), 8);
    EXPECT_EQ(coordinator->target(), nullptr);
}

// Roll 0.99 after the firing roll still gives a balloon lift. The loop is capped at 100 ticks of
// 0.01 s in case glimmifying never ends.
TEST_F(GlimmifierTest, TheBeamShowsOnlyOnFramesFiveAndSixWithBothPanelsVisible) {
    Creature* duve = stub(200);
    rolls = {0, 0.99};
    ASSERT_TRUE(tick());
    std::vector<int> beamFrames;
    bool hiddenOnOtherFrames = true;
    for (int i = 0; i < 100 && model().state() == ZuvaState::glimmifying; ++i) {
        model().step(0.01);
        tick();
        const int frame = model().glimmifyFrame();
        if (coordinator->beam().isShown()) {
            // Records a frame only when it changes, so many ticks on frame 5 add a single entry.
            if (beamFrames.empty() || beamFrames.back() != frame) beamFrames.push_back(frame);
        } else if (frame == 5 || frame == 6) {
            hiddenOnOtherFrames = false;
        }
    }
    EXPECT_EQ(beamFrames, (std::vector<int>{5, 6}));
    EXPECT_TRUE(hiddenOnOtherFrames);
    EXPECT_FALSE(coordinator->beam().isShown());
    // After the beam, the lift's balloon overlay is the only panel still holding a lease.
    EXPECT_EQ(leases(), 1) << "the balloons of the lift hold the only lease";
    (void)duve;

    // The beam from the muzzle to a little above the middle of the target's figure.
    const DesktopPoint muzzle = ZuvaGlimmifierBeam::muzzle({0, 0, 104, 80}, 1);
    EXPECT_GT(muzzle.x, 52);
    EXPECT_GT(muzzle.y, 0);
    EXPECT_LT(muzzle.y, 40);
}

// The target is hidden right after the shot starts. The beam stays off through the 0.7 s that the
// whole shot takes.
TEST_F(GlimmifierTest, AHiddenTargetKeepsTheBeamOff) {
    Creature* duve = stub(200);
    rolls = {0, 0.99};
    ASSERT_TRUE(tick());
    duve->visible = false;
    run(0.7);
    EXPECT_FALSE(coordinator->beam().isShown());
}

// Both refusal outcomes are tried on a fresh shot each time, with the counter reset first. Ten or
// more requests show that admission is asked again on later ticks instead of being cached. Then a
// degraded admission shows the beam with the degraded flag set on both the view and the
// coordinator.
TEST_F(GlimmifierTest, RefusedAdmissionHidesTheBeamAndAsksAgainDegradedThinsIt) {
    stub(200);
    for (const Outcome refused : {Outcome::denyForNow, Outcome::deferUntilNextEligibleOpportunity}) {
        admission = refused;
        admissionRequests = 0;
        rearm();
        rolls = {0, 0.99};
        ASSERT_TRUE(tick());
        run(0.7);
        EXPECT_FALSE(coordinator->beam().isShown());
        EXPECT_GE(admissionRequests, 10) << "asked again on every tick of frames 5 and 6";
    }
    admission = Outcome::admitDegraded;
    rearm();
    rolls = {0, 0.99};
    ASSERT_TRUE(tick());
    run(0.61);
    ASSERT_TRUE(coordinator->beam().isShown());
    EXPECT_TRUE(coordinator->beam().view().degraded);
    EXPECT_TRUE(coordinator->beamDegraded());
}

TEST_F(GlimmifierTest, ATopHatRollHatsVirazeAndTheHatFollowsHisSway) {
    // The hat's own window stands in while Viraze's hat sheet is missing.
    const arttest::ShippedBundleWithout bundle({"viraze-glimmifier-hat-sheet"});
    // Viraze at x = 200 is within range of Zuva at the origin.
    Creature* penguin = viraze(200);
    shoot(0.1);
    const VirazeModel& v = penguin->model<VirazeModel>();
    // A top hat on an unhatted Viraze starts a gag of full length and lifts nothing. The tick that
    // follows is what shows the hat overlay.
    EXPECT_EQ(v.glimmifierGagRemaining(), ZuvaGlimmifier::gagDuration);
    EXPECT_EQ(coordinator->lifted(), nullptr);
    tick();
    ASSERT_TRUE(coordinator->topHat().isShown());
    const auto hatMidX = [&] {
        const DesktopRect f = coordinator->topHat().panel().frame();
        return f.x + f.width / 2;
    };
    // Sways with him: the hat's centre is his panel's plus his shift (within whole-point rounding).
    for (int i = 0; i < 6; ++i) {
        penguin->model<VirazeModel>().step(0.05);
        tick();
        // The tolerance of 1.01 allows for whole-point rounding of the hat panel's origin.
        EXPECT_NEAR(hatMidX(), penguin->frame.midX() + v.glimmifierVirazeShift(), 1.01);
    }
    // No creature in range any more: Viraze stays the target and the hat follows him.
    penguin->frame.x = 700;
    model().step(0.05);
    tick();
    EXPECT_EQ(coordinator->target(), penguin);
    EXPECT_NEAR(hatMidX(), 752 + v.glimmifierVirazeShift(), 1.01);
    // A drag hides the hat; he keeps it.
    coordinator->participantBeganDirectManipulation(*penguin);
    EXPECT_FALSE(coordinator->topHat().isShown());
    EXPECT_GT(v.glimmifierGagRemaining(), 0);
    EXPECT_FALSE(coordinator->topHat().holdsLease());
}

TEST_F(GlimmifierTest, ATopHatRollAtAnotherCreatureOrAHattedVirazeLiftsIt) {
    Creature* penguin = viraze(200);
    // Viraze is hatted beforehand, so the same 0.1 roll lifts him instead. The lift sets him
    // airborne at exactly riseSpeed upward.
    ASSERT_TRUE(penguin->model<VirazeModel>().applyGlimmifierTopHat(30, false));
    shoot(0.1);
    EXPECT_EQ(coordinator->lifted(), penguin);
    EXPECT_TRUE(penguin->model<VirazeModel>().isAirborne());
    EXPECT_EQ(penguin->model<VirazeModel>().velocity().y, ZuvaGlimmifier::riseSpeed);

    // Viraze is dropped before rearming, so the stub is the only possible target.
    creatures.resize(1);
    rearm();
    Creature* duve = stub(150);
    shoot(0.2);
    EXPECT_EQ(coordinator->lifted(), duve);
    // A lifted stub is released with velocity {0, 110}. Its carrier record is marked carried and
    // rising, and the balloon panel is placed by balloonFrame from the stub's frame.
    EXPECT_EQ(duve->model<testsupport::StubGlimmetBehavior>().released, (DesktopPoint{0, 110}));
    EXPECT_TRUE(carriers->carries[duve].carried);
    EXPECT_TRUE(carriers->carries[duve].rising);
    ASSERT_TRUE(coordinator->balloon().isShown());
    EXPECT_EQ(coordinator->balloon().panel().frame(), ZuvaGlimmifier::balloonFrame(duve->frame));
}

TEST_F(GlimmifierTest, AMisfireLiftsZuvaAndANewLiftTakesTheBalloonsOver) {
    Creature* duve = stub(150);
    // Roll 0.6 misfires. The balloons take Zuva herself, her state jumps to flying, and the stub
    // receives no release.
    shoot(0.6);
    EXPECT_EQ(coordinator->lifted(), zuva);
    EXPECT_EQ(model().state(), ZuvaState::flying) << "the ray-gun frames are cut short";
    EXPECT_FALSE(duve->model<testsupport::StubGlimmetBehavior>().released.has_value());

    // A lift of another creature takes the balloons over; Zuva falls without them.
    model().land();
    // Landing Zuva and playing on 0.3 s ends her ride and clears her carried flag.
    run(0.3);
    ASSERT_EQ(coordinator->lifted(), nullptr) << "landing ended the ride";
    EXPECT_FALSE(carriers->carries[zuva].carried);
    rearm();
    shoot(0.9);
    ASSERT_EQ(coordinator->lifted(), duve);
    EXPECT_TRUE(coordinator->balloon().isShown());
}

// Each case starts from an ongoing stub ride in which only the balloon overlay holds a lease. It
// then checks that the way the ride ends clears the target, the carrier record, the callback and
// the overlay, and drops the lease count to exactly 0.
TEST_F(GlimmifierTest, EveryWayARideEnds) {
    struct Case {
        const char* what;
        std::function<void(GlimmifierTest&, Creature&)> end;
    };
    const Case cases[] = {
        {"landing", [](GlimmifierTest& t, Creature& c) { c.model<testsupport::StubGlimmetBehavior>().land(); t.tick(); }},
        {"a grab", [](GlimmifierTest& t, Creature& c) { c.model<testsupport::StubGlimmetBehavior>().grab(); t.tick(); }},
        {"a drag", [](GlimmifierTest& t, Creature& c) { c.dragging = true; t.tick(); }},
        {"hiding", [](GlimmifierTest& t, Creature& c) { c.visible = false; t.tick(); }},
        {"put away", [](GlimmifierTest& t, Creature& c) { t.coordinator->participantRemoved(c); }},
        {"Zuva put away", [](GlimmifierTest& t, Creature&) { t.coordinator->participantRemoved(*t.zuva); }},
        {"dismiss", [](GlimmifierTest& t, Creature&) { t.coordinator->dismiss(); }},
    };
    for (const Case& c : cases) {
        creatures.resize(1);
        rearm();
        Creature* duve = stub(150);
        shoot(0.9);
        // 0.61 s plus 0.4 s takes the shot well past its last frame.
        run(0.4);  // the shot plays out: only the balloons are left
        ASSERT_EQ(coordinator->lifted(), duve) << c.what;
        ASSERT_EQ(leases(), 1) << c.what;
        c.end(*this, *duve);
        EXPECT_EQ(coordinator->lifted(), nullptr) << c.what;
        EXPECT_FALSE(carriers->carries[duve].carried) << c.what;
        EXPECT_FALSE(carriers->carries[duve].onFrame) << c.what;
        EXPECT_FALSE(coordinator->balloon().isShown()) << c.what;
        // A count of 0 and not -1 shows that the single lease was given back only once.
        EXPECT_EQ(leases(), 0) << c.what << ": the lease is released once";
    }
}

TEST_F(GlimmifierTest, ClickingTheBalloonsDropsTheCreatureWhichFallsUntilItLands) {
    Creature* duve = stub(150);
    shoot(0.9);
    auto& stubModel = duve->model<testsupport::StubGlimmetBehavior>();
    // Letting go releases the stub downward at {0, -40} and stops the rise. It hides the balloons
    // but keeps the ride, with balloonLetGo set.
    coordinator->letGoOfBalloons();
    EXPECT_EQ(stubModel.released, (DesktopPoint{0, -40}));
    EXPECT_FALSE(carriers->carries[duve].rising);
    EXPECT_TRUE(coordinator->balloonLetGo());
    EXPECT_FALSE(coordinator->balloon().isShown());
    // The callback is invoked directly, as the carrier would invoke it each frame. While the stub
    // is airborne the ride continues, and the first call after landing ends it and resets
    // balloonLetGo.
    carriers->carries[duve].onFrame();
    EXPECT_EQ(coordinator->lifted(), duve) << "still falling";
    EXPECT_FALSE(coordinator->balloon().isShown());
    stubModel.land();
    carriers->carries[duve].onFrame();
    EXPECT_EQ(coordinator->lifted(), nullptr);
    EXPECT_FALSE(coordinator->balloonLetGo());
}

TEST_F(GlimmifierTest, ZuvaPutAwayTakesTheHatOffViraze) {
    Creature* penguin = viraze(200);
    shoot(0.1);
    ASSERT_GT(penguin->model<VirazeModel>().glimmifierGagRemaining(), 0);
    // Removing Zuva ends the hat gag: Viraze's remaining time drops to 0 and the hat overlay goes.
    coordinator->participantRemoved(*zuva);
    EXPECT_EQ(penguin->model<VirazeModel>().glimmifierGagRemaining(), 0);
    EXPECT_EQ(coordinator->target(), nullptr);
    EXPECT_FALSE(coordinator->topHat().isShown());
}

TEST_F(GlimmifierTest, GrabbingZuvaMidShotDropsTheBeamAndTheImpact) {
    Creature* duve = stub(150);
    rolls = {0, 0.9};
    ASSERT_TRUE(tick());
    // Grabbed at 0.55 s, before the 0.61 s that shoot() plays to apply the impact. The 0.5 s that
    // follows keeps stepping the grabbed model, yet no impact lands.
    run(0.55);
    model().grab();
    coordinator->participantBeganDirectManipulation(*zuva);
    EXPECT_FALSE(coordinator->beam().isShown());
    run(0.5);
    EXPECT_FALSE(duve->model<testsupport::StubGlimmetBehavior>().released.has_value());
    EXPECT_EQ(coordinator->lifted(), nullptr);
}

// Rect {10, 20, 64, 96} over a 32 by 48 image gives 0.5 pixel per point, with rows counted down
// from the top edge y = 116. For (42, 68): column (42 - 10) * 0.5 = 16 and row (116 - 68) * 0.5 =
// 24. The far corner (74, 20) maps to 32 and 48, which clamp to 31 and 47.
TEST(ZuvaBalloonHit, MapsAPointToAPixelFromTheImageTopAndClamps) {
    const DesktopRect r{10, 20, 64, 96};
    const DesktopSize s{32, 48};
    EXPECT_EQ(ZuvaBalloonHit::pixel({10, 116}, r, s), (ZuvaBalloonHit::Pixel{0, 0}));
    EXPECT_EQ(ZuvaBalloonHit::pixel({42, 68}, r, s), (ZuvaBalloonHit::Pixel{16, 24}));
    EXPECT_EQ(ZuvaBalloonHit::pixel({74, 20}, r, s), (ZuvaBalloonHit::Pixel{31, 47})) << "the far edges clamp";
    // A point left of the rect, a zero-width rect and a zero-width image each give no pixel.
    EXPECT_FALSE(ZuvaBalloonHit::pixel({9, 50}, r, s));
    EXPECT_FALSE(ZuvaBalloonHit::pixel({20, 50}, {0, 0, 0, 10}, s));
    EXPECT_FALSE(ZuvaBalloonHit::pixel({20, 50}, r, {0, 48}));
}

}  // namespace
}  // namespace glimmets
