// The Starfish's pokes, moods, slide, fall and drop.

#include "Characters/SurfaceCreatures/StarfishModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

// Pokes a fresh starfish `pokes` times and expects each poke to be accepted. The seventh poke
// drops it and an eighth would be refused, so seven is the most this helper can take.
StarfishModel pokedTimes(int pokes) {
    StarfishModel starfish;
    for (int i = 0; i < pokes; ++i) EXPECT_TRUE(starfish.poke());
    return starfish;
}

// Steps `seconds` in 0.01 s steps; the sum of the displacements.
DesktopPoint run(StarfishModel& starfish, double seconds) {
    DesktopPoint moved;
    // The step count is rounded rather than truncated, so 0.12 s gives 12 steps even when the
    // division lands just below a whole number.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.01)); ++i) moved += starfish.step(0.01);
    return moved;
}

TEST(StarfishModel, EachPokeCountShowsItsStateAndMood) {
    struct Case {
        int pokes;
        StarfishState state;
        StarfishMood mood;
    };
    // One and two pokes only blink. From the third on, each poke raises the mood one level. The
    // seventh switches the state to falling while the mood stays furious.
    const Case cases[] = {{1, StarfishState::blinking, StarfishMood::blinking},
                          {2, StarfishState::blinking, StarfishMood::blinking},
                          {3, StarfishState::suspicious, StarfishMood::suspicious},
                          {4, StarfishState::annoyed, StarfishMood::annoyed},
                          {5, StarfishState::angry, StarfishMood::angry},
                          {6, StarfishState::furious, StarfishMood::furious},
                          {7, StarfishState::falling, StarfishMood::furious}};
    for (const Case& c : cases) {
        const StarfishModel starfish = pokedTimes(c.pokes);
        EXPECT_EQ(starfish.state(), c.state) << c.pokes;
        EXPECT_EQ(starfish.mood(), c.mood) << c.pokes;
        EXPECT_EQ(starfish.pokeCount(), c.pokes);
    }
}

// Progress is elapsed time over the 0.22 s blink, so 0.1 s reads about 0.4545. The next 0.12 s
// reaches 0.22 s, and the starfish settles stuck, calm and in the sleeping class.
TEST(StarfishModel, TheBlinkLasts022SecondsThenItIsCalmAgain) {
    StarfishModel starfish = pokedTimes(2);
    run(starfish, 0.1);
    EXPECT_EQ(starfish.state(), StarfishState::blinking);
    EXPECT_NEAR(starfish.stateProgress(), 0.1 / 0.22, 1e-9);
    run(starfish, 0.12);
    EXPECT_EQ(starfish.state(), StarfishState::stuck);
    EXPECT_EQ(starfish.mood(), StarfishMood::calm);
    EXPECT_EQ(starfish.simulationActivityClass(), GlimmetActivityClass::sleeping);
}

TEST(StarfishModel, AMoodPoseTimesOutAfter055SecondsButTheMoodStays) {
    StarfishModel starfish = pokedTimes(3);
    EXPECT_EQ(starfish.simulationActivityClass(), GlimmetActivityClass::active);
    // At 0.5 s of a 0.55 s pose it still shows the mood, and the next 0.05 s ends the pose.
    run(starfish, 0.5);
    EXPECT_EQ(starfish.state(), StarfishState::suspicious);
    run(starfish, 0.05);
    EXPECT_EQ(starfish.state(), StarfishState::stuck);
    EXPECT_EQ(starfish.mood(), StarfishMood::suspicious) << "no decay over time";
    run(starfish, 30);
    EXPECT_EQ(starfish.mood(), StarfishMood::suspicious);
    EXPECT_EQ(starfish.stateProgress(), 1) << "stuck, the pose clock keeps running";
    EXPECT_TRUE(starfish.presentation().landing);
}

TEST(StarfishModel, TheFourthPokeSlides18PointsDownAt90PointsPerSecond) {
    StarfishModel starfish = pokedTimes(4);
    EXPECT_TRUE(starfish.wantsGroundMotion());
    // The slide runs downward at 90 points per second: 0.05 s gives -4.5 and 0.02 s gives -1.8.
    // That leaves 18 - 6.3 = 11.7 points for the one-second run, after which the slide is over.
    EXPECT_NEAR(starfish.step(0.05).y, -4.5, 1e-9);
    EXPECT_NEAR(starfish.step(0.02).y, -1.8, 1e-9);
    const DesktopPoint rest = run(starfish, 1);
    EXPECT_NEAR(rest.y, -18 + 4.5 + 1.8, 1e-9);
    EXPECT_EQ(rest.x, 0);
    EXPECT_FALSE(starfish.wantsGroundMotion());
    EXPECT_EQ(run(starfish, 1), (DesktopPoint{})) << "it never moves by itself again";
    EXPECT_FALSE(starfish.isAirborne());
}

