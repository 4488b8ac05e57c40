// Marmalade's model: the walk and the turn at the sides, the throw and the 2 s sit after the landing, the
// click blink, Stand Still, and the ids that still mean this cat.

#include "Characters/PetsMarmalade/PetModel.h"
#include "Catalog/PetsMarmaladeIdentity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// The model is driven in 0.01 s steps, with a rounded count: 1.99 s is 199 steps.
void stepFor(PetModel& cat, double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01)); ++i) cat.step(0.01);
}

// Only the aliases cat and pet map to the species id; any other string, including Cat with a
// capital or marmalade alone, comes back unchanged.
TEST(PetsMarmaladeIdentity, CatAndPetMeanMarmaladeTheStickerDoesNot) {
    EXPECT_STREQ(PetsMarmaladeIdentity::speciesID, "pets-marmalade");
    EXPECT_STREQ(PetsMarmaladeIdentity::packID, "pets");
    EXPECT_STREQ(PetsMarmaladeIdentity::displayName, "Marmalade");
    EXPECT_EQ(PetsMarmaladeIdentity::canonicalizeSpeciesId("cat"), "pets-marmalade");
    EXPECT_EQ(PetsMarmaladeIdentity::canonicalizeSpeciesId("pet"), "pets-marmalade");
    EXPECT_EQ(PetsMarmaladeIdentity::canonicalizeSpeciesId("marmalade"), "marmalade");
    EXPECT_EQ(PetsMarmaladeIdentity::canonicalizeSpeciesId("pets-marmalade"), "pets-marmalade");
    EXPECT_EQ(PetsMarmaladeIdentity::canonicalizeSpeciesId("Cat"), "Cat");
}

