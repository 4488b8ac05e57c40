// The Clown's clips and the presenter that picks his picture: clips are never restarted by a repeated apply,
// a blink goes on where it stood while a walk starts over, the walk freezes without sideways travel, the
// carry clip runs through the carry, and fixed pictures for held, flying, landing and controlled.

#include "Characters/Circus/ClownAnimationPresenter.h"

#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

using Presentation = ClownAnimationPresenter::Presentation;

// A Clown whose chooser never picks an idle beat, standing on a 1000 × 600 floor with his 104 × 80
// panel at (100, 0). Only the calls each case makes change his state.
ClownModel quietClown() {
    ClownModel clown({}, ClownHandAnchor::compactDefault, [] { return std::nullopt; }, [] { return 5.0; },
                     [] { return 0.5; });
    clown.updateRoamingContext({{0, 0, 1000, 600}, {100, 0}, {104, 80}, true});
    return clown;
}

TEST(ClownAnimationPresenter, ARepeatedApplyNeverRestartsTheClipAndABlinkGoesOnWhereItStood) {
    ClownModel clown = quietClown();
    ClownAnimationPresenter presenter;
    // Before any apply, the presenter shows the static idle picture.
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-idle"));
    ASSERT_TRUE(clown.beginBlink());
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-blink-00"));
    // 0.26 s of play carries the blink clip two frames on. The second argument is sideways travel,
    // zero here.
    presenter.advance(0.26, 0);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-blink-02"));
    presenter.apply(clown);
    // currentWalkFrameIndex reports the frame of whichever clip is playing, here the blink.
    EXPECT_EQ(presenter.currentWalkFrameIndex(), 2) << "a second apply keeps the frame";

    // Idle in between holds the player; the next blink resumes at frame 2.
    for (int i = 0; i < 11; ++i) clown.step(0.05);
    ASSERT_EQ(clown.state(), ClownState::idle);
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-idle"));
    // While idle a static picture shows, and advancing time changes no frame.
    EXPECT_FALSE(presenter.advance(1, 0).frameChanged);
    clown.beginBlink();
    presenter.apply(clown);
    // The blink clip was held at frame 2, so the next blink picks up there instead of starting
    // over.
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-blink-02"));
}

TEST(ClownAnimationPresenter, AWalkStartsAtItsFirstFrameEveryTimeAndFreezesWithoutSidewaysTravel) {
    ClownModel clown = quietClown();
    ClownAnimationPresenter presenter;
    clown.beginDirectedWalk({600, 0});
    presenter.apply(clown);
    EXPECT_EQ(presenter.currentClipID(), GlimmetAnimationClipID{"clown.walk"});
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-walk-00"));
    // With 0.2 points of sideways travel per advance the walk stays frozen: fifty advances, five
    // seconds in all, leave it on frame 0.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(presenter.advance(0.1, 0.2).frameChanged);
    EXPECT_EQ(presenter.currentWalkFrameIndex(), 0) << "0.2 points a step holds the frame";
    // At 8 frames per second a frame lasts 0.125 s, so 0.13 s with 0.35 points of travel moves the
    // walk to frame 1.
    const auto moved = presenter.advance(0.13, 0.35);
    EXPECT_TRUE(moved.frameChanged);
    EXPECT_EQ(moved.frameIndex, 1);
    // Leftward travel counts as well as rightward: a step with -0.5 points reaches frame 2 and
    // reports a change.
    EXPECT_TRUE(presenter.step(0.125, -0.5));
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-walk-02"));

    // Stand Still ends the walk, and the next directed walk starts the walk clip again from frame
    // 0.
    clown.setStandStillEnabled(true);
    presenter.apply(clown);
    clown.setStandStillEnabled(false);
    clown.beginDirectedWalk({600, 0});
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-walk-00"));
}

