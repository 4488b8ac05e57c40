// Zeviriz: the taxi, take-off, glide and flight, the poses with their own frame pace and hold, the
// cadence it shares with the personality penguins, the way to a side for the joyride, and control.

#include "Characters/RezorErarovud/ZevirizModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

using namespace glimmets;

namespace {

using Pose = ZevirizPersonalityPose;
using S = ZevirizState;
using FC = GlimmetActivityFrequencyClass;
using Side = ZevirizModel::Side;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The policy is held by value, and the callback hands the model a copy on each call, so
// setFrequency changes what later steps see. `unit` and `draws` are the random source's fixed
// answer and its call count.
struct Fixture {
    GlimmetActivityPolicy policy = GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
    double unit = 0;
    int draws = 0;
    std::unique_ptr<ZevirizModel> model;

    explicit Fixture(double facing = 1) {
        model = std::make_unique<ZevirizModel>(ZevirizTuning::catalogue(), facing, [this] { return policy; },
                                               [this] {
                                                   ++draws;
                                                   return unit;
                                               });
    }
    void setFrequency(FC frequency) { policy.ambientFrequencyClass = frequency; }
    void run(double seconds, double frame = 0.05) {
        // Frames are counted by rounding the seconds over the frame length, so run(0.21, 0.01)
        // takes 21 steps.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) model->step(frame);
    }
    // Idle until it taxis (the first idle end in the normal mode has no pose).
    void taxi() {
        run(1.8);
        ASSERT_EQ(model->state(), S::taxiing);
    }
};

}  // namespace

TEST(ZevirizTuning, StoresItsValuesAndRepairsOnlyTheCooldownAndStride) {
    const ZevirizTuning t = ZevirizTuning::catalogue();
    EXPECT_EQ(t, ZevirizTuning(-1700, 68, 1.8, 0.72, 148, 118, -420, 1.05, 0.3, 0.02, 2.0, 12, 3, 0.12));
    const double infinity = std::numeric_limits<double>::infinity();
    // Only the cooldown and the every-nth value are repaired. The NaN pose duration and the -1
    // walk frame time are kept, the infinite cooldown falls back to 12, an every-nth of 0 becomes
    // 1, and a negative cooldown clamps to 0.
    const ZevirizTuning odd(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, notANumber, infinity, 0, -1);
    EXPECT_TRUE(std::isnan(odd.personalityPoseDuration)) << "stored as given";
    EXPECT_EQ(odd.walkFrameDuration, -1);
    EXPECT_EQ(odd.personalityCooldown, 12);
    EXPECT_EQ(odd.personalityEveryNthIdle, 1);
    EXPECT_EQ(ZevirizTuning(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -4, 2, 0).personalityCooldown, 0);
}

