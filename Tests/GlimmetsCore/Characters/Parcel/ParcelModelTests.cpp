// Parcel on the walker template: idle beats that alternate walks with a rotation of expressions, the
// happy click, the quick idle blink and the faces of a throw.

#include "Characters/Parcel/ParcelModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// Walks alternate right and left; the idle eyes stay open for `blinkOpen` seconds.
ParcelModel parcel(double blinkOpen = 100) {
    // The sign starts at -1 and each draw negates it before returning, so draws go 1, -1, 1, … The
    // value sits behind a shared_ptr so every copy of the lambda flips the same value.
    auto sign = std::make_shared<double>(-1);
    // The first argument is default-constructed. The second lambda supplies each facing draw, and
    // the third supplies how long the idle eyes stay open.
    return ParcelModel({}, [sign] { return *sign = -*sign; }, [blinkOpen] { return blinkOpen; });
}

// Steps of 0.05 s while the state holds (at most 1000), each returning no motion unless walking.
int stepsWhile(ParcelModel& model, ParcelState state) {
    int steps = 0;
    // The 1000-step cap (50 s) ends the loop when the state never changes. A held state therefore
    // reports exactly 1000.
    while (model.parcelState() == state && steps < 1000) {
        const DesktopPoint moved = model.step(0.05);
        // Only a walk may move the parcel. Every other state must return a zero DesktopPoint.
        if (state != ParcelState::walking) {
            EXPECT_EQ(moved, DesktopPoint{});
        }
        ++steps;
    }
    return steps;
}

// One idle beat's outcome: "walk" or the expression shown.
std::string nextBeat(ParcelModel& model) {
    // This waits out the idle beat, with a cap of 1000 steps, then names whatever state followed
    // it.
    for (int i = 0; i < 1000 && model.parcelState() == ParcelState::idle; ++i) model.step(0.05);
    std::string beat;
    switch (model.parcelState()) {
    case ParcelState::walking: beat = "walk"; break;
    case ParcelState::expressing:
        switch (model.expression()) {
        case ParcelExpression::happy: beat = "happy"; break;
        case ParcelExpression::sad: beat = "sad"; break;
        case ParcelExpression::sleep: beat = "sleep"; break;
        case ParcelExpression::working: beat = "working"; break;
        }
        break;
    // "?" marks any state other than walking or expressing, such as an idle that outlived the cap.
    default: beat = "?"; break;
    }
    // This runs the beat back to idle so the next call starts on a fresh idle.
    for (int i = 0; i < 1000 && model.parcelState() != ParcelState::idle; ++i) model.step(0.05);
    return beat;
}

TEST(ParcelModel, IdleBeatsAlternateWalksWithTheExpressionsInTurn) {
    auto model = parcel();
    std::vector<std::string> beats;
    // Ten beats cover the four-expression rotation twice, plus the walks between them.
    for (int i = 0; i < 10; ++i) beats.push_back(nextBeat(model));
    EXPECT_EQ(beats, (std::vector<std::string>{"walk", "happy", "walk", "sad", "walk", "sleep", "walk", "working",
                                               "walk", "happy"}));
}

TEST(ParcelModel, BeatsLastTheirTuningAndWalksGoTheDrawnWay) {
    auto model = parcel();
    EXPECT_EQ(model.facing(), 1) << "the first draw is the first facing";
    // 44 steps of 0.05 s give a 2.2 s idle.
    EXPECT_EQ(stepsWhile(model, ParcelState::idle), 44);  // 2.2 s
    ASSERT_EQ(model.parcelState(), ParcelState::walking);
    // The first draw (1) set the starting facing, and the walk took the second draw (-1).
    EXPECT_EQ(model.facing(), -1);
    double travelled = 0;
    while (model.parcelState() == ParcelState::walking) travelled += model.step(0.05).x;
    // 28 px/s leftward over 2.95 s: the step that reaches 3 s ends the walk and adds none of its
    // own 0.05 s of travel.
    EXPECT_NEAR(travelled, -28 * 2.95, 1e-9) << "3 s of walking, the last step ends it";
    EXPECT_EQ(stepsWhile(model, ParcelState::idle), 44);
    ASSERT_EQ(model.parcelState(), ParcelState::expressing);
    // 11 steps of 0.05 s give 0.55 s.
    EXPECT_EQ(stepsWhile(model, ParcelState::expressing), 11);  // 0.55 s
    stepsWhile(model, ParcelState::idle);
    EXPECT_EQ(model.parcelState(), ParcelState::walking);
    // The third draw is 1 again.
    EXPECT_EQ(model.facing(), 1);
}

