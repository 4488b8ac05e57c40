/*
 * Tests the Vuzi tuning and pose-table repairs, the weighted ambient pose choice and the VuziModel
 * state machine. The Fixture builds a model whose policy callback returns the override policy when
 * one is set, and otherwise the policy for the fixture's mode. Its random source returns `unit`
 * and counts each call in `draws`. Both lambdas capture the Fixture, so later edits to mode,
 * policy or unit reach the model on its next step. run and runWhile advance the model in 0.05 s
 * frames; runWhile also reports how long a state lasted.
 */
#include "Characters/RezorErarovud/VuziModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

using namespace glimmets;

namespace {

using Pose = VuziPersonalityPose;
using S = VuziState;
using FC = GlimmetActivityFrequencyClass;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct Fixture {
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    std::optional<GlimmetActivityPolicy> policy;  // overrides the mode
    double unit = 0;                              // what every draw returns
    // Counts every call of the random source, so a test can prove that no draw happened.
    int draws = 0;
    std::unique_ptr<VuziModel> model;

    explicit Fixture(GlimmetActivityMode m = GlimmetActivityMode::normal, VuziTuning tuning = VuziTuning::catalogue())
        : mode(m) {
        // The model is created after the fields above are set. The callbacks read those fields
        // through `this` on every call, which is why setting `policy` after construction, as the
        // cadence test does, takes effect.
        model = std::make_unique<VuziModel>(
            tuning, 1.0, [this] { return policy ? *policy : GlimmetActivityPolicy::forMode(mode); },
            [this] {
                ++draws;
                return unit;
            });
    }
    // Steps in frames of 1/20 s for `seconds`.
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20)); i < n; ++i) model->step(0.05);
    }
    // Steps until the state changes from `from` (at most `limit` seconds); the time taken.
    double runWhile(S from, double limit = 60) {
        // t grows by the frame length, so the time returned is a multiple of 0.05 and overshoots
        // the true change by less than one frame. The limit stops the loop for a state that never
        // changes.
        double t = 0;
        while (model->state() == from && t < limit) {
            model->step(0.05);
            t += 0.05;
        }
        return t;
    }
};

}  // namespace

TEST(VuziTuning, RepairsOutOfRangeValues) {
    // Trace of the ten arguments: gravity 1 and the walk frame time 6 are kept. The NaN pose
    // duration and the 0.001 clip frame time both become 0.01. The infinite cooldown falls back to
    // 9, and an every-nth of 0 becomes 1.
    const VuziTuning odd(1, 2, 3, 4, 5, 6, notANumber, 0.001, std::numeric_limits<double>::infinity(), 0);
    EXPECT_EQ(odd.gravity, 1);
    EXPECT_EQ(odd.walkFrameDuration, 6);
    EXPECT_EQ(odd.personalityPoseDuration, 0.01);
    EXPECT_EQ(odd.personalityClipFrameDuration, 0.01);
    EXPECT_EQ(odd.personalityCooldown, 9);
    EXPECT_EQ(odd.personalityEveryNthIdle, 1);
    // A negative cooldown clamps to 0, while NaN, like infinity, falls back to 9.
    EXPECT_EQ(VuziTuning(0, 0, 0, 0, 0, 0, 1, 1, -3, -7).personalityCooldown, 0);
    EXPECT_EQ(VuziTuning(0, 0, 0, 0, 0, 0, 1, 1, notANumber, 5).personalityCooldown, 9);
    EXPECT_EQ(VuziTuning::catalogue(), VuziTuning(-1700, 45, 1.2, 0.22, 0.02, 0.14, 1.5, 0.18, 9, 3));
}