TEST(ZevirizPersonalityPoses, TableFramesAndPlayTimes) {
    struct Row {
        Pose pose;
        const char* stem;
        std::optional<int> frames;
        std::optional<double> playTime;
        ZevirizPersonalityDefinition::Completion completion;
    };
    using C = ZevirizPersonalityDefinition::Completion;
    // A clip's play time is its frames at their frame time plus the hold. The takeoff dash is 9 ×
    // 0.18 = 1.62, and the wing poses are 5 × 0.22 + 1.0 = 2.1. Still poses have neither frames
    // nor a play time.
    for (const Row& r : {Row{Pose::happyIdle, "zeviriz-personality-happy-idle", {}, {}, C::taxi},
                         Row{Pose::takeoffDash, "zeviriz-personality-takeoff-dash", 9, 1.62, C::taxi},
                         Row{Pose::dreamyFlightRest, "zeviriz-personality-wing-dreamy-flight-rest", 5, 2.1, C::idle},
                         Row{Pose::proudSalute, "zeviriz-personality-wing-proud-salute", 5, 2.1, C::idle},
                         Row{Pose::wingSpreadGlide, "zeviriz-personality-wing-spread-glide", {}, {}, C::taxi}}) {
        EXPECT_EQ(ZevirizPersonalityPoses::assetStem(r.pose), r.stem);
        EXPECT_EQ(ZevirizPersonalityPoses::clipFrameCount(r.pose), r.frames) << r.stem;
        const auto played = ZevirizPersonalityPoses::clipPlaybackDuration(r.pose);
        ASSERT_EQ(played.has_value(), r.playTime.has_value()) << r.stem;
        if (played) {
            EXPECT_NEAR(*played, *r.playTime, 1e-9) << r.stem;
        }
        EXPECT_EQ(ZevirizPersonalityPoses::definition(r.pose).completion, r.completion);
    }
    EXPECT_EQ(ZevirizPersonalityPoses::clipFrameDuration(Pose::dreamyFlightRest), 0.22);
    EXPECT_EQ(ZevirizPersonalityPoses::clipFrameDuration(Pose::happyIdle), std::nullopt);
    EXPECT_EQ(ZevirizPersonalityPoses::clipHoldAfterDuration(Pose::proudSalute), 1.0);
    EXPECT_EQ(ZevirizPersonalityPoses::clipFrameStems(Pose::takeoffDash).back(), "zeviriz-personality-takeoff-dash-08");
    // Each pose contributes its stem, and clip poses follow it with numbered frames: 1 + 10 + 6 +
    // 6 + 1 = 24.
    const auto& stems = ZevirizPersonalityPoses::allAssetStems();
    ASSERT_EQ(stems.size(), 24u);
    EXPECT_EQ(stems[1], "zeviriz-personality-takeoff-dash");
    EXPECT_EQ(stems[2], "zeviriz-personality-takeoff-dash-00");
    EXPECT_EQ(stems.back(), "zeviriz-personality-wing-spread-glide");
    // Raw values run from 0 to 4.
    EXPECT_FALSE(ZevirizPersonalityPoses::fromRawValue(5));
    EXPECT_EQ(ZevirizPersonalityPoses::fromRawValue(3), Pose::proudSalute);
}

TEST(ZevirizPersonalityDefinition, EntryFramesHoldThenReturnFrames) {
    using C = ZevirizPersonalityDefinition::Completion;
    // A NaN frame time falls back to 0.18, a negative hold becomes 0, and 0.001 is raised to 0.01.
    // With no frames the index is 0 and there is no play time.
    const ZevirizPersonalityDefinition odd("x", {}, {}, notANumber, -1, C::idle);
    EXPECT_EQ(odd.frameDuration, 0.18);
    EXPECT_EQ(odd.holdDuration, 0);
    EXPECT_EQ(ZevirizPersonalityDefinition("x", {"a"}, {}, 0.001, notANumber, C::idle).frameDuration, 0.01);
    EXPECT_EQ(odd.frameIndex(3), 0);
    EXPECT_FALSE(odd.playbackDuration());

    // Two entry frames of 0.2 s, a 1 s hold, then three return frames.
    const ZevirizPersonalityDefinition clip("x", {"e0", "e1"}, {"r0", "r1", "r2"}, 0.2, 1, C::idle);
    // Five frames × 0.2 s + a 1 s hold gives 2.0 s, and the entry frames come before the return
    // frames in the stem list.
    EXPECT_NEAR(*clip.playbackDuration(), 2.0, 1e-12);
    EXPECT_EQ(clip.frameStems(), (std::vector<std::string>{"e0", "e1", "r0", "r1", "r2"}));
    struct F {
        double t;
        int frame;
    };
    // The last entry frame lasts its 0.2 s plus the hold, from 0.2 to 1.4 s. Return frames follow
    // every 0.2 s (at 1.4, 1.6 and 1.8), and the last one is held past 2.0. Negative and NaN times
    // give 0.
    for (const F& f : {F{-1, 0}, F{notANumber, 0}, F{0.19, 0}, F{0.2, 1}, F{1.39, 1}, F{1.4, 2}, F{1.61, 3}, F{1.85, 4},
                       F{9, 4}}) {
        EXPECT_EQ(clip.frameIndex(f.t), f.frame) << f.t;
    }
    // The dreamy rest: frames 00 to 04 at 0.22 s each, 04 held for a second.
    const auto& dreamy = ZevirizPersonalityPoses::definition(Pose::dreamyFlightRest);
    // Frame 4 starts at 4 × 0.22 = 0.88 and is still shown at 2.09, just before the 2.1 s end.
    for (const F& f : {F{0.21, 0}, F{0.23, 1}, F{0.89, 4}, F{1.5, 4}, F{2.09, 4}}) EXPECT_EQ(dreamy.frameIndex(f.t), f.frame);
}

