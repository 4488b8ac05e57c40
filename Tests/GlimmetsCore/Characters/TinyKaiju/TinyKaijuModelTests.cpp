/*
 * Tests the walker behaviour shared by Vodizada, Zidavivude and Zozizaviro: tuning defaults and
 * how bad values are cleaned, the facing drawn from the unit random at construction, the clamped
 * time step, the idle and walk cycle, thrown flight with walls, ceiling and landing, contact
 * impulses, starting and playing actions, Stand Still, and the answers given to the host. Most
 * tests build a model with a constant random unit, step it in fixed ticks and read state, velocity
 * and timers after each step. ticksUntilChange is the shared clock: it reports how many 0.05 s
 * ticks a state lasted.
 */
#include "Characters/TinyKaiju/VodizadaModel.h"
#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "Characters/TinyKaiju/ZozizaviroModel.h"
#include "Hosting/GlimmetModelConformance.h"
#include "TinyKaijuTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using tinykaijutest::inf;
using tinykaijutest::nan;

using tinykaijutest::constant;

// Catalogue tuning with a constant unit; 0.7 is at or above 0.5, so by the facing table below the
// model starts facing right.
ZidavivudeModel zidavivude(double unit = 0.7) { return ZidavivudeModel(ZidavivudeTuning(), constant(unit)); }

// Steps in 0.05 s ticks until the state changes; the number of ticks taken.
int ticksUntilChange(TinyKaijuWalkerModel& model, int limit = 1000) {
    // The state at entry; the tick that changes it is counted too, so a change on the very first
    // step returns 1.
    const TinyKaijuState start = model.state();
    int ticks = 0;
    // The limit stops the loop for a model that never changes, and the limit itself is then
    // returned.
    while (ticks < limit && model.state() == start) {
        model.step(0.05);
        ++ticks;
    }
    return ticks;
}