TEST(VuziPersonalityPoses, TableStemsAndPlayTimes) {
    struct Row {
        Pose pose;
        const char* stem;
        std::optional<int> frames;
        double playTime;
        VuziPersonalityDefinition::Completion completion;
    };
    using C = VuziPersonalityDefinition::Completion;
    // Three poses have five clip frames, which at 0.18 s take 0.9 s, and each of their listed play
    // times is longer than that. Only happySkip completes into a walk.
    for (const Row& r : {Row{Pose::blep, "vuzi-personality-blep", std::nullopt, 1.125, C::idle},
                         Row{Pose::boxGrip, "vuzi-personality-box-grip", 5, 1.5, C::idle},
                         Row{Pose::lookingUp, "vuzi-personality-looking-up", std::nullopt, 1.5, C::idle},
                         Row{Pose::salute, "vuzi-personality-salute", 5, 1.35, C::idle},
                         Row{Pose::happySkip, "vuzi-personality-happy-skip", 5, 1.2, C::walk}}) {
        const auto& d = VuziPersonalityPoses::definition(r.pose);
        EXPECT_EQ(d.assetStem, r.stem);
        EXPECT_EQ(VuziPersonalityPoses::clipFrameCount(r.pose), r.frames);
        EXPECT_NEAR(d.playbackDuration(1.5, 0.18), r.playTime, 1e-9) << r.stem;
        EXPECT_EQ(d.completion, r.completion);
    }
    // Each pose contributes its own stem, and clip poses follow it with five numbered frame stems
    // 00 to 04. That gives 1 + 6 + 1 + 6 + 6 = 20, which is why box-grip-04 sits at index 6 and
    // looking-up at 7.
    const auto& stems = VuziPersonalityPoses::allAssetStems();
    ASSERT_EQ(stems.size(), 20u);
    EXPECT_EQ(stems[0], "vuzi-personality-blep");
    EXPECT_EQ(stems[1], "vuzi-personality-box-grip");
    EXPECT_EQ(stems[2], "vuzi-personality-box-grip-00");
    EXPECT_EQ(stems[6], "vuzi-personality-box-grip-04");
    EXPECT_EQ(stems[7], "vuzi-personality-looking-up");
    EXPECT_EQ(stems.back(), "vuzi-personality-happy-skip-04");

    // Raw values 0 to 4 map to the five poses; the values tried outside that range yield no pose.
    for (int raw : {-1, 5, 99}) EXPECT_FALSE(VuziPersonalityPoses::fromRawValue(raw)) << raw;
    EXPECT_EQ(VuziPersonalityPoses::fromRawValue(4), Pose::happySkip);
}

TEST(PersonalityPoseDefinition, RepairsAndHoldsTheLastClipFrame) {
    using C = PersonalityPoseDefinition::Completion;
    // A negative clip frame count becomes 0 and a NaN duration scale becomes 1; a scale of 0.01 is
    // raised to 0.1.
    const PersonalityPoseDefinition odd("x", -3, notANumber, C::walk);
    EXPECT_EQ(odd.clipFrameCount, 0);
    EXPECT_EQ(odd.durationScale, 1.0);
    EXPECT_EQ(PersonalityPoseDefinition("x", 2, 0.01, C::idle).durationScale, 0.1);
    EXPECT_TRUE(odd.clipFrameStems().empty());

    const PersonalityPoseDefinition clip("x", 5, 1.0, C::idle);
    // The checks fit play time = max(pose time × scale, frames × clip frame time). Here 1.5 × 1 =
    // 1.5 beats 5 × 0.18 = 0.9, a pose time of 0.1 gives 0.9, and with both times NaN, read as
    // 0.01, 5 × 0.01 = 0.05 wins.
    EXPECT_NEAR(clip.playbackDuration(1.5, 0.18), 1.5, 1e-12);
    EXPECT_NEAR(clip.playbackDuration(0.1, 0.18), 0.9, 1e-12) << "never shorter than the clip";
    EXPECT_NEAR(clip.playbackDuration(notANumber, notANumber), 0.05, 1e-12) << "both count as 0.01";
    struct F {
        double t;
        int frame;
    };
    // frameIndex is floor(t / 0.18), held at the last frame: 0.179 is still 0, 0.18 starts 1, 0.72
    // reaches 4 and later times stay at 4. Negative and NaN times give 0, as does a clip with no
    // frames.
    for (const F& f : {F{0, 0}, F{0.179, 0}, F{0.18, 1}, F{0.72, 4}, F{0.89, 4}, F{1.4, 4}, F{-1, 0}, F{notANumber, 0}}) {
        EXPECT_EQ(clip.frameIndex(f.t, 0.18), f.frame) << f.t;
    }
    EXPECT_EQ(odd.frameIndex(1, 0.18), 0);
}