TEST(ZevirizPersonalityPoses, WeightedChoiceNeverRepeatsTheLastPose) {
    // Shares are measured over 100000 midpoints of the unit line.
    std::map<Pose, double> free, afterHappy;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        free[ZevirizPersonalityPoses::selectAmbient(std::nullopt, (i + 0.5) / n)] += 1.0 / n;
        afterHappy[ZevirizPersonalityPoses::selectAmbient(Pose::happyIdle, (i + 0.5) / n)] += 1.0 / n;
    }
    // The weights are 0.3, 0.2, 0.2, 0.2 and 0.1. Leaving out happyIdle leaves 0.7 in all, so the
    // glide gets 0.1 / 0.7 = 1/7.
    for (auto [pose, share] : {std::pair{Pose::happyIdle, 0.3}, {Pose::takeoffDash, 0.2}, {Pose::dreamyFlightRest, 0.2},
                               {Pose::proudSalute, 0.2}, {Pose::wingSpreadGlide, 0.1}}) {
        EXPECT_NEAR(free[pose], share, 1e-3);
    }
    EXPECT_EQ(afterHappy.count(Pose::happyIdle), 0u);
    EXPECT_NEAR(afterHappy[Pose::wingSpreadGlide], 1.0 / 7, 1e-3);
}

TEST(ZevirizModel, TaxisThenTakesOffIntoAGlideThenFliesAndLands) {
    Fixture f;
    f.taxi();
    EXPECT_TRUE(f.model->wantsGroundMotion());
    EXPECT_EQ(f.model->simulationActivityClass(), GlimmetActivityClass::active);
    // A taxi moves 68 points per second, 3.4 in one step.
    EXPECT_NEAR(f.model->step(0.05).x, 68 * 0.05, 1e-12);
    f.run(0.45);
    EXPECT_EQ(f.model->walkFrame(), 4) << "0.5 s of taxi at 0.12 s per frame";
    // Smaller frames pin the take-off between 0.71 and 0.73 s of taxi, once it passes 0.72 s.
    f.run(0.21, 0.01);
    EXPECT_EQ(f.model->state(), S::taxiing) << "0.71 s of taxi";
    const DesktopPoint liftOff = f.model->step(0.02);  // past 0.72 s
    ASSERT_EQ(f.model->state(), S::gliding);
    // The lift-off step already moves at the glide velocity {148, 118} and leaves that velocity
    // unpulled. The walk frame resets, and the presentation returns to its default.
    EXPECT_NEAR(liftOff.x, 148 * 0.02, 1e-9);
    EXPECT_NEAR(liftOff.y, 118 * 0.02, 1e-9);
    EXPECT_EQ(f.model->velocity(), (DesktopPoint{148, 118}));
    EXPECT_EQ(f.model->walkFrame(), 0);
    EXPECT_TRUE(f.model->isAirborne());
    EXPECT_FALSE(f.model->wantsGroundMotion());
    EXPECT_EQ(f.model->presentation(), (GlimmetPresentation{}));

    // The glide pulls down at 420 points/s² for 1.05 s, without drag.
    const DesktopPoint glide = f.model->step(0.05);
    // The glide takes 420 × 0.05 = 21 from the y velocity on each step and leaves x at 148.
    EXPECT_NEAR(f.model->velocity().y, 118 - 420 * 0.05, 1e-9);
    EXPECT_NEAR(glide.y, (118 - 420 * 0.05) * 0.05, 1e-9);
    EXPECT_EQ(f.model->velocity().x, 148);
    // The glide becomes free flight after 1.05 s: it is still gliding at 1.0 s and flying at 1.05
    // s, when the y velocity is 118 - 441.
    f.run(0.95);
    EXPECT_EQ(f.model->state(), S::gliding);
    f.run(0.05);
    EXPECT_EQ(f.model->state(), S::flying);
    EXPECT_NEAR(f.model->velocity().y, 118 - 420 * 1.05, 1e-6) << "about -323 points/s";
    f.model->step(0.05);
    EXPECT_NEAR(f.model->velocity().x, 148 * std::pow(0.98, 0.05), 1e-9) << "free flight drags";
    f.model->land();
    EXPECT_EQ(f.model->state(), S::landing);
    // Zeviriz lands for more than 0.25 s and at most 0.3 s.
    f.run(0.25);
    EXPECT_EQ(f.model->state(), S::landing);
    f.run(0.05);
    EXPECT_EQ(f.model->state(), S::idle);

    Fixture left(-1);
    left.taxi();
    left.run(0.75);
    // Facing -1 mirrors the glide's x velocity to -148.
    EXPECT_EQ(left.model->velocity(), (DesktopPoint{-148, 118}));
}

