/*
 * Checks one reconciliation of local achievement progress with a remote record. The remote is
 * fetched first and adopted when its reset generation is newer; the local state is saved when the
 * local generation is newer. Otherwise the two are merged and the merge is saved, unless it
 * changes nothing. Each save names the tag it expects to replace, and a conflict carries the other
 * record and starts another attempt, with a pause between attempts, until attempts run out.
 * Session and cancellation probes stop stale or cancelled work, and transport failures map to
 * fixed results.
 */
#include "Sync/AchievementSyncExchange.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Progress = AchievementSyncProgress;
using Result = AchievementSyncExchangeResult;
using Failure = AchievementSyncTransportFailure;

namespace {

// at(100 × 86,400) places reconciliation one hundred days of seconds after the time base that at()
// uses.
const AchievementDate exchangeDate = at(100 * 86'400);
// unknownID has no definition, so its progress can only travel as a preserved record.
const AchievementID landedID{"paratrooper.firstLanding"}, splatsID{"slime.nineSplats"}, unknownID{"future.thing"};
const std::vector<AchievementDefinition> exchangeDefinitions = {
    defined(landedID.rawValue, AchievementProgressionRule::boolean(AchievementEventType{"paratrooper.landed"})),
    defined(splatsID.rawValue, AchievementProgressionRule::count(AchievementEventType{"slime.splat"}, 9)),
};

// Accepted state holding one device's splat count, with the revision and reset generation chosen
// per test.
AchievementSyncAccepted counted(std::int64_t count, std::int64_t revision = 1, std::int64_t generation = 0,
                                const std::string& device = "a") {
    return acceptedOf({{splatsID, Progress::counter({{actor(device), count}})}}, revision, generation);
}

// A transport whose calls follow a script: a failure to throw (an exception object) or, when the script
// runs out, the in-memory transport underneath.
class ScriptedTransport final : public AchievementSyncTransport {
public:
    // With no stored payload, the inner transport starts empty.
    explicit ScriptedTransport(std::optional<AchievementSyncRemotePayload> stored = std::nullopt) : inner(stored) {}

    std::optional<AchievementSyncRemotePayload> fetch() override {
        ++fetches;
        // The stored failure is thrown on every fetch, not only the first.
        if (fetchFailure) std::rethrow_exception(fetchFailure);
        return inner.fetch();
    }
    AchievementSyncRemotePayload save(const AchievementSyncSnapshot& snapshot,
                                      const std::optional<std::string>& expected) override {
        // Each save is recorded before any failure is thrown, so failed attempts are counted too.
        saves.push_back({snapshot, expected});
        // Failures are used one per save in the order queued; once none are left, saves reach the
        // inner transport.
        if (!saveFailures.empty()) {
            const auto failure = saveFailures.front();
            saveFailures.erase(saveFailures.begin());
            std::rethrow_exception(failure);
        }
        return inner.save(snapshot, expected);
    }

    InMemoryAchievementSyncTransport inner;
    std::exception_ptr fetchFailure;
    std::vector<std::exception_ptr> saveFailures;
    int fetches = 0;
    std::vector<std::pair<AchievementSyncSnapshot, std::optional<std::string>>> saves;
};

struct Exchange {
    // Attempt numbers passed to the pause function, in call order.
    std::vector<std::int64_t> sleeps;
    // Session returned by the probe. It starts equal to the session passed to reconcile, so work
    // counts as stale only after a test changes it.
    AchievementSyncSession current{4};

    Result reconcile(const AchievementSyncAccepted& local, AchievementSyncTransport& transport,
                     std::int64_t attempts = AchievementSyncExchange::maxAttempts,
                     const AchievementSyncExchange::CancellationProbe& cancelled = {}) {
        return AchievementSyncExchange::reconcile(
            local, exchangeDefinitions, exchangeDate, transport, AchievementSyncSession{4}, [this] { return current; },
            attempts, [this](std::int64_t attempt) { sleeps.push_back(attempt); }, cancelled);
    }
};

}  // namespace

TEST(AchievementSyncExchange, NoRecordSavesTheLocalStateWithoutATag) {
    InMemoryAchievementSyncTransport transport;
    auto local = counted(3);
    local.preservedUnknown.emplace(unknownID, Progress::boolean(true));
    Exchange run;
    // The in-memory transport's first tag is "1", and the record it stores includes the preserved
    // unknown record.
    EXPECT_EQ(run.reconcile(local, transport), Result::saved(local, "1"));
    EXPECT_EQ(transport.stored()->snapshot, AchievementSyncExchange::wireSnapshot(local));
    EXPECT_EQ(transport.saveCount(), 1);
    EXPECT_TRUE(run.sleeps.empty());
}

TEST(AchievementSyncExchange, ARemoteRecordTheMergeEqualsIsLeftUnchanged) {
    const auto state = counted(3, 6);
    InMemoryAchievementSyncTransport transport(AchievementSyncRemotePayload{state.snapshot, "12"});
    Exchange run;
    // The remote already equals the merge result, so nothing is saved and the remote tag is kept.
    EXPECT_EQ(run.reconcile(state, transport), Result::unchanged(state, "12"));
    EXPECT_EQ(transport.saveCount(), 0);
}

TEST(AchievementSyncExchange, ANewerRemoteGenerationIsAdoptedWithoutAMerge) {
    const auto remote = counted(1, 2, 5, "b");
    InMemoryAchievementSyncTransport transport(AchievementSyncRemotePayload{remote.snapshot, "7"});
    Exchange run;
    // The remote generation 5 beats the local 3, so the remote is adopted whole, even though the
    // local count of 40 and revision of 9 are larger.
    EXPECT_EQ(run.reconcile(counted(40, 9, 3), transport), Result::adoptedNewerGeneration(remote, "7"));
    EXPECT_EQ(transport.saveCount(), 0);
}

TEST(AchievementSyncExchange, ANewerLocalGenerationIsSavedOverTheRemoteTag) {
    const auto local = counted(2, 1, 5);
    ScriptedTransport transport(AchievementSyncRemotePayload{counted(40, 9, 3, "b").snapshot, "7"});
    Exchange run;
    // The local generation 5 beats the remote 3, so the local state is saved unmerged against the
    // remote tag "7", and the result carries the tag that save returned.
    EXPECT_EQ(run.reconcile(local, transport), Result::saved(local, "8"));
    ASSERT_EQ(transport.saves.size(), 1u);
    EXPECT_EQ(transport.saves[0].first, local.snapshot);
    EXPECT_EQ(transport.saves[0].second, "7");
}

TEST(AchievementSyncExchange, AMergeIsSavedAsThisDeviceHoldsIt) {
    InMemoryAchievementSyncTransport transport(AchievementSyncRemotePayload{counted(5, 4, 0, "b").snapshot, "3"});
    Exchange run;
    const Result result = run.reconcile(counted(2, 1), transport);
    // The per-device counts are combined as a:2 and b:5, and the saved revision is 5, one past the
    // remote's 4.
    const auto expected = acceptedOf({{splatsID, Progress::counter({{actor("a"), 2}, {actor("b"), 5}})}}, 5);
    EXPECT_EQ(result, Result::saved(expected, "4"));
}

TEST(AchievementSyncExchange, ConflictsRetryFromTheRecordTheyCarry) {
    InMemoryAchievementSyncTransport transport;
    // The first save finds this record in place and fails with a conflict carrying it.
    transport.replaceBeforeNextSave = AchievementSyncRemotePayload{counted(5, 2, 0, "b").snapshot, "30"};
    Exchange run;
    const Result result = run.reconcile(counted(2, 1), transport);
    // The second attempt merged the other device's record and saved against its tag.
    const auto expected = acceptedOf({{splatsID, Progress::counter({{actor("a"), 2}, {actor("b"), 5}})}}, 3);
    EXPECT_EQ(result, Result::saved(expected, "1"));
    EXPECT_EQ(transport.saveCount(), 2);
    // One pause, passed attempt 0, falls between the two saves.
    EXPECT_EQ(run.sleeps, std::vector<std::int64_t>{0});
}

TEST(AchievementSyncExchange, ThreeConflictsExhaustTheAttempts) {
    const AchievementSyncRemotePayload other{counted(5, 2, 0, "b").snapshot, "30"};
    ScriptedTransport transport;
    // Every save conflicts, and the default attempt limit allows three saves.
    for (int i = 0; i < 3; ++i) transport.saveFailures.push_back(std::make_exception_ptr(Failure::conflict(other)));
    Exchange run;
    EXPECT_EQ(run.reconcile(counted(2), transport), Result::of(Result::Kind::conflictExhausted));
    EXPECT_EQ(transport.saves.size(), 3u);
    // Pauses come only between attempts, so three attempts give two pauses, numbered 0 and 1.
    EXPECT_EQ(run.sleeps, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(transport.saves[0].second, std::nullopt);
    // The first save expects no tag because nothing was stored; later saves expect the tag carried
    // by the conflict.
    EXPECT_EQ(transport.saves[2].second, "30");
}

TEST(AchievementSyncExchange, NoAttemptsFetchOnly) {
    ScriptedTransport transport;
    Exchange run;
    // With zero attempts the remote is still fetched once, but no save is tried and the result is
    // exhausted.
    EXPECT_EQ(run.reconcile(counted(2), transport, 0), Result::of(Result::Kind::conflictExhausted));
    EXPECT_EQ(transport.fetches, 1);
    EXPECT_TRUE(transport.saves.empty());
}

TEST(AchievementSyncExchange, AMovedOnSessionOrACancelledTaskCancels) {
    {
        InMemoryAchievementSyncTransport transport;
        Exchange run;
        // The session moves on during the fetch, so the result is dropped before any save.
        transport.fetchHook = [&] { run.current = AchievementSyncSession{5}; };
        EXPECT_EQ(run.reconcile(counted(2), transport), Result::of(Result::Kind::cancelled));
        EXPECT_EQ(transport.saveCount(), 0);
    }
    {
        ScriptedTransport transport;
        Exchange run;
        // A probe session of 3 differs from the 4 the work was started for.
        run.current = AchievementSyncSession{3};
        EXPECT_EQ(run.reconcile(counted(2), transport), Result::of(Result::Kind::cancelled));
        EXPECT_EQ(transport.fetches, 0) << "nothing is fetched for stale work";
    }
    {
        // A cancellation seen at the start of the second attempt.
        ScriptedTransport transport;
        transport.saveFailures.push_back(
            std::make_exception_ptr(Failure::conflict({counted(5, 2, 0, "b").snapshot, "30"})));
        bool cancelled = false;
        Exchange run;
        const auto result = AchievementSyncExchange::reconcile(
            counted(2), exchangeDefinitions, exchangeDate, transport, AchievementSyncSession{4},
            [&] { return run.current; }, 3, [&](std::int64_t) { cancelled = true; }, [&] { return cancelled; });
        EXPECT_EQ(result, Result::of(Result::Kind::cancelled));
        EXPECT_EQ(transport.saves.size(), 1u);
    }
}

TEST(AchievementSyncExchange, InvalidRemoteSnapshotsAreRejected) {
    auto invalid = counted(2, 1, 0, "b").snapshot;
    // A negative sync revision makes the remote snapshot invalid.
    invalid.syncRevision = -1;
    const auto rejected = Result::rejectedRemote({AchievementSyncRejection::Reason::invalidRevision, {}});
    {
        InMemoryAchievementSyncTransport transport(AchievementSyncRemotePayload{invalid, "2"});
        Exchange run;
        EXPECT_EQ(run.reconcile(counted(2), transport), rejected);
        EXPECT_EQ(transport.stored()->snapshot, invalid) << "never overwritten";
    }
    {
        InMemoryAchievementSyncTransport transport;
        // Here the invalid record arrives with the conflict from the first save rather than from
        // the fetch.
        transport.replaceBeforeNextSave = AchievementSyncRemotePayload{invalid, "2"};
        Exchange run;
        EXPECT_EQ(run.reconcile(counted(2), transport), rejected) << "received with a conflict";
        EXPECT_EQ(transport.saveCount(), 1);
    }
}

TEST(AchievementSyncExchange, TransportFailuresMapToResults) {
    const auto local = counted(2);
    struct Case {
        std::exception_ptr failure;
        Result fromFetch;
        Result fromSave;
    };
    // Unavailability and any non-transport exception fall back to local-only results. A conflict
    // at fetch also falls back, while a conflict at save with one attempt exhausts the attempts.
    // Malformed data means an unreadable remote, and a transport cancellation cancels.
    const std::vector<Case> cases = {
        {std::make_exception_ptr(Failure::unavailable()), Result::localOnly(local), Result::localOnly(local)},
        {std::make_exception_ptr(std::runtime_error("socket closed")), Result::localOnly(local), Result::localOnly(local)},
        {std::make_exception_ptr(Failure::conflict({local.snapshot, "1"})), Result::localOnly(local),
         Result::of(Result::Kind::conflictExhausted)},
        {std::make_exception_ptr(Failure::malformed()), Result::of(Result::Kind::unreadableRemote),
         Result::of(Result::Kind::unreadableRemote)},
        {std::make_exception_ptr(Failure::cancelled()), Result::of(Result::Kind::cancelled),
         Result::of(Result::Kind::cancelled)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ScriptedTransport fetching;
        fetching.fetchFailure = cases[i].failure;
        Exchange run;
        EXPECT_EQ(run.reconcile(local, fetching), cases[i].fromFetch) << "fetch case " << i;
        // A failed fetch never leads to a save.
        EXPECT_TRUE(fetching.saves.empty());

        ScriptedTransport saving;
        saving.saveFailures.push_back(cases[i].failure);
        // With one attempt, a single failing save decides the result.
        EXPECT_EQ(run.reconcile(local, saving, 1), cases[i].fromSave) << "save case " << i;
    }
}

TEST(AchievementSyncExchange, WireSnapshotPutsPreservedRecordsBack) {
    auto accepted = counted(2, 1);
    // This record clashes with a preserved record for the same id.
    accepted.snapshot.progress.emplace(unknownID, Progress::boolean(false));
    accepted.preservedUnknown = {{unknownID, Progress::boolean(true)}, {AchievementID{"future.other"}, Progress::set({"x"})}};
    const auto wire = AchievementSyncExchange::wireSnapshot(accepted);
    // The splat record plus two preserved ones, with the clashing id counted once.
    EXPECT_EQ(wire.progress.size(), 3u);
    EXPECT_EQ(wire.progress.at(unknownID), Progress::boolean(true)) << "the preserved record wins a clash";
    EXPECT_EQ(wire.syncRevision, 1);
    EXPECT_EQ(wire.resetGeneration, accepted.snapshot.resetGeneration);
}

TEST(AchievementSyncExchange, BackoffPausesByAttempt) {
    using std::chrono::nanoseconds;
    struct Case {
        std::int64_t attempt;
        std::optional<nanoseconds> pause;
    };
    // There is no pause for attempts at or below 0; attempt 1 waits 200 ms and every later attempt
    // waits 500 ms.
    for (const Case& c : std::vector<Case>{{-3, std::nullopt},
                                           {0, std::nullopt},
                                           {1, nanoseconds(200'000'000)},
                                           {2, nanoseconds(500'000'000)},
                                           {7, nanoseconds(500'000'000)}}) {
        std::optional<nanoseconds> waited;
        // The sleep function receives the pause and is not called when there is none.
        AchievementSyncBackoff::sleepAttempt(c.attempt, [&](nanoseconds pause) { waited = pause; });
        EXPECT_EQ(waited, c.pause) << "attempt " << c.attempt;
    }
}
