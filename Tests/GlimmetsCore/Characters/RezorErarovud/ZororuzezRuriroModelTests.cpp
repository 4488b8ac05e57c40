// Zororuzez and Ruriro: their tables, and where they differ from Vuzi (a peek blocks poses and floor
// motion, Stand Still always stops a walk, their own cooldowns and walk-on poses).

#include "Characters/RezorErarovud/RuriroModel.h"
#include "Characters/RezorErarovud/ZororuzezModel.h"
#include "Hosting/GlimmetInteractionControlled.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

using namespace glimmets;

namespace {

using S = PersonalityPenguinState;
using C = PersonalityPoseDefinition::Completion;
// Fed to the tunings to show that a non-finite cooldown falls back to the species default.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// One penguin of either species, stepped in frames of 1/20 s.
struct Penguin {
    // Owns the model; the two pose lambdas hold raw pointers into it, so they may only be called
    // while this Penguin keeps it.
    std::unique_ptr<PersonalityPenguinModel> model;
    double idle = 0;      // the idle period
    double cooldown = 0;  // the pose cooldown
    std::function<bool()> clickPose;
    std::function<bool()> otherMenuPose;

    static Penguin zororuzez() {
        Penguin p;
        auto* m = new ZororuzezModel(ZororuzezTuning::catalogue(), 1.0, nullptr, nullptr);
        p.model.reset(m);
        p.idle = 2.2;
        p.cooldown = 14;
        // The pointer stays valid when the Penguin is moved, because moving the unique_ptr does
        // not move the model.
        p.clickPose = [m] { return m->startNudge(); };
        p.otherMenuPose = [m] { return m->startSideEye(); };
        return p;
    }
    static Penguin ruriro() {
        Penguin p;
        auto* m = new RuriroModel(RuriroTuning::catalogue(), 1.0, nullptr, nullptr);
        p.model.reset(m);
        p.idle = 1.4;
        p.cooldown = 9;
        p.clickPose = [m] { return m->startStartle(); };
        p.otherMenuPose = [m] { return m->startSlide(); };
        return p;
    }
    void run(double seconds) {
        // Rounds seconds to whole 0.05 s frames, so 2.2 s runs 44 steps and 1.4 s runs 28.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 20)); i < n; ++i) model->step(0.05);
    }
};

std::vector<Penguin> both() {
    std::vector<Penguin> penguins;
    penguins.push_back(Penguin::zororuzez());
    penguins.push_back(Penguin::ruriro());
    return penguins;
}

// The models read the policy and the unit through callbacks made at construction: remake with them.
template <class Model, class Tuning>
std::unique_ptr<Model> make(GlimmetActivityMode mode, double* unit) {
    // The policy lambda copies the mode, but the unit lambda dereferences the caller's pointer on
    // each call, so that double must outlive the model.
    return std::make_unique<Model>(Tuning::catalogue(), 1.0, [mode] { return GlimmetActivityPolicy::forMode(mode); },
                                   [unit] { return *unit; });
}

}  // namespace

TEST(ZororuzezRuriroTuning, CatalogueValuesAndTheirOwnNonFiniteCooldown) {
    // The catalogue values line up with the model tests: 38 and 42 are the walk speeds, 2.2 and
    // 1.4 the idle periods, 14 and 9 the pose cooldowns.
    EXPECT_EQ(ZororuzezTuning::catalogue(), ZororuzezTuning(-1700, 38, 2.2, 0.22, 0.02, 0.18, 1.5, 0.18, 14, 3));
    EXPECT_EQ(RuriroTuning::catalogue(), RuriroTuning(-1700, 42, 1.4, 0.22, 0.02, 0.16, 1.5, 0.18, 9, 3));
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ZororuzezTuning(0, 0, 0, 0, 0, 0, 1, 1, infinity, 3).personalityCooldown, 14);
    EXPECT_EQ(ZororuzezTuning(0, 0, 0, 0, 0, 0, 1, 1, notANumber, 3).personalityCooldown, 14);
    EXPECT_EQ(RuriroTuning(0, 0, 0, 0, 0, 0, 1, 1, notANumber, 3).personalityCooldown, 9);
    // A NaN or zero in the seventh and eighth values becomes 0.01, the negative cooldown becomes 0
    // and a zero last value becomes 1.
    EXPECT_EQ(RuriroTuning(0, 0, 0, 0, 0, 0, notANumber, 0, -2, 0), RuriroTuning(0, 0, 0, 0, 0, 0, 0.01, 0.01, 0, 1));
}

