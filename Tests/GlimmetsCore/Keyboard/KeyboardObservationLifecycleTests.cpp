/*
 * Tests the keyboard observation lifecycle: the reduce and fallback functions of the lifecycle
 * machine, the Fallback eligibility set type, the ten-row reference matrix, sessions driven
 * through each matrix case, and the fake access and secure-input probes. Reduce takes the current
 * phase, an event, environment signals, the candidate and two flags, one for a request already
 * attempted and one for observation that was running, and returns a Transition. The tests feed its
 * hasAttemptedAccessRequest back in to model repeated starts. An exhaustive sweep checks
 * invariants over every combination the helpers below build, and the session test reaches each
 * matrix outcome through the session API alone.
 */
#include "Keyboard/FakeKeyboardInputObserver.h"
#include "Keyboard/KeyboardObservationLifecycle.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Keyboard/KeyboardObservationSeam.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace glimmets;
using Phase = KeyboardObservationPhase;
using Candidate = KeyboardObservationLifecycleCandidate;
using Fallback = KeyboardObservationFallbackEligibility;
using Event = KeyboardObservationLifecycleEvent;
using Signals = KeyboardObservationEnvironmentSignals;
using Transition = KeyboardObservationLifecycleTransition;
using Case = KeyboardObservationLifecycleMatrixCase;
namespace Machine = KeyboardObservationLifecycleMachine;

namespace {

// There are nine phases, and both the exhaustive sweep count and the fallback table size depend on
// this number.
constexpr std::array allPhases{Phase::idle,
                               Phase::productDisabled,
                               Phase::starting,
                               Phase::observing,
                               Phase::permissionUnavailable,
                               Phase::permissionRevoked,
                               Phase::systemDisabled,
                               Phase::secureInputActive,
                               Phase::stopping};
// These are the two candidates: exactCG, which the reduce rows show needs listen access, and
// activity, which starts without it.
constexpr std::array allCandidates{Candidate::exactCG, Candidate::activity};
// This is the set of both fallbacks, the expected value wherever the exact candidate cannot
// observe.
const Fallback both{Fallback::activitySync, Fallback::autoplay};

// This builds twelve events: the three flag-carrying events in both forms, then the six without a
// flag.
std::vector<Event> allEvents() {
    std::vector<Event> events;
    for (bool flag : {false, true}) {
        events.push_back(Event::setProductEnabled(flag));
        events.push_back(Event::startAttempt(flag));
        events.push_back(Event::accessRequestCompleted(flag));
    }
    for (auto e : {Event::accessRevoked(), Event::systemDisabled(), Event::secureInputBegan(), Event::secureInputEnded(),
                   Event::putAway(), Event::stop()}) {
        events.push_back(e);
    }
    return events;
}

// Bit 0 sets product, bit 1 access, bit 2 secure input and bit 3 system observer disabled. For
// example, bits = 5 gives product on and secure input active with no access, so 16 values cover
// every combination.
std::vector<Signals> allEnvironments() {
    std::vector<Signals> environments;
    for (int bits = 0; bits < 16; ++bits) {
        environments.push_back({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0});
    }
    return environments;
}

// Signals: product, access, secure input, system observer disabled.
constexpr Signals good{true, true, false, false};
// Product is on and nothing blocks, but listen access is not granted, which is the case where an
// exact start must ask.
constexpr Signals ungranted{true, false, false, false};

}  // namespace

// Fallback depends only on phase and candidate. Running and transitional phases offer none and
// product off offers autoplay only. The permission and system phases offer both to exact but
// autoplay alone to activity, and only secure input gives both candidates both.
TEST(KeyboardObservationLifecycleMachine, FallbackForEachPhaseAndCandidate) {
    struct Row {
        Phase phase;
        Fallback exact;
        Fallback activity;
    };
    const Row rows[] = {
        {Phase::idle, Fallback::none, Fallback::none},
        {Phase::productDisabled, Fallback::autoplay, Fallback::autoplay},
        {Phase::starting, Fallback::none, Fallback::none},
        {Phase::observing, Fallback::none, Fallback::none},
        {Phase::stopping, Fallback::none, Fallback::none},
        {Phase::permissionUnavailable, both, Fallback::autoplay},
        {Phase::permissionRevoked, both, Fallback::autoplay},
        {Phase::systemDisabled, both, Fallback::autoplay},
        {Phase::secureInputActive, both, both},
    };
    // This keeps the table complete: adding a phase without a row fails here.
    ASSERT_EQ(std::size(rows), allPhases.size());
    for (const auto& row : rows) {
        EXPECT_EQ(Machine::fallback(row.phase, Candidate::exactCG), row.exact) << int(row.phase);
        EXPECT_EQ(Machine::fallback(row.phase, Candidate::activity), row.activity) << int(row.phase);
    }
}

