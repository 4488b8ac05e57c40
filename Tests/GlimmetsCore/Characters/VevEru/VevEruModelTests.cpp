/*
 * Drives VevEruModel through its states (idle, walking, action poses, held, flying, landing,
 * window peeks) in fixed ticks and watches the transitions. A fixture hands the model its activity
 * policy through a callback and a scripted random source that counts draws, so every choice is
 * predictable. Ambient personality poses come on every Nth completed idle, scaled by activity mode
 * and held back by a cooldown. Walks run until stand-still or a window peek intervenes, and manual
 * pose starts are gated by state. Further tests check how out-of-range tuning and pose-definition
 * values are clamped or replaced.
 */
#include "Characters/VevEru/VevEruModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

namespace glimmets {
namespace {

using Pose = VevEruPersonalityPose;
using State = VevEruState;

// Hands out scripted draws, then `rest` forever; counts every draw.
struct ScriptedRandom {
    std::deque<double> script;
    // Returned once the script is exhausted; tests set it to steer every later draw the same way.
    double rest = 0;
    int draws = 0;

    double next() {
        // The count rises before the script is checked, so draws served from rest count too; a
        // zero count therefore proves nothing was drawn at all.
        ++draws;
        if (script.empty()) return rest;
        const double value = script.front();
        script.pop_front();
        return value;
    }
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct VevEruFixture : ::testing::Test {
    // Shared so the lambda given to the model and the test hold the same source: tests can rewrite
    // the script or read draws after the model is built.
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    // The model reads this through a callback capturing this, so it sees whatever policy the
    // fixture holds at the time of each call.
    GlimmetActivityPolicy policy = GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);

    // A facing of 1 is fixed by default; passing nullopt makes the model draw its facing from the
    // random source.
    std::unique_ptr<VevEruModel> make(VevEruTuning tuning = {}, std::optional<double> facing = 1) {
        return std::make_unique<VevEruModel>(tuning, facing, [this] { return policy; },
                                             [random = random] { return random->next(); });
    }

    // A tuning whose cooldown never holds a pose back.
    static VevEruTuning withoutCooldown() {
        VevEruTuning t;
        t.personalityCooldown = 0;
        return t;
    }

    // Steps in 0.05 s ticks until the state changes (at most `limit` ticks).
    static void stepUntilChange(VevEruModel& model, int limit = 1000) {
        const State start = model.state();
        // Stops at the first tick that leaves the starting state, or after limit ticks (50 s by
        // default), so callers check the state afterwards.
        for (int i = 0; i < limit && model.state() == start; ++i) model.step(0.05);
    }

