// The Slime: one splat per flight (after a short flight or at a side wall, never from the ceiling), the
// stains it leaves, the twelve-stain limit, two clicks that clear them, wipes, and the splats reported
// to the achievements.

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Achievements/AchievementSink.h"
#include "Characters/Slime/SlimeModel.h"
#include "Characters/Slime/SlimeSplatAchievementBridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using State = SlimeState;

// Records slime achievement events in order under a fixed 3000 s clock, so expected events can be
// rebuilt with now().
struct ListSink final : AchievementSink {
    std::vector<AchievementSemanticEvent> events;
    void record(AchievementSemanticEvent event) override { events.push_back(std::move(event)); }
    AchievementDate now() const override { return AchievementDate{std::chrono::seconds(3000)}; }
};

// The body frame is x, y, width, height; stains hang from its bottom edge at y and are centred on
// x + width / 2.
const DesktopRect body{100, 200, 104, 80};

// Thrown, flown for `seconds` in 0.02-s ticks, each tick followed by the host's commit.
void fly(SlimeModel& slime, double seconds, DesktopRect frame = body) {
    // The 1e-9 slack stops rounding in the repeated 0.02 s sums from adding an extra tick, so 0.2
    // s runs exactly ten ticks, each followed by a commit.
    for (double t = 0; t < seconds - 1e-9; t += 0.02) {
        slime.step(0.02);
        slime.commitSplat(frame);
    }
}

// A 0.2 s flight passes the splat delay, so every call leaves one stain (space permitting) and
// reports one splat.
void throwAndSplat(SlimeModel& slime, DesktopRect frame = body) {
    slime.grab();
    slime.release({200, 400});
    fly(slime, 0.2, frame);
    slime.land();
}

TEST(SlimeModel, SplatsOncePerFlightAfterTheDelayOrAtASideWallButNeverFromTheCeiling) {
    struct Case {
        const char* name;
        double flight;       // seconds before the contact
        const char* contact; // "side", "ceiling", "floor"
        size_t stains;
    };
    // 0.16 s of flight (eight ticks) is short of the splat delay and 0.2 s passes it; a side wall
    // splats at once unless this flight already splatted, and the ceiling never does.
    const Case cases[] = {
        {"lands before the delay", 0.16, "floor", 0},
        {"flies past the delay", 0.2, "floor", 1},
        {"hits a side at once", 0.04, "side", 1},
        {"hits a side after its splat", 0.3, "side", 1},
        {"hits the ceiling early", 0.1, "ceiling", 0},
    };
    for (const Case& c : cases) {
        SlimeModel slime;
        slime.grab();
        slime.release({300, 500});
        EXPECT_EQ(slime.state(), State::airborne) << c.name;
        fly(slime, c.flight);
        const std::string contact = c.contact;
        if (contact == "side") slime.hitHorizontalBoundary();
        if (contact == "ceiling") slime.hitCeiling();
        if (contact != "floor") {
            // A side or ceiling contact turns the slime to sliding, which follows the ground
            // motion.
            EXPECT_EQ(slime.state(), State::sliding) << c.name;
            EXPECT_TRUE(slime.wantsGroundMotion()) << c.name;
            slime.commitSplat(body);
            // Sliding down for a while raises nothing: the flight clock stopped.
            for (int i = 0; i < 30; ++i) {
                // Sliding moves straight down at 36 per second, so each 0.02 s tick gives a -0.72
                // drop.
                EXPECT_EQ(slime.step(0.02), (DesktopPoint{0, -36 * 0.02})) << c.name;
                slime.commitSplat(body);
            }
        }
        slime.land();
        slime.commitSplat(body);
        EXPECT_EQ(slime.state(), State::idle) << c.name;
        EXPECT_EQ(slime.stains().size(), c.stains) << c.name;
    }
}

