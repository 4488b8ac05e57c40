/*
 * Checks the bobblehead agitation model and its reactive inputs: how key presses per sample grade
 * into an intensity, how a stimulus becomes a capped push with direction and speed, and how each
 * agitation source maps to an amount. It also covers how the agitation store fills, decays, arms a
 * failure and recovers. The store holds energy, remaining cooldown and whether failure is armed,
 * in that aggregate order. contribute and advance change these fields, while
 * requestFailureIfNeeded and beginRecovery carry the store through one failure at a time.
 */
#include "Characters/Bobbleheads/BobbleheadAgitation.h"
#include "Characters/Bobbleheads/BobbleheadReactiveInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using I = BobbleheadActivityIntensity;
using S = BobbleheadReactiveStimulus;

// Not-a-number and infinity probe how each entry point treats values that are not finite.
const double kNan = std::nan("");
const double kInf = std::numeric_limits<double>::infinity();

TEST(BobbleheadTypingIntensity, GradesKeyPressesPerSample) {
    // Zero or fewer presses are quiet, one is active, two or three are rapid and four or more are
    // frenzy.
    const std::pair<int, I> cases[] = {{-3, I::quiet}, {0, I::quiet},  {1, I::active},   {2, I::rapid},
                                       {3, I::rapid},   {4, I::frenzy}, {100, I::frenzy}};
    for (auto [presses, expected] : cases) {
        EXPECT_EQ(BobbleheadTypingIntensity::intensity(presses), expected) << presses;
    }
}

TEST(BobbleheadReactiveInput, ImpulsesAreCappedAndAbsentWhenThereIsNothingToApply) {
    struct Case {
        const char* name;
        S stimulus;
        double hover, tap;
        std::optional<BobbleheadReactiveImpulse> expected;
    };
    // Hover speed is 130 and tap speed 300 unless a case lowers it. Typing scales the hover speed
    // (active 0.25 × 130 = 32.5, rapid 0.55 × 130), and the tap speed caps the result. A window's
    // direction (3, 4) is normalised to (0.6, 0.8) and its strength is taken up to 1, so strength
    // 2 gives the full 130.
    const Case cases[] = {
        {"quiet typing", S::typing(I::quiet), 130, 300, std::nullopt},
        {"active typing", S::typing(I::active), 130, 300, BobbleheadReactiveImpulse{{1, 0}, 32.5}},
        {"rapid typing", S::typing(I::rapid), 130, 300, BobbleheadReactiveImpulse{{1, 0}, 130 * 0.55}},
        {"frenzy", S::typing(I::frenzy), 130, 300, BobbleheadReactiveImpulse{{1, 0}, 130}},
        {"slow tap caps typing", S::typing(I::active), 130, 20, BobbleheadReactiveImpulse{{1, 0}, 20}},
        {"half window", S::nearbyWindow({3, 4}, 0.5), 130, 300, BobbleheadReactiveImpulse{{0.6, 0.8}, 65}},
        {"strong window", S::nearbyWindow({3, 4}, 2), 130, 300, BobbleheadReactiveImpulse{{0.6, 0.8}, 130}},
        {"window without direction", S::nearbyWindow({0, 0.00005}, 1), 130, 300, std::nullopt},
        {"window at zero strength", S::nearbyWindow({1, 0}, 0), 130, 300, std::nullopt},
        {"window at negative strength", S::nearbyWindow({1, 0}, -1), 130, 300, std::nullopt},
        {"window of unknown strength", S::nearbyWindow({1, 0}, kNan), 130, 300, std::nullopt},
        {"idle wake", S::idleWake(), 130, 300, BobbleheadReactiveImpulse{{0, 1}, 130}},
        {"idle wake, slow tap", S::idleWake(), 130, 50, BobbleheadReactiveImpulse{{0, 1}, 50}},
        {"idle wake, negative hover", S::idleWake(), -130, 300, BobbleheadReactiveImpulse{{0, 1}, 0}},
    };
    // A near-zero direction, or a strength that is zero, negative or not a number, yields no
    // impulse. Idle wake pushes along (0, 1) at the lower of hover and tap speed, never below 0.
    for (const auto& c : cases) {
        const auto impulse = BobbleheadReactiveInput::impulse(c.stimulus, c.hover, c.tap);
        ASSERT_EQ(impulse.has_value(), c.expected.has_value()) << c.name;
        if (!impulse) continue;
        EXPECT_DOUBLE_EQ(impulse->direction.x, c.expected->direction.x) << c.name;
        EXPECT_DOUBLE_EQ(impulse->direction.y, c.expected->direction.y) << c.name;
        EXPECT_DOUBLE_EQ(impulse->speed, c.expected->speed) << c.name;
    }
    EXPECT_EQ(S::idleWake().kind, S::Kind::idleWake);
    // Typing stimuli of different intensities compare unequal, so the intensity takes part in
    // equality.
    EXPECT_NE(S::typing(I::rapid), S::typing(I::frenzy));
}

