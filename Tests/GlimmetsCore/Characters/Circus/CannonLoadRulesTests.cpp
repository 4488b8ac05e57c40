// Where a cannon catches a dropped creature, which cannon wins it, where and how fast it leaves, which
// species may ride, the claim table between cannons and payloads, and the circus log.

#include "Characters/Circus/CannonLoadRules.h"
#include "Characters/Circus/CannonPayloadInteraction.h"
#include "Characters/Circus/CircusActivityLog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace glimmets {
namespace {

using CannonLoadCatch::CannonCandidate;

// With facing -1 the x of the mouth and muzzle is mirrored (0.78 to 0.22, 0.92 to 0.08) and the
// launch direction's x is negated. The y values and the capture radius are kept. Facing 0 or 1
// returns the profile unchanged.
TEST(CannonLoadProfile, FacingLeftMirrorsMouthMuzzleAndDirectionOnly) {
    const GlimmetCannonLoadProfile right = CannonLoadProfile::compactDefault();
    const GlimmetCannonLoadProfile left = CannonLoadProfile::facingAdjusted(right, -1);
    EXPECT_NEAR(left.barrelMouthNormalized.x, 0.22, 1e-12);
    EXPECT_NEAR(left.muzzleNormalized.x, 0.08, 1e-12);
    EXPECT_EQ(left.barrelMouthNormalized.y, 0.55);
    EXPECT_EQ(left.muzzleNormalized.y, 0.62);
    EXPECT_EQ(left.launchDirection, (DesktopPoint{-1.0, 0.45}));
    EXPECT_EQ(left.loadCaptureRadius, 40);
    EXPECT_EQ(CannonLoadProfile::facingAdjusted(right, 0), right);
    EXPECT_EQ(CannonLoadProfile::facingAdjusted(right, 1), right);
}

TEST(CannonLoadProfile, CapturesWithinTheRadiusOfTheMouth) {
    const GlimmetCannonLoadProfile profile = CannonLoadProfile::compactDefault();
    const DesktopSize panel{100, 80};  // mouth at (78, 44)
    // The point (78, 4) is 40 above the mouth at (78, 44), which is 1600 squared. The boundary
    // counts as a capture, while y = 3.9 is 40.1 away and misses.
    EXPECT_EQ(CannonLoadProfile::squaredDistanceToBarrelMouth(profile, {78, 4}, panel), 1600);
    EXPECT_TRUE(CannonLoadProfile::capturesLoadPoint(profile, {78, 4}, panel)) << "exactly 40";
    EXPECT_FALSE(CannonLoadProfile::capturesLoadPoint(profile, {78, 3.9}, panel));
}

TEST(CannonLoadProfile, ALaunchDirectionTooShortToNormaliseFiresAlongTheDefaultUnscaled) {
    struct Case {
        DesktopPoint direction;
        DesktopPoint velocity;
    };
    const double unit = std::hypot(1.0, 0.45);
    // The direction is normalised and scaled to a speed of 820. Lengths 0 and 0.001 fall back to
    // the default (1, 0.45) without normalising, which gives (820, 369), while 0.0011 normalises
    // to (0, 1).
    const std::vector<Case> cases{
        {{1.0, 0.45}, {820 / unit, 820 * 0.45 / unit}},
        {{0, 0.001}, {820, 369}},
        {{0, 0}, {820, 369}},
        {{0, 0.0011}, {0, 820}},
    };
    for (const Case& c : cases) {
        GlimmetCannonLoadProfile profile = CannonLoadProfile::compactDefault();
        profile.launchDirection = c.direction;
        const DesktopPoint v = CannonLoadCatch::launchVelocity(profile);
        EXPECT_NEAR(v.x, c.velocity.x, 1e-9);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-9);
    }
    const DesktopPoint right = CannonLoadCatch::launchVelocity(CannonLoadProfile::compactDefault());
    // |(1, 0.45)| ≈ 1.0966, so 820 / 1.0966 ≈ 747.8 and 369 / 1.0966 ≈ 336.5.
    EXPECT_NEAR(right.x, 747.8, 0.05);
    EXPECT_NEAR(right.y, 336.5, 0.05);
    const DesktopPoint left =
        CannonLoadCatch::launchVelocity(CannonLoadProfile::facingAdjusted(CannonLoadProfile::compactDefault(), -1));
    EXPECT_NEAR(left.x, -747.8, 0.05);
    EXPECT_NEAR(left.y, 336.5, 0.05);
}

