/*
 * Drives a GlimmetRoster whose environment is built from fixture lambdas: the pointer reader
 * counts its reads, one clock moves `now` on by 1/60 s per call and another reads it unchanged.
 * Each test registers FakeParticipant creatures through `add`, then checks what the roster derives
 * from them: participant order, forgetting dead creatures, coordinator ticks, per-frame caching of
 * the frame context, the order of release captures, coordinator notices, passes fired by a display
 * clock and when passes fall due. The roster holds no strong reference to a creature, so the
 * test's shared pointer alone keeps each one alive.
 */
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "../Interaction/InteractionTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

class RosterTest : public ::testing::Test {
protected:
    // The lambdas capture `this`, so they read the fixture's `pointer`, `pointerReads` and `now`
    // live; the fixture must outlive the roster.
    GlimmetRoster::Environment environment() {
        return {{[this] {
                     ++pointerReads;
                     return pointer;
                 },
                 [this] { return now += 1.0 / 60; }, [] { return std::uint64_t{1}; }},
                [this] { return now; }};
    }

    // The returned pointer is the creature's only owner; dropping it lets the creature die without
    // unregistering.
    std::shared_ptr<FakeParticipant> add(std::string id, DesktopRect frame) {
        auto p = std::make_shared<FakeParticipant>(std::move(id), frame);
        roster.registerParticipant(p);
        return p;
    }

    // Reduces a participant list to store ids so whole lists compare in one assertion.
    static std::vector<std::string> ids(const GlimmetRoster::ParticipantList& list) {
        std::vector<std::string> out;
        for (const auto& p : list) out.push_back(p->positionStoreId());
        return out;
    }

    // Lies inside the watcher frame {480, 480, 40, 40} (480 to 520 on each axis), which yields the
    // contact relation.
    DesktopPoint pointer{500, 500};
    int pointerReads = 0;
    double now = 100;
    GlimmetWorldObservationHub hub;
    // Declared after the fields that `environment()` and the hub read, so they are initialised
    // before the roster is built.
    GlimmetRoster roster{environment(), hub};
};

}  // namespace

// "abuela" sorts before "zira". Among the three zira creatures, b's frame differs and b comes
// last, while a and d share a frame and split by window, 3 before 8, giving c, d, a, b.
TEST_F(RosterTest, OrdersParticipantsByStoreIdThenPanelThenWindow) {
    auto b = add("zira", {300, 0, 10, 10});
    auto a = add("zira", {100, 50, 10, 10});
    auto c = add("abuela", {900, 0, 10, 10});
    auto d = add("zira", {100, 50, 10, 10});
    a->window = 8;
    d->window = 3;
    const auto ordered = roster.interactionParticipants();
    ASSERT_EQ(ordered.size(), 4u);
    EXPECT_EQ(ordered[0], c);
    EXPECT_EQ(ordered[1], d);
    EXPECT_EQ(ordered[2], a);
    EXPECT_EQ(ordered[3], b);
}

// The newcomer may sit at the freed address, so participant ids must not repeat even then; the
// dead creature drops out of `allControllers` although it was never unregistered.
TEST_F(RosterTest, DropsCreaturesThatWentAwayAndNeverConfusesANewOneWithThem) {
    auto kept = add("kept", {});
    auto gone = add("gone", {});
    const auto goneId = gone->participantId();
    gone.reset();  // deallocated without unregistering
    auto newcomer = std::make_shared<FakeParticipant>("newcomer", DesktopRect{});  // may reuse the address
    EXPECT_NE(newcomer->participantId(), goneId);
    EXPECT_EQ(ids(roster.allControllers()), std::vector<std::string>{"kept"});
    roster.unregisterParticipant(*kept);
    EXPECT_TRUE(roster.allControllers().empty());
}