TEST(VuziPersonalityPoses, WeightedChoiceNeverRepeatsTheLastPose) {
    // The share of the unit line each pose gets, counted over a fine grid of units.
    const auto shares = [](std::optional<Pose> excluding) {
        std::map<Pose, int> counts;
        const int n = 99000;
        for (int i = 0; i < n; ++i) counts[VuziPersonalityPoses::selectAmbient(excluding, (i + 0.5) / n)]++;
        std::map<Pose, double> out;
        for (auto [pose, count] : counts) out[pose] = static_cast<double>(count) / n;
        return out;
    };
    // The weights are 3 for blep and 2 for each other pose, 11 in all. Leaving out blep leaves 8,
    // so each other pose gets 2/8; leaving out the salute leaves 9, with blep at 3/9.
    auto free = shares(std::nullopt);
    EXPECT_NEAR(free[Pose::blep], 3.0 / 11, 1e-3);
    for (Pose p : {Pose::boxGrip, Pose::lookingUp, Pose::salute, Pose::happySkip}) EXPECT_NEAR(free[p], 2.0 / 11, 1e-3);

    auto afterBlep = shares(Pose::blep);
    EXPECT_EQ(afterBlep.count(Pose::blep), 0u);
    for (Pose p : {Pose::boxGrip, Pose::lookingUp, Pose::salute, Pose::happySkip}) EXPECT_NEAR(afterBlep[p], 0.25, 1e-3);

    auto afterSalute = shares(Pose::salute);
    EXPECT_EQ(afterSalute.count(Pose::salute), 0u);
    EXPECT_NEAR(afterSalute[Pose::blep], 3.0 / 9, 1e-3);
    EXPECT_NEAR(afterSalute[Pose::boxGrip], 2.0 / 9, 1e-3);

    // A unit of 1 is clamped just below 1 and lands on the last pose; NaN lands on the first.
    EXPECT_EQ(VuziPersonalityPoses::selectAmbient(std::nullopt, 1.0), Pose::happySkip) << "1 is clamped below 1";
    EXPECT_EQ(VuziPersonalityPoses::selectAmbient(std::nullopt, notANumber), Pose::blep);
}

// With Stand Still on, each 1.2 s run ends exactly one idle period. The first pose appears at idle
// end 6 in quiet mode, 3 in normal and 1 in playful. With a suppressed frequency class no pose
// appears within 12 idle ends, and then no draw is made either.
TEST(VuziModel, TheCadenceFollowsTheActivityMode) {
    struct Case {
        std::optional<GlimmetActivityMode> mode;
        std::optional<FC> frequency;
        int firstPoseAtIdleEnd;  // 0: never within 12 idle ends
    };
    for (const Case& c : {Case{GlimmetActivityMode::quiet, {}, 6}, Case{GlimmetActivityMode::normal, {}, 3},
                          Case{GlimmetActivityMode::playful, {}, 1}, Case{{}, FC::suppressed, 0}}) {
        Fixture f(c.mode.value_or(GlimmetActivityMode::normal));
        if (c.frequency) {
            GlimmetActivityPolicy policy;
            policy.ambientFrequencyClass = *c.frequency;
            f.policy = policy;
        }
        f.model->setStandStillEnabled(true);  // idle periods back to back, nothing walks
        int posedAt = 0;
        for (int idleEnd = 1; idleEnd <= 12 && posedAt == 0; ++idleEnd) {
            f.run(1.2);
            EXPECT_EQ(f.model->idleCompletionCount(), idleEnd);
            if (f.model->state() == S::personality) posedAt = idleEnd;
        }
        EXPECT_EQ(posedAt, c.firstPoseAtIdleEnd);
        if (posedAt == 0) {
            EXPECT_EQ(f.draws, 0) << "no draw without a due pose";
        }
    }
}

TEST(VuziModel, AFreshVuziWalksOnAfterItsFirstIdleInTheNormalMode) {
    Fixture f;
    // The idle ends between 1.15 and 1.2 s. In normal mode the first idle end has no pose due, so
    // he walks.
    f.run(1.15);
    EXPECT_EQ(f.model->state(), S::idle);
    f.run(0.05);
    EXPECT_EQ(f.model->state(), S::walking);
    EXPECT_EQ(f.model->idleCompletionCount(), 1);
    const DesktopPoint move = f.model->step(0.05);
    // One step at 45 points per second, facing 1, moves 2.25 along x and nothing along y.
    EXPECT_DOUBLE_EQ(move.x, 45 * 0.05);
    EXPECT_EQ(move.y, 0);
    f.run(600);
    EXPECT_EQ(f.model->state(), S::walking) << "a walk has no end of its own";
}