TEST(ParcelModel, AClickWhileWalkingShowsHappyThenIdlesWithTheRotationKept) {
    auto model = parcel();
    ASSERT_EQ(nextBeat(model), "walk");
    ASSERT_EQ(nextBeat(model), "happy");
    // This steps through the 2.2 s idle into the walk that follows happy.
    for (int i = 0; i < 44 && model.parcelState() == ParcelState::idle; ++i) model.step(0.05);
    ASSERT_EQ(model.parcelState(), ParcelState::walking);

    // A click mid-walk succeeds and shows happy, which stops ground motion.
    EXPECT_TRUE(model.beginClickExpression());
    EXPECT_EQ(model.parcelState(), ParcelState::expressing);
    EXPECT_EQ(model.visibleExpression(), ParcelExpression::happy);
    EXPECT_FALSE(model.wantsGroundMotion());
    // A second click while expressing is refused.
    EXPECT_FALSE(model.beginClickExpression()) << "a click while expressing";
    // 10 steps give 0.5 s, still short of the 0.55 s expression.
    for (int i = 0; i < 10; ++i) model.step(0.05);
    EXPECT_EQ(model.parcelState(), ParcelState::expressing);
    model.step(0.05);  // 0.55 s
    EXPECT_EQ(model.parcelState(), ParcelState::idle) << "the walk does not resume";
    // The idle timer restarts, so the next beat waits a full idle.
    EXPECT_EQ(model.idleElapsed(), 0);
    // The click took no turn: the fourth beat shows sad, the fifth walks.
    EXPECT_EQ(nextBeat(model), "sad");
    EXPECT_EQ(nextBeat(model), "walk");
}

TEST(ParcelModel, StandStillRefusesTheClickAndEndsAnExpression) {
    auto model = parcel();
    // With stand-still on, the click is refused.
    model.setStandStillEnabled(true);
    EXPECT_FALSE(model.reactToClick());
    model.setStandStillEnabled(false);
    ASSERT_TRUE(model.reactToClick());
    // Turning stand-still on during the click's expression drops straight to idle with no face.
    model.setStandStillEnabled(true);
    EXPECT_EQ(model.parcelState(), ParcelState::idle);
    EXPECT_EQ(model.visibleExpression(), std::nullopt);
    EXPECT_EQ(stepsWhile(model, ParcelState::idle), 1000) << "held idle: no beat comes";
}

TEST(ParcelModel, EachStateShowsItsFace) {
    struct Case {
        std::string name;
        std::function<void(ParcelModel&)> put;
        ParcelState state;
        std::optional<ParcelExpression> face;
    };
    const std::vector<Case> cases{
        {"idle", [](ParcelModel&) {}, ParcelState::idle, std::nullopt},
        {"walking", [](ParcelModel& m) { stepsWhile(m, ParcelState::idle); },
         ParcelState::walking, std::nullopt},
        {"held", [](ParcelModel& m) { m.grab(); }, ParcelState::grabbed, ParcelExpression::happy},
        {"flying", [](ParcelModel& m) { m.release({0, 10}); }, ParcelState::flying, ParcelExpression::working},
        {"landing",
         [](ParcelModel& m) {
             m.release({0, 10});
             m.land();
         },
         ParcelState::landing, ParcelExpression::sad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = parcel();
        c.put(model);
        EXPECT_EQ(model.parcelState(), c.state);
        EXPECT_EQ(model.visibleExpression(), c.face);
    }
}

TEST(ParcelModel, TheBlinkClosesTheEyesOnlyWhileIdle) {
    // Eyes open for only 0.3 s, so blinks come often within the 1000 steps.
    auto model = parcel(0.3);
    bool closedWhileIdle = false;
    for (int i = 0; i < 1000; ++i) {
        model.step(0.05);
        const ParcelState state = model.parcelState();
        // The flag is sticky: one closed-eye step while idle is enough.
        if (state == ParcelState::idle) closedWhileIdle = closedWhileIdle || model.isBlinking();
        if (state != ParcelState::idle) {
            EXPECT_FALSE(model.isBlinking()) << "step " << i;
        }
    }
    EXPECT_TRUE(closedWhileIdle);
}

TEST(ParcelModel, AFlyingParcelBouncesOffASideKeepingItsFacing) {
    auto model = parcel();
    // The parcel is released flying at 200 px/s horizontally.
    model.release({200, 0});
    model.hitHorizontalBoundary();
    // The bounce reverses the velocity and keeps 0.3 of it: 200 × 0.3 = 60.
    EXPECT_NEAR(model.velocity().x, -60, 1e-12);
    // Facing is still the first draw (1); the bounce does not turn the parcel.
    EXPECT_EQ(model.facing(), 1);
    model.step(0.05);
    model.land();
    EXPECT_EQ(model.parcelState(), ParcelState::landing);
    // Right after land(), the presentation reports landingProgress 1.
    EXPECT_EQ(model.presentation().landingProgress, 1);
    // Six steps give 0.3 s, which covers the 0.28 s landing.
    for (int i = 0; i < 6; ++i) model.step(0.05);  // 0.28 s
    EXPECT_EQ(model.parcelState(), ParcelState::idle);
}

}  // namespace
}  // namespace glimmets
