// The cake smash: who sets it off and when, what the coordinator remembers between checks and when it
// forgets, keyed by the roster's participant ids.

#include "Characters/BananaOwl/BananaOwlPassBehindCoordinator.h"
#include "BananaOwlTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace glimmets {
namespace {

using owltest::OwlParticipant;
using testsupport::FakeParticipant;

// An owl at (400, 0) with its cake armed and a pass's participants.
struct Pass {
    BananaOwlPassBehindCoordinator coordinator;
    OwlParticipant owl{{400, 0, 104, 80}};
    std::vector<std::unique_ptr<FakeParticipant>> others;
    std::vector<GlimmetInteractionParticipant*> participants{&owl};

    Pass() { owl.raiseCake(); }
    FakeParticipant& add(DesktopRect frame) {
        others.push_back(std::make_unique<FakeParticipant>("other", frame));
        participants.push_back(others.back().get());
        return *others.back();
    }
    bool tick() { return coordinator.tick({owl, participants}, 1.0 / 60); }
};

// Frames of a 104 × 80 creature beside the owl: far away, in the owl's 36-point band only, and deep inside.
constexpr DesktopRect far{0, 0, 104, 80};
constexpr DesktopRect bandOnly{400 - 104 + 30, 0, 104, 80};  // reaches 30 points into the owl
constexpr DesktopRect inside{400 - 104 + 40, 0, 104, 80};    // reaches 40 points in

TEST(BananaOwlPassBehindCoordinator, HandlesOnlyOwls) {
    Pass pass;
    FakeParticipant& other = pass.add(far);
    EXPECT_TRUE(pass.coordinator.handles(pass.owl));
    EXPECT_FALSE(pass.coordinator.handles(other));
    EXPECT_FALSE(pass.coordinator.tick({other, pass.participants}, 1.0 / 60)) << "a source that is no owl";
}

TEST(BananaOwlPassBehindCoordinator, ACreatureMovingInSmashesTheCakeOnce) {
    Pass pass;
    FakeParticipant& walker = pass.add(far);
    EXPECT_FALSE(pass.tick());
    EXPECT_TRUE(pass.owl.owl.isSmashArmed());
    walker.frame = bandOnly;
    EXPECT_FALSE(pass.tick()) << "the 36-point band alone";
    EXPECT_TRUE(pass.owl.owl.isSmashArmed());
    walker.frame = inside;
    EXPECT_TRUE(pass.tick());
    EXPECT_EQ(pass.owl.owl.state(), BananaOwlState::cakeImpact);
    EXPECT_FALSE(pass.tick()) << "the cake is down";
    EXPECT_EQ(pass.coordinator.trackedOwlCount(), 0u) << "an unarmed owl keeps no map";
}

TEST(BananaOwlPassBehindCoordinator, ACreatureAlreadyOverlappingSmashesAtTheFirstCheck) {
    Pass pass;
    pass.add(inside);
    EXPECT_TRUE(pass.tick());
    EXPECT_TRUE(pass.owl.owl.smashTriggered());
}

TEST(BananaOwlPassBehindCoordinator, TwoEnteringInOneTickSmashOnce) {
    Pass pass;
    FakeParticipant& a = pass.add(far);
    FakeParticipant& b = pass.add(far);
    pass.tick();
    a.frame = inside;
    b.frame = {440, 30, 104, 80};
    EXPECT_TRUE(pass.tick());
    EXPECT_EQ(pass.owl.owl.birthdayProgress(), BananaOwlBirthdayProgress::smashLatched);
}

TEST(BananaOwlPassBehindCoordinator, AnotherOwlAHiddenCreatureOrAnUnarmedOwlNeverSmash) {
    Pass pass;
    OwlParticipant other({410, 0, 104, 80});
    pass.participants.push_back(&other);
    FakeParticipant& hidden = pass.add(inside);
    hidden.visible = false;
    EXPECT_FALSE(pass.tick());
    EXPECT_TRUE(pass.owl.owl.isSmashArmed());
    // The owl's own panel hidden: nothing is checked.
    hidden.visible = true;
    pass.owl.visible = false;
    EXPECT_FALSE(pass.tick());
    pass.owl.visible = true;
    // An owl whose cake is not up.
    OwlParticipant plain({400, 0, 104, 80});
    std::vector<GlimmetInteractionParticipant*> withPlain{&plain, &hidden};
    EXPECT_FALSE(pass.coordinator.tick({plain, withPlain}, 1.0 / 60));
    EXPECT_EQ(plain.owl.state(), BananaOwlState::idle);
}

TEST(BananaOwlPassBehindCoordinator, DraggingTheOwlSuspendsTheCheckAndACreatureDraggedAcrossSmashes) {
    Pass pass;
    FakeParticipant& walker = pass.add(inside);
    pass.owl.dragging = true;
    EXPECT_FALSE(pass.tick());
    EXPECT_TRUE(pass.owl.owl.isSmashArmed());
    // Once the drag ends, the creature still overlapping enters at the next check.
    pass.owl.dragging = false;
    walker.dragging = true;
    EXPECT_TRUE(pass.tick()) << "a creature the user drags counts like any other";
}

TEST(BananaOwlPassBehindCoordinator, ARemovedOrHandledParticipantIsForgottenByItsId) {
    Pass pass;
    FakeParticipant& a = pass.add(far);
    FakeParticipant& b = pass.add(far);
    pass.tick();
    a.frame = inside;
    b.frame = inside;
    ASSERT_TRUE(pass.tick());
    const std::uint64_t owlID = pass.owl.participantId();
    EXPECT_TRUE(pass.coordinator.recordsTouching(owlID, a.participantId()));
    EXPECT_TRUE(pass.coordinator.recordsTouching(owlID, b.participantId()));
    pass.coordinator.participantRemoved(a);
    EXPECT_FALSE(pass.coordinator.recordsTouching(owlID, a.participantId()));
    EXPECT_TRUE(pass.coordinator.recordsTouching(owlID, b.participantId())) << "only the removed one goes";
    // A creature made later never shares a gone one's key, wherever it lives in memory.
    const FakeParticipant later("later", inside);
    EXPECT_NE(later.participantId(), a.participantId());
    EXPECT_FALSE(pass.coordinator.recordsTouching(owlID, later.participantId()));
    pass.coordinator.participantBeganDirectManipulation(pass.owl);
    EXPECT_EQ(pass.coordinator.trackedOwlCount(), 0u) << "the owl's own map goes when the user takes it";
}

TEST(BananaOwlPassBehindCoordinator, DismissDropsEveryMap) {
    Pass pass;
    pass.add(far);
    pass.tick();
    EXPECT_EQ(pass.coordinator.trackedOwlCount(), 1u);
    pass.coordinator.dismiss();
    EXPECT_EQ(pass.coordinator.trackedOwlCount(), 0u);
}

}  // namespace
}  // namespace glimmets
