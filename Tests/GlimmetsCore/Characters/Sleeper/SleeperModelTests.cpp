// The Sleeper: asleep until thrown or knocked, its flight, the drowsy moment after each landing, and the
// landings reported to the achievements.

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Achievements/AchievementSink.h"
#include "Characters/Sleeper/SleeperLandingAchievementBridge.h"
#include "Characters/Sleeper/SleeperModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using State = SleeperState;

// Keeps every recorded achievement event in arrival order and reports a fixed 2000 s clock, so the
// expected event can be rebuilt with the same date through now().
struct ListSink final : AchievementSink {
    std::vector<AchievementSemanticEvent> events;
    void record(AchievementSemanticEvent event) override { events.push_back(std::move(event)); }
    AchievementDate now() const override { return AchievementDate{std::chrono::seconds(2000)}; }
};

// Takes a resting sleeper through grabbed, flying with an upward throw and one 0.02 s tick, and
// then landing, which leaves it drowsy and reports exactly one landing.
void throwAndLand(SleeperModel& sleeper) {
    sleeper.grab();
    sleeper.release({120, 300});
    sleeper.step(0.02);
    sleeper.land();
}

TEST(SleeperModel, SleepsUntilMovedAndNeverWalks) {
    SleeperModel sleeper;
    EXPECT_EQ(sleeper.state(), State::sleeping);
    EXPECT_EQ(sleeper.tuning(), SleeperTuning{});
    EXPECT_FALSE(sleeper.isAirborne());
    EXPECT_FALSE(sleeper.wantsGroundMotion());
    EXPECT_FALSE(sleeper.isParachuteVisible());
    EXPECT_EQ(sleeper.simulationActivityClass(), GlimmetActivityClass::sleeping);
    // At rest the presentation shows the finished landing pose, with landing progress at 1.
    EXPECT_TRUE(sleeper.presentation().landing);
    EXPECT_EQ(sleeper.presentation().landingProgress, 1.0);
    // A hundred 0.05 s ticks add up to 5 s of sleep with zero displacement, so the sleeper never
    // walks on its own.
    for (int i = 0; i < 100; ++i) {
        const DesktopPoint moved = sleeper.step(0.05);
        EXPECT_EQ(moved.x, 0);
        EXPECT_EQ(moved.y, 0);
    }
    EXPECT_EQ(sleeper.state(), State::sleeping);
    sleeper.grab();
    EXPECT_EQ(sleeper.state(), State::grabbed);
    EXPECT_FALSE(sleeper.presentation().landing);
    // Holding the sleeper switches it from the sleeping activity class to realtime.
    EXPECT_EQ(sleeper.simulationActivityClass(), GlimmetActivityClass::realtime);
    EXPECT_EQ(sleeper.step(0.05).y, 0) << "held still";
}

TEST(SleeperModel, FlightFollowsGravityAndDragBouncesOffSidesAndStopsRisingAtTheCeiling) {
    SleeperModel sleeper;
    sleeper.grab();
    sleeper.release({200, 400});
    EXPECT_TRUE(sleeper.isAirborne());
    const DesktopPoint moved = sleeper.step(0.02);
    // Gravity of 1700 per second squared is subtracted from the upward speed: 400 - 1700 * 0.02 =
    // 366.
    EXPECT_NEAR(sleeper.velocity().y, 400 - 1700 * 0.02, 1e-9);
    // Drag scales the horizontal speed by 0.98 raised to dt: 200 * 0.98^0.02 is about 199.92.
    EXPECT_NEAR(sleeper.velocity().x, 200 * std::pow(0.98, 0.02), 1e-9);
    // The displacement uses the velocity after this tick's update, multiplied by dt.
    EXPECT_NEAR(moved.x, sleeper.velocity().x * 0.02, 1e-12);
    EXPECT_NEAR(moved.y, sleeper.velocity().y * 0.02, 1e-12);
    // Ticks are clamped to 0.05 s, so after 0.07 s of total flight vy = 400 - 1700 * 0.07 = 281.
    sleeper.step(1.0);  // counts as 0.05 s
    EXPECT_NEAR(sleeper.velocity().y, 400 - 1700 * 0.07, 1e-9);
    const double vx = sleeper.velocity().x;
    sleeper.hitHorizontalBoundary();
    // A side wall reverses the horizontal speed and keeps 30 percent of it.
    EXPECT_NEAR(sleeper.velocity().x, -0.3 * vx, 1e-9);
    // The ceiling zeroes only the upward speed and keeps the sideways speed.
    sleeper.hitCeiling();
    EXPECT_EQ(sleeper.velocity().y, 0);
    EXPECT_NEAR(sleeper.velocity().x, -0.3 * vx, 1e-9) << "sideways motion goes on";
    // One more 0.05 s tick takes vy from 0 to -85, so the next ceiling hit meets a falling sleeper
    // and leaves it alone.
    sleeper.step(0.05);
    sleeper.hitCeiling();
    EXPECT_LT(sleeper.velocity().y, 0) << "falling is left alone";
    // A side or the ceiling does nothing to a sleeper at rest.
    SleeperModel resting;
    resting.hitHorizontalBoundary();
    resting.hitCeiling();
    EXPECT_EQ(resting.state(), State::sleeping);
    // A broken throw estimate flies from rest.
    SleeperModel broken;
    // A release with NaN and infinite components ends with zero velocity, so the sleeper falls
    // from rest.
    broken.release({NAN, INFINITY});
    EXPECT_EQ(broken.velocity().x, 0);
    EXPECT_EQ(broken.velocity().y, 0);
}