TEST(KeyboardObservationLifecycleMachine, ReduceFollowsTheRulesForEachEvent) {
    struct Row {
        const char* name;
        Phase from;
        Event event;
        Signals environment;
        Candidate candidate;
        bool hasAttempted;
        bool wasObserving;
        // Expected: phase, hasAttemptedAccessRequest, shouldClearSession, mayRequestAccess, mayResumeObserving.
        Phase phase;
        bool attempted, clear, mayRequest, mayResume;
    };
    constexpr auto exact = Candidate::exactCG;
    constexpr auto activity = Candidate::activity;
    // At a start, product off outranks secure input and system disabled, and secure input outranks
    // system disabled. An answer is judged against the environment, so a refusal while access is
    // already granted still reaches observing. Ending secure input moves to idle, and it offers
    // resume only when observation was running, product is on, secure input is off, and the exact
    // candidate has access (activity needs none).
    const Row rows[] = {
        {"product off", Phase::observing, Event::setProductEnabled(false), good, exact, false, false,
         Phase::productDisabled, false, true, false, false},
        {"product on from disabled", Phase::productDisabled, Event::setProductEnabled(true), good, exact, true, false,
         Phase::idle, true, true, false, false},
        {"product on elsewhere", Phase::systemDisabled, Event::setProductEnabled(true), good, exact, false, false,
         Phase::systemDisabled, false, false, false, false},
        {"start, product first", Phase::idle, Event::startAttempt(true), {false, true, true, true}, exact, false,
         false, Phase::productDisabled, false, true, false, false},
        {"start, secure input", Phase::idle, Event::startAttempt(true), {true, true, true, true}, activity, false,
         false, Phase::secureInputActive, false, true, false, false},
        {"start, system disabled", Phase::idle, Event::startAttempt(true), {true, true, false, true}, exact, false,
         false, Phase::systemDisabled, false, true, false, false},
        {"start, activity needs no access", Phase::idle, Event::startAttempt(false), ungranted, activity, false,
         false, Phase::observing, false, false, false, false},
        {"start, exact granted", Phase::permissionUnavailable, Event::startAttempt(false), good, exact, true, false,
         Phase::observing, true, false, false, false},
        {"start, exact asks once", Phase::idle, Event::startAttempt(true), ungranted, exact, false, false,
         Phase::starting, true, false, true, false},
        {"start, exact already asked", Phase::idle, Event::startAttempt(true), ungranted, exact, true, false,
         Phase::permissionUnavailable, true, true, false, false},
        {"start, exact may not ask", Phase::idle, Event::startAttempt(false), ungranted, exact, false, false,
         Phase::permissionUnavailable, false, true, false, false},
        {"start, revoked stays revoked", Phase::permissionRevoked, Event::startAttempt(true), ungranted, exact, true,
         false, Phase::permissionRevoked, true, true, false, false},
        {"answer, activity", Phase::starting, Event::accessRequestCompleted(false), {false, false, true, true},
         activity, false, false, Phase::observing, true, false, false, false},
        {"answer granted", Phase::starting, Event::accessRequestCompleted(true), ungranted, exact, true, false,
         Phase::observing, true, false, false, false},
        {"answer refused but granted meanwhile", Phase::starting, Event::accessRequestCompleted(false), good, exact,
         true, false, Phase::observing, true, false, false, false},
        {"answer refused", Phase::starting, Event::accessRequestCompleted(false), ungranted, exact, true, false,
         Phase::permissionUnavailable, true, true, false, false},
        {"answer during secure input", Phase::starting, Event::accessRequestCompleted(true), {true, true, true, false},
         exact, false, false, Phase::secureInputActive, true, true, false, false},
        {"answer with product off", Phase::starting, Event::accessRequestCompleted(true), {false, true, false, true},
         exact, true, false, Phase::productDisabled, true, true, false, false},
        {"revoked, any candidate", Phase::idle, Event::accessRevoked(), good, activity, false, false,
         Phase::permissionRevoked, false, true, false, false},
        {"system disabled", Phase::observing, Event::systemDisabled(), good, exact, true, false, Phase::systemDisabled,
         true, true, false, false},
        {"secure input began", Phase::observing, Event::secureInputBegan(), good, exact, false, false,
         Phase::secureInputActive, false, true, false, false},
        {"secure input ended, resume", Phase::secureInputActive, Event::secureInputEnded(), good, exact, false, true,
         Phase::idle, false, false, false, true},
        {"secure input ended, activity without access", Phase::secureInputActive, Event::secureInputEnded(),
         ungranted, activity, false, true, Phase::idle, false, false, false, true},
        {"secure input ended, exact without access", Phase::secureInputActive, Event::secureInputEnded(), ungranted,
         exact, false, true, Phase::idle, false, false, false, false},
        {"secure input ended, was not observing", Phase::secureInputActive, Event::secureInputEnded(), good, exact,
         false, false, Phase::idle, false, false, false, false},
        {"secure input ended, still on", Phase::secureInputActive, Event::secureInputEnded(), {true, true, true, false},
         exact, false, true, Phase::idle, false, false, false, false},
        {"secure input ended, product off", Phase::secureInputActive, Event::secureInputEnded(),
         {false, true, false, false}, exact, false, true, Phase::idle, false, false, false, false},
        {"secure input ended while observing", Phase::observing, Event::secureInputEnded(), good, exact, false, true,
         Phase::observing, false, false, false, false},
        {"put away", Phase::starting, Event::putAway(), good, exact, true, false, Phase::idle, true, true, false, false},
        {"stop", Phase::secureInputActive, Event::stop(), good, activity, false, true, Phase::idle, false, true, false,
         false},
    };
    for (const auto& row : rows) {
        // Each row is a single call, and no state carries over from one row to the next.
        const Transition t =
            Machine::reduce(row.from, row.event, row.environment, row.candidate, row.hasAttempted, row.wasObserving);
        // The expected fallback is derived from Machine::fallback for the expected phase rather
        // than written per row, and escalateToBroaderAPI is always expected false.
        const Transition expected{row.phase,      Machine::fallback(row.phase, row.candidate),
                                  row.attempted,  row.clear,
                                  row.mayRequest, false,
                                  row.mayResume};
        EXPECT_EQ(t, expected) << row.name;
    }
}