    // The idle ends (by count) at which a pose began, standing still so that every idle ends again.
    static std::vector<long long> poseIdleEnds(VevEruModel& model, int idleEnds) {
        std::vector<long long> ends;
        // Stand-still keeps the model from walking, so each idle ends either in another idle or in
        // a pose that itself ends in idle, and the count keeps rising.
        model.setStandStillEnabled(true);
        while (model.idleCompletionCount() < idleEnds) {
            const State before = model.state();
            model.step(0.05);
            // The tick that turns idle into action is when a pose began; the count at that moment
            // is the idle end that triggered it.
            if (before == State::idle && model.state() == State::action) ends.push_back(model.idleCompletionCount());
            EXPECT_NE(model.state(), State::walking) << "stand-still never walks";
        }
        return ends;
    }
};

TEST(VevEruTuningTests, CatalogueValuesAndCleaning) {
    const VevEruTuning defaults;
    // Positions 3 and 6 are idleDuration and walkFrameDuration; 7 to 10 are pose duration, clip
    // frame duration, cooldown and every-Nth-idle.
    EXPECT_EQ(defaults, VevEruTuning(-1700, 42, 1.4, 0.22, 0.02, 0.15, 1.5, 0.18, 12, 3));

    // The idle and walk-frame durations are kept as given. NaN pose duration and a 0.001 clip
    // frame both become 0.01, a cooldown of -5 becomes 0, and an every-Nth of 0 becomes 1.
    const VevEruTuning bad(-1700, 42, -1, 0.22, 0.02, -2, nan, 0.001, -5, 0);
    EXPECT_EQ(bad.idleDuration, -1) << "stored unchanged";
    EXPECT_EQ(bad.walkFrameDuration, -2) << "stored unchanged";
    EXPECT_EQ(bad.personalityPoseDuration, 0.01);
    EXPECT_EQ(bad.personalityClipFrameDuration, 0.01);
    EXPECT_EQ(bad.personalityCooldown, 0);
    EXPECT_EQ(bad.personalityEveryNthIdle, 1);
    // An infinite cooldown falls back to the catalogue's 12 instead of clamping, while a negative
    // every-Nth clamps to 1.
    EXPECT_EQ(VevEruTuning(0, 0, 0, 0, 0, 0, 1, nan, std::numeric_limits<double>::infinity(), -4).personalityCooldown, 12);
    EXPECT_EQ(VevEruTuning(0, 0, 0, 0, 0, 0, 1, 1, 1, 1).personalityEveryNthIdle, 1);
    EXPECT_EQ(VevEruTuning(0, 0, 0, 0, 0, 0, 1, 1, 1, 2).personalityEveryNthIdle, 2);
}

TEST_F(VevEruFixture, PosesComeOnEveryNthIdleEndByActivityMode) {
    struct Case {
        GlimmetActivityMode mode;
        std::vector<long long> ends;
    };
    // With the tuning's N of 3: normal poses on every 3rd idle end, quiet on every 6th, playful on
    // each one.
    for (const Case& c : {Case{GlimmetActivityMode::normal, {3, 6, 9, 12}},
                          Case{GlimmetActivityMode::quiet, {6, 12}},
                          Case{GlimmetActivityMode::playful, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}) {
        // Set before make so the model's first policy read already sees this mode.
        policy = GlimmetActivityPolicy::forMode(c.mode);
        auto model = make(withoutCooldown());
        EXPECT_EQ(poseIdleEnds(*model, 12), c.ends) << toString(c.mode);
    }
}

TEST_F(VevEruFixture, ASuppressedFrequencyNeverOffersAPose) {
    policy.ambientFrequencyClass = GlimmetActivityFrequencyClass::suppressed;
    auto model = make(withoutCooldown());
    EXPECT_TRUE(poseIdleEnds(*model, 30).empty());
    // No pose is attempted, and idle and walk lengths come from the tuning, so the source is never
    // consulted.
    EXPECT_EQ(random->draws, 0) << "nothing is drawn for idles or walks";
}

TEST_F(VevEruFixture, TheCooldownHoldsADuePoseBack) {
    auto model = make();  // 12 s cooldown
    ASSERT_TRUE(model->startSleepy());
    // A manual start sets the remaining cooldown to the tuning's full 12 s.
    EXPECT_EQ(model->personalityCooldownRemaining(), 12) << "a manual pose restarts the cooldown";
    EXPECT_EQ(model->lastPersonalityPose(), Pose::sleepySnuggle);
    // Poses at idle ends 3 and 6 fall inside the cooldown (1.95 s pose + 1.4 s idles); 9 is the
    // first due one after it.
    const auto ends = poseIdleEnds(*model, 9);
    // Timed from the start: end 3 falls at 1.95 + 3 × 1.4 = 6.15 s and end 6 at 10.35 s, both
    // under 12; end 9 falls at 14.55 s.
    EXPECT_EQ(ends, (std::vector<long long>{9}));
}

TEST_F(VevEruFixture, AnIdleEndWithoutAPoseWalksAndTheWalkNeverEndsByItself) {
    auto model = make();
    EXPECT_EQ(random->draws, 0) << "no duration drawn at creation";
    // The first idle end (after 1.4 s) is not an every-third one, so no pose is due and the model
    // walks.
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), State::walking);
    EXPECT_EQ(model->idleCompletionCount(), 1);
    // Ten minutes later it is still walking, turning at every screen edge.
    double x = 0;
    // 12000 ticks of 0.05 s make ten minutes; x sums the displacement and a turn is requested once
    // it leaves 0–500, so the ±5 slack covers the tick that crosses an edge.
    for (int i = 0; i < 12000; ++i) {
        x += model->step(0.05).x;
        if (x > 500 || x < 0) model->hitHorizontalBoundary();
    }
    EXPECT_EQ(model->state(), State::walking);
    EXPECT_GE(x, -5);
    EXPECT_LE(x, 505);
    EXPECT_EQ(random->draws, 0);
}

TEST_F(VevEruFixture, WalkFramesCycleZeroToThreeAtTheFrameDuration) {
    auto model = make();
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), State::walking);
    std::vector<int> frames;
    // Each frame is read before its tick, so frames[k] is the frame after k × 0.05 s.
    for (int i = 0; i < 16; ++i) {
        frames.push_back(model->walkFrame());
        model->step(0.05);
    }
    // 0.15 s per frame: three ticks each (a tick's float sum may land just short of a bound).
    EXPECT_EQ(frames[0], 0);
    // Indices away from bounds: 0.2 s → 1, 0.35 s → floor(2.33) = 2, 0.5 s → 3, 0.65 s → 4, which
    // wraps to 0.
    EXPECT_EQ(frames[4], 1);
    EXPECT_EQ(frames[7], 2);
    EXPECT_EQ(frames[10], 3);
    EXPECT_EQ(frames[13], 0);
    for (int frame : frames) EXPECT_LT(frame, 4);

    VevEruTuning still;
    still.walkFrameDuration = 0;
    auto frozen = make(still);
    stepUntilChange(*frozen);
    frozen->step(0.05);
    EXPECT_EQ(frozen->walkFrame(), 0) << "no frame duration: frame 0";
}

