// The Dragon's lifecycle by clicks and growth, the adult's flight, take-off and breath, the grab and the
// put-away, and the bridge that turns hatching and adulthood into achievement events.

#include "Achievements/AchievementSink.h"
#include "Characters/Dragon/DragonLifecycleAchievementBridge.h"
#include "Characters/Dragon/DragonModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// One frame at 60 Hz, about 16.7 ms.
constexpr double frame = 1.0 / 60;

// Counts the lifecycle callbacks and hands out numbered ids.
struct Lifecycle {
    // Ids passed to the hatched callback, in the order they come.
    std::vector<std::string> hatched;
    std::vector<std::string> adult;
    // Both id makers share this counter, so the ids interleave: hatch-1, adult-2, hatch-3,
    // adult-4.
    int nextID = 0;

    // A Dragon resting on the floor.
    std::unique_ptr<DragonModel> make(double randomDraw = 0.9) {
        // Arguments in order: tuning, the hatch id maker, the adult id maker, the hatched and
        // adult callbacks, and the random draw that sets the facing.
        auto model = std::make_unique<DragonModel>(
            DragonTuning{}, [this] { return "hatch-" + std::to_string(++nextID); },
            [this] { return "adult-" + std::to_string(++nextID); },
            [this](const std::string& id) { hatched.push_back(id); },
            [this](const std::string& id) { adult.push_back(id); }, [randomDraw] { return randomDraw; });
        // Without this land the egg starts above the floor and falls, as the last Dragon test
        // shows.
        model->land();
        return model;
    }
};

// Three pokes take the egg through cracked and eyes to baby.
void hatch(DragonModel& model) {
    // A failed ASSERT here only returns from this helper; the calling test goes on.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(model.poke());
    ASSERT_EQ(model.state(), DragonState::baby);
}

void growUp(DragonModel& model) {
    // The cap of 4000 frames, about 66.7 s, is well past the 30 s growth.
    for (int i = 0; i < 4000 && model.state() != DragonState::adult; ++i) model.step(frame);
    ASSERT_EQ(model.state(), DragonState::adult);
}

TEST(DragonModel, ThreeClicksHatchOnceAndAFourthBlinksForItsDuration) {
    Lifecycle life;
    auto model = life.make();
    // An egg resting on the floor is expected to count as sleeping.
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::sleeping);
    const std::vector<DragonState> stages{DragonState::cracked, DragonState::eyes, DragonState::baby};
    for (DragonState expected : stages) {
        EXPECT_TRUE(model->poke());
        EXPECT_EQ(model->state(), expected);
        // seated() follows the stage while no blink is overlaid.
        EXPECT_EQ(model->seated(), expected);
        // The hatched callback fires once, only when the baby stage is reached.
        EXPECT_EQ(life.hatched.size(), expected == DragonState::baby ? 1u : 0u);
    }
    EXPECT_EQ(life.hatched, (std::vector<std::string>{"hatch-1"}));
    EXPECT_TRUE(model->presentation().landing);
    // A baby on the floor does not move.
    EXPECT_EQ(model->step(frame), (DesktopPoint{}));

    // The fourth poke starts a blink over the baby stage.
    ASSERT_TRUE(model->poke());
    EXPECT_EQ(model->state(), DragonState::blinking);
    // During the blink seated() keeps reporting the stage below it.
    EXPECT_EQ(model->seated(), DragonState::baby);
    model->step(0.27);  // counts 0.05 only
    EXPECT_NEAR(model->blinkElapsed(), 0.05, 1e-12);
    double blinked = 0.05;
    while (model->state() == DragonState::blinking) {
        model->step(frame);
        blinked += frame;
    }
    // Including the clamped 0.05 s, the blink lasts about 0.28 s, within one frame.
    EXPECT_NEAR(blinked, 0.28, frame + 1e-9);
    EXPECT_EQ(model->state(), DragonState::baby);
    // Leaving the blink does not report the hatch again.
    EXPECT_EQ(life.hatched.size(), 1u);
}