TEST(ZevirizModel, ASideTurnsATaxiToIdleAndBouncesAGlideIntoFlight) {
    Fixture taxiing;
    taxiing.taxi();
    // A side hit during a taxi ends it in idle, turned to -1.
    taxiing.model->hitHorizontalBoundary();
    EXPECT_EQ(taxiing.model->state(), S::idle);
    EXPECT_EQ(taxiing.model->facing(), -1);

    Fixture gliding;
    gliding.taxi();
    gliding.run(0.75);
    ASSERT_EQ(gliding.model->state(), S::gliding);
    const double dx = gliding.model->velocity().x;
    // During a glide, a side hit switches to free flight, scales x by -0.3 and turns the facing. A
    // ceiling hit then leaves y at or below 0.
    gliding.model->hitHorizontalBoundary();
    EXPECT_EQ(gliding.model->state(), S::flying);
    EXPECT_NEAR(gliding.model->velocity().x, dx * -0.3, 1e-12);
    EXPECT_EQ(gliding.model->facing(), -1);
    gliding.model->hitCeiling();
    EXPECT_LE(gliding.model->velocity().y, 0);

    // On the way to a side it neither takes off nor turns, and Stand Still does not stop it.
    for (const bool edgeExit : {false, true}) {
        Fixture f;
        if (edgeExit) {
            f.model->beginEdgeExit(Side::left);
            EXPECT_TRUE(f.model->allowsOffscreenHorizontal());
        } else {
            ASSERT_TRUE(f.model->canBeginForcedJoyrideApproach());
            f.model->beginForcedJoyrideApproach(Side::left);
            EXPECT_FALSE(f.model->allowsOffscreenHorizontal());
        }
        EXPECT_EQ(f.model->state(), S::taxiing);
        // Five seconds, far past the 0.72 s take-off point, keep it taxiing toward the side at
        // -3.4 per step.
        f.run(5);
        EXPECT_EQ(f.model->state(), S::taxiing) << "no take-off";
        EXPECT_NEAR(f.model->step(0.05).x, -68 * 0.05, 1e-12);
        f.model->hitHorizontalBoundary();
        EXPECT_EQ(f.model->state(), S::taxiing);
        EXPECT_EQ(f.model->facing(), -1);
        f.model->setStandStillEnabled(true);
        f.model->step(0.05);
        EXPECT_EQ(f.model->state(), S::taxiing);
        EXPECT_FALSE(f.model->startSalute());
        f.model->land();
        EXPECT_FALSE(f.model->isEdgeExiting() || f.model->isApproachingForcedJoyride()) << "land() clears both";
    }
    Fixture leaving;
    // A running edge exit ignores a joyride approach and keeps facing 1.
    leaving.model->beginEdgeExit(Side::right);
    leaving.model->beginForcedJoyrideApproach(Side::left);
    EXPECT_EQ(leaving.model->facing(), 1) << "ignored while leaving";
    EXPECT_FALSE(leaving.model->isApproachingForcedJoyride());
    EXPECT_FALSE(leaving.model->canBeginForcedJoyrideApproach());
}