TEST(VuziModel, AnyPoseStartHoldsAmbientPosesOffForNineSecondsAndIsExcludedNext) {
    Fixture f(GlimmetActivityMode::playful);  // a pose is due at every idle end
    f.model->setStandStillEnabled(true);
    f.unit = 0.7;  // the salute's share of the whole roster
    ASSERT_TRUE(f.model->startSalute());
    // Starting any pose sets the 9 s cooldown at once and records it as the last pose.
    EXPECT_EQ(f.model->personalityCooldownRemaining(), 9);
    EXPECT_EQ(f.model->lastPersonalityPose(), Pose::salute);
    f.runWhile(S::personality);
    EXPECT_EQ(f.model->state(), S::idle);
    // Idle ends pass without a pose until 9 s after the salute began.
    double t = 1.35;
    // t starts at the salute's 1.35 s play time, so it measures from when the salute began. The
    // next pose has to appear at the first idle end at or after 9 s, within one 1.2 s idle period
    // and a frame.
    while (f.model->state() == S::idle && t < 20) {
        f.model->step(0.05);
        t += 0.05;
    }
    EXPECT_EQ(f.model->state(), S::personality);
    EXPECT_GE(t, 9 - 1e-9);
    EXPECT_LT(t, 9 + 1.2 + 0.05);
    // Cumulative weights over 11 put the salute between 7/11 (0.636) and 9/11 (0.818), so 0.7
    // picked it. Without the salute the total is 9, and lookingUp spans 5/9 to 7/9 (0.556 to
    // 0.778), so the same 0.7 lands there.
    EXPECT_EQ(f.model->personalityPose(), Pose::lookingUp) << "the salute is left out, the unit lands further on";
}

TEST(VuziModel, PosesEndInIdleButHappySkipWalksOnUnlessStandStill) {
    // Every pose is tried with and without Stand Still. Each lasts its table play time within one
    // 0.05 s frame, and the 0.051 tolerance covers runWhile's overshoot.
    for (Pose pose : VuziPersonalityPoses::allCases) {
        for (bool standStill : {false, true}) {
            Fixture f;
            f.model->setStandStillEnabled(standStill);
            ASSERT_TRUE(f.model->startPersonality(static_cast<int>(pose)));
            const double took = f.runWhile(S::personality);
            EXPECT_NEAR(took, VuziPersonalityPoses::definition(pose).playbackDuration(1.5, 0.18), 0.051);
            // happySkip's walk completion gives way to Stand Still; every other pose ends idle.
            const bool walks = pose == Pose::happySkip && !standStill;
            EXPECT_EQ(f.model->state(), walks ? S::walking : S::idle) << static_cast<int>(pose) << standStill;
        }
    }
}

TEST(VuziModel, ClipFramesRunThroughTheClipAndHoldTheLast) {
    Fixture f;
    // The grip clip advances every 0.18 s. It shows frame 1 at 0.2 s and frame 4 from 0.72 s, and
    // at 1.45 s, short of the 1.5 s play time, it still holds 4.
    ASSERT_TRUE(f.model->startGrip());
    EXPECT_EQ(f.model->personalityFrame(), 0);
    f.run(0.2);
    EXPECT_EQ(f.model->personalityFrame(), 1);
    f.run(0.75);
    EXPECT_EQ(f.model->personalityFrame(), 4);
    f.run(0.5);
    EXPECT_EQ(f.model->personalityFrame(), 4) << "held until the pose ends";
    EXPECT_EQ(f.model->state(), S::personality);
    // startPersonalityClip accepts only poses that have clip frames, and it starts happySkip even
    // while the grip is playing.
    EXPECT_FALSE(f.model->startPersonalityClip(Pose::blep)) << "a still pose is no clip";
    EXPECT_TRUE(f.model->startPersonalityClip(Pose::happySkip));
}