TEST(SleeperModel, ContactImpulsesLaunchFromAnyRestingStateOnlyWhenStrongEnough) {
    struct Case {
        std::string name;
        State from;
        DesktopPoint impulse;
        State expected;
    };
    // The launch threshold is a velocity magnitude of 16, inclusive: 15.9 stays put, 16 launches,
    // {12, 16} has magnitude 20 and launches, and NaN never launches.
    const std::vector<Case> cases{
        {"weak, sleeping", State::sleeping, {15.9, 0}, State::sleeping},
        {"exactly 16, sleeping", State::sleeping, {16, 0}, State::flying},
        {"diagonal 3-4-5 x4 is 20, drowsy", State::drowsy, {12, 16}, State::flying},
        {"weak, drowsy", State::drowsy, {0, 10}, State::drowsy},
        {"strong, out of the hand", State::grabbed, {0, -40}, State::flying},
        {"weak, held", State::grabbed, {5, 5}, State::grabbed},
        {"not a number", State::sleeping, {NAN, 100}, State::sleeping},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SleeperModel sleeper;
        // The drowsy state is reached by a real throw and landing, the grabbed state by a grab.
        if (c.from == State::drowsy) throwAndLand(sleeper);
        if (c.from == State::grabbed) sleeper.grab();
        ASSERT_EQ(sleeper.state(), c.from);
        sleeper.applyContactImpulse(c.impulse);
        EXPECT_EQ(sleeper.state(), c.expected);
        if (c.expected == State::flying) {
            // A launch takes the impulse itself as the new velocity.
            EXPECT_EQ(sleeper.velocity().x, c.impulse.x);
            EXPECT_EQ(sleeper.velocity().y, c.impulse.y);
        }
    }
    SleeperModel flying;
    // Release works without an earlier grab and starts a flight from sleep.
    flying.release({300, 300});
    // In flight there is no threshold: even an impulse of magnitude about 2.2 replaces the
    // velocity.
    flying.applyContactImpulse({-2, 1});
    EXPECT_EQ(flying.velocity().x, -2) << "in flight any impulse replaces the velocity";
    EXPECT_EQ(flying.velocity().y, 1);
    SleeperModel dropped;
    dropped.grab();
    // Dropping from a magnet while held starts a flight.
    dropped.dropFromMagnet();
    EXPECT_TRUE(dropped.isAirborne());
    SleeperModel unsupported;
    // Losing support puts a sleeping sleeper into a fall with no sideways speed.
    unsupported.leaveSupport();
    EXPECT_TRUE(unsupported.isAirborne());
    EXPECT_EQ(unsupported.velocity().x, 0);
}