TEST(BobbleheadAgitationSource, Amounts) {
    using A = BobbleheadAgitationSource;
    // Quiet and active typing add nothing, rapid adds 0.125 and frenzy 0.375. A window adds 0.375
    // times its strength (0.5 gives 0.1875) with the strength held at 1. Zero, negative, infinite
    // or unknown strength gives 0, as does an idle surprise.
    const std::pair<A, double> cases[] = {
        {A::typing(I::quiet), 0},          {A::typing(I::active), 0},      {A::typing(I::rapid), 0.125},
        {A::typing(I::frenzy), 0.375},     {A::nearbyWindow(0.5), 0.1875}, {A::nearbyWindow(4), 0.375},
        {A::nearbyWindow(0), 0},           {A::nearbyWindow(-1), 0},       {A::nearbyWindow(kInf), 0},
        {A::nearbyWindow(kNan), 0},        {A::headTap(), 0.25},           {A::idleSurprise(), 0},
    };
    for (const auto& [source, amount] : cases) {
        EXPECT_EQ(source.amount(), amount) << static_cast<int>(source.kind) << " " << source.strength;
    }
}

TEST(BobbleheadAgitation, ContributionsAreCappedAndSanitised) {
    BobbleheadAgitation agitation;
    EXPECT_EQ(agitation, (BobbleheadAgitation{0, 0, false}));
    // A single contribution adds at most 0.5, so 0.9 from empty lands on 0.5; zero, negative and
    // non-finite amounts change nothing.
    agitation.contribute(0.9);
    EXPECT_EQ(agitation.energy, 0.5);
    for (double bad : {-1.0, 0.0, kInf, -kInf, kNan}) {
        agitation.contribute(bad);
        EXPECT_EQ(agitation.energy, 0.5) << bad;
    }
    agitation.energy = 0.8;
    // The running total is held at 1: 0.8 + 0.5 gives 1.
    agitation.contribute(0.5);
    EXPECT_EQ(agitation.energy, 1);

    // Four taps with no time between them fill it.
    BobbleheadAgitation taps;
    // Each head tap adds 0.25, and 4 × 0.25 = 1.
    for (int i = 0; i < 4; ++i) taps.contribute(BobbleheadAgitationSource::headTap());
    EXPECT_EQ(taps.energy, 1);
}

