// Rareduzude and Vaziver: timed scoots and walks, personality poses under a chance and a cooldown
// (never the same twice in a row, still with Stand Still on), Rareduzude's sleep after a long sedentary
// spell, and Vaziver's walk held open for an approach. Random units are scripted.

#include "Characters/TinyKaiju/RareduzudeModel.h"
#include "Characters/TinyKaiju/VaziverModel.h"
#include "TinyKaijuTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <set>

namespace glimmets {
namespace {

using tinykaijutest::inf;
using tinykaijutest::nan;

// Hands out the scripted units in order, then the last one for ever; counts the draws.
struct Script {
    std::shared_ptr<std::deque<double>> units;
    std::shared_ptr<int> draws = std::make_shared<int>(0);

    explicit Script(std::initializer_list<double> values) : units(std::make_shared<std::deque<double>>(values)) {}
    UnitRandom random() const {
        return [units = units, draws = draws] {
            ++*draws;
            const double unit = units->front();
            if (units->size() > 1) units->pop_front();
            return unit;
        };
    }
};

using tinykaijutest::constant;
UnitRandom facingRight() { return constant(0.9); }

RareduzudeModel rareduzude(double unit, const RareduzudeTuning& tuning = RareduzudeTuning()) {
    return RareduzudeModel(tuning, constant(unit), facingRight());
}
VaziverModel vaziver(double unit, const VaziverTuning& tuning = VaziverTuning()) {
    return VaziverModel(tuning, constant(unit), facingRight());
}
// Rareduzude that never falls asleep, for long runs of poses.
RareduzudeTuning wakeful() { return {.sleepAfterIdle = 1e9}; }

// Steps in 0.05 s ticks until the state changes; the model time taken.
double secondsUntilChange(TinyKaijuWalkerModel& model, double limit = 200) {
    const TinyKaijuState start = model.state();
    double elapsed = 0;
    while (elapsed < limit && model.state() == start) {
        model.step(0.05);
        elapsed += 0.05;
    }
    return elapsed;
}

// The actions the model starts, in order, over `seconds` of 0.05 s steps.
template <class Model>
auto actionsPlayed(Model& model, double seconds) {
    std::vector<typename Model::ActionType> played;
    for (double t = 0; t < seconds; t += 0.05) {
        const bool wasActing = model.state() == TinyKaijuState::action;
        model.step(0.05);
        if (!wasActing && model.state() == TinyKaijuState::action) played.push_back(model.activeAction());
    }
    return played;
}

TEST(TinyKaijuPersonalityTunings, CatalogueValuesAndSanitising) {
    const RareduzudeTuning r;
    EXPECT_EQ(r.gravity, -1700);
    EXPECT_EQ(r.scootSpeed, 22);
    EXPECT_EQ(r.idleDuration, 2.2);
    EXPECT_EQ(r.landingDuration, 0.28);
    EXPECT_EQ(r.airDragPerSecond, 0.02);
    EXPECT_EQ(r.scootFrameDuration, 0.16);
    EXPECT_EQ(r.scootDuration, 2.6);
    EXPECT_EQ(r.sleepAfterIdle, 24);
    EXPECT_EQ(r.personality, (TinyKaijuPersonalityTuning{.ambientPersonalityChance = 0.35, .personalityCooldown = 8,
                                                         .standStillPersonalityMinDelay = 6,
                                                         .standStillPersonalityMaxDelay = 14}));
    EXPECT_EQ(r.cleaned(), r) << "the catalogue values are clean already";
    EXPECT_EQ(RareduzudeTuning::scootFrameCount, 8);
    EXPECT_EQ(VaziverTuning::walkFrameCount, 8);

    const VaziverTuning v;
    EXPECT_EQ(v.walk, (VaziverTuning::Walk{.gravity = -1700, .walkSpeed = 16, .idleDuration = 2.2, .walkDuration = 2.4,
                                            .walkFrameDuration = 0.16, .landingDuration = 0.32,
                                            .airDragPerSecond = 0.02}));
    EXPECT_EQ(v.personality, (TinyKaijuPersonalityTuning{.ambientPersonalityChance = 0.35, .personalityCooldown = 8,
                                                         .standStillPersonalityMinDelay = 6,
                                                         .standStillPersonalityMaxDelay = 14}));
    EXPECT_EQ(v.cleaned(), v) << "the catalogue values are clean already";
    // Each field lands where it is named.
    const VaziverTuning swapped{.walk = {.gravity = -1, .walkSpeed = 2, .idleDuration = 3, .walkDuration = 4,
                                         .walkFrameDuration = 0.25, .landingDuration = 0.5, .airDragPerSecond = 0.1}};
    EXPECT_EQ(swapped.walk.landingDuration, 0.5);
    EXPECT_EQ(swapped.walk.walkFrameDuration, 0.25);
    // Its walk fields are cleaned as Zozizaviro's.
    const VaziverTuning broken = VaziverTuning{.walk = {.gravity = nan, .walkSpeed = -1, .idleDuration = nan,
                                                        .walkDuration = inf, .walkFrameDuration = nan,
                                                        .landingDuration = -2, .airDragPerSecond = inf}}
                                     .cleaned();
    EXPECT_EQ(broken.walk.idleDuration, 2.2);
    EXPECT_EQ(broken.walk.walkDuration, 2.4);
    EXPECT_EQ(broken.walk.walkFrameDuration, 0.16);
    EXPECT_EQ(broken.walk.landingDuration, -2);
    EXPECT_EQ(broken.walk.walkSpeed, -1);
    EXPECT_TRUE(std::isnan(broken.walk.gravity));
    EXPECT_EQ((VaziverTuning{.walk = {.gravity = 1, .walkSpeed = 2, .idleDuration = 0.01, .walkDuration = -3,
                                      .walkFrameDuration = 0.001, .landingDuration = 4}}
                   .cleaned()
                   .walk.walkDuration),
              0.05);

    // The personality fields, cleaned the same for both members.
    struct Case {
        TinyKaijuPersonalityTuning given;
        TinyKaijuPersonalityTuning expected;
    };
    const auto personality = [](double chance, double cooldown, double minDelay, double maxDelay) {
        return TinyKaijuPersonalityTuning{.ambientPersonalityChance = chance, .personalityCooldown = cooldown,
                                          .standStillPersonalityMinDelay = minDelay,
                                          .standStillPersonalityMaxDelay = maxDelay};
    };
    const Case cases[] = {
        {personality(nan, nan, nan, nan), personality(0.35, 8, 6, 14)},
        {personality(inf, inf, -inf, inf), personality(0.35, 8, 6, 14)},
        {personality(1.5, -2, 0.001, 0.0), personality(1, 0, 0.01, 0.01)},
        {personality(-0.5, 0, 20, 10), personality(0, 0, 20, 20)},
        {personality(0.5, 3, 2, 4), personality(0.5, 3, 2, 4)},
        {personality(0.2, 1, nan, 3), personality(0.2, 1, 6, 6)},
    };
    for (const auto& c : cases) {
        const RareduzudeTuning rc = RareduzudeTuning{.personality = c.given}.cleaned();
        const VaziverTuning vc = VaziverTuning{.personality = c.given}.cleaned();
        EXPECT_EQ(rc.personality, c.expected)
            << c.given.ambientPersonalityChance << " " << c.given.personalityCooldown;
        EXPECT_EQ(vc.personality, c.expected)
            << c.given.ambientPersonalityChance << " " << c.given.personalityCooldown;
    }

    // Rareduzude's own fields.
    const RareduzudeTuning odd = RareduzudeTuning{.gravity = nan, .scootSpeed = -4, .idleDuration = -1,
                                                  .landingDuration = nan, .airDragPerSecond = 9,
                                                  .scootFrameDuration = nan, .scootDuration = nan,
                                                  .sleepAfterIdle = -inf}
                                     .cleaned();
    EXPECT_EQ(odd.scootFrameDuration, 0.01);
    EXPECT_EQ(odd.scootDuration, 2.6);
    EXPECT_EQ(odd.sleepAfterIdle, 24);
    EXPECT_EQ(odd.idleDuration, -1);
    EXPECT_EQ(odd.scootSpeed, -4);
    EXPECT_EQ(odd.airDragPerSecond, 9);
    EXPECT_TRUE(std::isnan(odd.landingDuration));
    const RareduzudeTuning small =
        RareduzudeTuning{.scootFrameDuration = 0.001, .scootDuration = 0.01, .sleepAfterIdle = 0.02}.cleaned();
    EXPECT_EQ(small.scootFrameDuration, 0.01);
    EXPECT_EQ(small.scootDuration, 0.05);
    EXPECT_EQ(small.sleepAfterIdle, 0.05);

    // The models run on the cleaned values.
    EXPECT_EQ(rareduzude(0.5, RareduzudeTuning{.scootDuration = 0.01}).tuning().scootDuration, 0.05);
    EXPECT_EQ(vaziver(0.5, VaziverTuning{.personality = personality(2, -1, 1, 3)}).personality().tuning,
              personality(1, 0, 1, 3));
}

TEST(RareduzudeModel, InitialStateAndTheFirstStandStillWait) {
    const Script script{0.25};
    const RareduzudeModel model(RareduzudeTuning(), script.random());
    EXPECT_EQ(*script.draws, 1) << "one draw, for the wait; the facing is the system's coin";
    EXPECT_TRUE(model.facing() == 1 || model.facing() == -1);
    EXPECT_EQ(model.state(), RareduzudeState::idle);
    EXPECT_EQ(model.activeAction(), RareduzudeAction::curiousReach);
    EXPECT_EQ(model.lastAmbientAction(), std::nullopt);
    EXPECT_EQ(model.sedentaryElapsed(), 0);
    EXPECT_EQ(model.personalityCooldownRemaining(), 0);
    EXPECT_EQ(model.nextStandStillDelay(), 8);
    // The wait: min + (max - min) x the draw, a broken draw counting as 0, one above 1 as 1.
    const std::pair<double, double> waits[] = {{0, 6}, {0.99, 13.92}, {nan, 6}, {-1, 6}, {inf, 6}, {1.5, 14}};
    for (const auto& [unit, wait] : waits) EXPECT_DOUBLE_EQ(rareduzude(unit).nextStandStillDelay(), wait) << unit;
    EXPECT_DOUBLE_EQ(vaziver(0.5).nextStandStillDelay(), 10);
    EXPECT_EQ(RareduzudeModel(RareduzudeTuning(), constant(0), constant(0.2)).facing(), -1);
}

TEST(RareduzudeModel, UnitZeroPosesAngryFirstThenAlternatesWithAnnoyed) {
    auto model = rareduzude(0, wakeful());
    // The first idle spell ends in a pose (no cooldown, 0 < 0.35): the whole roster, index 0.
    EXPECT_NEAR(secondsUntilChange(model), 2.2, 0.05 + 1e-9);
    EXPECT_EQ(model.state(), RareduzudeState::action);
    EXPECT_EQ(model.activeAction(), RareduzudeAction::angry);
    EXPECT_EQ(model.lastAmbientAction(), RareduzudeAction::angry);
    EXPECT_EQ(model.nextStandStillDelay(), 6);
    EXPECT_EQ(model.personalityCooldownRemaining(), 8);
    EXPECT_NEAR(secondsUntilChange(model), 1.6, 0.05 + 1e-9);
    // The cooldown lets the next pose come at the end of the fourth idle spell: three scoots first.
    std::vector<TinyKaijuState> spells;
    for (int i = 0; i < 4; ++i) {
        secondsUntilChange(model);  // the idle spell
        spells.push_back(model.state());
        if (model.state() == RareduzudeState::action) break;
        EXPECT_NEAR(secondsUntilChange(model), 2.6, 0.05 + 1e-9) << "a scoot";
    }
    EXPECT_EQ(spells, (std::vector<TinyKaijuState>{RareduzudeModel::scooting, RareduzudeModel::scooting,
                                                   RareduzudeModel::scooting, RareduzudeState::action}));
    EXPECT_EQ(model.activeAction(), RareduzudeAction::annoyed);
    const auto poses = actionsPlayed(model, 150);
    ASSERT_GE(poses.size(), 6u);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        EXPECT_EQ(poses[i], i % 2 == 0 ? RareduzudeAction::angry : RareduzudeAction::annoyed) << i;
    }
    // With Stand Still on the poses alternate the same way, every 6 s.
    auto still = rareduzude(0, wakeful());
    still.setStandStillEnabled(true);
    EXPECT_NEAR(secondsUntilChange(still), 6, 0.05 + 1e-9);
    EXPECT_EQ(still.activeAction(), RareduzudeAction::angry);
    EXPECT_EQ(actionsPlayed(still, 16),
              (std::vector<RareduzudeAction>{RareduzudeAction::annoyed, RareduzudeAction::angry}));
}

TEST(RareduzudeModel, RefusedRollsScootOnlyUnlessStandStill) {
    // 0.99 is above the chance: every idle spell ends in a 2.6 s scoot of 57.2 points.
    auto model = rareduzude(0.99, wakeful());
    for (int spell = 0; spell < 10; ++spell) {
        EXPECT_NEAR(secondsUntilChange(model), 2.2, 0.05 + 1e-9);
        ASSERT_EQ(model.state(), RareduzudeModel::scooting);
        EXPECT_TRUE(model.wantsGroundMotion());
        double travelled = 0;
        while (model.state() == RareduzudeModel::scooting) travelled += model.step(0.05).x;
        EXPECT_NEAR(travelled, 2.6 * 22, 0.05 * 22 + 1e-9);
    }
    EXPECT_EQ(model.lastAmbientAction(), std::nullopt);
    // With Stand Still the wait is 6 + 8 x 0.99 = 13.92 s; the draw picks the last of six.
    auto still = rareduzude(0.99, wakeful());
    still.setStandStillEnabled(true);
    EXPECT_NEAR(secondsUntilChange(still), 13.92, 0.05 + 1e-9);
    EXPECT_EQ(still.activeAction(), RareduzudeAction::wiggle);
    EXPECT_EQ(still.idleElapsed(), 0) << "the idle clock stands still with it";

    // A draw that is not a number: rolls refused, index 0 of the candidates, the shortest wait.
    auto broken = rareduzude(nan, wakeful());
    EXPECT_EQ(broken.nextStandStillDelay(), 6);
    EXPECT_NEAR(secondsUntilChange(broken), 2.2, 0.05 + 1e-9);
    EXPECT_EQ(broken.state(), RareduzudeModel::scooting);
    broken.setStandStillEnabled(true);
    EXPECT_EQ(broken.state(), RareduzudeState::idle);
    EXPECT_EQ(actionsPlayed(broken, 22),
              (std::vector<RareduzudeAction>{RareduzudeAction::angry, RareduzudeAction::annoyed,
                                             RareduzudeAction::angry}));
    EXPECT_EQ(broken.nextStandStillDelay(), 6);
}

TEST(RareduzudeModel, TheCooldownFallsOnlyInIdleTime) {
    // The first roll takes the pose, every later draw is refused.
    const Script script{0.5, 0, 0, 0, 0.99};
    RareduzudeModel model(wakeful(), script.random(), facingRight());
    secondsUntilChange(model);
    ASSERT_EQ(model.state(), RareduzudeState::action) << "the first spell ends in the pose";
    EXPECT_EQ(model.personalityCooldownRemaining(), 8);
    secondsUntilChange(model);  // the pose: the cooldown stays
    EXPECT_EQ(model.personalityCooldownRemaining(), 8);
    secondsUntilChange(model);  // an idle spell of 2.2 s
    EXPECT_NEAR(model.personalityCooldownRemaining(), 5.8, 0.05 + 1e-9);
    const double afterIdle = model.personalityCooldownRemaining();
    ASSERT_EQ(model.state(), RareduzudeModel::scooting);
    secondsUntilChange(model);  // a scoot
    EXPECT_EQ(model.personalityCooldownRemaining(), afterIdle);
    model.setStandStillEnabled(true);
    for (int i = 0; i < 40; ++i) model.step(0.05);
    EXPECT_EQ(model.personalityCooldownRemaining(), afterIdle) << "nor with Stand Still on";
    model.setStandStillEnabled(false);
    model.step(0.05);
    EXPECT_NEAR(model.personalityCooldownRemaining(), afterIdle - 0.05, 1e-9);
}

TEST(RareduzudeModel, SleepsOnceSedentaryTimeReachesTwentyFourSeconds) {
    // Rolls refused: idle spells and scoots in turn; only the idle time counts.
    auto model = rareduzude(0.99);
    double idleTime = 0;
    double scootTime = 0;
    while (model.state() != RareduzudeState::action && idleTime < 100) {
        const bool idle = model.state() == RareduzudeState::idle;
        model.step(0.05);
        (idle ? idleTime : scootTime) += 0.05;
    }
    EXPECT_NEAR(idleTime, 24, 0.05 + 1e-9);
    EXPECT_GT(scootTime, 20);
    EXPECT_EQ(model.activeAction(), RareduzudeAction::sleep);
    EXPECT_EQ(model.sedentaryElapsed(), 0);
    EXPECT_EQ(model.lastAmbientAction(), std::nullopt) << "sleep is not a pose";
    EXPECT_EQ(*model.actionAssetStem(), "rareduzude-rest-enter");
    // 12.0 s of rest and sleep, none of it sedentary; then idle from 0.
    EXPECT_NEAR(secondsUntilChange(model), 12.0, 0.05 + 1e-9);
    EXPECT_EQ(model.state(), RareduzudeState::idle);
    EXPECT_EQ(model.sedentaryElapsed(), 0);

    // Tested before Stand Still: asleep standing still, even when a pose is due on the same step.
    const RareduzudeTuning sleepy{.sleepAfterIdle = 6, .personality = {.standStillPersonalityMaxDelay = 6}};
    auto still = rareduzude(0, sleepy);
    still.setStandStillEnabled(true);
    EXPECT_NEAR(secondsUntilChange(still), 6, 0.05 + 1e-9);
    EXPECT_EQ(still.activeAction(), RareduzudeAction::sleep);
    // Switching Stand Still on during a sleep ends it at once.
    auto sleeper = rareduzude(0.99);
    while (sleeper.state() != RareduzudeState::action) sleeper.step(0.05);
    ASSERT_EQ(sleeper.activeAction(), RareduzudeAction::sleep);
    sleeper.step(0.05);
    sleeper.setStandStillEnabled(true);
    EXPECT_EQ(sleeper.state(), RareduzudeState::idle);
    EXPECT_EQ(sleeper.actionElapsed(), 0);
    EXPECT_EQ(sleeper.standStillElapsed(), 0);
}

TEST(RareduzudeModel, WhatClearsTheSedentaryTime) {
    // Idle, then a pose: both add; the pose keeps what was there.
    auto model = rareduzude(0, wakeful());
    secondsUntilChange(model);
    ASSERT_EQ(model.activeAction(), RareduzudeAction::angry);
    const double beforePose = model.sedentaryElapsed();
    EXPECT_NEAR(beforePose, 2.2, 0.05 + 1e-9);
    secondsUntilChange(model);
    EXPECT_NEAR(model.sedentaryElapsed(), beforePose + 1.6, 0.05 + 1e-9);
    // A scoot neither adds nor clears.
    secondsUntilChange(model);
    ASSERT_EQ(model.state(), RareduzudeModel::scooting);
    const double beforeScoot = model.sedentaryElapsed();
    secondsUntilChange(model);
    EXPECT_EQ(model.sedentaryElapsed(), beforeScoot);

    struct Case {
        const char* what;
        std::function<void(RareduzudeModel&)> act;
    };
    const Case clearing[] = {
        {"curious reach", [](RareduzudeModel& m) { EXPECT_TRUE(m.reactToClick()); }},
        {"grab and wrap", [](RareduzudeModel& m) { EXPECT_TRUE(m.startAction(RareduzudeAction::grabWrap)); }},
        {"mouse capture", [](RareduzudeModel& m) { EXPECT_TRUE(m.beginMouseCaptureFromObject()); }},
        {"grab", [](RareduzudeModel& m) { m.grab(); }},
        {"release", [](RareduzudeModel& m) { m.release({20, 0}); }},
        {"a hard knock", [](RareduzudeModel& m) { m.applyContactImpulse({0, 16}); }},
    };
    for (const auto& c : clearing) {
        auto kitten = rareduzude(0.99);
        for (int i = 0; i < 20; ++i) kitten.step(0.05);
        ASSERT_GT(kitten.sedentaryElapsed(), 0.9) << c.what;
        c.act(kitten);
        EXPECT_EQ(kitten.sedentaryElapsed(), 0) << c.what;
    }
    // A pose started by hand keeps it, and so does a refused start.
    auto kitten = rareduzude(0.99);
    for (int i = 0; i < 20; ++i) kitten.step(0.05);
    const double sat = kitten.sedentaryElapsed();
    EXPECT_TRUE(kitten.startAction(RareduzudeAction::grooming));
    EXPECT_EQ(kitten.sedentaryElapsed(), sat);
    EXPECT_FALSE(kitten.reactToClick());
    EXPECT_EQ(kitten.sedentaryElapsed(), sat);
    // Stand Still refuses the plush mouse.
    auto still = rareduzude(0.99);
    still.setStandStillEnabled(true);
    EXPECT_FALSE(still.beginMouseCaptureFromObject());
    EXPECT_EQ(still.state(), RareduzudeState::idle);
}

TEST(RareduzudeModel, TheMouseCaptureShowsItsFourPictures) {
    auto model = rareduzude(0.99);
    ASSERT_TRUE(model.beginMouseCaptureFromObject());
    std::vector<std::pair<std::string, double>> shown;  // stem, seconds on screen
    double t = 0;
    while (model.state() == RareduzudeState::action) {
        const std::string stem = *model.actionAssetStem();
        if (shown.empty() || shown.back().first != stem) shown.push_back({stem, 0});
        model.step(0.01);
        t += 0.01;
        shown.back().second += 0.01;
    }
    ASSERT_EQ(shown.size(), 4u);
    const std::pair<const char*, double> expected[] = {{"rareduzude-mouse-capture-01", 1.5},
                                                       {"rareduzude-mouse-capture-02", 1.3},
                                                       {"rareduzude-mouse-capture-05", 1.2},
                                                       {"rareduzude-mouse-capture-06", 1.8 + 0.24}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].first, expected[i].first);
        EXPECT_NEAR(shown[i].second, expected[i].second, 0.011) << expected[i].first;
    }
    EXPECT_NEAR(t, 6.04, 0.011);
}