TEST(DragonModel, ABabyGrowsUpAfterThirtySecondsEvenWhenItBlinksAndReportsOnce) {
    Lifecycle life;
    auto model = life.make();
    hatch(*model);
    int frames = 0;
    while (model->state() != DragonState::adult && frames < 4000) {
        // A poke every 240 frames starts a blink every four seconds; the blinks must not hold the
        // growth back.
        if (frames % 240 == 0) model->poke();  // a blink every four seconds
        model->step(frame);
        ++frames;
    }
    // Growth takes 30 s to within two frames.
    EXPECT_NEAR(frames * frame, 30.0, 2 * frame);
    // The adult id is adult-2 because the hatch used the shared counter's 1.
    EXPECT_EQ(life.adult, (std::vector<std::string>{"adult-2"}));
    EXPECT_FALSE(model->poke()) << "an adult ignores clicks";
    // An adult flies: it is airborne, realtime and ignores pokes.
    EXPECT_TRUE(model->isAirborne());
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    // Ten more seconds as an adult must not report adulthood again.
    for (int i = 0; i < 600; ++i) model->step(frame);
    EXPECT_EQ(life.adult.size(), 1u);
}

TEST(DragonModel, StepsWithoutTimeChangeNothingAndLongStepsCountAtMostFiftyMilliseconds) {
    Lifecycle life;
    auto model = life.make();
    hatch(*model);
    // Zero, negative and NaN steps must not move the model or add growth time.
    for (double dt : {0.0, -1.0, std::nan("")}) EXPECT_EQ(model->step(dt), (DesktopPoint{}));
    EXPECT_EQ(model->growElapsed(), 0);
    // A 0.2 s step adds only 0.05 s to the growth.
    model->step(0.2);
    EXPECT_NEAR(model->growElapsed(), 0.05, 1e-12);
}

TEST(DragonModel, TheFirstAdultStepRisesWithTheKickAndTheHostLiftsThePanelOnce) {
    Lifecycle life;
    auto model = life.make(0.2);  // facing left
    hatch(*model);
    growUp(*model);
    EXPECT_EQ(model->facing(), -1);
    // The host gets the lift of 56 once; a second read returns 0.
    EXPECT_EQ(model->consumeOriginLift(), 56);
    EXPECT_EQ(model->consumeOriginLift(), 0);
    const DesktopPoint moved = model->step(frame);
    // The first adult step rises by the bob speed 48 plus the kick 110, times a frame: about 2.63.
    EXPECT_NEAR(moved.y, (48 + 110) * frame, 0.01);
    // Facing left, the adult cruises at 70 per second, so one frame moves -70/60.
    EXPECT_NEAR(moved.x, -70 * frame, 1e-9);
    const DesktopPoint next = model->step(frame);
    // The next step rises slower than the bob alone, because the kick is gone.
    EXPECT_LT(next.y, 48 * frame + 1e-9) << "the kick is used once";
    // Meeting the floor again is another take-off.
    model->land();
    EXPECT_EQ(model->consumeOriginLift(), 56);
    // The new take-off also carries the kick of at least 110 upward.
    EXPECT_GE(model->velocity().y, 110);
}

TEST(DragonModel, ABreathIsRefusedWhileUnderWayAndDuringTheCooldown) {
    Lifecycle life;
    auto model = life.make();
    hatch(*model);
    growUp(*model);
    ASSERT_TRUE(model->beginFire());
    EXPECT_TRUE(model->isBreathingFire());
    // A second breath is refused while one is under way.
    EXPECT_FALSE(model->beginFire());
    double peak = 0;
    double breathed = 0;
    while (model->isBreathingFire()) {
        const DesktopPoint moved = model->step(frame);
        // The breath holds the adult still horizontally.
        EXPECT_EQ(moved.x, 0);
        // The first 0.1 s is skipped; after that the vertical speed must stay within 0.22 of the
        // bob's 48, that is 10.56.
        if (breathed > 0.1) peak = std::max(peak, std::abs(moved.y / frame));
        breathed += frame;
    }
    // The breath lasts about 0.95 s.
    EXPECT_NEAR(breathed, 0.95, frame + 1e-9);
    EXPECT_LE(peak, 48 * 0.22 + 1e-9) << "the bob is 0.22 of its size during the breath";
    // The cooldown starts at 4 s when the breath ends.
    EXPECT_NEAR(model->fireCooldownRemaining(), 4.0, 1e-9);
    // 235 frames is about 3.92 s, still inside the cooldown; ten more frames pass 4 s.
    for (int i = 0; i < 235; ++i) model->step(frame);
    EXPECT_FALSE(model->beginFire()) << "3.9 s after the breath";
    for (int i = 0; i < 10; ++i) model->step(frame);
    EXPECT_TRUE(model->beginFire());

    // Holding station: no horizontal flight, and the shorter cooldown.
    while (model->isBreathingFire()) model->step(frame);
    // Five seconds clears the 4 s cooldown before holding station.
    for (int i = 0; i < 300; ++i) model->step(frame);
    model->setHoldStation(true);
    ASSERT_TRUE(model->beginFire());
    while (model->isBreathingFire()) model->step(frame);
    // Holding station, the cooldown after a breath is 1.15 s instead of 4.
    EXPECT_NEAR(model->fireCooldownRemaining(), 1.15, 1e-9);
    EXPECT_EQ(model->step(frame).x, 0);
}