TEST(ClownAnimationPresenter, TheApproachWalksAndTheCarryClipPlaysFromPickupToTheCannonThenTheLoadClip) {
    ClownModel clown = quietClown();
    ClownAnimationPresenter presenter;
    // The prank approach uses the ordinary walk clip.
    ASSERT_TRUE(clown.beginPrankApproach());
    clown.beginDirectedWalk({600, 0});
    presenter.apply(clown);
    EXPECT_EQ(presenter.currentClipID(), GlimmetAnimationClipID{"clown.walk"});

    // The pickup switches to the carry clip at frame 0. Unlike the walk, the carry advances with
    // no sideways travel.
    clown.beginPrankPickup();
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-carry-00"));
    EXPECT_TRUE(presenter.advance(0.13, 0).frameChanged) << "the carry plays standing still";
    // The carry and return phases keep the carry clip running, so the return walk shows carry
    // frame 1 instead of restarting a walk.
    clown.beginPrankCarry();
    clown.beginPrankReturn();
    clown.beginDirectedWalk({900, 0});
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-carry-01"));

    // The load phase has its own clip, and loaded anticipation falls back to the static idle
    // picture.
    clown.beginPrankLoad();
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-load-00"));
    clown.beginPrankLoadedAnticipation();
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-idle"));
}

TEST(ClownAnimationPresenter, HeldFlyingAndLandingShowFixedPicturesAndControlKeepsTheLastOne) {
    ClownModel clown = quietClown();
    ClownAnimationPresenter presenter;
    // A click starts the sad clip. At 6 frames per second a frame lasts about 0.167 s, so 0.2 s
    // reaches frame 1.
    ASSERT_TRUE(clown.registerClickIntent());
    presenter.apply(clown);
    presenter.advance(0.2, 0);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("circus-clown-sad-01"));

    // Grabbed, airborne and landing each show a fixed picture, and advancing time does not change
    // it.
    clown.grab();
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-hand-grabbed"));
    EXPECT_FALSE(presenter.advance(1, 0).frameChanged);
    clown.release({50, 0});
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-airborne"));
    clown.land();
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-landing"));
    // Interaction control has no picture of its own and keeps whichever one was last shown.
    clown.enterInteractionControlled();
    presenter.apply(clown);
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("circus-clown-landing"));
    EXPECT_EQ(presenter.currentClipID(), GlimmetAnimationClipID{"clown.sad"}) << "fixed pictures leave the player";
}

TEST(ClownAnimationClips, TheClipsAndTheFramesTheArtHas) {
    // The carry clip falls back to a walk frame and the blink clip to a single blink picture. A
    // custom walk clip keeps the walk id and falls back to the idle picture.
    EXPECT_EQ(ClownAnimationClips::walk().framesPerSecond, 8);
    EXPECT_EQ(ClownAnimationClips::sad().framesPerSecond, 6);
    EXPECT_EQ(ClownAnimationClips::carry().fallbackFrameID, std::optional<std::string>("circus-clown-walk-00"));
    EXPECT_EQ(ClownAnimationClips::blink().fallbackFrameID, std::optional<std::string>("circus-clown-blink"));
    const auto custom = ClownAnimationClips::walkClip({"a", "b"}, 12);
    EXPECT_EQ(custom.id.rawValue, "clown.walk");
    EXPECT_EQ(custom.fallbackFrameID, std::optional<std::string>("circus-clown-idle"));

    // upTo(last) returns a predicate that is true for walk stems numbered 0 through last, single
    // digits only.
    const auto upTo = [](int last) {
        return [last](const std::string& stem) {
            for (int i = 0; i <= last; ++i) {
                if (stem == "circus-clown-walk-0" + std::to_string(i)) return true;
            }
            return false;
        };
    };
    // With walk frames 0 to 5 present, the walk resolves to six names ending at 05. With only
    // frame 0 present it resolves to none, and the blink resolver finds nothing among walk names.
    EXPECT_EQ(ClownAnimationClips::resolvedWalkFrames(upTo(5)).size(), 6u);
    EXPECT_EQ(ClownAnimationClips::resolvedWalkFrames(upTo(5)).back(), "circus-clown-walk-05");
    EXPECT_TRUE(ClownAnimationClips::resolvedWalkFrames(upTo(0)).empty()) << "one frame is no sequence";
    EXPECT_TRUE(ClownAnimationClips::resolvedBlinkFrames(upTo(5)).empty());
}

}  // namespace
}  // namespace glimmets