TEST(SleeperModel, EachLandingReportsOnceWithANewIDThenDozesOffAfterTheDrowsyTime) {
    std::vector<std::string> landings;
    // The third constructor argument receives the id of each landing.
    SleeperModel sleeper({}, {}, [&](const std::string& id) { landings.push_back(id); });
    // Not flying: landing changes nothing and reports nothing.
    sleeper.land();
    sleeper.grab();
    sleeper.land();
    EXPECT_EQ(sleeper.state(), State::grabbed);
    EXPECT_TRUE(landings.empty());

    sleeper.release({50, 0});
    sleeper.step(0.05);
    // Landing from flight stops the sleeper dead, makes it drowsy and idle, shows the landing
    // pose, and reports once.
    sleeper.land();
    EXPECT_EQ(sleeper.state(), State::drowsy);
    EXPECT_EQ(sleeper.velocity().x, 0);
    EXPECT_EQ(sleeper.velocity().y, 0);
    EXPECT_EQ(sleeper.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_TRUE(sleeper.presentation().landing);
    ASSERT_EQ(landings.size(), 1u);
    sleeper.land();
    EXPECT_EQ(landings.size(), 1u) << "a drowsy sleeper does not land again";

    // 1.1 s later it is thrown and lands again: the drowsy time starts over.
    for (int i = 0; i < 22; ++i) sleeper.step(0.05);
    EXPECT_EQ(sleeper.state(), State::drowsy);
    EXPECT_NEAR(sleeper.drowsyElapsed(), 1.1, 1e-9);
    sleeper.release({0, 100});
    // Releasing a drowsy sleeper without a grab starts a flight, and this landing resets the
    // drowsy clock to 0 and reports a new id.
    sleeper.land();
    EXPECT_EQ(sleeper.drowsyElapsed(), 0);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_NE(landings[0], landings[1]);
    EXPECT_FALSE(landings[0].empty());
    // 23 ticks make 1.15 s, short of the 1.2 s drowsy time, and the 24th tick reaches 1.2 s, so
    // the sleeper dozes off.
    for (int i = 0; i < 23; ++i) sleeper.step(0.05);
    EXPECT_EQ(sleeper.state(), State::drowsy) << "1.15 s of the new 1.2 s";
    sleeper.step(0.05);
    EXPECT_EQ(sleeper.state(), State::sleeping);
    EXPECT_EQ(landings.size(), 2u) << "dozing off reports nothing";
}

TEST(SleeperLandingAchievementBridge, LandingsBecomeEventsThatUnlockTheFirstAndTheFifthLanding) {
    auto sink = std::make_shared<ListSink>();
    int n = 0;
    // The id generator yields l1, l2 and so on, so each expected event can be rebuilt from its
    // landing number.
    auto sleeper = SleeperLandingAchievementBridge::makeDesktopModel(sink, {}, [&n] { return "l" + std::to_string(++n); });
    EXPECT_EQ(sleeper->tuning(), SleeperTuning{});
    const auto& definitions = AchievementCatalog::definitions();
    AchievementProgressState progress = AchievementProgressState::empty;
    std::vector<std::set<std::string>> unlockedAt;
    for (int landing = 1; landing <= 6; ++landing) {
        throwAndLand(*sleeper);
        ASSERT_EQ(sink->events.size(), static_cast<size_t>(landing));
        const AchievementSemanticEvent& event = sink->events.back();
        // Each landing records exactly one event, equal to landingEvent built from that landing's
        // id and the sink's clock.
        EXPECT_EQ(event, SleeperLandingAchievementBridge::landingEvent("l" + std::to_string(landing), sink->now()));
        EXPECT_EQ(event.type, AchievementEventType{"sleeper.landed"});
        EXPECT_EQ(event.primarySpeciesID, std::optional<std::string>("sleeper"));
        EXPECT_TRUE(event.relatedSpeciesIDs.empty());
        // reduce folds the event into the running progress against the catalog; newlyUnlocked
        // lists only what this event unlocked.
        const auto update = AchievementProgressEngine::reduce(progress, event, definitions);
        progress = update.state;
        std::set<std::string> ids;
        for (const auto& unlock : update.newlyUnlocked) ids.insert(unlock.id.rawValue);
        unlockedAt.push_back(ids);
    }
    EXPECT_EQ(unlockedAt[0], (std::set<std::string>{"sleeper.firstLanding"}));
    // Indices 1, 2, 3 and 5 are landings two, three, four and six, none of which unlocks anything.
    for (int i : {1, 2, 3, 5}) EXPECT_TRUE(unlockedAt[i].empty()) << "landing " << i + 1;
    EXPECT_EQ(unlockedAt[4], (std::set<std::string>{"sleeper.repeatedLanding"}));
    // Without a sink the landings go nowhere, and the default ids are fresh UUIDs.
    std::vector<std::string> ids;
    SleeperModel plain({}, {}, [&](const std::string& id) { ids.push_back(id); });
    throwAndLand(plain);
    throwAndLand(plain);
    ASSERT_EQ(ids.size(), 2u);
    // 36 characters is the length of a hyphenated UUID string.
    EXPECT_EQ(ids[0].size(), 36u);
    EXPECT_NE(ids[0], ids[1]);
    // With a null sink the model still lands and turns drowsy, and nothing is recorded.
    auto silent = SleeperLandingAchievementBridge::makeDesktopModel(nullptr);
    throwAndLand(*silent);
    EXPECT_EQ(silent->state(), State::drowsy);
}

}  // namespace
}  // namespace glimmets