TEST(ZevirizModel, PosesPlayAtTheirOwnPaceAndEndWhereTheirTableSays) {
    Fixture takeoff;
    // The takeoff dash runs 9 frames of 0.18 s. Frame 8, from 1.44 s, is showing at 1.6 s, and by
    // 1.65 s, past 1.62, the pose has become a taxi.
    ASSERT_TRUE(takeoff.model->startTakeoff());
    takeoff.run(1.6);
    EXPECT_EQ(takeoff.model->state(), S::personality);
    EXPECT_EQ(takeoff.model->personalityFrame(), 8);
    takeoff.run(0.05);
    EXPECT_EQ(takeoff.model->state(), S::taxiing) << "the takeoff dash ends after 1.62 s in a taxi";

    for (const bool salute : {false, true}) {
        Fixture f;
        ASSERT_TRUE(salute ? f.model->startSalute() : f.model->startDreamy());
        // Both wing poses show frame 4 from 0.88 s, hold it through 2.05 s and end in idle by 2.1
        // s.
        f.run(1.0);
        EXPECT_EQ(f.model->personalityFrame(), 4);
        f.run(1.05);
        EXPECT_EQ(f.model->state(), S::personality);
        EXPECT_EQ(f.model->personalityFrame(), 4) << "held for a second";
        f.run(0.05);
        EXPECT_EQ(f.model->state(), S::idle);
    }

    // The still poses are held for the pose duration (2 s); the stand-still rule keeps them idle.
    Fixture still;
    // The lively frequency makes a pose due at the first idle end, and a unit of 0 falls in
    // happyIdle, the first weight.
    still.setFrequency(FC::lively);
    still.unit = 0;  // the happy idle
    still.run(1.8);
    ASSERT_EQ(still.model->state(), S::personality);
    EXPECT_EQ(still.model->personalityPose(), Pose::happyIdle);
    EXPECT_EQ(still.model->personalityFrame(), 0);
    EXPECT_FALSE(still.model->startPersonalityClip(Pose::happyIdle)) << "no clip frames";
    EXPECT_FALSE(still.model->startPersonalityClip(Pose::wingSpreadGlide));
    // A still pose lasts the 2 s pose duration: it is still posing at 1.95 s and taxiing at 2.0 s,
    // as its completion says.
    still.run(1.95);
    EXPECT_EQ(still.model->state(), S::personality);
    still.run(0.05);
    EXPECT_EQ(still.model->state(), S::taxiing);

    Fixture grabbed;
    grabbed.taxi();
    grabbed.run(0.75);
    ASSERT_EQ(grabbed.model->state(), S::gliding);
    // A glide refuses the takeoff pose, but land() switches to landing, where it is accepted. A
    // click then replaces it with the proud salute.
    EXPECT_FALSE(grabbed.model->startTakeoff()) << "not during a glide";
    grabbed.model->land();
    EXPECT_TRUE(grabbed.model->startTakeoff()) << "but while landing";
    EXPECT_TRUE(grabbed.model->reactToClick());
    EXPECT_EQ(grabbed.model->personalityPose(), Pose::proudSalute) << "a click salutes";
}

TEST(ZevirizModel, TheCadenceCooldownAndSuppression) {
    Fixture suppressed;
    // With a suppressed frequency, twelve 1.8 s idle periods pass under Stand Still; the count
    // reaches 12 and no draw is made.
    suppressed.setFrequency(FC::suppressed);
    suppressed.model->setStandStillEnabled(true);
    suppressed.run(1.8 * 12);
    EXPECT_EQ(suppressed.model->state(), S::idle);
    EXPECT_EQ(suppressed.model->idleCompletionCount(), 12) << "the count still grows";
    EXPECT_EQ(suppressed.draws, 0);

    // Standard: due at every third idle end, but skipped (a taxi) while the 12 s cooldown runs.
    Fixture f;
    // The dreamy rest sets a 12 s cooldown. After its 2.1 s play, Stand Still keeps each 1.8 s
    // idle period in idle.
    ASSERT_TRUE(f.model->startDreamy());
    EXPECT_EQ(f.model->personalityCooldownRemaining(), 12);
    f.run(2.1);
    ASSERT_EQ(f.model->state(), S::idle);
    f.model->setStandStillEnabled(true);
    // Three idle ends bring the time to 2.1 + 5.4 = 7.5 s, inside the cooldown, so the due pose is
    // skipped. Three more reach 12.9 s, past it, and a pose plays. With the dreamy rest left out,
    // a unit of 0 falls in happyIdle.
    f.run(1.8 * 3);
    EXPECT_EQ(f.model->idleCompletionCount(), 3);
    EXPECT_EQ(f.model->state(), S::idle) << "the third idle end came 7.5 s after the pose began";
    f.run(1.8 * 3);
    EXPECT_EQ(f.model->idleCompletionCount(), 6);
    EXPECT_EQ(f.model->state(), S::personality);
    EXPECT_EQ(f.model->personalityPose(), Pose::happyIdle) << "the dreamy rest is left out";

    // While peeking an idle Zeviriz never taxis or poses.
    Fixture peeking;
    // The lively frequency would pose at every idle end, yet a stuck peek keeps the idle count at
    // 0 and refuses a salute, a joyride approach and a click.
    peeking.setFrequency(FC::lively);
    peeking.model->stickWindowPeek(WindowPeekPose::bottomHang, -1);
    peeking.run(60);
    EXPECT_EQ(peeking.model->state(), S::idle);
    EXPECT_EQ(peeking.model->idleCompletionCount(), 0);
    EXPECT_FALSE(peeking.model->canBeginSalute());
    EXPECT_FALSE(peeking.model->canBeginForcedJoyrideApproach());
    EXPECT_FALSE(peeking.model->reactToClick());
}