TEST(SlimeModel, ASplatPendingWhenItLandsThatTickIsDroppedAndStainsHangFromTheBodysBottomCentre) {
    SlimeModel slime;
    slime.release({0, 0});
    // Ten ticks with no commit leave a splat pending, and the landing discards it before the host
    // can commit it.
    for (int i = 0; i < 10; ++i) slime.step(0.02);
    ASSERT_TRUE(slime.splatPending()) << "0.2 s of flight";
    slime.land();
    slime.commitSplat(body);
    EXPECT_TRUE(slime.stains().empty());
    // Held and then thrown again: the next flight splats, hanging from the panel's bottom centre.
    slime.grab();
    slime.release({0, 0});
    fly(slime, 0.2, {400, 300, 104, 80});
    ASSERT_EQ(slime.stains().size(), 1u);
    // The first stain has id 0 and is 56 by 36, centred on the frame's bottom: 400 + 104 / 2 =
    // 452, then 452 - 28 = 424, at y = 300.
    EXPECT_EQ(slime.stains()[0], (SlimeStain{0, {452 - 28, 300, 56, 36}}));
}

TEST(SlimeModel, TheThirteenthStainDropsTheOldestAndIdsKeepRisingPastAClear) {
    SlimeModel slime;
    // Thirteen splats against a limit of twelve push out the oldest stain, id 0, leaving ids 1 to
    // 12.
    for (int i = 0; i < 13; ++i) throwAndSplat(slime, {double(i) * 10, 0, 104, 80});
    ASSERT_EQ(slime.stains().size(), 12u);
    EXPECT_EQ(slime.stains().front().id, 1);
    EXPECT_EQ(slime.stains().back().id, 12);
    slime.clearStains();
    EXPECT_TRUE(slime.stains().empty());
    throwAndSplat(slime);
    ASSERT_EQ(slime.stains().size(), 1u);
    // Clearing does not reset the id counter, so the next stain takes id 13.
    EXPECT_EQ(slime.stains()[0].id, 13);

    // No room for stains: the splat is still reported.
    int reported = 0;
    // With maxStains at 0 no stain is kept, yet each splat still reaches the report callback.
    SlimeModel none({.maxStains = 0}, nullptr, [&](const std::string&) { ++reported; });
    throwAndSplat(none);
    throwAndSplat(none);
    EXPECT_TRUE(none.stains().empty());
    EXPECT_EQ(reported, 2);
}

TEST(SlimeModel, ClickClickClearsButAGrabBetweenTheClicksStartsOver) {
    SlimeModel slime;
    throwAndSplat(slime);
    throwAndSplat(slime);
    // The first click; the grab that follows resets the count, so the later poke counts as a first
    // click again.
    slime.poke();
    slime.grab();  // a drag between the clicks
    slime.release({});
    slime.land();
    slime.poke();
    EXPECT_EQ(slime.stains().size(), 2u) << "click, drag, click";
    EXPECT_EQ(slime.pokeCount(), 1);
    // A second click in a row clears every stain and resets the count to 0.
    slime.poke();
    EXPECT_TRUE(slime.stains().empty()) << "click, click";
    EXPECT_EQ(slime.pokeCount(), 0);
}

TEST(SlimeModel, AClearInFlightReArmsTheSplat) {
    SlimeModel slime;
    slime.release({100, 900});
    fly(slime, 0.2);
    ASSERT_EQ(slime.stains().size(), 1u);
    slime.clearStains();
    // After a clear, the same flight splats again, so a new stain exists by the end of the next
    // 0.2 s.
    fly(slime, 0.2);
    EXPECT_EQ(slime.stains().size(), 1u);
}

TEST(SlimeModel, WipesTakeOnlyTheStainsTheyMeetAndKeepTheOthersInOrder) {
    SlimeModel slime;
    // Stains span x 24 to 80, 224 to 280, 424 to 480 and 624 to 680.
    for (double x : {0.0, 200.0, 400.0, 600.0}) throwAndSplat(slime, {x, 0, 104, 80});
    // The wipe spans x 190 to 450, which meets only the second and third stains; true means at
    // least one was removed.
    EXPECT_TRUE(slime.wipeStains({190, 0, 260, 10}));  // meets the second and third stain
    ASSERT_EQ(slime.stains().size(), 2u);
    EXPECT_EQ(slime.stains()[0].id, 0);
    EXPECT_EQ(slime.stains()[1].id, 3);
    // A wipe that meets no stain returns false.
    EXPECT_FALSE(slime.wipeStains({2000, 2000, 10, 10}));
}