TEST(TinyKaijuTunings, CatalogueValuesAndSanitising) {
    const VodizadaTuning vodizada;
    EXPECT_EQ(vodizada, (VodizadaTuning{.gravity = -1700, .walkSpeed = 28, .idleDuration = 2.4, .landingDuration = 0.28,
                                        .airDragPerSecond = 0.02, .walkFrameDuration = 0.16}));
    // For Vodizada both NaN and a value under the 0.01 floor come back as 0.01; unlike Zidavivude
    // and Zozizaviro below, NaN does not fall back to the catalogue value.
    EXPECT_EQ(VodizadaTuning{.walkFrameDuration = nan}.cleaned().walkFrameDuration, 0.01);
    EXPECT_EQ(VodizadaTuning{.walkFrameDuration = 0.001}.cleaned().walkFrameDuration, 0.01);
    // Vodizada keeps every other field as given, even a bad one.
    const VodizadaTuning odd = VodizadaTuning{.gravity = nan, .walkSpeed = -3, .idleDuration = -1,
                                              .landingDuration = nan, .airDragPerSecond = 7, .walkFrameDuration = 0.2}
                                   .cleaned();
    // gravity is compared with isnan because NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(odd.gravity));
    EXPECT_EQ(odd.walkSpeed, -3);
    EXPECT_EQ(odd.idleDuration, -1);
    EXPECT_EQ(odd.airDragPerSecond, 7);

    EXPECT_EQ(ZidavivudeTuning{}, (ZidavivudeTuning{.gravity = -1700, .walkSpeed = 22, .idleDuration = 2.0,
                                                    .walkDuration = 2.4, .walkFrameDuration = 0.14,
                                                    .landingDuration = 0.32, .airDragPerSecond = 0.02}));
    EXPECT_EQ(ZozizaviroTuning{}, (ZozizaviroTuning{.gravity = -1700, .walkSpeed = 16, .idleDuration = 2.2,
                                                    .walkDuration = 2.4, .walkFrameDuration = 0.16,
                                                    .landingDuration = 0.32, .airDragPerSecond = 0.02}));
    // The catalogue values are clean already.
    EXPECT_EQ(ZidavivudeTuning{}.cleaned(), ZidavivudeTuning{});
    EXPECT_EQ(ZozizaviroTuning{}.cleaned(), ZozizaviroTuning{});
    EXPECT_EQ(VodizadaTuning{}.cleaned(), VodizadaTuning{});
    // Both members' cleaned tunings are copied into one plain type so that a single table and loop
    // cover them.
    struct Case {
        TinyKaijuPlainTuning cleaned;
        TinyKaijuPlainTuning expected;
    };
    // Both members' tunings as plain values, for one table.
    const auto plain = [](const auto& t) {
        // A generic lambda, so the same field-by-field copy works for either tuning type.
        return TinyKaijuPlainTuning{.gravity = t.gravity, .walkSpeed = t.walkSpeed, .idleDuration = t.idleDuration,
                                    .walkDuration = t.walkDuration, .walkFrameDuration = t.walkFrameDuration,
                                    .landingDuration = t.landingDuration, .airDragPerSecond = t.airDragPerSecond};
    };
    // The two members differ only in their catalogue fallbacks: 2.0 s idle and 0.14 s frames
    // against 2.2 s and 0.16 s; their floors are the same, 0.05 for idle and walk durations and
    // 0.01 for the frame duration.
    const Case cases[] = {
        // Non-finite durations fall back to the member's own values.
        {plain(ZidavivudeTuning{.gravity = 1, .walkSpeed = 2, .idleDuration = nan, .walkDuration = inf,
                                .walkFrameDuration = -inf, .landingDuration = 5, .airDragPerSecond = 6}
                   .cleaned()),
         {.gravity = 1, .walkSpeed = 2, .idleDuration = 2.0, .walkDuration = 2.4, .walkFrameDuration = 0.14,
          .landingDuration = 5, .airDragPerSecond = 6}},
        {plain(ZozizaviroTuning{.gravity = 1, .walkSpeed = 2, .idleDuration = nan, .walkDuration = inf,
                                .walkFrameDuration = -inf, .landingDuration = 5, .airDragPerSecond = 6}
                   .cleaned()),
         {.gravity = 1, .walkSpeed = 2, .idleDuration = 2.2, .walkDuration = 2.4, .walkFrameDuration = 0.16,
          .landingDuration = 5, .airDragPerSecond = 6}},
        // Finite ones below their floors are raised to them.
        {plain(ZidavivudeTuning{.gravity = 1, .walkSpeed = 2, .idleDuration = 0.01, .walkDuration = -4,
                                .walkFrameDuration = 0.001, .landingDuration = 5, .airDragPerSecond = 6}
                   .cleaned()),
         {.gravity = 1, .walkSpeed = 2, .idleDuration = 0.05, .walkDuration = 0.05, .walkFrameDuration = 0.01,
          .landingDuration = 5, .airDragPerSecond = 6}},
        {plain(ZozizaviroTuning{.gravity = 1, .walkSpeed = 2, .idleDuration = 0.01, .walkDuration = -4,
                                .walkFrameDuration = 0.001, .landingDuration = 5, .airDragPerSecond = 6}
                   .cleaned()),
         {.gravity = 1, .walkSpeed = 2, .idleDuration = 0.05, .walkDuration = 0.05, .walkFrameDuration = 0.01,
          .landingDuration = 5, .airDragPerSecond = 6}},
        // Gravity, speed, landing and drag are never touched.
        {plain(ZozizaviroTuning{.gravity = nan, .walkSpeed = -1, .idleDuration = 3, .walkDuration = 4,
                                .walkFrameDuration = 0.5, .landingDuration = -2, .airDragPerSecond = inf}
                   .cleaned()),
         {.gravity = nan, .walkSpeed = -1, .idleDuration = 3, .walkDuration = 4, .walkFrameDuration = 0.5,
          .landingDuration = -2, .airDragPerSecond = inf}},
    };
    // Every field is compared on its own so that a failure names the field.
    for (const auto& c : cases) {
        EXPECT_EQ(c.cleaned.idleDuration, c.expected.idleDuration);
        EXPECT_EQ(c.cleaned.walkDuration, c.expected.walkDuration);
        EXPECT_EQ(c.cleaned.walkFrameDuration, c.expected.walkFrameDuration);
        EXPECT_EQ(c.cleaned.walkSpeed, c.expected.walkSpeed);
        EXPECT_EQ(c.cleaned.landingDuration, c.expected.landingDuration);
        EXPECT_EQ(c.cleaned.airDragPerSecond, c.expected.airDragPerSecond);
        // Gravity is compared by NaN-ness only, because the last row expects NaN and EXPECT_EQ
        // would fail on NaN == NaN.
        EXPECT_EQ(std::isnan(c.cleaned.gravity), std::isnan(c.expected.gravity));
    }
    // A model runs on the cleaned values.
    const ZidavivudeModel repaired(ZidavivudeTuning{.idleDuration = nan, .walkFrameDuration = 0.001}, constant(0.7));
    // Only the bad fields change: the NaN idle duration becomes the catalogue 2.0 and 0.001 s
    // frames rise to 0.01, while every other field keeps its default.
    EXPECT_EQ(repaired.tuning(), (ZidavivudeTuning{.idleDuration = 2.0, .walkFrameDuration = 0.01}));
    // walkerTuning() is expected to carry the same cleaned values as tuning().
    EXPECT_EQ(repaired.walkerTuning().idleDuration, 2.0);
    EXPECT_EQ(repaired.walkerTuning().walkFrameDuration, 0.01);
    // The frame counts set where the walk and flutter cycles wrap, as in the 0 to 7 cycle checked
    // for Zozizaviro below.
    EXPECT_EQ(VodizadaTuning::walkFrameCount, 6);
    EXPECT_EQ(ZidavivudeTuning::walkFrameCount, 3);
    EXPECT_EQ(ZidavivudeActions::flutterFrameCount, 6);
    EXPECT_EQ(ZozizaviroTuning::walkFrameCount, 8);
}