TEST(ZevirizModel, TimeStepImpulsesStandStillAndControl) {
    Fixture f;
    ASSERT_TRUE(f.model->startSalute());
    const double cooldown = f.model->personalityCooldownRemaining();
    // Bad steps leave the cooldown untouched, and a 1 s step is capped at 0.05 s.
    for (double bad : {0.0, -1.0, notANumber}) {
        EXPECT_EQ(f.model->step(bad), (DesktopPoint{}));
        EXPECT_EQ(f.model->personalityCooldownRemaining(), cooldown) << bad;
    }
    f.model->step(1);
    EXPECT_NEAR(f.model->personalityCooldownRemaining(), cooldown - 0.05, 1e-12) << "a step of 1 s counts as 0.05 s";

    Fixture idle;
    // A push of length 15 is ignored and one of 16 starts a flight. Stand Still then zeroes the
    // flight velocity, and even a zero release counts as a flight.
    idle.model->applyContactImpulse({15, 0});
    EXPECT_EQ(idle.model->state(), S::idle);
    idle.model->applyContactImpulse({0, 16});
    EXPECT_EQ(idle.model->state(), S::flying);
    idle.model->setStandStillEnabled(true);
    EXPECT_EQ(idle.model->velocity(), (DesktopPoint{})) << "drops straight down";
    idle.model->release({});
    EXPECT_EQ(idle.model->state(), S::flying) << "a zero release flies (and falls)";

    Fixture controlled;
    // Control keeps the release velocity aside and resumes it on a plain exit; an exit given a
    // zero velocity rests instead.
    controlled.model->release({40, 30});
    controlled.model->enterInteractionControlled();
    EXPECT_TRUE(controlled.model->isInteractionControlled());
    EXPECT_EQ(controlled.model->suspendedVelocity(), (DesktopPoint{40, 30}));
    EXPECT_EQ(controlled.model->presentation(), (GlimmetPresentation{}));
    controlled.model->exitInteractionControlled(std::nullopt);
    EXPECT_EQ(controlled.model->state(), S::flying);
    EXPECT_EQ(controlled.model->velocity(), (DesktopPoint{40, 30}));
    controlled.model->enterInteractionControlled();
    controlled.model->exitInteractionControlled(DesktopPoint{});
    EXPECT_EQ(controlled.model->state(), S::idle);
    controlled.model->enterInteractionControlled();
    // land() during control rests at once and drops the kept velocity.
    controlled.model->land();
    EXPECT_EQ(controlled.model->state(), S::idle) << "land() while controlled idles";
    EXPECT_EQ(controlled.model->suspendedVelocity(), (DesktopPoint{}));

    // With no initial facing one draw decides.
    double unit = 0.49;
    // The facing draw splits at 0.5, with nullptr passed for the policy callback.
    ZevirizModel left(ZevirizTuning::catalogue(), std::nullopt, nullptr, [&] { return unit; });
    EXPECT_EQ(left.facing(), -1);
    unit = 0.5;
    ZevirizModel right(ZevirizTuning::catalogue(), std::nullopt, nullptr, [&] { return unit; });
    EXPECT_EQ(right.facing(), 1);
}