TEST(SlimeModel, PhysicsImpulsesAndActivity) {
    SlimeModel slime;
    EXPECT_TRUE(slime.presentation().landing);
    EXPECT_EQ(slime.simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(slime.step(0.02), (DesktopPoint{}));
    // Magnitude 10 is below the launch threshold, while 20 launches.
    slime.applyContactImpulse({10, 0});
    EXPECT_EQ(slime.state(), State::idle) << "too weak";
    slime.applyContactImpulse({0, 20});
    EXPECT_EQ(slime.state(), State::airborne);
    EXPECT_EQ(slime.simulationActivityClass(), GlimmetActivityClass::realtime);
    slime.applyContactImpulse({100, 0});
    // After clamping, vy = -1700 * 0.05 = -85, so the drop is -85 * 0.05 = -4.25.
    const DesktopPoint d = slime.step(0.2);  // clamped to 0.05 s
    EXPECT_NEAR(d.y, -1700 * 0.05 * 0.05, 1e-9);
    EXPECT_NEAR(d.x, 100 * std::pow(0.98, 0.05) * 0.05, 1e-9);
    EXPECT_FALSE(slime.presentation().landing);
}

TEST(SlimeStain, DisplayFrameScalesAboutTheBottomCentreAndNeverShrinks) {
    const DesktopRect core{100, 50, 56, 36};
    // A scale below 1 is treated as 1, so the frame never shrinks below its core.
    EXPECT_EQ(SlimeStain::displayFrame(core, 0.5), core);
    EXPECT_EQ(SlimeStain::displayFrame(core, 1), core);
    // Scale 2 doubles the size to 112 by 72 about the bottom centre x = 128, so x = 128 - 56 = 72
    // and the bottom stays at y = 50.
    EXPECT_EQ(SlimeStain::displayFrame(core, 2), (DesktopRect{72, 50, 112, 72}));
}

TEST(SlimeSplatAchievementBridge, SplatsBecomeEventsThatUnlockTheFirstAndTheThirdSplat) {
    auto sink = std::make_shared<ListSink>();
    int n = 0;
    // The generator yields s1, s2 and so on, so each expected event can be rebuilt from its splat
    // number.
    auto slime = SlimeSplatAchievementBridge::makeDesktopModel(sink, {}, [&n] { return "s" + std::to_string(++n); });
    EXPECT_EQ(slime->tuning(), SlimeTuning{});
    const auto& definitions = AchievementCatalog::definitions();
    AchievementProgressState progress = AchievementProgressState::empty;
    std::vector<std::set<std::string>> unlockedAt;
    for (int splat = 1; splat <= 4; ++splat) {
        throwAndSplat(*slime);
        ASSERT_EQ(sink->events.size(), static_cast<size_t>(splat));
        const AchievementSemanticEvent& event = sink->events.back();
        EXPECT_EQ(event, SlimeSplatAchievementBridge::splatEvent("s" + std::to_string(splat), sink->now()));
        EXPECT_EQ(event.type, AchievementEventType{"slime.splatted"});
        EXPECT_EQ(event.primarySpeciesID, std::optional<std::string>("slime"));
        EXPECT_TRUE(event.relatedSpeciesIDs.empty());
        const auto update = AchievementProgressEngine::reduce(progress, event, definitions);
        progress = update.state;
        std::set<std::string> ids;
        for (const auto& unlock : update.newlyUnlocked) ids.insert(unlock.id.rawValue);
        unlockedAt.push_back(ids);
    }
    // The first splat unlocks firstSplat, the third unlocks repeatedSplat, and the second and
    // fourth unlock nothing.
    EXPECT_EQ(unlockedAt[0], (std::set<std::string>{"slime.firstSplat"}));
    EXPECT_TRUE(unlockedAt[1].empty());
    EXPECT_EQ(unlockedAt[2], (std::set<std::string>{"slime.repeatedSplat"}));
    EXPECT_TRUE(unlockedAt[3].empty());
    // The default ids are fresh UUIDs; without a sink nothing is reported and the stains still come.
    std::vector<std::string> ids;
    SlimeModel plain({}, {}, [&](const std::string& id) { ids.push_back(id); });
    throwAndSplat(plain);
    throwAndSplat(plain);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].size(), 36u);
    EXPECT_NE(ids[0], ids[1]);
    // A null sink records nothing, but the splat still leaves its stain.
    auto silent = SlimeSplatAchievementBridge::makeDesktopModel(nullptr);
    throwAndSplat(*silent);
    EXPECT_EQ(silent->stains().size(), 1u);
}

}  // namespace
}  // namespace glimmets