TEST(VuziModel, APeekingIdleVuziNeverWalksOrPosesButTheMenuPosesStart) {
    Fixture f(GlimmetActivityMode::playful);
    // Sticking a peek with facing -1 takes that facing. Over 60 s in playful mode the idle count
    // stays at 0, so no walk or ambient pose comes due. Grip and salute can still start, and the
    // peek survives the salute.
    f.model->stickWindowPeek(WindowPeekPose::top, -1);
    EXPECT_EQ(f.model->facing(), -1);
    EXPECT_EQ(f.model->state(), S::idle);
    f.run(60);
    EXPECT_EQ(f.model->state(), S::idle);
    EXPECT_EQ(f.model->idleCompletionCount(), 0) << "the idle clock stands still";
    EXPECT_TRUE(f.model->canBeginGrip());
    EXPECT_TRUE(f.model->startSalute()) << "a click still salutes";
    EXPECT_EQ(f.model->windowPeek(), WindowPeekPose::top);
    f.model->clearWindowPeek();
    EXPECT_FALSE(f.model->windowPeek());
}

TEST(VuziModel, LeavingControlBelowOnePointPerSecondIdles) {
    // The threshold is inclusive: 0.9 points per second rests, while exactly 1.0 resumes flight
    // with the kept velocity.
    for (const double speed : {0.9, 1.0}) {
        Fixture f;
        f.model->release({speed, 0});
        f.model->enterInteractionControlled();
        EXPECT_TRUE(f.model->isInteractionControlled());
        // Gravity does not run while controlled; the kept velocity is the release's.
        EXPECT_EQ(f.model->step(0.05), (DesktopPoint{}));
        EXPECT_EQ(f.model->suspendedVelocity(), (DesktopPoint{speed, 0}));
        f.model->land();
        EXPECT_EQ(f.model->state(), S::controlled) << "land() outside flight changes nothing";
        f.model->exitInteractionControlled(std::nullopt);
        EXPECT_EQ(f.model->state(), speed < 1 ? S::idle : S::flying) << speed;
        EXPECT_EQ(f.model->velocity(), (speed < 1 ? DesktopPoint{} : DesktopPoint{speed, 0}));
    }
    Fixture given;
    given.model->enterInteractionControlled();
    // A velocity given on exit replaces the kept one, and {0, 300} starts a flight with it.
    given.model->exitInteractionControlled(DesktopPoint{0, 300});
    EXPECT_EQ(given.model->state(), S::flying);
    EXPECT_EQ(given.model->velocity(), (DesktopPoint{0, 300}));
}

TEST(VuziModel, OnTheWayToASideItNeitherTurnsNorStopsForStandStill) {
    // Both ways to a side walk toward it with facing -1 at once, and only the edge exit may go off
    // screen. Neither turns at the side or stops for Stand Still, a salute is refused, and a grab
    // ends either errand.
    for (const bool edgeExit : {false, true}) {
        Fixture f;
        if (edgeExit) {
            f.model->beginEdgeExit(VuziModel::Side::left);
            EXPECT_TRUE(f.model->allowsOffscreenHorizontal());
        } else {
            ASSERT_TRUE(f.model->canBeginForcedJoyrideApproach());
            f.model->beginForcedJoyrideApproach(VuziModel::Side::left);
            EXPECT_FALSE(f.model->allowsOffscreenHorizontal());
        }
        EXPECT_EQ(f.model->state(), S::walking);
        EXPECT_EQ(f.model->facing(), -1);
        f.model->hitHorizontalBoundary();
        EXPECT_EQ(f.model->facing(), -1) << "no turn at the side";
        f.model->setStandStillEnabled(true);
        f.model->step(0.05);
        EXPECT_EQ(f.model->state(), S::walking) << "Stand Still does not stop it";
        EXPECT_FALSE(f.model->canBeginSalute());
        f.model->grab();
        EXPECT_FALSE(f.model->isEdgeExiting());
        EXPECT_FALSE(f.model->isApproachingForcedJoyride());
    }
    Fixture plain;
    // An ordinary walk begins by 1.2 s.
    plain.run(1.2);
    ASSERT_EQ(plain.model->state(), S::walking);
    plain.model->hitHorizontalBoundary();
    EXPECT_EQ(plain.model->facing(), -1) << "an ordinary walk turns round";

    Fixture leaving;
    // While an edge exit runs, a forced joyride approach is ignored and cannot begin, so the
    // facing stays toward the exit.
    leaving.model->beginEdgeExit(VuziModel::Side::right);
    leaving.model->beginForcedJoyrideApproach(VuziModel::Side::left);
    EXPECT_EQ(leaving.model->facing(), 1) << "ignored while leaving";
    EXPECT_FALSE(leaving.model->isApproachingForcedJoyride());
    EXPECT_FALSE(leaving.model->canBeginForcedJoyrideApproach());
}