TEST(TinyKaijuModel, InitialStateAndFacing) {
    int draws = 0;
    // Counts the calls to the random source made while constructing the model.
    const ZidavivudeModel counted(ZidavivudeTuning(), [&] {
        ++draws;
        return 0.5;
    });
    // The unit random is drawn exactly once at construction, and 0.5 gives facing right.
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(counted.facing(), 1);
    // Units under 0.5, as well as 0, NaN and infinity, face left; 0.5 up to 0.99 face right, and
    // all three members follow the same rule.
    const std::pair<double, double> units[] = {{0.49, -1}, {0.5, 1}, {0.99, 1}, {0, -1}, {nan, -1}, {inf, -1}};
    for (const auto& [unit, facing] : units) {
        EXPECT_EQ(zidavivude(unit).facing(), facing) << unit;
        EXPECT_EQ(ZozizaviroModel(ZozizaviroTuning(), constant(unit)).facing(), facing) << unit;
        EXPECT_EQ(VodizadaModel(VodizadaTuning(), constant(unit)).facing(), facing) << unit;
    }
    // Default-constructed, the facing comes from an unknown draw, so only its two possible values
    // are checked.
    const VodizadaModel model;
    EXPECT_TRUE(model.facing() == 1 || model.facing() == -1);
    EXPECT_EQ(model.state(), VodizadaState::idle);
    // With no action started, activeAction reports each member's default action.
    EXPECT_EQ(model.activeAction(), VodizadaAction::coffeeChaos);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_FALSE(model.isStandStillEnabled());
    EXPECT_EQ(zidavivude().activeAction(), ZidavivudeAction::excitedFlutter);
    EXPECT_EQ(ZozizaviroModel().activeAction(), ZozizaviroAction::stubbornShove);
}