TEST(BobbleheadAgitation, AdvanceHalvesEveryThreeSecondsAndDisarms) {
    BobbleheadAgitation full{1, 2, true};
    // Three seconds halve 1 to 0.5 and run the cooldown of 2 down to 0 rather than below it; the
    // armed flag survives at 0.5.
    full.advance(3);
    EXPECT_DOUBLE_EQ(full.energy, 0.5);
    EXPECT_TRUE(full.failureArmed);
    EXPECT_EQ(full.cooldownRemaining, 0);
    full.advance(3);
    EXPECT_DOUBLE_EQ(full.energy, 0.25);

    BobbleheadAgitation armed{0.3, 0, true};
    // Halving 0.3 to 0.15 clears the armed flag, while 0.5 did not, so disarming follows from the
    // energy falling low enough.
    armed.advance(3);
    EXPECT_DOUBLE_EQ(armed.energy, 0.15);
    EXPECT_FALSE(armed.failureArmed);

    // Nothing passes for times that are negative or not finite; an empty store does not disarm.
    for (double bad : {-1.0, kNan, kInf}) {
        BobbleheadAgitation a{0.6, 4, true};
        a.advance(bad);
        EXPECT_EQ(a, (BobbleheadAgitation{0.6, 4, true})) << bad;
    }
    BobbleheadAgitation empty{0, 1, true};
    empty.advance(0.5);
    // With no energy the cooldown still counts down (1 − 0.5) and the flag stays set.
    EXPECT_EQ(empty, (BobbleheadAgitation{0, 0.5, true}));
    BobbleheadAgitation over{3, 0, true};  // set from outside: held at the top
    over.decay(0.1);
    EXPECT_EQ(over.energy, 1);
}

TEST(BobbleheadAgitation, FailureIsRequestedOnceAndRecovers) {
    BobbleheadAgitation agitation{1, 0, false};
    // A false gate argument blocks the request even at full energy. With it true, the first call
    // at energy 1 arms and reports true, and a repeat reports false because failure is already
    // armed.
    EXPECT_FALSE(agitation.requestFailureIfNeeded(false));
    EXPECT_TRUE(agitation.requestFailureIfNeeded(true));
    EXPECT_TRUE(agitation.failureArmed);
    EXPECT_FALSE(agitation.requestFailureIfNeeded(true));

    agitation.beginRecovery(BobbleheadAgitation::suggestedRecoveryCooldown);
    // Recovery with the suggested cooldown leaves energy 0.2, an 8-second cooldown and the flag
    // cleared.
    EXPECT_EQ(agitation, (BobbleheadAgitation{0.2, 8, false}));
    agitation.energy = 1;
    EXPECT_FALSE(agitation.requestFailureIfNeeded(true));  // cooling down
    agitation.advance(8);
    agitation.energy = 1;
    EXPECT_TRUE(agitation.requestFailureIfNeeded(true));

    BobbleheadAgitation almost{0.999, 0, false};
    // Energy must reach 1 itself; 0.999 does not request failure.
    EXPECT_FALSE(almost.requestFailureIfNeeded(true));
    for (double bad : {-2.0, kNan, kInf}) {
        // Negative or non-finite cooldowns start no cooldown.
        almost.beginRecovery(bad);
        EXPECT_EQ(almost.cooldownRemaining, 0) << bad;
    }

    // The gate opens only when all three conditions are false.
    EXPECT_TRUE(BobbleheadAgitation::armingGate(false, false, false));
    EXPECT_FALSE(BobbleheadAgitation::armingGate(true, false, false));
    EXPECT_FALSE(BobbleheadAgitation::armingGate(false, true, false));
    EXPECT_FALSE(BobbleheadAgitation::armingGate(false, false, true));
}

TEST(VodizadaStressReadout, Fraction) {
    // The fraction is the first field over the second, clamped to 0 through 1, and 0 when the
    // second is zero or negative.
    EXPECT_EQ((VodizadaStressReadout{0.5, 0, 0, "", false}.fraction()), 0);
    EXPECT_EQ((VodizadaStressReadout{0.5, -1, 0, "", false}.fraction()), 0);
    EXPECT_EQ((VodizadaStressReadout{0.5, 1, 0, "", false}.fraction()), 0.5);
    EXPECT_EQ((VodizadaStressReadout{3, 1, 0, "", false}.fraction()), 1);
    EXPECT_EQ((VodizadaStressReadout{-3, 1, 0, "", false}.fraction()), 0);
}

}  // namespace
}  // namespace glimmets