TEST(RareduzudeModel, ScootFramesAndStandStill) {
    auto model = rareduzude(0.99);
    EXPECT_EQ(model.scootFrame(), 0);
    while (model.state() != RareduzudeModel::scooting) model.step(0.05);
    std::vector<int> frames{model.scootFrame()};
    for (int i = 0; i < 200; ++i) {
        model.step(0.03);
        if (model.state() != RareduzudeModel::scooting) break;
        if (model.scootFrame() != frames.back()) frames.push_back(model.scootFrame());
    }
    // 0.16 s a frame over a 2.6 s scoot: eight frames, then the first eight again.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(model.scootFrame(), 0);
    EXPECT_EQ(model.scootElapsed(), 0);
    // Stand Still stops a scoot and zeroes the velocity.
    while (model.state() != RareduzudeModel::scooting) model.step(0.05);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), RareduzudeState::idle);
    EXPECT_EQ(model.scootElapsed(), 0);
    EXPECT_FALSE(model.wantsGroundMotion());
    // Switched off, the next idle spell picks up where the idle clock stands.
    model.setStandStillEnabled(false);
    EXPECT_NEAR(secondsUntilChange(model), 2.2, 0.05 + 1e-9);
}

TEST(VaziverModel, TimedWalksHeldOpenForAnApproach) {
    auto model = vaziver(0.99);
    EXPECT_EQ(model.activeAction(), VaziverAction::suspiciousStare);
    EXPECT_NEAR(secondsUntilChange(model), 2.2, 0.05 + 1e-9);
    ASSERT_EQ(model.state(), VaziverState::walking);
    // A walk of 2.4 s covers 38.4 points.
    double travelled = 0;
    double walked = 0;
    while (model.state() == VaziverState::walking) {
        travelled += model.step(0.05).x;
        walked += 0.05;
    }
    EXPECT_NEAR(walked, 2.4, 0.05 + 1e-9);
    EXPECT_NEAR(travelled, 2.4 * 16, 0.05 * 16 + 1e-9);
    EXPECT_EQ(model.walkElapsed(), 0);
    // Renewed before every step, the hold keeps the walk going past its length.
    while (model.state() != VaziverState::walking) model.step(0.05);
    for (int i = 0; i < 100; ++i) {
        model.setHoldWalkForApproach(true);
        EXPECT_GT(model.step(0.05).x, 0) << i;
    }
    EXPECT_EQ(model.state(), VaziverState::walking);
    EXPECT_NEAR(model.walkElapsed(), 5, 1e-9);
    // Once it is not renewed, the next step ends the walk.
    EXPECT_EQ(model.step(0.05), DesktopPoint{});
    EXPECT_EQ(model.state(), VaziverState::idle);
    // Every step clears the hold, even one that moves nothing.
    model.setHoldWalkForApproach(true);
    model.step(0);
    EXPECT_FALSE(model.holdWalkForApproach());
    model.setHoldWalkForApproach(true);
    model.step(-1);
    EXPECT_FALSE(model.holdWalkForApproach());
}

