/*
 * Exercises the claim registry for returning-prop flights and the teardown step that cancels,
 * releases and clears a flight. An identity is a session id, an owner and an optional target. A
 * creature already in an active flight, as owner or as target, cannot join another, and a release
 * by session, owner or target frees the whole flight. Every teardown reason plans all three
 * effects, and apply reports only those that still had something to act on.
 */
#include "WorldObjects/GlimmetReturningPropLifecycle.h"
#include "WorldObjects/GlimmetReturningPropOwnership.h"
#include "WorldObjects/GlimmetReturningPropSession.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Builds an identity from a session id, an owner and an optional target; omitting the target gives
// a flight with none.
GlimmetReturningPropSessionIdentity flight(std::string session, std::string owner,
                                           std::optional<std::string> target = std::nullopt) {
    return {std::move(session), std::move(owner), std::move(target)};
}

// A session for owner abuela aimed at grandson, with every tuning value set to 1; the tests rely
// on it starting non-terminal.
GlimmetReturningPropSession runningSession(const std::string& sessionId) {
    GlimmetReturningPropSessionInputs in;
    in.identity = flight(sessionId, "abuela", std::string("grandson"));
    in.tuning = {1, 1, 1, 1, 1};
    return GlimmetReturningPropSession(in);
}

}  // namespace

TEST(GlimmetReturningPropOwnership, OneFlightPerOwnerAndPerTarget) {
    GlimmetReturningPropOwnership ownership;
    EXPECT_FALSE(ownership.hasActiveOwnership());
    // s1 now holds abuela as owner and grandson as target; the cases below run in order against
    // that state, so claims that succeed stay in place.
    ASSERT_TRUE(ownership.tryClaim(flight("s1", "abuela", std::string("grandson"))));

    struct Case { const char* name; GlimmetReturningPropSessionIdentity identity; bool claimed; };
    // Reclaiming the identical identity succeeds without adding a flight; a creature busy on
    // either side, a reused session id, or an empty owner or session id is refused.
    const std::vector<Case> cases = {
        {"same identity again", flight("s1", "abuela", std::string("grandson")), true},
        {"owner busy", flight("s2", "abuela"), false},
        {"target busy", flight("s2", "abuela-2", std::string("grandson")), false},
        {"session id taken by another identity", flight("s1", "abuela", std::string("cousin")), false},
        {"owner busy as a target", flight("s2", "grandson", std::string("cousin")), false},
        {"target busy as an owner", flight("s2", "abuela-2", std::string("abuela")), false},
        {"empty owner", flight("s2", ""), false},
        {"empty session id", flight("", "abuela-2"), false},
        {"other creatures", flight("s2", "abuela-2", std::string("grandson-2")), true},
    };
    for (const Case& c : cases) EXPECT_EQ(ownership.tryClaim(c.identity), c.claimed) << c.name;

    // This counts s1 and the last case's s2; the repeated s1 claim did not add a third.
    EXPECT_EQ(ownership.activeSessionCount(), 2u);
    EXPECT_EQ(ownership.identity("s1"), flight("s1", "abuela", std::string("grandson")));
    EXPECT_EQ(ownership.sessionOwnedBy("abuela"), "s1");
    EXPECT_EQ(ownership.sessionTargeting("grandson"), "s1");
    // Lookups are per role: abuela owns s1 but is nobody's target.
    EXPECT_EQ(ownership.sessionTargeting("abuela"), std::nullopt);

    ownership.release(std::string("s1"));
    // Releasing by session id freed both abuela and grandson, so the same pair can start a new
    // flight.
    EXPECT_TRUE(ownership.tryClaim(flight("s3", "abuela", std::string("grandson"))));
}

