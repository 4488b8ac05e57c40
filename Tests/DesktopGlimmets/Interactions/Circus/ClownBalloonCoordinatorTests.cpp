/*
 * Tests ClownBalloonCoordinator with a recording release host and RecordingPanels. Each process
 * call stands for one clown sync, and the tests check that a balloon is presented through the host
 * only once per release, at an origin derived from the hand anchor. tryReturnOnUserRelease is
 * checked for catching a dropped balloon back onto the hand within a radius, persisting and
 * putting it away. The numbers use the compact hand anchor at 0.18 and 0.38 of the frame, as the
 * inline comments trace.
 */
#include "CircusTestSupport.h"

#include "Characters/Balloon/ClownBalloonReleaseHost.h"
#include "Interactions/Circus/ClownBalloonCoordinator.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace circustest;

// occupying tells the coordinator a balloon is already on the desktop; presented keeps every
// origin asked for.
class RecordingBalloonHost final : public ClownBalloonReleaseHost {
public:
    bool isBalloonOccupyingDesktop() override { return occupying; }
    void presentReleasedBalloon(DesktopPoint at) override { presented.push_back(at); }

    bool occupying = false;
    std::vector<DesktopPoint> presented;
};

class ClownBalloonCoordinatorTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPanels> panels = std::make_shared<RecordingPanels>();
    std::shared_ptr<RecordingBalloonHost> host = std::make_shared<RecordingBalloonHost>();
    // Declared after panels and host, so both exist when it is built; the lambda hands it the
    // fixture's host on each call.
    ClownBalloonCoordinator coordinator{[this] { return host; }, panels};
    std::shared_ptr<Creature> clown = clownAt({200, 0, 104, 80});
    ClownModel& clownModel() { return clown->model<ClownModel>(); }
};

TEST_F(ClownBalloonCoordinatorTest, OneBalloonPerReleaseAtTheHandHoweverOftenTheClownSyncs) {
    coordinator.process(*clown);
    EXPECT_TRUE(host->presented.empty()) << "the balloon is still in his hand";

    ASSERT_TRUE(clownModel().registerClickIntent());
    // Thirty syncs after one release must still give one balloon.
    for (int frame = 0; frame < 30; ++frame) coordinator.process(*clown);
    ASSERT_EQ(host->presented.size(), 1u);
    // Centred on the hand (200 + 0.18 × 104) and 8 points below it (0.38 × 80 − 8).
    EXPECT_NEAR(host->presented[0].x, 200 + 18.72 - 52, 1e-9);
    EXPECT_NEAR(host->presented[0].y, 30.4 - 8, 1e-9);

    // Back in his hand, then let go again: a new balloon.
    auto balloon = balloonAt({host->presented[0].x, host->presented[0].y, 104, 80});
    const auto list = participantsOf({clown, balloon});
    ASSERT_TRUE(coordinator.tryReturnOnUserRelease(*balloon, list));
    // Calms him so a second click can release again.
    clownModel().resetToCalm();
    ASSERT_TRUE(clownModel().registerClickIntent());
    coordinator.process(*clown);
    coordinator.process(*clown);
    EXPECT_EQ(host->presented.size(), 2u);
}

TEST_F(ClownBalloonCoordinatorTest, AReleaseWhileTheBalloonIsShownOnlyMarksTheClown) {
    host->occupying = true;
    ASSERT_TRUE(clownModel().registerClickIntent());
    coordinator.process(*clown);
    EXPECT_TRUE(host->presented.empty());
    // The release is recorded as answered though nothing was shown.
    EXPECT_TRUE(coordinator.isReleaseHandled(*clown));
    host->occupying = false;
    coordinator.process(*clown);
    EXPECT_TRUE(host->presented.empty()) << "that release was answered already";
}

TEST_F(ClownBalloonCoordinatorTest, BalloonOriginUsesTheDisplayWidthAtTheUsersScale) {
    const DesktopRect frame{10, 20, 104, 80};
    // The balloon's display width at scale 2, not its design width, sets the centring offset.
    const double enlargedWidth = GlimmetCharacterPanel::displaySize({104, 80}, 2).width;
    // The size passed differs from the frame's, showing the anchor is applied to that size: x = 10
    // + 140 × 0.18 − half the enlarged width, y = 20 + 168 × 0.38 − 8.
    const DesktopPoint origin = ClownBalloonCoordinator::balloonOrigin(frame, DesktopSize{140, 168},
                                                                       ClownHandAnchor::compactDefault, 2);
    EXPECT_NEAR(origin.x, 10 + 140 * 0.18 - 0.5 * enlargedWidth, 1e-9);
    EXPECT_NEAR(origin.y, 20 + 168 * 0.38 - 8, 1e-9);
}

TEST_F(ClownBalloonCoordinatorTest, CatchesWithinTheScaledRadiusOfTheHand) {
    // A panel 160 high catches within 104 points of the hand at (225.2, 60.8).
    struct Case {
        double above;
        bool caught;
    };
    // 103 and 105 bracket the 104 radius, one on each side.
    for (const Case c : {Case{103, true}, Case{105, false}}) {
        auto tall = clownAt({200, 0, 140, 160});
        ASSERT_TRUE(tall->model<ClownModel>().registerClickIntent());
        // The balloon's centre is at the hand's x and c.above below its y: the top edge is the
        // hand y plus above minus half its 80 height.
        auto balloon = balloonAt({225.2 - 52, 60.8 + c.above - 40, 104, 80});
        // Cleared per case so the checks see only this drop.
        panels->persisted.clear();
        panels->putAways.clear();
        const auto list = participantsOf({tall, balloon});
        EXPECT_EQ(coordinator.tryReturnOnUserRelease(*balloon, list), c.caught) << c.above;
        EXPECT_EQ(tall->model<ClownModel>().balloonStatus() == ClownBalloonStatus::held, c.caught);
        EXPECT_EQ(panels->persisted == std::vector<std::uint64_t>{balloon->participantId()}, c.caught);
        EXPECT_EQ(panels->putAways == std::vector<std::uint64_t>{balloon->participantId()}, c.caught);
    }
}

TEST_F(ClownBalloonCoordinatorTest, AClownHoldingHisBalloonTakesNoOther) {
    // The balloon is centred exactly on the hand, yet a clown who never let go turns it away.
    auto balloon = balloonAt({200 + 18.72 - 52, 30.4 - 40, 104, 80});
    const auto list = participantsOf({clown, balloon});
    EXPECT_FALSE(coordinator.tryReturnOnUserRelease(*balloon, list));
    EXPECT_TRUE(panels->putAways.empty());
    EXPECT_FALSE(coordinator.tryReturnOnUserRelease(*clown, list)) << "only the balloon is offered";
}

}  // namespace
}  // namespace glimmets