// Coordinators run in slot order, not the order they were set: hiss is set first but runs after
// dragon. Only a and c, which gathered a step delta, are ticked. Hiss ignores c, and b, d and e
// are never ticked.
TEST_F(RosterTest, TicksOnlyCreaturesThatSteppedWithTheirOwnStepInCoordinatorOrder) {
    std::vector<std::string> journal;
    auto late = std::make_shared<RecordingCoordinator>("hiss", &journal);
    auto early = std::make_shared<RecordingCoordinator>("dragon", &journal);
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::hissBattle, late);  // filled first, runs last
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::dragonKnightBattle, early);
    early->changes = {"a"};
    late->changes = {"a"};
    late->ignores = "c";

    auto a = add("a", {0, 0, 10, 10});
    auto b = add("b", {0, 0, 10, 10});
    auto c = add("c", {0, 0, 10, 10});
    auto d = add("d", {0, 0, 10, 10});
    auto e = add("e", {0, 0, 10, 10});
    a->stepDelta = 0.1;  // an idle creature that gathered 0.1 s
    b->simulated = false;
    c->stepDelta = 0.02;
    d->photoPaused = true;
    e->visible = false;

    const auto context = roster.worldFrameContext(1.0 / 60);
    EXPECT_EQ(context.participants.size(), 5u);  // the photo-paused creature is in the context…
    roster.runWorldInteractionPass(context);
    EXPECT_EQ(early->passSizes, std::vector<std::size_t>{4});  // …but not in the pass

    const std::vector<std::string> expected{"dragon: begin", "hiss: begin", "dragon: tick a", "hiss: tick a",
                                            "dragon: tick c"};
    EXPECT_EQ(journal, expected);
    // The tick carries the creature's own gathered delta (0.1, 0.02), not the 1/60 s frame delta.
    EXPECT_EQ(early->ticks[0].second, 0.1);
    EXPECT_EQ(early->ticks[1].second, 0.02);
    // Both coordinators report a change to a, yet the view syncs once per pass.
    EXPECT_EQ(a->syncs, 1);  // two changing ticks, one view sync
    EXPECT_EQ(c->syncs, 0);
}

// A creature without pointer interest costs no pointer read.
TEST_F(RosterTest, ComputesTheFrameOncePerFrameAndReadsThePointerOnlyForInterestedCreatures) {
    auto plain = add("plain", {0, 0, 100, 100});
    roster.worldFrameContext(0.016);
    EXPECT_EQ(pointerReads, 0);

    auto watcher = add("watcher", {480, 480, 40, 40});
    watcher->model().pointerInterest = true;
    auto first = roster.worldFrameContext(0.016);
    auto again = roster.worldFrameContext(0.016);
    // Two context requests in one frame share a single read and the same participant list.
    EXPECT_EQ(pointerReads, 1);
    ASSERT_TRUE(first.pointerMicroPhysics);
    EXPECT_EQ(first.pointerMicroPhysics->relations.at(watcher->participantId()), GlimmetPointerRelation::contact);
    EXPECT_FALSE(first.pointerMicroPhysics->relations.contains(plain->participantId()));
    EXPECT_EQ(again.participants, first.participants);

    roster.clearFrameCaches();  // the next frame
    watcher->dragging = true;   // a dragged creature does not feel the pointer
    // Once caches are cleared, the dragged watcher is the only interested creature and it is
    // excluded, so no micro-physics is built and the pointer is not read.
    EXPECT_FALSE(roster.worldFrameContext(0.016).pointerMicroPhysics);
    EXPECT_EQ(pointerReads, 1);
}

TEST_F(RosterTest, ReleasesAreOfferedInOrderAndKeptUntilThePassEnds) {
    auto ball = add("ball", {0, 0, 10, 10});
    std::vector<std::string> offered;
    // Captures are offered in slot order (airdrop, sea lion, rocket), the reverse of the order
    // they are set here; each receives the released creature and the live participants.
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::boosterRocketBoard, [&](auto&, const auto&) {
        offered.push_back("rocket");
        return GlimmetReleaseCaptureOutcome::takenAndSyncView;
    });
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::seaLionBallCatch, [&](auto& released, const auto& live) {
        offered.push_back("sea lion");
        EXPECT_EQ(&released, ball.get());
        EXPECT_EQ(live.size(), 1u);
        return GlimmetReleaseCaptureOutcome::declined;
    });
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::paratrooperC130Airdrop, [&](auto&, const auto&) {
        offered.push_back("airdrop");
        return GlimmetReleaseCaptureOutcome::declined;
    });
    EXPECT_EQ(roster.offerUserRelease(*ball, {5, 6}, {300, 0}), GlimmetReleaseCaptureOutcome::takenAndSyncView);
    EXPECT_EQ(offered, (std::vector<std::string>{"airdrop", "sea lion", "rocket"}));

    // The release is recorded with the creature's id, its store id, both points and the fixture
    // time, and kept until a world pass ends.
    ASSERT_EQ(roster.userReleaseEvents().size(), 1u);
    EXPECT_EQ(roster.userReleaseEvents()[0],
              (GlimmetUserReleaseEvent{ball->participantId(), "ball", {5, 6}, {300, 0}, now}));
    roster.runWorldInteractionPass(roster.worldFrameContext(0.016));
    EXPECT_TRUE(roster.userReleaseEvents().empty());
}