TEST_F(VevEruFixture, PoseDurationsClipFramesAndTheEndInIdle) {
    struct Case {
        Pose pose;
        double duration;
    };
    // Each duration is the 1.5 s pose time times the pose's scale: 0.95, 1.1, 0.95 and 1.3. All of
    // them exceed the clip's 5 × 0.18 = 0.9 s.
    for (const Case& c : {Case{Pose::proudPresentation, 1.425}, Case{Pose::nuzzleLove, 1.65},
                          Case{Pose::protectiveClutch, 1.425}, Case{Pose::sleepySnuggle, 1.95}}) {
        auto model = make();
        ASSERT_TRUE(model->startPersonalityClip(c.pose));
        EXPECT_EQ(model->state(), State::action);
        EXPECT_EQ(model->personalityPose(), c.pose);
        EXPECT_NEAR(model->activePersonalityDefinition().playbackDuration(1.5, 0.18), c.duration, 1e-9);
        double t = 0;
        while (model->state() == State::action && t < 5) {
            // Frames advance every 0.18 s and hold at 4.
            EXPECT_EQ(model->personalityFrame(), std::min(4, static_cast<int>(std::floor(t / 0.18 + 1e-9))))
                << "t=" << t;
            model->step(0.01);
            t += 0.01;
        }
        // 0.011 allows the one 0.01 s tick that crosses the end.
        EXPECT_NEAR(t, c.duration, 0.011) << static_cast<int>(c.pose);
        EXPECT_EQ(model->state(), State::idle) << "every pose ends in idle";
        EXPECT_EQ(model->personalityFrame(), 0);
    }
    // The fish has no clip frames, so nothing extends its plain 1.5 s.
    EXPECT_NEAR(VevEruPersonalityPoses::definition(Pose::huggingFish).playbackDuration(1.5, 0.18), 1.5, 1e-12);
}

TEST_F(VevEruFixture, SleepySnuggleReachesItsLastFrameAt072Seconds) {
    auto model = make();
    ASSERT_TRUE(model->startSleepy());
    // 71 ticks of 0.01 s reach 0.71 s, just short of frame 4 at 4 × 0.18 = 0.72 s.
    for (int i = 0; i < 71; ++i) model->step(0.01);
    EXPECT_EQ(model->personalityFrame(), 3);
    model->step(0.01);
    // The extra 0.001 s makes sure a sum of 0.01s landing just under 0.72 still crosses it.
    model->step(0.001);
    EXPECT_EQ(model->personalityFrame(), 4);
    // 1.2 s more brings the total to about 1.92 s, under the 1.95 s duration, so the pose is still
    // running and holding frame 4.
    for (int i = 0; i < 120; ++i) model->step(0.01);
    EXPECT_EQ(model->state(), State::action);
    EXPECT_EQ(model->personalityFrame(), 4);
}

TEST_F(VevEruFixture, AmbientPosesAreWeightedAndNeverRepeat) {
    // Ambient weights total 11; a draw of 0 takes the first roster entry.
    random->script = {0.0};  // 0 of 11 picks the fish
    // After the fish, 0.99 takes the last candidate other than the previous pose: sleepy, then
    // (with sleepy excluded) protective.
    random->rest = 0.99;     // the last candidate after that
    auto model = make(withoutCooldown());
    model->setStandStillEnabled(true);
    std::vector<Pose> poses;
    while (poses.size() < 3) {
        const State before = model->state();
        model->step(0.05);
        if (before == State::idle && model->state() == State::action) poses.push_back(model->personalityPose());
    }
    EXPECT_EQ(poses, (std::vector<Pose>{Pose::huggingFish, Pose::sleepySnuggle, Pose::protectiveClutch}));
    EXPECT_EQ(VevEruPersonalityPoses::selectAmbient(std::nullopt, 3.0 / 11), Pose::proudPresentation);
    // With the fish excluded, a draw of 0 lands on the first remaining candidate.
    EXPECT_EQ(VevEruPersonalityPoses::selectAmbient(Pose::huggingFish, 0), Pose::proudPresentation);
    // A NaN draw picks the same pose as a draw of 0.
    EXPECT_EQ(VevEruPersonalityPoses::selectAmbient(std::nullopt, nan), Pose::huggingFish);
}