TEST(ZororuzezRuriroPoses, TablesStemsAndPlayTimes) {
    struct Row {
        const PersonalityPoseDefinition& definition;
        const char* stem;
        int frames;
        double playTime;
        C completion;
    };
    using Z = ZororuzezPersonalityPose;
    using R = RuriroPersonalityPose;
    const auto& z = ZororuzezPersonalityPoses::poses;
    const auto& r = RuriroPersonalityPoses::poses;
    for (const Row& row : {
             Row{z.definition(Z::coolStance), "zororuzez-personality-cool-stance", 0, 1.8, C::idle},
             Row{z.definition(Z::sunglassesNudge), "zororuzez-personality-sunglasses-nudge", 5, 1.5, C::idle},
             Row{z.definition(Z::sideEye), "zororuzez-personality-side-eye", 5, 1.65, C::idle},
             Row{z.definition(Z::footShift), "zororuzez-personality-foot-shift", 5, 1.35, C::walk},
             Row{z.definition(Z::calmReset), "zororuzez-personality-calm-reset", 5, 1.875, C::idle},
             Row{r.definition(R::excitedRuriro), "ruriro-personality-excited-ruriro", 0, 1.35, C::idle},
             Row{r.definition(R::startledRuriro), "ruriro-personality-startled-ruriro", 5, 1.275, C::idle},
             Row{r.definition(R::bellySlide), "ruriro-personality-belly-slide", 5, 1.2, C::walk},
             Row{r.definition(R::happyRuriro), "ruriro-personality-happy-ruriro", 5, 1.5, C::idle},
             Row{r.definition(R::sleepyRuriro), "ruriro-personality-sleepy-ruriro", 5, 1.8, C::idle},
         }) {
        EXPECT_EQ(row.definition.assetStem, row.stem);
        EXPECT_EQ(row.definition.clipFrameCount, row.frames) << row.stem;
        // The arguments 1.5 and 0.18 are the catalogue's seventh and eighth tuning values.
        EXPECT_NEAR(row.definition.playbackDuration(1.5, 0.18), row.playTime, 1e-9) << row.stem;
        EXPECT_EQ(row.definition.completion, row.completion) << row.stem;
    }
    // A pose with zero clip frames reports no frame count at all.
    EXPECT_EQ(z.clipFrameCount(Z::coolStance), std::nullopt);
    EXPECT_EQ(r.clipFrameCount(R::sleepyRuriro), 5);
    for (const auto* stems : {&ZororuzezPersonalityPoses::allAssetStems(), &RuriroPersonalityPoses::allAssetStems()}) {
        // Each list holds one zero-frame pose with only its stem and four clip poses with a stem
        // plus five numbered frames: 1 + 4 × 6 = 25.
        EXPECT_EQ(stems->size(), 25u);
    }
    EXPECT_EQ(ZororuzezPersonalityPoses::allAssetStems()[1], "zororuzez-personality-sunglasses-nudge");
    EXPECT_EQ(ZororuzezPersonalityPoses::allAssetStems()[2], "zororuzez-personality-sunglasses-nudge-00");
    EXPECT_EQ(RuriroPersonalityPoses::allAssetStems().back(), "ruriro-personality-sleepy-ruriro-04");
    // Compares addresses, so the free function must return the very same list.
    EXPECT_EQ(&zororuzezPersonalityAllAssetStems(), &ZororuzezPersonalityPoses::allAssetStems());
    // Only raw values 0 through 4 name a pose.
    for (int raw : {-1, 5}) {
        EXPECT_FALSE(z.fromRawValue(raw));
        EXPECT_FALSE(r.fromRawValue(raw));
    }
    EXPECT_EQ(r.fromRawValue(2), R::bellySlide);
}