// Starting a direct manipulation, unregistering and dismissing each reach the coordinator once,
// and the slot still returns the same coordinator afterwards.
TEST_F(RosterTest, TellsCoordinatorsAboutHandlingRemovalAndDismissal) {
    auto coordinator = std::make_shared<RecordingCoordinator>("fight");
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::vovadRazorFight, coordinator);
    auto a = add("a", {});
    roster.notifyParticipantBeganDirectManipulation(*a);
    roster.unregisterParticipant(*a);
    roster.dismissAllInteractions();
    EXPECT_EQ(coordinator->handled, std::vector<std::uint64_t>{a->participantId()});
    EXPECT_EQ(coordinator->removed, std::vector<std::uint64_t>{a->participantId()});
    EXPECT_EQ(coordinator->dismissals, 1);
    EXPECT_EQ(roster.coordinator(GlimmetInteractionCoordinatorSlot::vovadRazorFight), coordinator.get());
}

// Each `fireFrame` runs one full pass. The context's delta is the clock's 0.016 s step, the
// coordinator ticks once, and a's pointer interest costs one read per frame.
TEST_F(RosterTest, RunsItsPassesFromTheDisplayClock) {
    double clockNow = 0;
    GlimmetDisplayClock clock({[&] { return clockNow; }, [] { return false; }});
    roster.attach(clock);
    auto coordinator = std::make_shared<RecordingCoordinator>("stare");
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::sillyBillyGroupStare, coordinator);
    auto a = add("a", {0, 0, 10, 10});
    a->model().pointerInterest = true;
    int contexts = 0;
    roster.worldPasses().rareLifeAmbientPass = [&](const GlimmetWorldFrameContext& c) {
        ++contexts;
        EXPECT_EQ(c.participants.size(), 1u);
        EXPECT_DOUBLE_EQ(c.deltaTime, 0.016);
    };
    for (int frame = 0; frame < 3; ++frame) {
        clockNow += 0.016;
        clock.fireFrame();
    }
    EXPECT_EQ(contexts, 3);
    EXPECT_EQ(coordinator->ticks.size(), 3u);
    EXPECT_EQ(pointerReads, 3);  // one reading per frame

    // Between frames the roster holds no creature: one its owner lets go is gone at once, while
    // whatever it depends on still lives.
    const std::weak_ptr<FakeParticipant> watched = a;
    a.reset();
    EXPECT_TRUE(watched.expired());
}

// The clock may sleep through frames only while no world pass has work: an act holding a creature
// (shown or hidden), a creature that feels the pointer, or the rare-life director's next decision.
TEST_F(RosterTest, WorldPassesAreDueWhileAnActHoldsACreatureOrTheDirectorDecides) {
    auto a = add("a", {0, 0, 10, 10});
    EXPECT_GT(roster.secondsUntilWorldPassesDue(), 0) << "rare life unset: nothing else to do";
    roster.worldPasses().rareLifeAmbientDue = [] { return 0.7; };
    EXPECT_DOUBLE_EQ(roster.secondsUntilWorldPassesDue(), 0.7);

    // An act holding a creature, shown or hidden, makes passes due at once.
    a->suppressed = true;
    a->visible = false;  // a passenger hidden while its vehicle crosses
    EXPECT_EQ(roster.secondsUntilWorldPassesDue(), 0);
    a->suppressed = false;
    EXPECT_DOUBLE_EQ(roster.secondsUntilWorldPassesDue(), 0.7);

    a->visible = true;
    // A visible creature that feels the pointer also needs every frame.
    a->model().pointerInterest = true;
    EXPECT_EQ(roster.secondsUntilWorldPassesDue(), 0);
}