TEST_F(VevEruFixture, ManualStartsNeedAFreeCreatureInTheRightState) {
    auto model = make();
    EXPECT_FALSE(model->startPersonalityClip(Pose::huggingFish)) << "the fish is ambient only";
    EXPECT_EQ(model->state(), State::idle);
    EXPECT_EQ(model->personalityCooldownRemaining(), 0) << "a refused start changes nothing";

    // While held, no pose may begin.
    model->grab();
    EXPECT_FALSE(model->canBeginPersonalityClip());
    EXPECT_FALSE(model->startNuzzle());
    model->release({100, 0});
    EXPECT_FALSE(model->startProud()) << "flying";
    // Landing accepts a manual pose, unlike holding and flying.
    model->land();
    EXPECT_EQ(model->state(), State::landing);
    EXPECT_TRUE(model->startProtective()) << "landing";
    EXPECT_TRUE(model->startNuzzle()) << "a pose may replace a pose";
    EXPECT_EQ(model->personalityPose(), Pose::nuzzleLove);

    auto peeking = make();
    // Any peek, with or without a facing, blocks poses and clicks.
    peeking->presentWindowPeek(WindowPeekPose::top, std::nullopt);
    EXPECT_FALSE(peeking->canBeginPersonalityClip());
    EXPECT_FALSE(peeking->startNuzzle());
    EXPECT_FALSE(peeking->reactToClick());
}

TEST_F(VevEruFixture, AClickNuzzles) {
    auto model = make();
    EXPECT_TRUE(model->reactToClick());
    EXPECT_EQ(model->state(), State::action);
    EXPECT_EQ(model->personalityPose(), Pose::nuzzleLove);
}

TEST_F(VevEruFixture, StickingToAWindowFreezesIdleAndGrabOrReleaseLetsGo) {
    auto model = make(withoutCooldown(), -1);
    // The pose starts here so the test shows that sticking to a window ends it.
    model->startSleepy();
    model->step(0.05);
    model->stickWindowPeek(WindowPeekPose::side, 1);
    EXPECT_EQ(model->state(), State::idle);
    EXPECT_EQ(model->windowPeek(), WindowPeekPose::side);
    EXPECT_EQ(model->facing(), 1);
    EXPECT_EQ(model->velocity(), (DesktopPoint{}));
    EXPECT_FALSE(model->wantsGroundMotion());
    // 100 s of ticks pass without a single idle end while stuck.
    for (int i = 0; i < 2000; ++i) model->step(0.05);
    EXPECT_EQ(model->state(), State::idle) << "the idle clock stands still while attached";
    EXPECT_EQ(model->idleCompletionCount(), 0);

    model->presentWindowPeek(WindowPeekPose::top, 0.0);
    EXPECT_EQ(model->facing(), 1) << "a zero facing keeps the current one";
    model->grab();
    EXPECT_FALSE(model->windowPeek());
    // While held, a presented peek still sets the facing; after release no peek remains.
    model->presentWindowPeek(WindowPeekPose::bottom, -1);
    EXPECT_EQ(model->facing(), -1);
    model->release({0, 0});
    EXPECT_FALSE(model->windowPeek());
    model->land();
    stepUntilChange(*model);
    // A nullopt facing leaves the facing as it was.
    model->stickWindowPeek(WindowPeekPose::bottomHang, std::nullopt);
    model->clearWindowPeek();
    stepUntilChange(*model);
    EXPECT_EQ(model->idleCompletionCount(), 1) << "cleared, the idle clock runs again";
}

TEST_F(VevEruFixture, StandStillStopsWalksButNotPoses) {
    auto model = make();
    stepUntilChange(*model);
    ASSERT_EQ(model->state(), State::walking);
    // Enabling stand-still ends a walk at once.
    model->setStandStillEnabled(true);
    EXPECT_EQ(model->state(), State::idle);
    ASSERT_TRUE(model->startNuzzle());
    // Toggling off and on again still leaves the pose running.
    model->setStandStillEnabled(false);
    model->setStandStillEnabled(true);
    EXPECT_EQ(model->state(), State::action) << "stand-still does not end a pose";
    stepUntilChange(*model);
    EXPECT_EQ(model->state(), State::idle);
}