TEST(TinyKaijuModel, StepClampsItsDelta) {
    // Zero, negative, NaN and minus infinity step nothing: no movement, and the idle clock stays
    // at 0.
    for (double dt : {0.0, -1.0, nan, -inf}) {
        auto model = zidavivude();
        EXPECT_EQ(model.step(dt), DesktopPoint{}) << dt;
        EXPECT_EQ(model.idleElapsed(), 0) << dt;
    }
    auto model = zidavivude();
    // A 1.0 s step is clamped to 0.05 s, and so is an infinite one, so the idle clock reads 0.05
    // and then 0.1.
    model.step(1.0);
    EXPECT_DOUBLE_EQ(model.idleElapsed(), 0.05);
    model.step(inf);
    EXPECT_DOUBLE_EQ(model.idleElapsed(), 0.1);
    // Walking, a whole second moves as far as 0.05 s does.
    while (model.state() != ZidavivudeState::walking) model.step(0.05);
    // The clamp holds while walking too: 0.05 s at walk speed 22 gives 1.1 points.
    EXPECT_DOUBLE_EQ(model.step(1.0).x, 0.05 * 22);
}

TEST(TinyKaijuModel, IdleThenEndlessWalkTurningAtTheSides) {
    auto model = zidavivude(0.9);
    // The walk starts on the step at which the idle time reaches 2.0 s: the 40th tick.
    EXPECT_EQ(ticksUntilChange(model), 40);
    EXPECT_EQ(model.state(), ZidavivudeState::walking);
    // A walk counts as active for the host and asks for ground motion.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_TRUE(model.wantsGroundMotion());
    // It walks on for as long as nothing stops it, far beyond the stored walk duration.
    double travelled = 0;
    // 2000 ticks of 0.05 s is 100 s; at 22 points a second facing right that is 2200 points, far
    // past the 2.4 s walk duration.
    for (int i = 0; i < 2000; ++i) travelled += model.step(0.05).x;
    EXPECT_EQ(model.state(), ZidavivudeState::walking);
    EXPECT_NEAR(travelled, 100 * 22, 1e-6);
    // A side edge turns it without stopping it.
    model.hitHorizontalBoundary();
    // On the ground the side edge only flips the facing, and the walk goes on.
    EXPECT_EQ(model.facing(), -1);
    EXPECT_EQ(model.state(), ZidavivudeState::walking);
    // The next tick moves the same 1.1 points, now leftward.
    EXPECT_DOUBLE_EQ(model.step(0.05).x, -0.05 * 22);

    // Walk frames cycle with the frame duration; 0 outside the walk.
    auto stepper = ZozizaviroModel(ZozizaviroTuning(), constant(0.9));
    // Outside a walk the walk frame reads 0.
    EXPECT_EQ(stepper.walkFrame(), 0);
    while (stepper.state() != ZozizaviroState::walking) stepper.step(0.05);
    // Each frame shows for 0.16 s; after the eighth the cycle starts over.
    std::vector<int> shown{stepper.walkFrame()};
    // 60 steps of 0.03 s make 1.8 s; at 0.16 s a frame that is 11 frame changes, so twelve frames
    // in all, and since each step is shorter than a frame none can be skipped.
    for (int i = 0; i < 60; ++i) {
        stepper.step(0.03);
        if (stepper.walkFrame() != shown.back()) shown.push_back(stepper.walkFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3}));
    // A grab ends the walk, and the frame drops back to 0.
    stepper.grab();
    EXPECT_EQ(stepper.walkFrame(), 0);
}