TEST(ZororuzezRuriroPoses, WeightedChoicesAndTheChoiceAfterCalmReset) {
    // Samples the unit at the midpoints of n equal slices, so each pose's share approaches its
    // weight over the total; 88000 divides by both 11 and 8, so no weight boundary falls on a
    // sample.
    const auto shares = [](auto&& choose) {
        std::map<int, double> out;
        const int n = 88000;
        for (int i = 0; i < n; ++i) out[static_cast<int>(choose((i + 0.5) / n))] += 1.0 / n;
        return out;
    };
    using Z = ZororuzezPersonalityPose;
    using R = RuriroPersonalityPose;
    const auto& z = ZororuzezPersonalityPoses::poses;
    const auto& r = RuriroPersonalityPoses::poses;
    auto free = shares([&](double u) { return z.selectAmbient(std::nullopt, u); });
    // The weights 3, 2, 2, 1 and 3 add up to 11.
    for (auto [pose, weight] : {std::pair{Z::coolStance, 3}, {Z::sunglassesNudge, 2}, {Z::sideEye, 2},
                                {Z::footShift, 1}, {Z::calmReset, 3}}) {
        EXPECT_NEAR(free[static_cast<int>(pose)], weight / 11.0, 1e-3);
    }
    // A calm reset is never chosen twice in a row, so the other four share a total weight of 8.
    auto afterCalm = shares([&](double u) { return z.selectAmbient(Z::calmReset, u); });
    EXPECT_EQ(afterCalm.count(static_cast<int>(Z::calmReset)), 0u);
    for (auto [pose, weight] : {std::pair{Z::coolStance, 3}, {Z::sunglassesNudge, 2}, {Z::sideEye, 2}, {Z::footShift, 1}}) {
        EXPECT_NEAR(afterCalm[static_cast<int>(pose)], weight / 8.0, 1e-3);
    }
    auto ruriro = shares([&](double u) { return r.selectAmbient(std::nullopt, u); });
    EXPECT_NEAR(ruriro[static_cast<int>(R::happyRuriro)], 3 / 11.0, 1e-3);
    EXPECT_NEAR(ruriro[static_cast<int>(R::sleepyRuriro)], 1 / 11.0, 1e-3);
}

TEST(ZororuzezRuriroModel, WhilePeekingNothingStartsTheIdleClockStopsAndTheFloorMotionIsOff) {
    for (Penguin& p : both()) {
        // One idle period takes a fresh penguin from idle into its first walk.
        p.run(p.idle);
        ASSERT_EQ(p.model->state(), S::walking);
        // A presented peek leaves the state as it is but still turns off ground motion and every
        // pose start.
        p.model->presentWindowPeek(WindowPeekPose::side, std::nullopt);
        EXPECT_EQ(p.model->state(), S::walking);
        EXPECT_FALSE(p.model->wantsGroundMotion()) << "even in walking";
        EXPECT_FALSE(p.model->canBeginPersonalityClip());
        EXPECT_FALSE(p.clickPose());
        EXPECT_FALSE(p.otherMenuPose());
        // Sticking the peek stops the walk, leaves the penguin idle and takes the facing it is
        // given.
        p.model->stickWindowPeek(WindowPeekPose::top, -1);
        EXPECT_EQ(p.model->state(), S::idle);
        EXPECT_EQ(p.model->facing(), -1);
        const auto count = p.model->idleCompletionCount();
        // A minute with the peek stuck would hold many idle periods, yet none completes.
        p.run(60);
        EXPECT_EQ(p.model->state(), S::idle);
        EXPECT_EQ(p.model->idleCompletionCount(), count) << "the idle clock stands still";
        EXPECT_EQ(p.model->idleElapsed(), 0);
        EXPECT_FALSE(p.model->reactToClick());
        // Once the peek is cleared, poses can start again.
        p.model->clearWindowPeek();
        EXPECT_TRUE(p.clickPose());
    }
}