TEST(VuziModel, FlightImpulsesAndTheTimeStep) {
    Fixture f;
    f.model->release({300, 0});
    // Steps are capped at 0.05 s. Gravity changes the velocity before the move: the y velocity
    // becomes -1700 × 0.05 = -85, which moves y by -4.25. The x velocity is first multiplied by
    // 0.98 raised to the step, giving 300 × 0.98^0.05 × 0.05.
    const DesktopPoint move = f.model->step(1);  // counts as 0.05 s
    EXPECT_NEAR(move.y, -1700 * 0.05 * 0.05, 1e-9);
    EXPECT_NEAR(move.x, 300 * std::pow(0.98, 0.05) * 0.05, 1e-9);
    // A copy of the model taken before the bad steps supplies the velocity they must leave
    // unchanged; zero, negative and NaN steps move nothing.
    const VuziModel before = *f.model;
    for (double bad : {-1.0, notANumber, 0.0}) {
        EXPECT_EQ(f.model->step(bad), (DesktopPoint{}));
        EXPECT_EQ(f.model->velocity(), before.velocity());
    }
    // A side hit in flight reverses x and turns facing to -1.
    f.model->hitHorizontalBoundary();
    EXPECT_LT(f.model->velocity().x, 0);
    EXPECT_EQ(f.model->facing(), -1);
    f.model->setStandStillEnabled(true);
    EXPECT_EQ(f.model->velocity(), (DesktopPoint{})) << "switching Stand Still on drops a flying Vuzi";
    // Landing lasts no more than 0.25 s.
    f.model->land();
    EXPECT_EQ(f.model->state(), S::landing);
    f.run(0.25);
    EXPECT_EQ(f.model->state(), S::idle);

    Fixture walking;
    walking.run(1.2);
    // A push of length 15.9 leaves the walk going, while one of length 16 throws him.
    walking.model->applyContactImpulse({15.9, 0});
    EXPECT_EQ(walking.model->state(), S::walking);
    walking.model->applyContactImpulse({0, 16});
    EXPECT_EQ(walking.model->state(), S::flying);
}

TEST(VuziModel, ReadOnlyValuesFollowTheState) {
    Fixture f;
    EXPECT_EQ(f.model->simulationActivityClass(), GlimmetActivityClass::idle);
    EXPECT_EQ(f.model->presentation(), (GlimmetPresentation{false, true, 1}));
    f.run(1.2);
    EXPECT_EQ(f.model->simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_TRUE(f.model->wantsGroundMotion());
    f.run(0.14 * 5);
    EXPECT_EQ(f.model->walkFrame(), 1) << "the fifth frame wraps to 1 of 0…3";
    // A grab resets the presentation to its default, reports realtime activity and refuses a skip.
    f.model->grab();
    EXPECT_EQ(f.model->presentation(), (GlimmetPresentation{}));
    EXPECT_EQ(f.model->simulationActivityClass(), GlimmetActivityClass::realtime);
    EXPECT_TRUE(f.model->isHeld());
    EXPECT_FALSE(f.model->canBeginSkip());
    EXPECT_FALSE(f.model->startSkip()) << "refused while held";

    // With no initial facing one draw decides.
    double unit = 0.49;
    // nullptr is passed for the policy callback. The unit drawn when no facing is given splits at
    // 0.5, and 0.5 itself goes to 1.
    VuziModel left(VuziTuning::catalogue(), std::nullopt, nullptr, [&] { return unit; });
    EXPECT_EQ(left.facing(), -1);
    unit = 0.5;
    VuziModel right(VuziTuning::catalogue(), std::nullopt, nullptr, [&] { return unit; });
    EXPECT_EQ(right.facing(), 1);
    EXPECT_TRUE(right.reactToClick());
    EXPECT_EQ(right.personalityPose(), Pose::salute) << "a click salutes";
}