TEST(KeyboardObservationLifecycleMachine, InvariantsHoldOverEveryPhaseEventEnvironmentAndCandidate) {
    int checked = 0;
    for (auto phase : allPhases) {
        for (const auto& event : allEvents()) {
            for (const auto& environment : allEnvironments()) {
                for (auto candidate : allCandidates) {
                    for (bool attempted : {false, true}) {
                        for (bool wasObserving : {false, true}) {
                            const auto t = Machine::reduce(phase, event, environment, candidate, attempted,
                                                           wasObserving);
                            ++checked;
                            // A transition's fallback must always agree with the fallback table
                            // for its new phase.
                            EXPECT_EQ(t.fallback, Machine::fallback(t.phase, candidate));
                            // No combination of inputs may ask for escalation to a broader API.
                            EXPECT_FALSE(t.escalateToBroaderAPI);
                            // Never a second request, and a request once made is never forgotten.
                            if (attempted) {
                                EXPECT_FALSE(t.mayRequestAccess);
                                EXPECT_TRUE(t.hasAttemptedAccessRequest);
                            }
                            // A request may only be offered by moving an exact start into
                            // starting, and the offer itself counts as the attempt.
                            if (t.mayRequestAccess) {
                                EXPECT_EQ(t.phase, Phase::starting);
                                EXPECT_TRUE(t.hasAttemptedAccessRequest);
                                EXPECT_EQ(candidate, Candidate::exactCG);
                            }
                            // Resume is offered only when secure input ends while in the
                            // secure-input phase.
                            if (t.mayResumeObserving) {
                                EXPECT_EQ(event, Event::secureInputEnded());
                                EXPECT_EQ(phase, Phase::secureInputActive);
                            }
                            // A start without access never leaves a revoked state, unless the first and
                            // only request may still be made.
                            if (phase == Phase::permissionRevoked && event.kind == Event::Kind::startAttempt &&
                                candidate == Candidate::exactCG && environment.productObservationEnabled &&
                                !environment.secureEventInputEnabled && !environment.systemObserverDisabled &&
                                !environment.listenAccessGranted && (attempted || !event.payload)) {
                                EXPECT_EQ(t.phase, Phase::permissionRevoked);
                            }
                            // Nothing is cleared into a phase that observes.
                            if (t.shouldClearSession) {
                                EXPECT_NE(t.phase, Phase::observing);
                                EXPECT_NE(t.phase, Phase::starting);
                            }
                            // Only a clear passes through stopping; the machine never leads there.
                            if (phase != Phase::stopping) {
                                EXPECT_NE(t.phase, Phase::stopping);
                            }
                        }
                    }
                }
            }
        }
    }
    // The expected count is 9 phases × 12 events × 16 environments × 2 candidates × 2 × 2 flags =
    // 13,824 calls, so a shrunken helper list shows up here.
    EXPECT_EQ(checked, 9 * 12 * 16 * 2 * 2 * 2);
}