TEST(TinyKaijuModel, ThrowFlightWallsCeilingAndLanding) {
    auto model = zidavivude(0.9);
    model.grab();
    EXPECT_TRUE(model.isHeld());
    // Held, the model asks the host for realtime stepping.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::realtime);
    // While held, a step moves nothing.
    EXPECT_EQ(model.step(0.05), DesktopPoint{});
    // A release with negative horizontal speed turns the model left and starts flight.
    model.release({-300, 400});
    EXPECT_EQ(model.facing(), -1);
    EXPECT_TRUE(model.isAirborne());
    // Gravity first, then the drag on the horizontal speed.
    const DesktopPoint moved = model.step(0.05);
    // Gravity of -1700 is applied for the tick first: 400 - 85 = 315.
    EXPECT_DOUBLE_EQ(model.velocity().y, 400 - 1700 * 0.05);
    // Drag scales the horizontal speed by (1 - 0.02) raised to dt, giving about -299.7.
    EXPECT_DOUBLE_EQ(model.velocity().x, -300 * std::pow(0.98, 0.05));
    // The displacement uses the velocity after this tick's update, not the one before it.
    EXPECT_DOUBLE_EQ(moved.y, 0.05 * model.velocity().y);
    EXPECT_DOUBLE_EQ(moved.x, 0.05 * model.velocity().x);
    // A side wall keeps 30 % of the horizontal speed, reversed; the facing follows.
    const double before = model.velocity().x;
    model.hitHorizontalBoundary();
    // The speed before the wall is negative, so -0.3 times it points right, and the facing follows
    // to 1.
    EXPECT_DOUBLE_EQ(model.velocity().x, -0.3 * before);
    EXPECT_EQ(model.facing(), 1);
    // The ceiling zeroes only the vertical speed.
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);
    // Landing clears the velocity and leaves flight.
    model.land();
    EXPECT_EQ(model.state(), ZidavivudeState::landing);
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_FALSE(model.isAirborne());
    // The landing presentation is the same one a fresh idle model reports in the host test below.
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    // 0.32 s of landing, then idle.
    EXPECT_EQ(ticksUntilChange(model), 7);
    EXPECT_EQ(model.state(), ZidavivudeState::idle);
    // Back at rest, the host is told the model is idle.
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);

    // A throw without horizontal speed keeps the facing; non-finite speeds count as 0.
    model.release({0, 100});
    EXPECT_EQ(model.facing(), 1);
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    // NaN and infinite components are treated as 0, so the velocity is zero and the facing still
    // 1.
    model.release({nan, inf});
    EXPECT_EQ(model.velocity(), DesktopPoint{});
    EXPECT_EQ(model.facing(), 1);
    // Contacts outside flight do nothing.
    model.land();
    model.hitCeiling();
    model.land();
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.state(), ZidavivudeState::landing);
    EXPECT_EQ(model.facing(), 1);
}

TEST(TinyKaijuModel, ContactImpulsesAndDrops) {
    auto model = zidavivude(0.9);
    while (model.state() != ZidavivudeState::walking) model.step(0.05);
    // A {15.9, 0} knock leaves the walk alone, while {0, -16} launches it with exactly that
    // velocity.
    model.applyContactImpulse({15.9, 0});
    EXPECT_EQ(model.state(), ZidavivudeState::walking);
    model.applyContactImpulse({0, -16});
    EXPECT_EQ(model.state(), ZidavivudeState::flying);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, -16}));
    // In flight an impulse of any size replaces the velocity and leaves the facing.
    model.applyContactImpulse({-5, 1});
    EXPECT_EQ(model.velocity(), (DesktopPoint{-5, 1}));
    EXPECT_EQ(model.facing(), 1);

    // Unit 0.1 faces left; a magnet drop starts flight from rest.
    auto dropped = zidavivude(0.1);
    dropped.dropFromMagnet();
    EXPECT_TRUE(dropped.isAirborne());
    EXPECT_EQ(dropped.velocity(), DesktopPoint{});
    EXPECT_EQ(dropped.facing(), -1);
    auto leaving = zidavivude(0.9);
    // Leaving support also starts flight.
    leaving.leaveSupport();
    EXPECT_TRUE(leaving.isAirborne());

    // Turning toward a drag: any non-zero direction, never zero or NaN.
    leaving.faceToward(-0.001);
    EXPECT_EQ(leaving.facing(), -1);
    leaving.faceToward(0);
    leaving.faceToward(nan);
    EXPECT_EQ(leaving.facing(), -1);
    leaving.faceToward(3);
    EXPECT_EQ(leaving.facing(), 1);
}

