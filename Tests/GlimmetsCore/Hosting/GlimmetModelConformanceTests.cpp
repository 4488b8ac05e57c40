/*
 * Checks the shared rule tables for hosted creature models. The rules cover how a walker role maps
 * to airborne, held, presentation and activity, how a thrown object presents, and how contact with
 * a side, the ceiling or an impulse changes velocity and facing. They also cover which pose a
 * behavior shows, how drag movement turns facing, and how a model's adopted interfaces are
 * compared with a conformance row. A registration table test at the end pins that the first value
 * stored for a key is kept.
 */
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Hosting/GlimmetShownPose.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "StubGlimmetBehavior.h"

#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

namespace {

// Adopts GlimmetDragFacing and GlimmetStandStillControlling but not GlimmetInteractionControlled.
// Its overrides do nothing, so only the interfaces it inherits matter to conformanceMismatches
// below.
class FacingStandStillModel final : public testsupport::StubGlimmetBehavior,
                                    public GlimmetDragFacing,
                                    public GlimmetStandStillControlling {
public:
    void faceToward(double) override {}
    bool isStandStillEnabled() const override { return false; }
    void setStandStillEnabled(bool) override {}
};

}  // namespace

TEST(GlimmetWalkerRule, MapsTheCommonStates) {
    using R = GlimmetWalkerRole;
    using A = GlimmetActivityClass;
    struct Case {
        R role;
        bool airborne, held;
        GlimmetPresentation presentation;
        A activity;
    };
    // Held and flying roles give the all-false, zero-progress presentation. The other roles give
    // the settled one, whose third value is a progress of 1 unless a landing timer supplies its
    // own.
    const GlimmetPresentation inHand{false, false, 0};
    const GlimmetPresentation settled{false, true, 1};
    for (const Case c : {Case{R::idle, false, false, settled, A::idle},
                         Case{R::walking, false, false, settled, A::active},
                         Case{R::grabbed, false, true, inHand, A::realtime},
                         Case{R::flying, true, false, inHand, A::realtime},
                         Case{R::landing, false, false, settled, A::realtime},
                         Case{R::other, false, false, settled, A::sleeping}}) {
        EXPECT_EQ(GlimmetWalkerRule::isAirborne(c.role), c.airborne);
        EXPECT_EQ(GlimmetWalkerRule::isHeld(c.role), c.held);
        EXPECT_EQ(GlimmetWalkerRule::presentation(c.role), c.presentation);
        EXPECT_EQ(GlimmetWalkerRule::activity(c.role, A::sleeping), c.activity);
    }
    // Models with a landing timer report their own progress in the landing state only.
    EXPECT_EQ(GlimmetWalkerRule::presentation(R::landing, 0.25), (GlimmetPresentation{false, true, 0.25}));
    // Outside landing, the supplied 0.25 is dropped and the settled progress of 1 is reported.
    EXPECT_EQ(GlimmetWalkerRule::presentation(R::idle, 0.25), settled);
    // Stand Still stops the walk from steering.
    EXPECT_TRUE(GlimmetWalkerRule::wantsGroundMotion(R::walking, false));
    EXPECT_FALSE(GlimmetWalkerRule::wantsGroundMotion(R::walking, true));
    EXPECT_FALSE(GlimmetWalkerRule::wantsGroundMotion(R::idle, false));
}

TEST(GlimmetThrownObjectRule, OnlyTheAirIsRealtimeAndOnlyLandingIsSettled) {
    // One flag chooses both answers: true gives the settled presentation and realtime activity,
    // false gives the in-hand presentation and idle activity.
    EXPECT_EQ(GlimmetThrownObjectRule::presentation(true), (GlimmetPresentation{false, true, 1}));
    EXPECT_EQ(GlimmetThrownObjectRule::presentation(false), (GlimmetPresentation{false, false, 0}));
    EXPECT_EQ(GlimmetThrownObjectRule::activity(true), GlimmetActivityClass::realtime);
    EXPECT_EQ(GlimmetThrownObjectRule::activity(false), GlimmetActivityClass::idle);
}