// An empty target string counts as no target, so it blocks no other flight.
TEST(GlimmetReturningPropOwnership, AnEmptyTargetIsNoTarget) {
    GlimmetReturningPropOwnership ownership;
    ASSERT_TRUE(ownership.tryClaim(flight("s1", "abuela", std::string(""))));
    EXPECT_EQ(ownership.sessionTargeting(""), std::nullopt);
    EXPECT_TRUE(ownership.tryClaim(flight("s2", "abuela-2", std::string(""))));
    EXPECT_TRUE(ownership.tryClaim(flight("s3", "abuela-3")));
    EXPECT_EQ(ownership.activeSessionCount(), 3u);
}

// Each case uses a fresh registry, so every release form starts from the same two flights.
TEST(GlimmetReturningPropOwnership, ReleaseBySessionOwnerOrTargetFreesBothSides) {
    struct Case { const char* name; std::optional<std::string> session, owner, target; };
    const std::vector<Case> cases = {
        {"by session", std::string("s1"), std::nullopt, std::nullopt},
        {"by owner", std::nullopt, std::string("abuela"), std::nullopt},
        {"by target", std::nullopt, std::nullopt, std::string("grandson")},
    };
    for (const Case& c : cases) {
        GlimmetReturningPropOwnership ownership;
        ASSERT_TRUE(ownership.tryClaim(flight("s1", "abuela", std::string("grandson"))));
        ASSERT_TRUE(ownership.tryClaim(flight("s2", "abuela-2", std::string("grandson-2"))));
        // Only one of session, owner or target is given; any one of them finds s1 and undoes all
        // of its claims.
        ownership.release(c.session, c.owner, c.target);
        EXPECT_EQ(ownership.identity("s1"), std::nullopt) << c.name;
        EXPECT_EQ(ownership.sessionOwnedBy("abuela"), std::nullopt) << c.name;
        EXPECT_EQ(ownership.sessionTargeting("grandson"), std::nullopt) << c.name;
        EXPECT_EQ(ownership.activeSessionCount(), 1u) << c.name;  // the other flight keeps its claims
        EXPECT_EQ(ownership.sessionOwnedBy("abuela-2"), "s2") << c.name;
    }
}

// Releasing a session id that no longer holds the claims must not free the owner or target that
// another flight has since taken.
TEST(GlimmetReturningPropOwnership, ReleasingAStaleSessionLeavesANewClaimAlone) {
    GlimmetReturningPropOwnership ownership;
    ASSERT_TRUE(ownership.tryClaim(flight("s1", "abuela", std::string("grandson"))));
    ownership.release(std::string("s1"));
    ASSERT_TRUE(ownership.tryClaim(flight("s2", "abuela", std::string("grandson"))));
    // s1 was already released and s2 now holds the pair, so this call changes nothing.
    ownership.release(std::string("s1"));
    EXPECT_EQ(ownership.sessionOwnedBy("abuela"), "s2");
    EXPECT_EQ(ownership.sessionTargeting("grandson"), "s2");

    // Releasing an unknown session with an owner frees that owner alone; the flight it was in, ended
    // later, must not take the owner's next claim with it.
    ownership.release(std::string("unknown"), std::string("abuela"));
    EXPECT_EQ(ownership.sessionOwnedBy("abuela"), std::nullopt);
    // abuela is free again and starts s3 without a target.
    ASSERT_TRUE(ownership.tryClaim(flight("s3", "abuela")));
    ownership.release(std::string("s2"));
    // Releasing s2 drops its remaining target claim but leaves abuela with s3, the owner's newer
    // flight.
    EXPECT_EQ(ownership.sessionOwnedBy("abuela"), "s3");
    EXPECT_EQ(ownership.sessionTargeting("grandson"), std::nullopt);

    ownership.reset();
    EXPECT_FALSE(ownership.hasActiveOwnership());
    EXPECT_EQ(ownership.sessionOwnedBy("abuela"), std::nullopt);
}