TEST(VaziverModel, PosesAlternateAndTheStareNeverComesFromTheDraw) {
    auto model = vaziver(0);
    EXPECT_NEAR(secondsUntilChange(model), 2.2, 0.05 + 1e-9);
    EXPECT_EQ(model.activeAction(), VaziverAction::hungry);
    EXPECT_NEAR(secondsUntilChange(model), 1.4, 0.05 + 1e-9);
    const auto poses = actionsPlayed(model, 150);
    ASSERT_GE(poses.size(), 6u);
    for (std::size_t i = 0; i < poses.size(); ++i) {
        EXPECT_EQ(poses[i], i % 2 == 0 ? VaziverAction::sniffing : VaziverAction::hungry) << i;
    }
    // Over many draws every pose comes, never twice in a row, and never the stare.
    std::uint32_t seed = 12345;
    auto lcg = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    VaziverModel wandering(VaziverTuning(), lcg, facingRight());
    wandering.setStandStillEnabled(true);
    const auto drawn = actionsPlayed(wandering, 2000);
    ASSERT_GT(drawn.size(), 100u);
    std::set<VaziverAction> seen(drawn.begin(), drawn.end());
    EXPECT_EQ(seen, (std::set<VaziverAction>{VaziverAction::hungry, VaziverAction::sniffing, VaziverAction::settled,
                                             VaziverAction::sleepy}));
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << i;
    // With Stand Still on each wait lies between 6 and 14 s after the previous pose ended.
    EXPECT_GE(wandering.nextStandStillDelay(), 6);
    EXPECT_LE(wandering.nextStandStillDelay(), 14);
}