TEST(KeyboardObservationLifecycleMachine, RepeatedExactStartAsksOnlyOnce) {
    // The first start from idle offers the request and moves to starting with no fallback.
    auto first = Machine::reduce(Phase::idle, Event::startAttempt(true), ungranted, Candidate::exactCG, false, false);
    EXPECT_EQ(first.phase, Phase::starting);
    EXPECT_TRUE(first.mayRequestAccess);
    EXPECT_EQ(first.fallback, Fallback::none);
    // Only the attempt flag is carried forward, with the environment still ungranted. With the
    // request spent, the phase drops to permissionUnavailable, the session is cleared and both
    // fallbacks open.
    auto again = Machine::reduce(first.phase, Event::startAttempt(true), ungranted, Candidate::exactCG,
                                 first.hasAttemptedAccessRequest, false);
    EXPECT_EQ(again.phase, Phase::permissionUnavailable);
    EXPECT_FALSE(again.mayRequestAccess);
    EXPECT_TRUE(again.shouldClearSession);
    EXPECT_EQ(again.fallback, both);
}

TEST(KeyboardObservationFallbackEligibility, SetOperationsAndNamedValues) {
    // Fallback acts as a set of two members with raw values 1 and 2, and none (0) is both the
    // empty set and the default-constructed value.
    EXPECT_EQ(Fallback::none.rawValue, 0);
    EXPECT_EQ(Fallback::activitySync.rawValue, 1);
    EXPECT_EQ(Fallback::autoplay.rawValue, 2);
    EXPECT_EQ(Fallback::exactUnavailableDefaults, both);
    EXPECT_EQ(Fallback::secureInputDefaults, both);
    EXPECT_EQ(Fallback::productDisabledDefaults, Fallback::autoplay);
    EXPECT_EQ((Fallback{}), Fallback::none);
    EXPECT_TRUE(Fallback::none.isEmpty());
    EXPECT_TRUE(both.includesActivitySync() && both.includesAutoplay());
    EXPECT_FALSE(Fallback::autoplay.includesActivitySync());

    // The operator forms must agree with the named methods: | with unionWith, & with intersection,
    // ^ with symmetricDifference and - with subtracting.
    EXPECT_EQ(Fallback::activitySync | Fallback::autoplay, both);
    EXPECT_EQ(both & Fallback::autoplay, Fallback::autoplay);
    EXPECT_EQ(both ^ Fallback::autoplay, Fallback::activitySync);
    EXPECT_EQ(both - Fallback::activitySync, Fallback::autoplay);
    EXPECT_EQ(Fallback::activitySync.unionWith(Fallback::autoplay), both);
    EXPECT_EQ(both.intersection(Fallback::activitySync), Fallback::activitySync);
    EXPECT_EQ(both.symmetricDifference(both), Fallback::none);
    EXPECT_EQ(both.subtracting(Fallback::autoplay), Fallback::activitySync);
    EXPECT_TRUE(Fallback::autoplay.isSubset(both));
    EXPECT_FALSE(both.isSubset(Fallback::autoplay));
    EXPECT_TRUE(both.isSuperset(Fallback::activitySync));
    EXPECT_TRUE(Fallback::autoplay.isDisjoint(Fallback::activitySync));
    EXPECT_FALSE(both.isDisjoint(Fallback::autoplay));
    EXPECT_TRUE(both.contains(Fallback::autoplay));
    EXPECT_FALSE(Fallback::autoplay.contains(both));

    // Mutating calls report what changed. insert returns true only for a new member, update
    // returns nullopt when the member was absent and the member when it replaced one, and remove
    // returns the member or nullopt when it was not there.
    Fallback set = Fallback::none;
    EXPECT_TRUE(set.insert(Fallback::autoplay));
    EXPECT_FALSE(set.insert(Fallback::autoplay));
    EXPECT_EQ(set.update(Fallback::activitySync), std::nullopt);
    EXPECT_EQ(set.update(Fallback::activitySync), Fallback::activitySync);
    EXPECT_EQ(set, both);
    EXPECT_EQ(set.remove(Fallback::autoplay), Fallback::autoplay);
    EXPECT_EQ(set.remove(Fallback::autoplay), std::nullopt);
    EXPECT_EQ(set, Fallback::activitySync);
    // Traced: activitySync joined with autoplay is both, and intersecting that with autoplay gives
    // autoplay. Autoplay's symmetric difference with both is activitySync, and subtracting
    // activitySync leaves the empty set.
    set.formUnion(Fallback::autoplay);
    set.formIntersection(Fallback::autoplay);
    EXPECT_EQ(set, Fallback::autoplay);
    set.formSymmetricDifference(both);
    EXPECT_EQ(set, Fallback::activitySync);
    set.subtract(Fallback::activitySync);
    EXPECT_TRUE(set.isEmpty());
}