TEST(TinyKaijuModel, StartActionOnlyFromIdleOrWalking) {
    auto model = zidavivude(0.9);
    EXPECT_TRUE(model.canBeginAction());
    // Outside an action there is no asset stem.
    EXPECT_EQ(model.actionAssetStem(), nullptr);
    // From idle a start succeeds, and the walker stops asking for ground motion.
    ASSERT_TRUE(model.startAction(ZidavivudeAction::monitorBonk));
    EXPECT_EQ(model.state(), ZidavivudeState::action);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_FALSE(model.wantsGroundMotion());
    ASSERT_NE(model.actionAssetStem(), nullptr);
    // The stem is the action's name followed by a two-digit frame number.
    EXPECT_EQ(*model.actionAssetStem(), "zidavivude-monitor-bonk-00");
    // Busy: refused, nothing changes.
    EXPECT_FALSE(model.startAction(ZidavivudeAction::glowChase));
    EXPECT_EQ(model.activeAction(), ZidavivudeAction::monitorBonk);
    // Ten 0.05 s ticks, 0.5 s, bring the bonk to its second frame, and the stem's suffix follows.
    for (int i = 0; i < 10; ++i) model.step(0.05);
    EXPECT_EQ(model.actionFrame(), 1);
    EXPECT_EQ(*model.actionAssetStem(), "zidavivude-monitor-bonk-01");

    // Grabbed, flying and landing refuse as well.
    auto busy = zidavivude(0.9);
    busy.grab();
    // Grabbed refuses, then flying after the release, then landing after land().
    EXPECT_FALSE(busy.startAction(ZidavivudeAction::glowChase));
    busy.release({10, 10});
    EXPECT_FALSE(busy.startAction(ZidavivudeAction::glowChase));
    busy.land();
    EXPECT_FALSE(busy.startAction(ZidavivudeAction::glowChase));
    EXPECT_EQ(busy.state(), ZidavivudeState::landing);
    // A refused start leaves the default action and no asset stem.
    EXPECT_EQ(busy.activeAction(), ZidavivudeAction::excitedFlutter);
    EXPECT_EQ(busy.actionAssetStem(), nullptr);

    // From a walk: the velocity and the timers are cleared.
    auto walker = zidavivude(0.9);
    while (walker.state() != ZidavivudeState::walking) walker.step(0.05);
    // One extra tick so that the walk timers are non-zero before the start clears them.
    walker.step(0.05);
    ASSERT_TRUE(walker.startAction(ZidavivudeAction::excitedFlutter));
    EXPECT_EQ(walker.walkElapsed(), 0);
    EXPECT_EQ(walker.walkFrame(), 0);
}