TEST(ZororuzezRuriroModel, AClickPoseHoldsAmbientPosesOffForTheSpeciesCooldown) {
    for (const bool zororuzez : {true, false}) {
        double unit = 0;
        std::unique_ptr<PersonalityPenguinModel> model;
        if (zororuzez) {
            model = make<ZororuzezModel, ZororuzezTuning>(GlimmetActivityMode::playful, &unit);
        } else {
            model = make<RuriroModel, RuriroTuning>(GlimmetActivityMode::playful, &unit);
        }
        const double cooldown = zororuzez ? 14 : 9;
        const double idle = zororuzez ? 2.2 : 1.4;
        // With Stand Still on, every idle end that is off cooldown starts a pose, so the wait
        // below measures only the cooldown and one idle period.
        model->setStandStillEnabled(true);  // a pose is due at every idle end; nothing walks
        ASSERT_TRUE(model->reactToClick());
        EXPECT_EQ(model->personalityCooldownRemaining(), cooldown);
        EXPECT_EQ(model->lastPersonalityPoseRaw(), 1) << "the nudge, the startle";
        double t = 0;
        // The clock t starts at the click, so it includes the click pose's own play time.
        while (model->state() == S::personality) {
            model->step(0.05);
            t += 0.05;
        }
        while (model->state() == S::idle && t < 40) {
            model->step(0.05);
            t += 0.05;
        }
        EXPECT_EQ(model->state(), S::personality);
        EXPECT_GE(t, cooldown - 1e-9);
        // The next ambient pose waits out the cooldown and then at most one more idle period and
        // one frame, e.g. between 14 and 16.25 s for Zororuzez.
        EXPECT_LT(t, cooldown + idle + 0.05);
        EXPECT_EQ(model->personalityPoseRaw(), 0) << "the unit 0 picks the first pose";
    }
}

TEST(ZororuzezRuriroModel, FootShiftAndBellySlideWalkOnUnlessStandStillAndStandStillAlwaysStopsAWalk) {
    for (const bool standStill : {false, true}) {
        Penguin z = Penguin::zororuzez();
        auto* zororuzez = static_cast<ZororuzezModel*>(z.model.get());
        Penguin r = Penguin::ruriro();
        auto* ruriro = static_cast<RuriroModel*>(r.model.get());
        zororuzez->setStandStillEnabled(standStill);
        ruriro->setStandStillEnabled(standStill);
        ASSERT_TRUE(zororuzez->startFootShift());
        ASSERT_TRUE(ruriro->startSlide());
        // Each penguin runs its pose's play time plus one frame: 1.35 s for the foot shift, 1.2 s
        // for the belly slide.
        z.run(1.35 + 0.05);
        r.run(1.2 + 0.05);
        EXPECT_EQ(zororuzez->state(), standStill ? S::idle : S::walking);
        EXPECT_EQ(ruriro->state(), standStill ? S::idle : S::walking);
    }
    for (Penguin& p : both()) {
        auto* model = p.model.get();
        // Calm, happy and sleepy poses come only from the ambient choice, but end in idle.
        p.run(p.idle);
        ASSERT_EQ(model->state(), S::walking);
        // Stand Still stops an ordinary walk in the same call, without a step.
        model->setStandStillEnabled(true);
        EXPECT_EQ(model->state(), S::idle) << "stops at once: no joyride exceptions";
        model->setStandStillEnabled(false);
        EXPECT_FALSE(model->startPersonalityClipRaw(0)) << "the still first pose is no clip";
        // Raw 4 is the calm reset or the sleepy pose, with play times of 1.875 s and 1.8 s, both
        // under the 2 s run that follows.
        EXPECT_TRUE(model->startPersonalityClipRaw(4));
        p.run(2);
        EXPECT_EQ(model->state(), S::idle);
    }
    Penguin z = Penguin::zororuzez();
    auto* zororuzez = static_cast<ZororuzezModel*>(z.model.get());
    // The cool stance has no clip frames, so it cannot start as a clip.
    EXPECT_FALSE(zororuzez->startPersonalityClip(ZororuzezPersonalityPose::coolStance));
    EXPECT_TRUE(zororuzez->startPersonalityClip(ZororuzezPersonalityPose::calmReset));
    EXPECT_EQ(zororuzez->personalityPose(), ZororuzezPersonalityPose::calmReset);
    Penguin r = Penguin::ruriro();
    auto* ruriro = static_cast<RuriroModel*>(r.model.get());
    EXPECT_FALSE(ruriro->startPersonalityClip(RuriroPersonalityPose::excitedRuriro));
    EXPECT_TRUE(ruriro->startSleepy());
    EXPECT_EQ(ruriro->lastPersonalityPose(), RuriroPersonalityPose::sleepyRuriro);
}