TEST(KeyboardObservationLifecycleMatrix, TenReferenceRowsVerbatim) {
    using Expectation = KeyboardObservationLifecycleMatrixExpectation;
    struct Row {
        int raw;
        Case matrixCase;
        const char* title;
        Expectation expectation;
    };
    // Each expectation holds the exact phase and fallback, the activity phase and fallback, two
    // flags and a note. For example, case 7 leaves both candidates in systemDisabled, with both
    // fallbacks for exact and autoplay only for activity, matching the fallback table.
    const Row rows[] = {
        {1, Case::productDisabled, "observation disabled by product setting",
         {Phase::productDisabled, Fallback::autoplay, Phase::productDisabled, Fallback::autoplay, false, false,
          "Product off → Autoplay only; no observer start"}},
        {2, Case::firstAttemptUngranted, "first attempt with permission not granted",
         {Phase::permissionUnavailable, both, Phase::observing, Fallback::none, false, false,
          "Exact: no request yet → unavailable + Activity/Autoplay eligibility; Activity starts without Exact TCC"}},
        {3, Case::userDeclines, "user declines / does not grant",
         {Phase::permissionUnavailable, both, Phase::observing, Fallback::none, false, false,
          "One-shot request denied; no prompt loop; no NSEvent escalation"}},
        {4, Case::grantAndStart, "permission granted and observer starts",
         {Phase::observing, Fallback::none, Phase::observing, Fallback::none, false, false,
          "Both candidates observing when their gates pass"}},
        {5, Case::midSessionRevoke, "permission revoked while app remains open",
         {Phase::permissionRevoked, both, Phase::observing, Fallback::none, true, false,
          "Exact: clear aggregates on revoke; owner-manual TCC revoke. Activity unaffected by Exact revoke"}},
        {6, Case::relaunchAfterRevoke, "app relaunched after revocation",
         {Phase::permissionRevoked, both, Phase::observing, Fallback::none, false, false,
          "Fresh process: Exact start sees ungranted after prior revoke posture → revoked/unavailable + fallback"}},
        {7, Case::systemDisabled, "monitor unavailable / system-disabled",
         {Phase::systemDisabled, both, Phase::systemDisabled, Fallback::autoplay, false, false,
          "Tap/monitor killed → clear; Duck stays usable via fallback"}},
        {8, Case::secureInputActive, "secure-input fixture active",
         {Phase::secureInputActive, both, Phase::secureInputActive, both, true, true,
          "IsSecureEventInputEnabled — temporary unavailable; never bypass. Owner-manual password-field fixture"}},
        {9, Case::secureInputEnds, "secure-input ends; resume if supported",
         {Phase::idle, Fallback::none, Phase::idle, Fallback::none, true, true,
          "mayResumeObserving when still granted; aggregates stay clear until restart"}},
        {10, Case::putAwayDuringIncompletePrompt, "Put Away during incomplete Settings/prompt flow",
         {Phase::idle, Fallback::none, Phase::idle, Fallback::none, false, false,
          "Put Away / teardown → idle + clear; no crash; no prompt loop"}},
    };
    // The case list must hold exactly these ten cases in this order, because entry i is compared
    // with row i.
    ASSERT_EQ(allKeyboardObservationLifecycleMatrixCases.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        EXPECT_EQ(allKeyboardObservationLifecycleMatrixCases[i], row.matrixCase);
        EXPECT_EQ(rawValue(row.matrixCase), row.raw);
        // Raw value and case must round-trip in both directions for every row.
        EXPECT_EQ(keyboardObservationLifecycleMatrixCaseFromRawValue(row.raw), row.matrixCase);
        EXPECT_EQ(title(row.matrixCase), row.title);
        EXPECT_EQ(KeyboardObservationLifecycleMatrix::expectation(row.matrixCase), row.expectation) << row.raw;
    }
    // Raw values outside 1 to 10, including zero and negatives, map to no case.
    for (int outside : {0, 11, -1}) {
        EXPECT_EQ(keyboardObservationLifecycleMatrixCaseFromRawValue(outside), std::nullopt);
    }
}