TEST(TinyKaijuModel, ActionsPlayForTheirPlaybackThenIdle) {
    struct Case {
        // start takes the base class so one loop covers member-specific starts and click
        // reactions; the dynamic_cast to a reference throws if it is paired with the wrong make.
        std::function<bool(TinyKaijuWalkerModel&)> start;
        std::function<std::unique_ptr<TinyKaijuWalkerModel>()> make;
        double playback;
    };
    const Case cases[] = {
        {[](auto& m) { return dynamic_cast<VodizadaModel&>(m).startAction(VodizadaAction::roarAndStomp); },
         [] { return std::make_unique<VodizadaModel>(VodizadaTuning(), constant(0.9)); }, 2.52},
        {[](auto& m) { return m.reactToClick(); },
         [] { return std::make_unique<VodizadaModel>(VodizadaTuning(), constant(0.9)); }, 1.01},
        {[](auto& m) { return m.reactToClick(); },
         [] { return std::make_unique<ZidavivudeModel>(ZidavivudeTuning(), constant(0.9)); }, 0.88},
        {[](auto& m) { return m.reactToClick(); },
         [] { return std::make_unique<ZozizaviroModel>(ZozizaviroTuning(), constant(0.9)); }, 1.26},
        {[](auto& m) { return dynamic_cast<ZozizaviroModel&>(m).startAction(ZozizaviroAction::escPush); },
         [] { return std::make_unique<ZozizaviroModel>(ZozizaviroTuning(), constant(0.9)); }, 5.9},
    };
    for (const auto& c : cases) {
        auto model = c.make();
        ASSERT_TRUE(c.start(*model));
        // Stepped in 1/60 s frames, as the host does for an active creature at 60 Hz.
        double elapsed = 0;
        // The 20 s bound stops the loop if an action never ends.
        while (model->state() == TinyKaijuState::action && elapsed < 20) {
            model->step(1.0 / 60);
            elapsed += 1.0 / 60;
        }
        // Stepping in 1/60 s frames can overshoot the playback by up to one frame, hence the
        // tolerance; for example roarAndStomp must end within about 2.52 s.
        EXPECT_NEAR(elapsed, c.playback, 1.0 / 60 + 1e-9) << c.playback;
        EXPECT_EQ(model->state(), TinyKaijuState::idle);
        // When an action ends, the idle clock and the action frame start over from 0.
        EXPECT_EQ(model->idleElapsed(), 0);
        EXPECT_EQ(model->actionFrame(), 0);
    }
    // The click action is stored as an int; for Vodizada it is poke.
    EXPECT_EQ(VodizadaModel(VodizadaTuning(), constant(0.9)).rules().clickAction,
              static_cast<int>(VodizadaAction::poke));
}

TEST(TinyKaijuModel, StandStill) {
    // Switched on while walking: idle at once, and the idle clock no longer runs.
    auto model = zidavivude(0.9);
    while (model.state() != ZidavivudeState::walking) model.step(0.05);
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.state(), ZidavivudeState::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    // 200 ticks is 10 s, well past the 2.0 s idle duration, yet the model stays idle with its idle
    // clock at 0.
    for (int i = 0; i < 200; ++i) model.step(0.05);
    EXPECT_EQ(model.state(), ZidavivudeState::idle);
    EXPECT_EQ(model.idleElapsed(), 0);
    // Actions still start on request.
    EXPECT_TRUE(model.startAction(ZidavivudeAction::glowChase));
    model.setStandStillEnabled(false);
    // Switching it off and on again while acting ends Zidavivude's action at once.
    model.setStandStillEnabled(true);  // cut short
    EXPECT_EQ(model.state(), ZidavivudeState::idle);

    // In flight: the velocity goes, the flight stays.
    auto flyer = zidavivude(0.9);
    flyer.release({200, 300});
    flyer.setStandStillEnabled(true);
    EXPECT_EQ(flyer.velocity(), DesktopPoint{});
    EXPECT_TRUE(flyer.isAirborne());
    // Gravity still acts in the flight that continues, so the next tick moves downward.
    EXPECT_LT(flyer.step(0.05).y, 0);

    // A walk that finds Stand Still on at its step ends there.
    auto found = ZozizaviroModel(ZozizaviroTuning(), constant(0.9));
    while (found.state() != ZozizaviroState::walking) found.step(0.05);
    found.setStandStillEnabled(true);
    EXPECT_EQ(found.state(), ZozizaviroState::idle);

    // Vodizada plays a running action to its end.
    VodizadaModel vodizada(VodizadaTuning(), constant(0.9));
    // Vodizada is the member whose running action survives Stand Still; actionElapsed keeps its
    // 0.05 s.
    ASSERT_TRUE(vodizada.startAction(VodizadaAction::coffeeChaos));
    vodizada.step(0.05);
    vodizada.setStandStillEnabled(true);
    EXPECT_EQ(vodizada.state(), VodizadaState::action);
    EXPECT_EQ(vodizada.actionElapsed(), 0.05);
    // The tick already taken plus the ticks counted here add up to about 2.6 s, the coffee chaos
    // length, within one tick.
    EXPECT_NEAR(0.05 * (1 + ticksUntilChange(vodizada)), 2.6, 0.05 + 1e-9);
    EXPECT_EQ(vodizada.state(), VodizadaState::idle);
    // ...but its walk stops at once.
    VodizadaModel walker(VodizadaTuning(), constant(0.9));
    while (walker.state() != VodizadaState::walking) walker.step(0.05);
    walker.setStandStillEnabled(true);
    EXPECT_EQ(walker.state(), VodizadaState::idle);
}