TEST(GlimmetContactResponse, BounceAndCeiling) {
    DesktopPoint v{100, 50};
    // The horizontal speed is reversed and scaled by the factor, so 100 × −0.5 = −50, while the
    // vertical 50 is untouched.
    GlimmetContactResponse::bounceOffSide(v, 0.5);
    EXPECT_EQ(v, (DesktopPoint{-50, 50}));
    // Rising speed (positive y) is cut to zero, while the falling speed below is left as it is.
    GlimmetContactResponse::stopRising(v);
    EXPECT_EQ(v, (DesktopPoint{-50, 0}));
    DesktopPoint falling{3, -40};
    GlimmetContactResponse::stopRising(falling);
    EXPECT_EQ(falling, (DesktopPoint{3, -40}));
}

TEST(GlimmetContactResponse, AWalkerTurnsAtASideAndAFlyerBouncesFacingItsNewWay) {
    struct Case {
        bool walking, flying;
        DesktopPoint velocity;
        double facing;
        DesktopPoint bounced;
        double faces;
    };
    // A walker keeps its velocity and only flips its facing. A flyer bounces with factor 0.5 and
    // then faces the sign of its new x speed, so 100 becomes −50 facing −1, and −50 becomes 25
    // facing 1. A body doing neither is left alone.
    for (const Case c : {Case{true, false, {30, 0}, 1, {30, 0}, -1},
                         Case{false, true, {100, -20}, 1, {-50, -20}, -1},
                         Case{false, true, {-50, 10}, 1, {25, 10}, 1},
                         Case{false, true, {0, -20}, -1, {0, -20}, -1},  // no sideways speed: the facing stays
                         Case{false, false, {40, 0}, 1, {40, 0}, 1}}) {
        DesktopPoint velocity = c.velocity;
        double facing = c.facing;
        GlimmetContactResponse::turnOrBounceOffSide(c.walking, c.flying, velocity, facing, 0.5);
        EXPECT_EQ(velocity, c.bounced) << c.walking << c.flying;
        EXPECT_EQ(facing, c.faces) << c.walking << c.flying;
    }
}

TEST(GlimmetContactResponse, AFlightTakesTheImpulseAndARestingBodyIsReleasedOnlyByAStrongOne) {
    DesktopPoint velocity{5, 5};
    // In flight the impulse replaces the velocity outright, and the call returns false.
    EXPECT_FALSE(GlimmetContactResponse::takeContactImpulse(true, velocity, {2, 1}));
    EXPECT_EQ(velocity, (DesktopPoint{2, 1}));

    DesktopPoint resting{};
    // At rest, an impulse of length 15.9 does nothing. One of length 16, here straight down, asks
    // for release by returning true and leaves the velocity untouched.
    EXPECT_FALSE(GlimmetContactResponse::takeContactImpulse(false, resting, {15.9, 0}));
    EXPECT_TRUE(GlimmetContactResponse::takeContactImpulse(false, resting, {0, -16}));
    EXPECT_EQ(resting, DesktopPoint{}) << "the caller releases it";
}

TEST(GlimmetShownPose, LandingComesBeforeTheAirAndTheAirBeforeAWalk) {
    class Shown final : public testsupport::StubGlimmetBehavior {
    public:
        bool landing = false;
        // Only the second presentation value carries the landing flag; airborne and walking are
        // the stub's own fields, set in the loop.
        GlimmetPresentation presentation() const override { return {false, landing, landing ? 1.0 : 0.0}; }
    };
    enum class Pose { rest, walk, fly, land };
    const GlimmetShownPoseStates<Pose> poses{Pose::rest, Pose::walk, Pose::fly, Pose::land};
    struct Case {
        bool landing, airborne, walking;
        Pose shown;
    };
    // Each row adds one state to the previous row, so the shown pose is the highest state present:
    // land over fly over walk over rest.
    for (const Case c : {Case{false, false, false, Pose::rest}, Case{false, false, true, Pose::walk},
                         Case{false, true, true, Pose::fly}, Case{true, true, true, Pose::land}}) {
        Shown behavior;
        behavior.landing = c.landing;
        behavior.airborne = c.airborne;
        behavior.walking = c.walking;
        EXPECT_EQ(shownPoseState(behavior, poses), c.shown) << c.landing << c.airborne << c.walking;
    }
}