TEST(ZororuzezRuriroModel, AFreshZororuzezWalksOnAfterItsFirstIdleAndPosesOnlyAtTheThird) {
    double unit = 0;
    auto model = make<ZororuzezModel, ZororuzezTuning>(GlimmetActivityMode::normal, &unit);
    // 43 frames are 2.15 s, still short of the 2.2 s idle period; the 44th frame ends it.
    for (int i = 0; i < 43; ++i) model->step(0.05);
    EXPECT_EQ(model->state(), S::idle);
    model->step(0.05);
    EXPECT_EQ(model->state(), S::walking);
    EXPECT_EQ(model->idleCompletionCount(), 1);
    // One frame at the walk speed of 38 moves 1.9 to the right.
    EXPECT_NEAR(model->step(0.05).x, 38 * 0.05, 1e-12);
    model->hitHorizontalBoundary();
    EXPECT_EQ(model->facing(), -1) << "turns at a side and walks on";
    EXPECT_NEAR(model->step(0.05).x, -38 * 0.05, 1e-12);
    // Two more idle periods back to back: the third ends in a pose.
    model->setStandStillEnabled(true);
    // This step is spent while Stand Still leaves the penguin idle, before the two 44-frame idle
    // periods that follow.
    model->step(0.05);
    for (int i = 0; i < 44; ++i) model->step(0.05);
    EXPECT_EQ(model->state(), S::idle);
    EXPECT_EQ(model->idleCompletionCount(), 2);
    for (int i = 0; i < 44; ++i) model->step(0.05);
    // The third completed idle period, rather than the walk after the first, ends in a pose.
    EXPECT_EQ(model->state(), S::personality);
}

TEST(ZororuzezRuriroModel, FlightAndReadOnlyValues) {
    for (Penguin& p : both()) {
        auto* model = p.model.get();
        // On the ground a penguin is shown with the values false, true and 1; grabbed it is shown
        // with the defaults.
        EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, true, 1}));
        model->grab();
        EXPECT_EQ(model->presentation(), (GlimmetPresentation{}));
        EXPECT_EQ(model->simulationActivityClass(), GlimmetActivityClass::realtime);
        // A release with a negative horizontal velocity turns it to face left.
        model->release({-200, 50});
        EXPECT_EQ(model->facing(), -1);
        EXPECT_TRUE(model->isAirborne());
        model->applyContactImpulse({3, 0});
        EXPECT_EQ(model->velocity(), (DesktopPoint{3, 0})) << "in flight any impulse is the new velocity";
        model->land();
        EXPECT_EQ(model->state(), S::landing);
        EXPECT_EQ(model->presentation(), (GlimmetPresentation{false, true, 1}));
        // The landing beat is over within 0.25 s, after which the penguin is idle.
        p.run(0.25);
        EXPECT_EQ(model->state(), S::idle);
        // On the ground an impulse of 15 is too weak to launch it and 16 is enough.
        model->applyContactImpulse({15, 0});
        EXPECT_EQ(model->state(), S::idle);
        model->applyContactImpulse({16, 0});
        EXPECT_EQ(model->state(), S::flying);
        model->land();
        // The first land() ends the flight; the second, already in landing, is ignored.
        model->land();
        EXPECT_EQ(model->state(), S::landing) << "land() outside flight changes nothing";
        EXPECT_EQ(dynamic_cast<GlimmetInteractionControlled*>(model), nullptr) << "no joint acts";
    }
}