TEST(PetModel, WalksRightAtItsPaceAndTurnsBackAtASide) {
    PetModel cat;
    EXPECT_EQ(cat.state(), PetState::walking);
    EXPECT_EQ(cat.facing(), 1);
    EXPECT_TRUE(cat.wantsGroundMotion());
    EXPECT_EQ(cat.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_FALSE(cat.presentation().landing);
    // 1.1 points in 0.02 s is a walk of 55 points per second, to the right while facing is 1.
    EXPECT_NEAR(cat.step(0.02).x, 1.1, 1e-12);
    // A step longer than 0.05 s moves only 0.05 s worth: 55 × 0.05 = 2.75.
    EXPECT_NEAR(cat.step(1).x, 2.75, 1e-12) << "a long step counts as 0.05 s";
    // A negative step moves her not at all.
    EXPECT_EQ(cat.step(-1).x, 0);
    // A walker that hits a side turns back.
    cat.hitHorizontalBoundary();
    EXPECT_EQ(cat.facing(), -1);
    EXPECT_NEAR(cat.step(0.02).x, -1.1, 1e-12);
    // faceToward with 0 leaves the facing as it is, and a positive value turns her right.
    cat.faceToward(0);
    EXPECT_EQ(cat.facing(), -1);
    cat.faceToward(3);
    EXPECT_EQ(cat.facing(), 1);
}

TEST(PetModel, AThrownCatFliesBouncesLandsSitsTwoSecondsAndWalksOn) {
    PetModel cat;
    cat.grab();
    EXPECT_EQ(cat.state(), PetState::grabbed);
    EXPECT_EQ(cat.simulationActivityClass(), GlimmetActivityClass::idle);
    // The release velocity (-200, 300) turns her toward the throw's horizontal sign, and flight
    // makes her realtime.
    cat.release({-200, 300});
    EXPECT_EQ(cat.facing(), -1) << "turned toward the throw";
    EXPECT_EQ(cat.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint moved = cat.step(0.02);
    // Gravity takes 1700 per second from y, so positive y is upward; x is damped by a factor of
    // 0.98 raised to the step length.
    EXPECT_NEAR(cat.velocity().y, 300 - 1700 * 0.02, 1e-9);
    EXPECT_NEAR(cat.velocity().x, -200 * std::pow(0.98, 0.02), 1e-9);
    // The step's displacement uses the velocity already updated for that step.
    EXPECT_NEAR(moved.x, 0.02 * cat.velocity().x, 1e-12);
    const double vx = cat.velocity().x;
    // A side hit in flight reverses x and keeps only 0.3 of it, without turning her.
    cat.hitHorizontalBoundary();
    EXPECT_NEAR(cat.velocity().x, -0.3 * vx, 1e-9);
    EXPECT_EQ(cat.facing(), -1) << "a bounce does not turn her";
    cat.hitCeiling();
    EXPECT_EQ(cat.velocity().y, 0);
    // Landing sits her with the landing flag set and stops horizontal motion.
    cat.land();
    EXPECT_EQ(cat.state(), PetState::sitting);
    EXPECT_TRUE(cat.presentation().landing);
    EXPECT_EQ(cat.velocity().x, 0);
    // 1.99 s is short of the 2 s sit; 0.02 s more ends it and she walks on the way she faced.
    stepFor(cat, 1.99);
    EXPECT_EQ(cat.state(), PetState::sitting);
    stepFor(cat, 0.02);
    EXPECT_EQ(cat.state(), PetState::walking);
    EXPECT_EQ(cat.facing(), -1);
    // Landing is ignored unless she is flying.
    cat.land();
    EXPECT_EQ(cat.state(), PetState::walking) << "only a flying cat lands";
    // Magnet drop and lost support fall from rest, facing kept.
    cat.dropFromMagnet();
    EXPECT_TRUE(cat.isAirborne());
    EXPECT_EQ(cat.facing(), -1);
}

TEST(PetModel, SteppedAtTheIdlePaceHerSitAndBlinkLastAsLongAsWritten) {
    // A seated cat is stepped every 0.1 s with the whole 0.1 s; her timers must not lose half of it.
    PetModel cat;
    cat.grab();
    cat.release({0, 0});
    cat.land();
    ASSERT_EQ(cat.simulationActivityClass(), GlimmetActivityClass::idle);
    // While she is seated the 0.1 s steps move nothing; 19 of them is 1.9 s.
    for (int i = 0; i < 19; ++i) EXPECT_EQ(cat.step(0.1).x, 0);
    EXPECT_EQ(cat.state(), PetState::sitting) << "1.9 s into her sit";
    // The twentieth step brings the sit to 2 s: timers take the whole step, unlike movement, which
    // is capped at 0.05 s.
    cat.step(0.1);
    EXPECT_EQ(cat.state(), PetState::walking) << "2 s sat";
    EXPECT_NEAR(cat.step(0.1).x, 55 * 0.05, 1e-12) << "a walking step still moves at most 0.05 s worth";

    // Three 0.1 s steps are 0.3 s, inside the blink's 1/3 s; the fourth ends it and she walks
    // again.
    ASSERT_TRUE(cat.beginClickBlink());
    for (int i = 0; i < 3; ++i) cat.step(0.1);
    EXPECT_TRUE(cat.isClickBlinking());
    cat.step(0.1);
    EXPECT_FALSE(cat.isClickBlinking()) << "the third of a second has run out";
    EXPECT_EQ(cat.state(), PetState::walking);
    // The blink's sit does not begin a 2 s sit: she is still walking after a long step.
    cat.step(5);
    EXPECT_EQ(cat.state(), PetState::walking);
}

TEST(PetModel, ContactImpulsesOfSixteenLaunchAndOnlyAfterARunningBlinkEndsDoesSheMove) {
    PetModel weak;
    // An impulse of 15.9 stays under the launch threshold; one of magnitude 16 throws her, and its
    // negative x turns her left.
    weak.applyContactImpulse({15.9, 0});
    EXPECT_EQ(weak.state(), PetState::walking);
    PetModel strong;
    strong.applyContactImpulse({-16, 0});
    EXPECT_EQ(strong.state(), PetState::flying);
    EXPECT_EQ(strong.facing(), -1);
    strong.applyContactImpulse({1, 2});
    EXPECT_EQ(strong.velocity().x, 1) << "in flight the impulse replaces the velocity";

    PetModel blinking;
    // A thrown cat that is click blinking flies but does not move until the blink ends.
    ASSERT_TRUE(blinking.beginClickBlink());
    blinking.applyContactImpulse({0, 100});
    EXPECT_EQ(blinking.state(), PetState::flying);
    EXPECT_EQ(blinking.step(0.05).y, 0) << "still blinking";
    EXPECT_EQ(blinking.step(0.05).y, 0);
    // 0.1 s from the two steps plus 0.22 s is 0.32 s, short of 1/3 s; 0.02 s more ends the blink.
    stepFor(blinking, 0.22);
    EXPECT_TRUE(blinking.isClickBlinking()) << "0.32 s of the 1/3 s";
    stepFor(blinking, 0.02);
    EXPECT_FALSE(blinking.isClickBlinking());
    EXPECT_EQ(blinking.state(), PetState::flying) << "flies on, never walks in mid-air";
    // Once moving she rises, because the impulse of 100 upward still outweighs 0.02 s of gravity.
    EXPECT_GT(blinking.step(0.02).y, 0) << "moving once the blink has run out";
}

TEST(PetModel, AClickWhileWalkingPausesAThirdOfASecondThenWalksOnTheSameWay) {
    PetModel cat;
    cat.hitHorizontalBoundary();  // facing left
    ASSERT_TRUE(cat.beginClickBlink());
    EXPECT_TRUE(cat.isClickBlinking());
    EXPECT_EQ(cat.state(), PetState::sitting);
    // A click is refused while a blink runs; at 0.33 s she is still seated and at 0.34 s she walks
    // again.
    EXPECT_FALSE(cat.beginClickBlink()) << "a second click within 1/3 s";
    stepFor(cat, 0.33);
    EXPECT_EQ(cat.state(), PetState::sitting);
    EXPECT_FALSE(cat.beginClickBlink());
    stepFor(cat, 0.01);
    EXPECT_FALSE(cat.isClickBlinking());
    EXPECT_EQ(cat.state(), PetState::walking);
    // She resumes walking left, the way she faced before the click, and a new click is accepted.
    EXPECT_LT(cat.step(0.02).x, 0) << "the same way";
    EXPECT_TRUE(cat.beginClickBlink());

    // Stand Still turned on during the blink: she stays seated.
    PetModel still;
    // With Stand Still set during the blink she stays seated when it ends and asks for no ground
    // motion.
    still.beginClickBlink();
    still.setStandStillEnabled(true);
    stepFor(still, 3);
    EXPECT_EQ(still.state(), PetState::sitting);
    EXPECT_FALSE(still.wantsGroundMotion());
}

TEST(PetModel, AClickWhileSittingLeavesTheTwoSecondSitRunningAndHeldOrFlyingRefuses) {
    PetModel cat;
    // Releasing with an empty velocity leaves her flying, and a flying cat refuses the click.
    cat.release({});
    EXPECT_FALSE(cat.beginClickBlink()) << "flying";
    cat.land();
    // 1 s into the sit, a 0.34 s blink leaves sitElapsed at 1.0, so the sit timer is paused during
    // the blink.
    stepFor(cat, 1.0);
    ASSERT_TRUE(cat.beginClickBlink());
    stepFor(cat, 0.34);
    EXPECT_EQ(cat.state(), PetState::sitting) << "the blink does not end the sit";
    EXPECT_NEAR(cat.sitElapsed(), 1.0, 1e-9) << "nor does the sit run during the blink";
    // 0.99 s more gives 1.99 s of sit, still seated; 0.02 s more passes 2 s and she walks.
    stepFor(cat, 0.99);
    EXPECT_EQ(cat.state(), PetState::sitting);
    stepFor(cat, 0.02);
    EXPECT_EQ(cat.state(), PetState::walking);
    cat.grab();
    EXPECT_FALSE(cat.beginClickBlink()) << "held";
    // Grabbing and landing clear a running blink.
    PetModel blinking;
    // Grabbing clears a blink that is running.
    blinking.beginClickBlink();
    blinking.grab();
    EXPECT_FALSE(blinking.isClickBlinking());
}

TEST(PetModel, StandStillSitsAWalkerStopsAFlyerAndOffLetsTheSitFinish) {
    PetModel cat;
    // Stand Still sits a walker at once and makes her idle; 10 s pass with no walk.
    cat.setStandStillEnabled(true);
    EXPECT_TRUE(cat.isStandStillEnabled());
    EXPECT_EQ(cat.state(), PetState::sitting);
    EXPECT_EQ(cat.simulationActivityClass(), GlimmetActivityClass::idle);
    stepFor(cat, 10);
    EXPECT_EQ(cat.state(), PetState::sitting);
    // Turned off, the sit runs its 2 s and then she walks.
    cat.setStandStillEnabled(false);
    stepFor(cat, 2.01);
    EXPECT_EQ(cat.state(), PetState::walking);

    PetModel flyer;
    // Stand Still stops a flyer's velocity but leaves her flying, so she falls from rest.
    flyer.release({300, 400});
    flyer.setStandStillEnabled(true);
    EXPECT_EQ(flyer.velocity().x, 0);
    EXPECT_EQ(flyer.velocity().y, 0);
    EXPECT_EQ(flyer.state(), PetState::flying);
    EXPECT_LT(flyer.step(0.02).y, 0) << "falls from rest";
}

}  // namespace
}  // namespace glimmets