TEST(StarfishModel, TheSeventhPokeDropsItAndFurtherPokesAreRefused) {
    StarfishModel starfish = pokedTimes(7);
    EXPECT_TRUE(starfish.isAirborne());
    // The drop starts at 80 points per second downward. A 0.05 s step adds -85, a pull of 1700
    // points per second squared, and the move uses the updated -165, giving -8.25.
    EXPECT_EQ(starfish.velocity(), (DesktopPoint{0, -80}));
    const DesktopPoint moved = starfish.step(0.05);
    EXPECT_NEAR(starfish.velocity().y, -80 - 85, 1e-9);
    EXPECT_NEAR(moved.y, 0.05 * -165, 1e-9);
    EXPECT_FALSE(starfish.poke());
    EXPECT_EQ(starfish.pokeCount(), 7);
    starfish.hitCeiling();
    starfish.applyContactImpulse({300, 50});
    EXPECT_EQ(starfish.velocity(), (DesktopPoint{300, 50})) << "a knock in the fall becomes its velocity";
    // A side hit zeroes only the horizontal part. Landing then resets state, mood and velocity,
    // and the next accepted poke counts from 1.
    starfish.hitHorizontalBoundary();
    EXPECT_EQ(starfish.velocity().x, 0);
    starfish.land();
    EXPECT_EQ(starfish.state(), StarfishState::stuck);
    EXPECT_EQ(starfish.mood(), StarfishMood::calm);
    EXPECT_EQ(starfish.velocity(), (DesktopPoint{}));
    EXPECT_TRUE(starfish.poke()) << "landed, it can be poked again";
    EXPECT_EQ(starfish.pokeCount(), 1);
}

TEST(StarfishModel, ADropSticksItWhereItIsWhateverTheThrow) {
    StarfishModel furious = pokedTimes(6);
    // While grabbed, the starfish takes no pokes and steps do not move it. Release ignores the
    // throw velocity and leaves it stuck in place.
    furious.grab();
    EXPECT_EQ(furious.state(), StarfishState::grabbed);
    EXPECT_FALSE(furious.poke()) << "held, it is not poked";
    EXPECT_EQ(furious.step(0.05), (DesktopPoint{}));
    furious.release({900, 700});
    EXPECT_EQ(furious.state(), StarfishState::stuck);
    EXPECT_FALSE(furious.isAirborne());
    EXPECT_EQ(furious.velocity(), (DesktopPoint{}));
    EXPECT_EQ(furious.mood(), StarfishMood::furious) << "a drop keeps the mood";

    StarfishModel falling = pokedTimes(7);
    falling.grab();
    falling.release({-400, 0});
    EXPECT_EQ(falling.state(), StarfishState::stuck);
    EXPECT_EQ(falling.mood(), StarfishMood::calm) << "caught in its fall, it starts over";

    StarfishModel annoyed = pokedTimes(4);
    // Once it is sliding, a magnet drop stops the ground motion. Losing support, a strong knock
    // and a landing then neither make it airborne nor change its annoyed mood.
    annoyed.dropFromMagnet();
    EXPECT_FALSE(annoyed.wantsGroundMotion()) << "a drop ends the slide";
    annoyed.leaveSupport();
    EXPECT_FALSE(annoyed.isAirborne());
    annoyed.applyContactImpulse({500, 500});
    EXPECT_FALSE(annoyed.isAirborne()) << "stuck, knocks do not move it";
    annoyed.land();
    EXPECT_EQ(annoyed.mood(), StarfishMood::annoyed) << "landing only calms a falling starfish";
}

TEST(StarfishModel, ThePreviewThrowMakesItFallCalm) {
    StarfishModel starfish = pokedTimes(5);
    // From five pokes, the preview throw makes it fall with the throw as its velocity, clears the
    // poke count to 0 and puts it in the realtime class.
    starfish.previewThrowRelease({120, 300});
    EXPECT_EQ(starfish.state(), StarfishState::falling);
    EXPECT_EQ(starfish.pokeCount(), 0);
    EXPECT_EQ(starfish.velocity(), (DesktopPoint{120, 300}));
    EXPECT_EQ(starfish.simulationActivityClass(), GlimmetActivityClass::realtime);
}

TEST(StarfishModel, AStepOfZeroOrNaNIsNothingAndALongOneCounts005) {
    StarfishModel starfish = pokedTimes(4);
    // Zero, negative and NaN steps return no displacement and leave the pose clock at 0.
    for (double dt : {0.0, -0.1, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(starfish.step(dt), (DesktopPoint{})) << dt;
        EXPECT_EQ(starfish.stateProgress(), 0) << dt;
    }
    // A 0.2 s step is capped at 0.05 s for both motion and the pose clock: 90 times 0.05 gives
    // -4.5, and 0.05 over the 0.55 s pose gives about 0.0909.
    EXPECT_NEAR(starfish.step(0.2).y, -4.5, 1e-9);
    EXPECT_NEAR(starfish.stateProgress(), 0.05 / 0.55, 1e-9);
}

}  // namespace
}  // namespace glimmets