TEST(DragonModel, AGrabKeepsTheRestingStageAndCancelsABlinkOrABreath) {
    Lifecycle life;
    auto model = life.make();
    hatch(*model);
    // A blink is started and then the grab cancels it.
    model->poke();
    model->grab();
    // The held dragon is shown in its resting stage, not the blink.
    EXPECT_EQ(model->displayState(), DragonState::baby);
    EXPECT_FALSE(model->presentation().landing);
    const double grown = model->growElapsed();
    // A whole second held adds no growth.
    model->step(1);
    EXPECT_EQ(model->growElapsed(), grown) << "no growth while held";
    model->release({300, 300});
    EXPECT_EQ(model->state(), DragonState::baby);
    // A baby let go keeps no throw velocity.
    EXPECT_EQ(model->velocity(), (DesktopPoint{}));

    growUp(*model);
    ASSERT_TRUE(model->beginFire());
    model->grab();
    EXPECT_EQ(model->displayState(), DragonState::adult);
    // A held dragon turns on request; the throw below then turns it left.
    model->faceToward(1);
    // A fast leftward throw gives the adult the cruise speed of 70 leftward, and the vertical
    // speed becomes 44 instead of 10.
    model->release({-300, 10});
    EXPECT_EQ(model->state(), DragonState::adult);
    EXPECT_EQ(model->facing(), -1);
    EXPECT_EQ(model->velocity(), (DesktopPoint{-70, 44}));
    // A sideways speed of 10 is too slow to turn the dragon, so x stays -70 and the 200 upward is
    // kept.
    model->release({10, 200});
    EXPECT_EQ(model->facing(), -1) << "a slow throw sideways keeps the facing";
    EXPECT_EQ(model->velocity(), (DesktopPoint{-70, 200}));
}

TEST(DragonModel, OnlyAdultsAndAHeldDragonTurnAndHold) {
    Lifecycle life;
    auto model = life.make();
    // A resting egg ignores the turn request.
    model->faceToward(-5);
    EXPECT_EQ(model->facing(), 1) << "a resting egg";
    model->grab();
    model->faceToward(-5);
    EXPECT_EQ(model->facing(), -1) << "a dragged egg";
    // After the release the model goes back to an egg so the baby checks start fresh.
    model->release({});
    model->resetToEgg();
    hatch(*model);
    // A baby can neither hold station nor breathe fire.
    model->setHoldStation(true);
    EXPECT_FALSE(model->isHoldingStation());
    EXPECT_FALSE(model->beginFire());
    growUp(*model);
    model->faceToward(-1);
    EXPECT_EQ(model->facing(), -1);
    // The wall turns the adult right and sets x to the cruise speed of 70.
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->facing(), 1);
    EXPECT_EQ(model->velocity().x, 70);
    // Holding station zeroes the horizontal velocity.
    model->setHoldStation(true);
    EXPECT_TRUE(model->isHoldingStation());
    EXPECT_EQ(model->velocity().x, 0);
}