TEST(CannonLoadCatch, CapturesNearTheMouthOrInsideTheFrameShrunkByTwo) {
    // The mouth is at x = 1000 + 0.78 × 104 = 1081.12 and y = 200 + 0.55 × 80 = 244.
    const DesktopRect frame{1000, 200, 104, 80};  // mouth at (1081.12, 244)
    const GlimmetCannonLoadProfile profile = CannonLoadProfile::compactDefault();
    struct Case {
        DesktopPoint centre;
        bool captured;
    };
    // The inner frame is inset by 2 on each side, so x runs from 1002 to 1102 and y from 202 to
    // 278. Both ends count, which is why 277.9 is caught and 278.1 is not.
    const std::vector<Case> cases{
        {{1081.12, 244}, true},
        {{1081.12 + 39.9, 244}, true},   // outside the frame, inside the radius
        {{1081.12 + 40.1, 244}, false},
        {{1002, 202}, true},             // the shrunk frame's corner
        {{1001.9, 240}, false},
        {{1040, 277.9}, true},
        {{1040, 278.1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CannonLoadCatch::containsPayloadCenter(c.centre, frame, profile), c.captured)
            << c.centre.x << ", " << c.centre.y;
    }
    // The radius is in points and does not grow with a larger panel.
    EXPECT_FALSE(CannonLoadCatch::containsPayloadCenter({1000 + 0.78 * 400 + 45, 200}, {1000, 200, 400, 10}, profile));
}

TEST(CannonLoadCatch, TheClaimWinsThenTheNearerThenTheSmallerId) {
    EXPECT_EQ(CannonLoadCatch::pickWinningCannon({}), std::nullopt);
    // An empty list gives no winner. A claimed cannon wins even when it is farther; otherwise the
    // smaller second value wins, and ties go to the smaller id ("a" before "b").
    EXPECT_EQ(CannonLoadCatch::pickWinningCannon({{"b", 100, false}, {"a", 100, false}}), "a");
    EXPECT_EQ(CannonLoadCatch::pickWinningCannon({{"b", 400, true}, {"a", 100, false}}), "b");
    EXPECT_EQ(CannonLoadCatch::pickWinningCannon({{"a", 400, false}, {"c", 100, false}, {"b", 900, false}}), "c");
}

TEST(CannonLoadCatch, TheMuzzleAndThePayloadPanelCentredOnItWithItsLowest15PercentBelow) {
    const DesktopPoint muzzle = CannonLoadCatch::muzzleWorldPoint({1000, 200, 100, 80}, CannonLoadProfile::compactDefault());
    // The muzzle is at x = 1000 + 0.92 × 100 = 1092 and y = 200 + 0.62 × 80 = 249.6.
    EXPECT_NEAR(muzzle.x, 1092, 1e-9);
    EXPECT_NEAR(muzzle.y, 249.6, 1e-9);
    // The panel is centred on x (500 − 104 / 2 = 448). Its y origin is the muzzle's y less 15% of
    // its height (300 − 12 = 288).
    EXPECT_EQ(CannonLoadCatch::payloadPanelOrigin({500, 300}, {104, 80}), (DesktopPoint{448, 288}));
}

TEST(GlimmetCannonPayloadAdapter, LoadsTheControllableFiveAndKnowsTheEligibleAndDeferredOnes) {
    struct Case {
        const char* id;
        bool canLoadNow;
        bool eligible;
        bool deferred;
    };
    // Exactly five ids can load now. The climber is eligible but deferred. The c130 and unknown
    // ids are not eligible, and the ids match case-sensitively ("Ball" fails).
    const std::vector<Case> cases{
        {"hopper", true, true, false}, {"ball", true, true, false},     {"clown", true, true, false},
        {"paratrooper", true, true, false}, {"sea-lion", true, true, false}, {"climber", false, true, true},
        {"c130", false, false, false}, {"no-such-species", false, false, false}, {"Ball", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GlimmetCannonPayloadAdapter::canLoadNow(c.id), c.canLoadNow);
        EXPECT_EQ(GlimmetCannonPayloadAdapter::isCatalogEligible(c.id), c.eligible);
        EXPECT_EQ(CannonLoadCatch::isEligiblePayloadSpecies(c.id), c.eligible);
        EXPECT_EQ(GlimmetCannonPayloadAdapter::isDeferredAdapterSpecies(c.id), c.deferred);
    }
}

TEST(CannonPayloadInteraction, ClaimsStayInverseAndReleaseEitherSide) {
    CannonPayloadInteraction table;
    EXPECT_FALSE(table.hasActiveOwnership());
    // Each cannon holds at most one payload and each payload at most one cannon. Claiming the same
    // pair again succeeds without any change.
    ASSERT_TRUE(table.tryClaim("cannon-1", "ball"));
    EXPECT_TRUE(table.tryClaim("cannon-1", "ball")) << "the same pair again";
    EXPECT_FALSE(table.tryClaim("cannon-1", "hopper")) << "a second payload";
    EXPECT_FALSE(table.tryClaim("cannon-2", "ball")) << "a second cannon";
    EXPECT_EQ(table.ownsPayload("cannon-2"), std::nullopt);
    EXPECT_EQ(table.owner("hopper"), std::nullopt);
    ASSERT_TRUE(table.tryClaim("cannon-2", "hopper"));
    EXPECT_EQ(table.ownsPayload("cannon-1"), "ball");
    EXPECT_EQ(table.owner("hopper"), "cannon-2");

    // Releasing with null or unknown ids changes nothing.
    table.release(std::nullopt, std::nullopt);
    table.release("cannon-9", "nobody");
    EXPECT_EQ(table.owner("ball"), "cannon-1");
    // A release by either side clears both directions of the claim.
    table.release(std::nullopt, "ball");  // by the payload alone
    EXPECT_EQ(table.ownsPayload("cannon-1"), std::nullopt);
    EXPECT_EQ(table.owner("ball"), std::nullopt);
    // A release by the cannon frees whatever it holds (hopper) even though the payload id given
    // does not match.
    table.release("cannon-2", "ball");  // by the cannon, with a stale payload id
    EXPECT_EQ(table.owner("hopper"), std::nullopt);
    EXPECT_FALSE(table.hasActiveOwnership());
    ASSERT_TRUE(table.tryClaim("cannon-1", "hopper")) << "both free again";
    // reset drops every claim at once.
    table.reset();
    EXPECT_FALSE(table.hasActiveOwnership());
    EXPECT_TRUE(table.tryClaim("cannon-2", "hopper"));
}

TEST(CannonPayloadTeardownPlan, OnlyTheUserKeepsControlOnlyALaunchKeepsTheCannonLoaded) {
    using Reason = CannonPayloadTeardownReason;
    struct Case {
        Reason reason;
        CannonPayloadTeardownPlan plan;
    };
    // The first field is false only for userTookPayload, and the third is false only for launched.
    // The second is true for all six reasons.
    const std::vector<Case> cases{
        {Reason::userTookPayload, {false, true, true}}, {Reason::magnetPreempt, {true, true, true}},
        {Reason::cannonPutAway, {true, true, true}},    {Reason::payloadPutAway, {true, true, true}},
        {Reason::putAwayOrGone, {true, true, true}},    {Reason::launched, {true, true, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CannonPayloadTeardownPlan::plan(c.reason), c.plan) << static_cast<int>(c.reason);
    }
}

TEST(CircusActivityLog, KeepsEventsOldestFirstUpToItsCapacityFromAnyThread) {
    // The log is shared static state, so each phase starts with reset.
    CircusActivityLog::reset();
    CircusActivityLog::record(CircusActivityEvent::prankStarted());
    CircusActivityLog::record(CircusActivityEvent::cannonFired());
    EXPECT_EQ(CircusActivityLog::recordedEvents(),
              (std::vector{CircusActivityEvent::prankStarted(), CircusActivityEvent::cannonFired()}));
    // Events built with different teardown reasons compare unequal.
    EXPECT_NE(CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::magnetPreempt),
              CircusActivityEvent::prankInterrupted(ClownPrankTeardownReason::clownPutAway));

    CircusActivityLog::reset();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        // Four threads write 100 events each, 400 in all, which is more than the capacity. The
        // count is capped and the newest events are kept.
        writers.emplace_back([] {
            for (int i = 0; i < 100; ++i) CircusActivityLog::record(CircusActivityEvent::balloonReleased());
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(CircusActivityLog::recordedEvents().size(), CircusActivityLog::capacity) << "400 written, newest kept";
    // One more record pushes out the oldest event and appears last.
    CircusActivityLog::record(CircusActivityEvent::balloonReturned());
    const auto events = CircusActivityLog::recordedEvents();
    EXPECT_EQ(events.size(), CircusActivityLog::capacity);
    EXPECT_EQ(events.back(), CircusActivityEvent::balloonReturned());
    CircusActivityLog::reset();
    EXPECT_TRUE(CircusActivityLog::recordedEvents().empty());
}

}  // namespace
}  // namespace glimmets