TEST(VaziverModel, TheStareThePencilAndStandStill) {
    auto model = vaziver(0.99);
    EXPECT_TRUE(model.reactToClick());
    EXPECT_EQ(model.activeAction(), VaziverAction::suspiciousStare);
    EXPECT_EQ(model.lastAmbientAction(), std::nullopt) << "the stare is no pose";
    EXPECT_NEAR(secondsUntilChange(model), 1.4, 0.05 + 1e-9);
    // The bite from a walk: it stops the walk and lasts 2.04 s.
    while (model.state() != VaziverState::walking) model.step(0.05);
    EXPECT_TRUE(model.beginPencilBiteFromObject());
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_EQ(*model.actionAssetStem(), "vaziver-pencil-bite-00");
    double bit = 0;
    while (model.state() == VaziverState::action) {
        model.step(1.0 / 60);
        bit += 1.0 / 60;
    }
    EXPECT_NEAR(bit, 2.04, 1.0 / 60 + 1e-9);
    EXPECT_EQ(model.standStillElapsed(), 0);
    // Stand Still refuses the pencil, stops a walk and an action.
    model.setStandStillEnabled(true);
    EXPECT_FALSE(model.beginPencilBiteFromObject());
    EXPECT_TRUE(model.startAction(VaziverAction::suspiciousStare)) << "a click still plays";
    model.step(0.05);
    model.setStandStillEnabled(false);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), VaziverState::idle);
    EXPECT_EQ(model.actionElapsed(), 0);
    // Stand Still on at rest keeps counting toward its pose.
    auto still = vaziver(0);
    for (int i = 0; i < 20; ++i) still.step(0.05);
    still.setStandStillEnabled(true);
    EXPECT_EQ(still.standStillElapsed(), 0);
    for (int i = 0; i < 20; ++i) still.step(0.05);
    EXPECT_NEAR(still.standStillElapsed(), 1, 1e-9);
    still.setStandStillEnabled(false);
    still.setStandStillEnabled(true);
    EXPECT_NEAR(still.standStillElapsed(), 1, 1e-9) << "switching it on while idle keeps the count";
    EXPECT_NEAR(secondsUntilChange(still), 5, 0.05 + 1e-9);
    EXPECT_EQ(still.activeAction(), VaziverAction::hungry);
}

}  // namespace
}  // namespace glimmets