TEST(DragonModel, PutAwayMakesAnEggAgainThatReportsWithNewIDs) {
    Lifecycle life;
    // Drawn facing left, so the put-away facing of 1 comes from the reset.
    auto model = life.make(0.1);
    hatch(*model);
    growUp(*model);
    model->step(frame);
    ASSERT_TRUE(model->beginFire());
    // The put-away is accepted even in the middle of a breath and clears every adult value.
    EXPECT_TRUE(model->resetForPutAway());
    EXPECT_EQ(model->state(), DragonState::egg);
    EXPECT_EQ(model->seated(), DragonState::egg);
    EXPECT_EQ(model->facing(), 1);
    EXPECT_EQ(model->velocity(), (DesktopPoint{}));
    EXPECT_EQ(model->growElapsed(), 0);
    EXPECT_EQ(model->fireCooldownRemaining(), 0);
    EXPECT_EQ(model->consumeOriginLift(), 0);
    EXPECT_TRUE(model->isDropping()) << "shown again above the floor, it drops onto it";
    model->land();
    EXPECT_FALSE(model->isAirborne());
    hatch(*model);
    growUp(*model);
    // The second round reports new ids from the shared counter: hatch-3 and adult-4.
    EXPECT_EQ(life.hatched, (std::vector<std::string>{"hatch-1", "hatch-3"}));
    EXPECT_EQ(life.adult, (std::vector<std::string>{"adult-2", "adult-4"}));
}

TEST(DragonModel, AnEggMadeOrLetGoAboveTheFloorDropsOntoItAndRests) {
    // Built with default arguments and never landed, the egg starts above the floor.
    DragonModel model;
    EXPECT_TRUE(model.isAirborne());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint first = model.step(0.05);
    EXPECT_EQ(first.x, 0);
    EXPECT_LT(first.y, 0);
    // The second step falls further than the first, because the fall speeds up.
    EXPECT_LT(model.step(0.05).y, first.y) << "falling faster";
    model.land();
    EXPECT_FALSE(model.isAirborne());
    EXPECT_EQ(model.velocity(), (DesktopPoint{}));
    EXPECT_EQ(model.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::sleeping);
    // Clicked while falling, it cracks on the way down.
    model.grab();
    // A held egg does not count as airborne.
    EXPECT_FALSE(model.isAirborne());
    model.release({400, 300});
    // Let go, the egg drops again.
    EXPECT_TRUE(model.isDropping());
    // A poke is accepted during the drop and cracks the egg.
    EXPECT_TRUE(model.poke());
    EXPECT_EQ(model.state(), DragonState::cracked);
    // The egg's drop has no horizontal part, whatever the throw.
    EXPECT_EQ(model.step(0.05).x, 0) << "the throw does not carry an egg";
}

TEST(DragonModel, TheCeilingTurnsTheBobDownOnlyWhileRising) {
    Lifecycle life;
    auto model = life.make();
    hatch(*model);
    growUp(*model);
    model->hitCeiling();
    // A ceiling met while rising turns the bob down to -48; met while already going down it
    // changes nothing.
    EXPECT_EQ(model->velocity().y, -48);
    model->hitCeiling();
    EXPECT_EQ(model->velocity().y, -48) << "already going down";
}

// Records what the Dragon hands over.
struct ListSink final : AchievementSink {
    // Keeps every event in the order it was recorded.
    std::vector<AchievementSemanticEvent> events;
    void record(AchievementSemanticEvent event) override { events.push_back(std::move(event)); }
    // A fixed clock makes the expected events built from now() compare equal.
    AchievementDate now() const override { return AchievementDate{std::chrono::seconds(1000)}; }
};

TEST(DragonLifecycleAchievementBridge, HatchAndAdulthoodBecomeEventsWithTheModelsIDs) {
    auto sink = std::make_shared<ListSink>();
    int n = 0;
    // makeModel links the model to the sink; the shared counter n makes the ids h1 and then a2.
    auto model = DragonLifecycleAchievementBridge::makeModel(
        sink, DragonTuning{}, [&n] { return "h" + std::to_string(++n); }, [&n] { return "a" + std::to_string(++n); });
    EXPECT_EQ(model->tuning(), DragonTuning{});
    hatch(*model);
    ASSERT_EQ(sink->events.size(), 1u);
    // The recorded event must equal the one hatchEvent builds from the model's id and the same
    // time.
    EXPECT_EQ(sink->events[0], DragonLifecycleAchievementBridge::hatchEvent("h1", sink->now()));
    EXPECT_EQ(sink->events[0].type, AchievementEventType{"dragon.hatched"});
    EXPECT_EQ(sink->events[0].primarySpeciesID, std::optional<std::string>("dragon"));
    growUp(*model);
    ASSERT_EQ(sink->events.size(), 2u);
    EXPECT_EQ(sink->events[1], DragonLifecycleAchievementBridge::adultEvent("a2", sink->now()));
    EXPECT_EQ(sink->events[1].type, AchievementEventType{"dragon.becameAdult"});
}

}  // namespace
}  // namespace glimmets
