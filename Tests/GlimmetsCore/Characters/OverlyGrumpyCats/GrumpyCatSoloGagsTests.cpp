/*
 * Tests the solo gags of the grumpy cats, each a set of functions of the seconds elapsed since the
 * gag began and a reduced-motion flag. phase maps elapsed time to a phase through a fixed table
 * and returns waiting outside it. scriptedPose, crown, tail, moth, feather and props give the head
 * offset, angle and props at that time, and expression picks the face for a phase. The tests pin
 * phase edges, the single held phase under reduced motion, and poses and props at chosen times,
 * using fractions of a phase to reach points inside it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Characters/OverlyGrumpyCats/GrumpyCatSoloGags.h"

using namespace glimmets;

namespace {

using Expression = SpringLoadedGrumpExpression;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// ASSERT_TRUE inside a void helper returns only from the helper, and the where text tells failures
// apart.
void expectPose(const std::optional<SoloGagHeadPose>& pose, DesktopPoint offset, double angle, const char* where) {
    ASSERT_TRUE(pose) << where;
    EXPECT_NEAR(pose->offset.x, offset.x, 1e-9) << where;
    EXPECT_NEAR(pose->offset.y, offset.y, 1e-9) << where;
    EXPECT_NEAR(pose->angle, angle, 1e-9) << where;
}

TEST(GrumpyCatSoloGags, PhasesFollowTheirTablesAndWaitOutsideTheGag) {
    using R = RoyalCatastrophePhase;
    // Phase starts are inclusive: 0.9 is already bow and 5.0 is already waiting. Negative and NaN
    // times also fall to waiting.
    const std::pair<double, R> royal[] = {{0, R::poise},     {0.89, R::poise}, {0.9, R::bow},     {1.59, R::bow},
                                          {1.6, R::slip},    {2.2, R::shake},  {2.8, R::recoil},  {4.1, R::recover},
                                          {4.99, R::recover}, {5.0, R::waiting}, {-0.01, R::waiting}, {nan, R::waiting}};
    for (const auto& [e, phase] : royal) EXPECT_EQ(RoyalCatastrophe::phase(e, false), phase) << e;

    using B = BeautyEmergencyPhase;
    const std::pair<double, B> beauty[] = {{0.5, B::admire}, {1.3, B::smooth}, {2.1, B::tuft},
                                           {3.5, B::viraze}, {4.8, B::disgust}, {5.9, B::waiting}};
    for (const auto& [e, phase] : beauty) EXPECT_EQ(BeautyEmergency::phase(e, false), phase) << e;

    using T = TailBetrayalPhase;
    const std::pair<double, T> tail[] = {{0.1, T::notice}, {0.8, T::stalk}, {1.4, T::swipe},
                                         {2.2, T::recoil}, {3.2, T::bonk},  {4.0, T::waiting}};
    for (const auto& [e, phase] : tail) EXPECT_EQ(TailBetrayal::phase(e, false), phase) << e;

    using U = UnblinkingMenacePhase;
    // The change from notice to stare lies between 1.5 and 1.6; each other phase is sampled at one
    // time only.
    const std::pair<double, U> menace[] = {{1.5, U::notice}, {1.6, U::stare},  {2.8, U::sneeze},
                                           {3.5, U::dip},    {5.1, U::settle}, {6.1, U::waiting}};
    for (const auto& [e, phase] : menace) EXPECT_EQ(UnblinkingMenace::phase(e, false), phase) << e;

    using M = MightyRoarPhase;
    const std::pair<double, M> roar[] = {{1.3, M::notice}, {1.4, M::puff},   {2.3, M::squeak},
                                         {3.1, M::recoil}, {4.6, M::settle}, {5.8, M::waiting}};
    for (const auto& [e, phase] : roar) EXPECT_EQ(MightyRoar::phase(e, false), phase) << e;
}

TEST(GrumpyCatSoloGags, ReducedMotionHoldsOnePhaseForItsHoldWithoutAPose) {
    struct Row {
        const char* name;
        double hold;
        // Captureless lambdas convert to these plain function pointers.
        bool (*heldAt)(double);
        bool (*posed)(double);
    };
    const Row rows[] = {
        {"royal catastrophe", 1.6, [](double e) { return RoyalCatastrophe::phase(e, true) == RoyalCatastrophePhase::recover; },
         [](double e) { return RoyalCatastrophe::scriptedPose(e, true).has_value(); }},
        {"beauty emergency", 1.6, [](double e) { return BeautyEmergency::phase(e, true) == BeautyEmergencyPhase::disgust; },
         [](double e) { return BeautyEmergency::scriptedPose(e, true).has_value(); }},
        {"tail betrayal", 1.4, [](double e) { return TailBetrayal::phase(e, true) == TailBetrayalPhase::bonk; },
         [](double e) { return TailBetrayal::scriptedPose(e, true, false).has_value(); }},
        {"unblinking menace", 1.4, [](double e) { return UnblinkingMenace::phase(e, true) == UnblinkingMenacePhase::stare; },
         [](double e) { return UnblinkingMenace::scriptedPose(e, true, 1).has_value(); }},
        {"mighty roar", 1.6, [](double e) { return MightyRoar::phase(e, true) == MightyRoarPhase::squeak; },
         [](double e) { return MightyRoar::scriptedPose(e, true).has_value(); }},
    };
    for (const Row& row : rows) {
        // Samples the start, the middle and just before the hold. For a 1.6 s hold that is 0, 0.8
        // and 1.59.
        for (double e : {0.0, row.hold / 2, row.hold - 0.01}) {
            EXPECT_TRUE(row.heldAt(e)) << row.name << " at " << e;
            EXPECT_FALSE(row.posed(e)) << row.name;
        }
        EXPECT_FALSE(row.heldAt(row.hold)) << row.name << " waits from its hold on";
    }
    EXPECT_EQ(RoyalCatastrophe::phase(1.6, true), RoyalCatastrophePhase::waiting);

    // The faces and props of the held phase.
    EXPECT_EQ(RoyalCatastrophe::expression(RoyalCatastrophePhase::recover, Expression::happy, -4, true),
              Expression::crownNudge);
    // (1.0 - 3.2) / 0.8 = -2.75 is the progress through the 3.2 to 4.0 bonk at second 1.0; values
    // this low keep tailBonk.
    EXPECT_EQ(TailBetrayal::expression(TailBetrayalPhase::bonk, Expression::idle, (1.0 - 3.2) / 0.8),
              Expression::tailBonk);
    // Under reduced motion the tail has no hiss, and the moth sits at its settled (4, 8) riding
    // the seat.
    EXPECT_FALSE(TailBetrayal::tail(1.0, true, false));
    EXPECT_EQ(UnblinkingMenace::moth(0.7, true)->offset, (DesktopPoint{4, 8}));
    EXPECT_TRUE(UnblinkingMenace::moth(0.7, true)->ridesWithSeat);
    // The held feather matches the one at 2.5 s during the squeak, and the beauty props match the
    // tuft at 5.0 s with no mirror.
    EXPECT_EQ(MightyRoar::feather(1.0, true), (MightyRoarFeather{{4, 14}, true, true}));
    EXPECT_EQ(BeautyEmergency::props(1.0, true), (BeautyEmergencyProps{{0, 0}, false, false, DesktopPoint{-10, 30}, true}));
}

TEST(GrumpyCatSoloGags, RoyalCatastropheBowsShakesRocksAndStraightens) {
    using namespace RoyalCatastrophe;
    // 0.45 is halfway through the 0.9 s poise.
    expectPose(scriptedPose(0.45, false), {0, 12}, 0.08, "chin at its height");
    expectPose(scriptedPose(1.6 - 1e-12, false), {0, -18}, -0.22, "the full bow");
    expectPose(scriptedPose(2.0, false), {0, -18}, -0.22, "the bow held while the crown slips");
    // A sixteenth of the way into the 0.6 s shake that starts at 2.2.
    expectPose(scriptedPose(2.2 + 0.6 / 16, false), {10, -18}, -0.12, "shaken to the right");
    expectPose(scriptedPose(2.8, false), {32, 0}, -0.3, "the rock begins wide");
    expectPose(scriptedPose(4.1, false), {0, -4}, -0.06, "straightening");
    EXPECT_FALSE(scriptedPose(5.0, false));
    // Progress is clamped: a late frame never overshoots.
    EXPECT_EQ(rockPose(3), rockPose(1));
    EXPECT_EQ(bowPose(-2), bowPose(0));
    EXPECT_NEAR(chinPose(2).offset.y, 0, 1e-12);
    // The crown function returns nothing at 2.0 s, during the slip.
    EXPECT_FALSE(crown(2.0, false));

    EXPECT_EQ(expression(RoyalCatastrophePhase::bow, Expression::idle, 0, false), Expression::happy);
    EXPECT_EQ(expression(RoyalCatastrophePhase::shake, Expression::idle, 0, false), Expression::crownSlip);
    EXPECT_EQ(expression(RoyalCatastrophePhase::recoil, Expression::idle, 0, false), Expression::crownNudge);
    // The third argument is progress through recover. A sleepy base shows angry at 0.1, blink at
    // 0.4 and its own face by 0.6, while a happy base stays happy.
    EXPECT_EQ(expression(RoyalCatastrophePhase::recover, Expression::sleepy, 0.1, false), Expression::angry);
    EXPECT_EQ(expression(RoyalCatastrophePhase::recover, Expression::happy, 0.1, false), Expression::happy);
    EXPECT_EQ(expression(RoyalCatastrophePhase::recover, Expression::sleepy, 0.4, false), Expression::blink);
    EXPECT_EQ(expression(RoyalCatastrophePhase::recover, Expression::sleepy, 0.6, false), Expression::sleepy);
}

TEST(GrumpyCatSoloGags, BeautyEmergencyMirrorTuftAndFuss) {
    using namespace BeautyEmergency;
    // Fourteen hundredths into admire the mirror sits at (27, 33) and there is no tuft yet.
    const auto admire = props(0.65, false);
    ASSERT_TRUE(admire);
    EXPECT_EQ(*admire, (BeautyEmergencyProps{{27, 33}, true, true, std::nullopt, true}));
    EXPECT_EQ(props(1.5, false)->mirrorOffset, (DesktopPoint{16, 22}));
    // The tuft jumps from (2, 30) to (-16, 28) between 2.79 and 2.81.
    EXPECT_EQ(props(2.79, false)->tuftOffset, (DesktopPoint{2, 30}));
    EXPECT_EQ(props(2.81, false)->tuftOffset, (DesktopPoint{-16, 28}));
    // At 4.0, in the viraze phase, the second flag clears while the mirror offset moves to (14,
    // 18).
    EXPECT_EQ(*props(4.0, false), (BeautyEmergencyProps{{14, 18}, false, true, DesktopPoint{-16, 28}, true}));
    EXPECT_EQ(props(5.0, false)->tuftOffset, (DesktopPoint{-10, 30}));
    // At 5.8, still in disgust, the mirror is hidden and the tuft gone; at 5.9 no props remain.
    EXPECT_FALSE(props(5.8, false)->showsMirror);
    EXPECT_FALSE(props(5.8, false)->tuftOffset);
    EXPECT_FALSE(props(5.9, false));

    EXPECT_FALSE(scriptedPose(0.5, false)) << "admiring moves no head";
    expectPose(scriptedPose(1.7, false), {0, 8}, 0, "preening up");
    // Offset 12 and angle 0.16 are both scaled by the same factor, 1 - 0.55/16.
    expectPose(scriptedPose(3.5 + 1.3 / 16, false), {12 * (1 - 0.55 / 16), 0}, 0.16 * (1 - 0.55 / 16), "fussing");
    EXPECT_FALSE(scriptedPose(5.0, false));
    EXPECT_EQ(expression(BeautyEmergencyPhase::smooth), Expression::happy);
    EXPECT_EQ(expression(BeautyEmergencyPhase::tuft), Expression::surprised);
    EXPECT_EQ(expression(BeautyEmergencyPhase::disgust), Expression::angry);
}

TEST(GrumpyCatSoloGags, TailBetrayalSwipesHalfWidthWhenPlayfulAndHissesOnlyWhenNot) {
    using namespace TailBetrayal;
    expectPose(scriptedPose(0.4, false, false), {0, 6}, 0, "perk");
    expectPose(scriptedPose(1.4 - 1e-12, false, false), {-16, 0}, 0.18, "stalked");
    expectPose(scriptedPose(1.4 + 0.2, false, false), {-28, -4}, 0.26, "a full swipe");
    // A playful cat's swipe is half the full one in both offset and angle.
    expectPose(scriptedPose(1.4 + 0.2, false, true), {-14, -2}, 0.13, "a playful swipe");
    // 0.6 s into the swipe, the second lunge scales the full swipe by 1.15.
    expectPose(scriptedPose(1.4 + 0.6, false, false), {-28 * 1.15, -4}, 0.26 * 1.15, "the second swipe lunges");
    expectPose(scriptedPose(2.2, false, false), {-24, 0}, 0.22, "rattled");
    expectPose(scriptedPose(3.2, false, false), {-6, 0}, 0.08, "settling");
    EXPECT_EQ(rattlePose(5), rattlePose(1));

    // The hiss tail shows early in the bonk. It is gone past 45 % of the 0.8 s bonk and absent
    // during recoil.
    EXPECT_EQ(tail(3.3, false, false), (BetrayalTail{{0, 0}, true, 0, true, false}));
    EXPECT_FALSE(tail(3.3, false, true)) << "no hiss when playful";
    EXPECT_FALSE(tail(3.2 + 0.8 * 0.46, false, false)) << "only the first 45 % of the bonk";
    EXPECT_FALSE(tail(2.5, false, false));
    // A happy expression counts as playful, which is the flag scriptedPose and tail take.
    EXPECT_TRUE(isPlayful(Expression::happy));
    EXPECT_FALSE(isPlayful(Expression::idle));

    EXPECT_EQ(expression(TailBetrayalPhase::notice, Expression::idle, 0), Expression::tailNotice);
    EXPECT_EQ(expression(TailBetrayalPhase::stalk, Expression::idle, 0), Expression::tailStalk);
    EXPECT_EQ(expression(TailBetrayalPhase::swipe, Expression::idle, 0), Expression::swipe);
    EXPECT_EQ(expression(TailBetrayalPhase::recoil, Expression::idle, 0), Expression::tailRecoil);
    // Past about half of the bonk, the face returns to the given base expression.
    EXPECT_EQ(expression(TailBetrayalPhase::bonk, Expression::sleepy, 0.3), Expression::tailBonk);
    EXPECT_EQ(expression(TailBetrayalPhase::bonk, Expression::sleepy, 0.5), Expression::sleepy);
}

TEST(GrumpyCatSoloGags, UnblinkingMenaceMothAndSway) {
    using namespace UnblinkingMenace;
    const auto arriving = moth(0.8, false);
    ASSERT_TRUE(arriving);
    EXPECT_EQ(arriving->offset, (DesktopPoint{19, 27}));
    EXPECT_TRUE(arriving->ridesWithSeat);
    // flutter maps sin(18 t) from -1..1 onto 0..1.
    EXPECT_NEAR(arriving->flutter, (std::sin(18 * 0.8) + 1) / 2, 1e-12);
    EXPECT_EQ(moth(3.0, false)->offset, (DesktopPoint{4, 8}));
    // At 4.3 s the moth is at (17, 39) and no longer rides the seat; by 5.5 s it is gone.
    const auto leaving = moth(3.5 + 0.8, false);
    EXPECT_NEAR(leaving->offset.x, 17, 1e-9);
    EXPECT_NEAR(leaving->offset.y, 39, 1e-9);
    EXPECT_FALSE(leaving->ridesWithSeat);
    EXPECT_FALSE(moth(5.5, false));

    // The sway direction sign flips both the sideways offset and the angle.
    expectPose(scriptedPose(3.5, false, 1), {28, 0}, -0.32, "sways right first");
    expectPose(scriptedPose(3.5, false, -1), {-28, 0}, 0.32, "or left");
    EXPECT_FALSE(scriptedPose(2.0, false, 1)) << "the stare holds no scripted pose";
    EXPECT_EQ(expression(UnblinkingMenacePhase::notice), Expression::stare);
    EXPECT_EQ(expression(UnblinkingMenacePhase::dip), Expression::sneeze);
    EXPECT_EQ(expression(UnblinkingMenacePhase::settle), Expression::stare);
}

TEST(GrumpyCatSoloGags, MightyRoarFeatherAndCrouch) {
    using namespace MightyRoar;
    // The third flag is set only at 2.5, 4.7 and the reduced-motion hold. The second flag is clear
    // only at 3.85, when the feather is at (13, 38).
    EXPECT_EQ(feather(0.7, false), (MightyRoarFeather{{23, 36}, true, false}));
    EXPECT_EQ(feather(2.0, false), (MightyRoarFeather{{8, 22}, true, false}));
    EXPECT_EQ(feather(2.5, false), (MightyRoarFeather{{4, 14}, true, true}));
    EXPECT_EQ(feather(3.1 + 0.75, false), (MightyRoarFeather{{13, 38}, false, false}));
    EXPECT_EQ(feather(4.7, false), (MightyRoarFeather{{4, 5}, true, true}));
    EXPECT_EQ(feather(5.5, false), (MightyRoarFeather{{4, 5}, true, false}));

    expectPose(scriptedPose(2.3 - 1e-12, false), {0, -16}, 0, "crouched");
    // 1.5/12 into the roar phase; offset 22 and angle 0.28 share the factor 1 - 0.8/12, while the
    // crouch of -16 is eased to 0.75.
    expectPose(scriptedPose(3.1 + 1.5 / 12, false), {22 * (1 - 0.8 / 12), -16 * 0.75}, 0.28 * (1 - 0.8 / 12), "roaring");
    EXPECT_FALSE(scriptedPose(2.5, false)) << "the squeak holds no pose";
    EXPECT_EQ(expression(MightyRoarPhase::squeak), Expression::yawn);
    EXPECT_EQ(expression(MightyRoarPhase::settle), Expression::sleepy);
    EXPECT_EQ(expression(MightyRoarPhase::notice), Expression::curious);
}

}  // namespace