TEST(GlimmetDragFacing, StrictTurnsOnAnyDirectionTolerantNeedsMoreThanAThousandth) {
    // strictFacing turns to the sign of any non-zero movement, even 0.0005, and keeps the given
    // facing at exactly zero.
    EXPECT_EQ(GlimmetDragFacing::strictFacing(-1, 0.0005), 1);
    EXPECT_EQ(GlimmetDragFacing::strictFacing(1, -3), -1);
    EXPECT_EQ(GlimmetDragFacing::strictFacing(-1, 0), -1);
    // tolerantFacing keeps its facing until the movement exceeds 0.001 either way, so 0.0005
    // leaves −1 and 0.002 turns to 1.
    EXPECT_EQ(GlimmetDragFacing::tolerantFacing(-1, 0.0005), -1);
    EXPECT_EQ(GlimmetDragFacing::tolerantFacing(-1, 0.002), 1);
    EXPECT_EQ(GlimmetDragFacing::tolerantFacing(1, -0.002), -1);
    EXPECT_EQ(GlimmetDragFacing::tolerantFacing(1, 0), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN movement leaves the given facing in both functions.
    EXPECT_EQ(GlimmetDragFacing::strictFacing(1, nan), 1);
    EXPECT_EQ(GlimmetDragFacing::tolerantFacing(-1, nan), -1);
}

TEST(GlimmetModelConformance, ReportsEveryCapabilityThatDiffersFromTheRow) {
    const FacingStandStillModel model;
    const GlimmetModelConformance matching{"FacingStandStillModel", true, true, false, false};
    EXPECT_TRUE(conformanceMismatches(matching, model).empty());

    const GlimmetModelConformance wrong{"FacingStandStillModel", false, true, true, true};
    const auto mismatches = conformanceMismatches(wrong, model);
    // The wrong row differs from the model in three of the four flags. Each mismatch names the
    // model, the capability, then the expected and found answers, in flag order.
    ASSERT_EQ(mismatches.size(), 3u);
    EXPECT_EQ(mismatches[0], "FacingStandStillModel: adopts GlimmetDragFacing: expected no, found yes");
    EXPECT_EQ(mismatches[1], "FacingStandStillModel: adopts GlimmetInteractionControlled: expected yes, found no");
    EXPECT_EQ(mismatches[2], "FacingStandStillModel: usesPointerMicroPhysics: expected yes, found no");
}

TEST(GlimmetRegistrationTable, FirstRegistrationOfAKeyWins) {
    GlimmetRegistrationTable<int> table;
    EXPECT_TRUE(table.add("duve", 1));
    EXPECT_TRUE(table.add("Duve", 2));  // keys compare exactly
    // A second add of an existing key, here through addOrLog, returns false and keeps the first
    // value of 1.
    EXPECT_FALSE(table.addOrLog("duve", 3, "test"));
    EXPECT_EQ(table.find("duve"), 1);
    EXPECT_EQ(table.find("Duve"), 2);
    // find gives an empty result for any key not stored exactly, including one with a trailing
    // space.
    EXPECT_FALSE(table.find("duve "));
    // entries keeps the two accepted keys in the order they were added; the refused add leaves no
    // entry.
    ASSERT_EQ(table.entries().size(), 2u);
    EXPECT_EQ(table.entries()[0].first, "duve");
}