// Each reference case reproduced on a session for both candidates, without a person at the machine.
TEST(KeyboardObservationLifecycleMatrix, SessionsReachEveryReferenceOutcome) {
    // Each call builds a fresh session, so no phase or spent request leaks between cases or
    // candidates. The result is the session's phase and fallback eligibility after the case's
    // events.
    const auto reach = [](Case matrixCase, Candidate candidate) {
        auto session = KeyboardObservationSession::make();
        auto& s = *session;
        const bool exact = candidate == Candidate::exactCG;
        // Only the environment and whether asking is allowed vary here, and the candidate is the
        // one the earlier start recorded.
        const auto start = [&](bool allowRequest, Signals environment) {
            s.applyLifecycle(Event::startAttempt(allowRequest), environment);
        };
        // A start records the candidate.
        s.start(std::make_shared<FakeKeyboardInputObserver>(), candidate);
        // The immediate stop keeps the recorded candidate, because the outcomes below differ by
        // candidate.
        s.stop();
        switch (matrixCase) {
            case Case::productDisabled:
                // Product off with access granted shows that product off alone decides.
                start(true, {false, true, false, false});
                break;
            case Case::firstAttemptUngranted:
                // Asking is forbidden, so exact goes straight to permissionUnavailable, while
                // activity needs no access and observes.
                start(false, ungranted);
                break;
            case Case::userDeclines:
                start(true, ungranted);
                // Only exact reaches starting here, because activity already observes without
                // asking.
                if (exact) {
                    EXPECT_EQ(s.phase(), Phase::starting);
                    s.applyLifecycle(Event::accessRequestCompleted(false), ungranted);
                    // No prompt loop: the next attempt may not ask again.
                    EXPECT_FALSE(s.applyLifecycle(Event::startAttempt(true), ungranted).mayRequestAccess);
                }
                break;
            case Case::grantAndStart:
                start(true, good);
                break;
            case Case::midSessionRevoke:
                start(true, good);
                if (exact) s.markPermissionRevoked();  // the activity path is not told of an exact revoke
                break;
            case Case::relaunchAfterRevoke:
                // Exact asks, is granted, then loses access. The fresh start then finds the
                // request spent and stays revoked, while activity simply observes.
                start(true, ungranted);
                if (exact) {
                    s.applyLifecycle(Event::accessRequestCompleted(true), good);
                    s.markPermissionRevoked();
                    start(true, ungranted);
                }
                break;
            case Case::systemDisabled:
                start(true, good);
                // Both candidates are observing before the mark, after which exact offers both
                // fallbacks and activity offers autoplay alone.
                s.markSystemDisabled();
                break;
            case Case::secureInputActive:
                start(true, good);
                s.markSecureInputActive();
                break;
            case Case::secureInputEnds:
                start(true, good);
                s.markSecureInputActive();
                // With access granted and observation running, the end of secure input offers a
                // resume, but the sample stays cleared and the phase stays idle until a new start.
                EXPECT_TRUE(s.markSecureInputEnded(good).mayResumeObserving);
                EXPECT_EQ(s.sample(), KeyboardObservationSample::cleared);
                break;
            case Case::putAwayDuringIncompletePrompt:
                // Exact without access is stopped mid-prompt in starting, while activity is given
                // access and observes, so teardown is tested from both states.
                start(true, exact ? ungranted : good);
                EXPECT_EQ(s.phase(), exact ? Phase::starting : Phase::observing);
                s.teardown();
                if (exact) {
                    // The request made before Put Away is remembered: no prompt loop.
                    EXPECT_TRUE(s.hasAttemptedAccessRequest());
                    EXPECT_FALSE(s.applyLifecycle(Event::startAttempt(true), ungranted).mayRequestAccess);
                    // The refused retry left exact in an unavailable phase, so a second teardown
                    // returns it to idle for the comparison.
                    s.teardown();
                }
                break;
        }
        return std::pair{s.phase(), s.fallbackEligibility()};
    };
    for (auto matrixCase : allKeyboardObservationLifecycleMatrixCases) {
        const auto expected = KeyboardObservationLifecycleMatrix::expectation(matrixCase);
        // Each case runs once per candidate and is compared with the matching half of the
        // expectation.
        EXPECT_EQ(reach(matrixCase, Candidate::exactCG), (std::pair{expected.exactPhase, expected.exactFallback}))
            << title(matrixCase);
        EXPECT_EQ(reach(matrixCase, Candidate::activity),
                  (std::pair{expected.activityPhase, expected.activityFallback}))
            << title(matrixCase);
    }
}

TEST(FakeKeyboardObservationProbes, EveryCallCountsOnceWhateverTheAnswer) {
    // The fakes answer with whatever their public fields hold at call time and count every call
    // whatever the answer. Here (false, true) makes preflight refuse and request grant.
    FakeKeyboardObservationAccessProbe access(false, true);
    EXPECT_FALSE(access.preflightListenAccessGranted());
    EXPECT_TRUE(access.requestListenAccess());
    access.preflightGranted = true;
    access.requestGranted = false;
    EXPECT_TRUE(access.preflightListenAccessGranted());
    EXPECT_FALSE(access.requestListenAccess());
    EXPECT_EQ(access.preflightCallCount(), 2);
    EXPECT_EQ(access.requestCallCount(), 2);

    FakeKeyboardObservationSecureInputProbe secure(true);
    // Calling through the probe interface checks that the override answers and counts just as a
    // direct call does.
    KeyboardObservationSecureInputProbing& probe = secure;
    EXPECT_TRUE(probe.isSecureEventInputEnabled());
    secure.enabled = false;
    EXPECT_FALSE(probe.isSecureEventInputEnabled());
    EXPECT_EQ(secure.callCount(), 2);
}