TEST_F(VevEruFixture, HostFacingAnswers) {
    auto model = make();
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::idle);
    // A pose reports the active class and a landing presentation.
    model->startNuzzle();
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_TRUE(model->presentation().landing);
    model->grab();
    EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
    EXPECT_FALSE(model->presentation().landing);
    EXPECT_TRUE(model->isHeld());
    model->release({-40, 0});
    EXPECT_TRUE(model->isAirborne());
    EXPECT_EQ(model->facing(), -1);
    model->hitHorizontalBoundary();
    // Reversed and scaled by 0.3: -40 becomes 12, and the facing follows the new direction.
    EXPECT_NEAR(model->velocity().x, 12, 1e-9);
    EXPECT_EQ(model->facing(), 1);
    EXPECT_FALSE(model->isParachuteVisible());
    EXPECT_FALSE(model->usesPointerMicroPhysics());

    random->script = {0.2};
    // A null policy callback is accepted; with nullopt facing one value is drawn, and 0.2 is below
    // 0.5.
    auto drawn = std::make_unique<VevEruModel>(VevEruTuning(), std::nullopt, nullptr, [random = random] { return random->next(); });
    EXPECT_EQ(drawn->facing(), -1) << "below 0.5 faces left";
}

TEST(VevEruPersonalityPoseTests, StemsFramesAndDefinitions) {
    const auto& stems = VevEruPersonalityPoses::allAssetStems();
    // 25 = the fish's single stem plus, for each of the four clip poses, a base stem and frame
    // stems 00 to 04.
    ASSERT_EQ(stems.size(), 25u);
    EXPECT_EQ(stems[0], "veveru-personality-hugging-fish");
    EXPECT_EQ(stems[1], "veveru-personality-proud-presentation");
    EXPECT_EQ(stems[2], "veveru-personality-proud-presentation-00");
    EXPECT_EQ(stems[24], "veveru-personality-sleepy-snuggle-04");
    // The free function returns the same static list, not a copy.
    EXPECT_EQ(&vevEruPersonalityAllAssetStems(), &stems);

    EXPECT_FALSE(VevEruPersonalityPoses::clipFrameCount(Pose::huggingFish));
    EXPECT_EQ(VevEruPersonalityPoses::clipFrameCount(Pose::nuzzleLove), 5);
    // Only raw values 0 to 4 map to poses.
    EXPECT_EQ(VevEruPersonalityPoses::fromRawValue(4), Pose::sleepySnuggle);
    EXPECT_FALSE(VevEruPersonalityPoses::fromRawValue(5));
    EXPECT_FALSE(VevEruPersonalityPoses::fromRawValue(-1));
    int total = 0;
    for (const auto& entry : VevEruPersonalityPoses::ambientRoster) total += entry.weight;
    EXPECT_EQ(total, 11);

    using Completion = VevEruPersonalityDefinition::Completion;
    // A negative frame count becomes 0, and a NaN scale becomes 1.
    const VevEruPersonalityDefinition odd("x", -3, nan, Completion::walk);
    EXPECT_EQ(odd.clipFrameCount, 0);
    EXPECT_EQ(odd.durationScale, 1);
    EXPECT_TRUE(odd.clipFrameStems().empty());
    // The scale is floored at 0.1.
    EXPECT_EQ(VevEruPersonalityDefinition("x", 2, 0.01, Completion::idle).durationScale, 0.1);
    const VevEruPersonalityDefinition clip("x", 5, 0.1, Completion::idle);
    // 1.5 × 0.1 = 0.15 is shorter than 5 frames × 0.18 = 0.9, so the clip length wins.
    EXPECT_NEAR(clip.playbackDuration(1.5, 0.18), 0.9, 1e-12) << "never shorter than the clip";
    // A NaN frame duration counts as 0.01, giving a 0.05 s clip, which beats the negative pose
    // time.
    EXPECT_NEAR(clip.playbackDuration(-1, nan), 0.05, 1e-12);
    // NaN or negative time reads frame 0; otherwise time over frame duration is floored and held
    // at the last frame.
    EXPECT_EQ(clip.frameIndex(nan, 0.18), 0);
    EXPECT_EQ(clip.frameIndex(-2, 0.18), 0);
    EXPECT_EQ(clip.frameIndex(0.36, 0.18), 2);
    EXPECT_EQ(clip.frameIndex(1e12, 0.18), 4);
    // 0.035 / 0.01 = 3.5 floors to 3.
    EXPECT_EQ(clip.frameIndex(0.035, nan), 3) << "a bad frame duration counts as 0.01";
    // With no frames there is only frame 0.
    EXPECT_EQ(odd.frameIndex(3, 0.18), 0);
}

}  // namespace
}  // namespace glimmets