TEST(GlimmetReturningPropLifecycle, EveryReasonUndoesTheWholeFlight) {
    using Reason = GlimmetReturningPropTeardownReason;
    // All eight teardown reasons are listed; each must plan all three effects.
    for (Reason reason : {Reason::userTookProp, Reason::userGrabbedOwner, Reason::userGrabbedTarget,
                          Reason::magnetPreempt, Reason::putAwayOrGone, Reason::displayDiscontinuity,
                          Reason::higherPriorityTakeover, Reason::ownerInvalidated}) {
        EXPECT_EQ(GlimmetReturningPropTeardownPlan::plan(reason), (GlimmetReturningPropTeardownPlan{true, true, true}))
            << static_cast<int>(reason);

        GlimmetReturningPropOwnership ownership;
        auto session = runningSession("s1");
        ASSERT_TRUE(ownership.tryClaim(session.inputs().identity));
        // The session and registry are fresh for each reason, so an earlier teardown cannot affect
        // the next.
        const auto result = GlimmetReturningPropLifecycle::apply(reason, &session, ownership, "s1");
        // All three effects report done: the running session ends cancelled and the registry holds
        // no claims.
        EXPECT_EQ(result, (GlimmetReturningPropTeardownApplyResult{true, true, true}));
        EXPECT_EQ(session.phase(), GlimmetReturningPropSessionPhase::cancelled);
        EXPECT_FALSE(ownership.hasActiveOwnership());
    }
}

TEST(GlimmetReturningPropLifecycle, ApplyingPlans) {
    GlimmetReturningPropOwnership ownership;
    auto session = runningSession("s1");
    ASSERT_TRUE(ownership.tryClaim(session.inputs().identity));

    // Another flight's id: nothing happens.
    auto other = runningSession("s2");
    // other's id is s2 while s1 is named, so apply does nothing, not even releasing s1's claims.
    EXPECT_EQ(GlimmetReturningPropLifecycle::apply(GlimmetReturningPropTeardownReason::userTookProp, &other, ownership,
                                                   "s1"),
              (GlimmetReturningPropTeardownApplyResult{false, false, false}));
    EXPECT_FALSE(other.isTerminal());
    EXPECT_TRUE(ownership.identity("s1"));

    // A plan without release keeps the claims.
    EXPECT_EQ(GlimmetReturningPropLifecycle::apply({true, false, true}, &session, ownership, "s1"),
              (GlimmetReturningPropTeardownApplyResult{true, false, true}));
    // With the release flag off, the s1 claims survive, although the other two effects report
    // done.
    EXPECT_TRUE(ownership.identity("s1"));

    // No session at hand: only the claims go.
    EXPECT_EQ(GlimmetReturningPropLifecycle::apply({true, true, false}, nullptr, ownership, "s1"),
              (GlimmetReturningPropTeardownApplyResult{false, true, false}));
    // With no session, cancelling reports false, yet the claims filed under s1 are still released.
    EXPECT_FALSE(ownership.hasActiveOwnership());
    // Nothing is left to release, so only the third effect reports done, even without a session.
    EXPECT_EQ(GlimmetReturningPropLifecycle::apply({true, true, true}, nullptr, ownership, "s1"),
              (GlimmetReturningPropTeardownApplyResult{false, false, true}));
}

TEST(GlimmetReturningPropLifecycle, ACompletedSessionIsReleasedAndClearedButNotCancelled) {
    GlimmetReturningPropOwnership ownership;
    auto session = runningSession("s1");
    ASSERT_TRUE(ownership.tryClaim(session.inputs().identity));
    // Completing first makes the session terminal, so the teardown below must not turn it into
    // cancelled.
    session.complete();
    const auto result =
        GlimmetReturningPropLifecycle::apply(GlimmetReturningPropTeardownReason::putAwayOrGone, &session, ownership, "s1");
    // Cancel reports false for a session that is already complete, while release and clear still
    // happen.
    EXPECT_EQ(result, (GlimmetReturningPropTeardownApplyResult{false, true, true}));
    EXPECT_EQ(session.phase(), GlimmetReturningPropSessionPhase::complete);
    EXPECT_FALSE(ownership.hasActiveOwnership());
}