TEST(TinyKaijuModel, VodizadaMugEntryPoints) {
    VodizadaModel model(VodizadaTuning(), constant(0.9));
    // This entry point starts mugMayhem as its active action.
    EXPECT_TRUE(model.beginCoffeeChaosFromObject());
    EXPECT_EQ(model.activeAction(), VodizadaAction::mugMayhem);
    // The second object entry is refused because the first action is still running.
    EXPECT_FALSE(model.beginMugMayhemFromObject());  // already acting

    VodizadaModel still(VodizadaTuning(), constant(0.9));
    still.setStandStillEnabled(true);
    // With Stand Still on, both object entries are refused and the model stays idle, though an
    // explicit start still works.
    EXPECT_FALSE(still.beginMugMayhemFromObject());
    EXPECT_FALSE(still.beginCoffeeChaosFromObject());
    EXPECT_EQ(still.state(), VodizadaState::idle);
    EXPECT_TRUE(still.startAction(VodizadaAction::mugMayhem));

    // The mug shakes exactly through frames 1 to 3 of the running mayhem.
    std::vector<bool> shaking;
    while (still.state() == VodizadaState::action) {
        // Each sample is read before a 0.02 s step, so sample i stands for time 0.02 × i.
        shaking.push_back(VodizadaActions::mugMayhemVirazesMug(still.actionFrame()));
        still.step(0.02);
    }
    const auto first = std::find(shaking.begin(), shaking.end(), true) - shaking.begin();
    // Counted from the end, so size minus this value is one past the last shaking sample: 58 means
    // samples up to 57 shake.
    const auto last = std::find(shaking.rbegin(), shaking.rend(), true) - shaking.rbegin();
    EXPECT_EQ(first, 15);                                                // 0.30 s
    EXPECT_EQ(static_cast<long>(shaking.size()) - last, 58);             // until 1.16 s
    // 58 - 15 = 43 true samples between the first and last means no frame in between is quiet.
    EXPECT_EQ(std::count(shaking.begin(), shaking.end(), true), 58 - 15);  // without a gap
}

TEST(TinyKaijuModel, HostAnswersFollowTheWalkerRule) {
    auto model = zidavivude(0.9);
    EXPECT_FALSE(model.isParachuteVisible());
    EXPECT_FALSE(model.usesPointerMicroPhysics());
    EXPECT_TRUE(model.isClickReactionGuarded());
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 1}));
    // The row is compared against the model's own answers, and no mismatch may be reported.
    const GlimmetModelConformance row{"ZidavivudeModel", true, true, false, false};
    EXPECT_TRUE(conformanceMismatches(row, model).empty());
    model.grab();
    // Held, the presentation switches to the same form seen during flight, and ground motion is no
    // longer wanted.
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, false, 0}));
    EXPECT_FALSE(model.wantsGroundMotion());
}

}  // namespace
}  // namespace glimmets
