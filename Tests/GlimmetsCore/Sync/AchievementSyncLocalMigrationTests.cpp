/*
 * Tests AchievementSyncLocalMigration, which prepares the one-time import of local achievement
 * progress into a sync baseline and converts local progress records into sync progress. prepare
 * first validates the account token, then reads the baseline through an
 * AchievementSyncBaselineAccess. It reuses the stored actor or asks the supplied factory for one,
 * writes the baseline back when its state changes, and reports the outcome as an
 * AchievementSyncLocalImport kind. MemoryBaseline counts reads and writes and can be made to fail
 * writes, and Preparer counts factory calls, so each test checks what was touched as well as what
 * came back.
 */
#include "Sync/AchievementSyncLocalMigration.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Progress = AchievementSyncProgress;
using Import = AchievementSyncLocalImport;
using Kind = AchievementSyncLocalImport::Kind;

namespace {

// unknown has no definition below, so snapshot routes its records to preservedUnknown rather than
// the snapshot's progress.
const AchievementID landed{"paratrooper.firstLanding"}, splats{"slime.nineSplats"}, either{"pair.any"},
    both{"pair.all"}, unknown{"future.thing"};
// either (any-of) maps to boolean progress, both (all-of) to set progress, and splats (count) to a
// per-actor counter.
const std::vector<AchievementDefinition> definitions = {
    defined(landed.rawValue, AchievementProgressionRule::boolean(AchievementEventType{"paratrooper.landed"})),
    defined(splats.rawValue, AchievementProgressionRule::count(AchievementEventType{"slime.splat"}, 9)),
    defined(either.rawValue, AchievementProgressionRule::anyOf({AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"}})),
    defined(both.rawValue, AchievementProgressionRule::allOf({AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"}})),
};

// The baseline document in memory, counting what reaches it.
class MemoryBaseline final : public AchievementSyncBaselineAccess {
public:
    // The fields are mutable because the interface's read and write are const. Each read is
    // counted so a test can prove that no read happened.
    AchievementSyncBaselineRead read() const override {
        ++reads;
        return document;
    }
    // The throw comes before the document changes, so a failed write leaves the previous document
    // and the write count as they were.
    void write(const AchievementSyncLocalBaseline& baseline) const override {
        if (failWrites) throw std::runtime_error("disk full");
        document = AchievementSyncBaselineRead::ready(baseline, 0);
        ++writes;
    }

    // Starts missing, which prepare treats as a first import that needs a new actor.
    mutable AchievementSyncBaselineRead document = AchievementSyncBaselineRead::missing();
    mutable int reads = 0;
    mutable int writes = 0;
    bool failWrites = false;
};

AchievementProgressRecord record(std::int64_t count, std::optional<AchievementDate> unlockedAt = {},
                                 std::set<AchievementEventType> types = {}) {
    return {count, unlockedAt, std::move(types)};
}

AchievementProgressState progressOf(std::map<AchievementID, AchievementProgressRecord> records) {
    AchievementProgressState state;
    state.records = std::move(records);
    state.acceptedOccurrenceIDs.insert(AchievementEventID{"occurrence-1"});
    return state;
}

// The defaults describe a baseline with no account token at reset generation 0.
AchievementSyncLocalBaseline baselineOf(std::string actorRaw, bool imported, std::optional<std::string> token = {},
                                        std::int64_t generation = 0) {
    AchievementSyncLocalBaseline baseline;
    baseline.actorRawValue = std::move(actorRaw);
    baseline.resetGeneration = generation;
    baseline.localProgressImported = imported;
    baseline.accountToken = std::move(token);
    return baseline;
}

// The factory always returns actor("new"), which the first test shows being written to the
// baseline as the raw value device-new.
struct Preparer {
    int actorsMade = 0;
    Import operator()(const MemoryBaseline& store, const std::optional<std::string>& token,
                      const AchievementProgressState& progress = progressOf({{splats, record(4)}})) {
        return AchievementSyncLocalMigration::prepare(progress, store, definitions, token, [this] {
            ++actorsMade;
            return actor("new");
        });
    }
};

}  // namespace

// From a missing baseline, prepare makes one actor and writes a baseline that is marked imported
// and bound to the token. It credits the local count of 4 to the new actor at revision 1,
// generation 0. A second call finds the mark and returns alreadyImported with no accepted state,
// no new actor and no further write.
TEST(AchievementSyncLocalMigration, TheFirstImportMakesOneActorAtGenerationZero) {
    MemoryBaseline store;
    Preparer prepare;
    const Import first = prepare(store, "account-1");
    ASSERT_EQ(first.kind, Kind::imported);
    EXPECT_EQ(prepare.actorsMade, 1);
    const auto written = baselineOf("device-new", true, "account-1");
    EXPECT_EQ(first.baseline, written);
    EXPECT_EQ(store.document, AchievementSyncBaselineRead::ready(written, 0));
    EXPECT_EQ(first.accepted, acceptedOf({{splats, Progress::counter({{actor("new"), 4}})}}, 1, 0));

    const Import again = prepare(store, "account-1");
    EXPECT_EQ(again, (Import{Kind::alreadyImported, std::nullopt, written}));
    EXPECT_EQ(prepare.actorsMade, 1);
    EXPECT_EQ(store.writes, 1);
}

// Every case starts from an existing baseline, so the stored actor is reused and the factory never
// runs. A token binds a baseline that has none, while a matching or absent token changes nothing.
// A different token, compared case-sensitively, is refused without touching the document. Only a
// baseline not yet imported yields an import, which also records any given token.
TEST(AchievementSyncLocalMigration, FollowsTheStatesOfTheBaseline) {
    struct Case {
        const char* name;
        AchievementSyncBaselineRead before;
        std::optional<std::string> token;
        Kind kind;
        std::optional<AchievementSyncLocalBaseline> after;  // the document afterwards
    };
    const auto unbound = baselineOf("device-old", true);
    const auto boundT = baselineOf("device-old", true, "account-T");
    const auto pending = baselineOf("device-old", false, std::nullopt, 3);
    const auto pendingBound = baselineOf("device-old", false, "account-T", 3);
    // pending with the imported mark set is what an import without a token writes.
    auto marked = pending;
    marked.localProgressImported = true;
    auto markedWithU = marked;
    markedWithU.accountToken = "account-U";
    auto markedBound = pendingBound;
    markedBound.localProgressImported = true;
    const auto ready = [](const AchievementSyncLocalBaseline& b) { return AchievementSyncBaselineRead::ready(b, 0); };
    auto unboundNowU = unbound;
    unboundNowU.accountToken = "account-U";

    const std::vector<Case> cases = {
        {"imported, no token given", ready(unbound), std::nullopt, Kind::alreadyImported, unbound},
        {"imported, a token given", ready(unbound), "account-U", Kind::bound, unboundNowU},
        {"bound, the same token", ready(boundT), "account-T", Kind::alreadyImported, boundT},
        {"bound, no token", ready(boundT), std::nullopt, Kind::alreadyImported, boundT},
        {"bound, another token", ready(boundT), "account-U", Kind::refusedAccountSwitch, boundT},
        {"bound, the token in other case", ready(boundT), "ACCOUNT-T", Kind::refusedAccountSwitch, boundT},
        {"not imported, no token", ready(pending), std::nullopt, Kind::imported, marked},
        {"not imported, a token", ready(pending), "account-U", Kind::imported, markedWithU},
        {"not imported, bound, same token", ready(pendingBound), "account-T", Kind::imported, markedBound},
        {"not imported, bound, another token", ready(pendingBound), "account-U", Kind::refusedAccountSwitch, pendingBound},
    };
    for (const Case& c : cases) {
        MemoryBaseline store;
        store.document = c.before;
        Preparer prepare;
        const Import result = prepare(store, c.token);
        EXPECT_EQ(result.kind, c.kind) << c.name;
        EXPECT_EQ(store.document.state, c.after) << c.name;
        EXPECT_EQ(result.baseline, c.after) << c.name << ": the baseline as read or as written";
        // One write is expected exactly when the document's state differs from what it was before.
        EXPECT_EQ(store.writes, c.before.state == *c.after ? 0 : 1) << c.name;
        EXPECT_EQ(prepare.actorsMade, 0) << c.name;
        // Only an import returns an accepted state; every other kind returns none.
        if (c.kind == Kind::imported) {
            // The existing actor and generation.
            EXPECT_EQ(result.accepted, acceptedOf({{splats, Progress::counter({{actor("old"), 4}})}}, 1, 3)) << c.name;
        } else {
            EXPECT_EQ(result.accepted, std::nullopt) << c.name;
        }
    }
}

// An unsupported schema, a corrupt document, or a ready baseline whose actor fails validation each
// throw AchievementSyncBaselineError. In every case nothing is written, the document is unchanged
// and no actor is made.
TEST(AchievementSyncLocalMigration, UnusableBaselinesThrowAndStay) {
    struct Case {
        AchievementSyncBaselineRead before;
        AchievementSyncBaselineError error;
    };
    for (const Case& c : std::vector<Case>{
             {AchievementSyncBaselineRead::unsupportedSchema(2), AchievementSyncBaselineError::unsupportedSchema(2)},
             {AchievementSyncBaselineRead::corrupt(), AchievementSyncBaselineError::corrupt()},
             // The store reports a bad actor as corrupt already; the import checks again before marking.
             {AchievementSyncBaselineRead::ready(baselineOf("bad_actor", false), 0), AchievementSyncBaselineError::corrupt()},
         }) {
        MemoryBaseline store;
        store.document = c.before;
        Preparer prepare;
        try {
            prepare(store, "account-1");
            ADD_FAILURE() << "no error";
        } catch (const AchievementSyncBaselineError& error) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(store.writes, 0);
        EXPECT_EQ(store.document, c.before);
        EXPECT_EQ(prepare.actorsMade, 0);
    }
}

// The store holds a corrupt document, so any read would throw. Getting invalidAccountToken with
// zero reads shows the token is checked first. The inputs include an underscore, an empty string
// and 65 characters.
TEST(AchievementSyncLocalMigration, AnInvalidTokenIsRefusedBeforeAnyRead) {
    for (const std::string& token : std::vector<std::string>{"abc123", "account_token", "", std::string(65, 'a')}) {
        MemoryBaseline store;
        store.document = AchievementSyncBaselineRead::corrupt();
        Preparer prepare;
        EXPECT_EQ(prepare(store, token).kind, Kind::invalidAccountToken) << token;
        EXPECT_EQ(store.reads, 0);
    }
}

// The write's exception reaches the caller and the document stays missing, so no import is
// recorded and the retry imports normally.
TEST(AchievementSyncLocalMigration, AFailedWriteReportsNoImport) {
    MemoryBaseline store;
    store.failWrites = true;
    Preparer prepare;
    EXPECT_THROW(prepare(store, std::nullopt), std::runtime_error);
    EXPECT_EQ(store.document, AchievementSyncBaselineRead::missing());
    store.failWrites = false;
    EXPECT_EQ(prepare(store, std::nullopt).kind, Kind::imported) << "the next call tries again";
}

// Boolean and any-of rules give boolean progress, true when counted or dated. Count rules give the
// supplied actor's count, with negatives clamped to 0, and all-of gives a set of the non-empty
// types. Records without a definition go to preservedUnknown: types make a set, otherwise a
// positive count makes a counter, otherwise a boolean that is true only when dated.
TEST(AchievementSyncLocalMigration, SnapshotMapsEachRecordByItsRule) {
    const auto date = at(86'400);
    // Includes an empty event type, which set progress leaves out.
    const std::set<AchievementEventType> events = {AchievementEventType{"pair.a"}, AchievementEventType{}};
    struct Case {
        const char* name;
        AchievementID id;
        AchievementProgressRecord record;
        Progress expected;
    };
    const auto a = actor("a");
    const std::vector<Case> cases = {
        {"boolean, counted, locked", landed, record(2), Progress::boolean(true)},
        {"boolean, untouched", landed, record(0), Progress::boolean(false)},
        {"boolean, unlocked", landed, record(0, date), Progress::boolean(true, date)},
        {"any-of stays boolean", either, record(0, std::nullopt, events), Progress::boolean(false)},
        {"any-of, unlocked", either, record(1, date, events), Progress::boolean(true, date)},
        {"count", splats, record(9, date), Progress::counter({{a, 9}}, date)},
        {"count of 0", splats, record(0), Progress::counter({{a, 0}})},
        {"count of -2", splats, record(-2), Progress::counter({{a, 0}})},
        {"all-of, an empty type dropped", both, record(1, std::nullopt, events), Progress::set({"pair.a"})},
        {"all-of, no types", both, record(0), Progress::set({})},
        {"unknown with types", unknown, record(3, date, events), Progress::set({"pair.a"}, date)},
        {"unknown with a count", unknown, record(3), Progress::counter({{a, 3}})},
        {"unknown, nothing counted", unknown, record(0, date), Progress::boolean(true, date)},
        {"unknown, negative, locked", unknown, record(-1), Progress::boolean(false)},
    };
    for (const Case& c : cases) {
        const auto accepted = AchievementSyncLocalMigration::snapshot(progressOf({{c.id, c.record}}), definitions, a, 7);
        // Undefined IDs land in preservedUnknown and defined ones in the snapshot's progress, and
        // the other map must stay empty.
        const auto& where = c.id == unknown ? accepted.preservedUnknown : accepted.snapshot.progress;
        const auto& other = c.id == unknown ? accepted.snapshot.progress : accepted.preservedUnknown;
        ASSERT_EQ(where.count(c.id), 1u) << c.name;
        EXPECT_EQ(where.at(c.id), c.expected) << c.name;
        EXPECT_TRUE(other.empty()) << c.name;
        // The generation comes from the argument, while revision and schema are both 1.
        EXPECT_EQ(accepted.snapshot.resetGeneration, 7);
        EXPECT_EQ(accepted.snapshot.syncRevision, 1);
        EXPECT_EQ(accepted.snapshot.schemaVersion, 1);
    }
    // A record under an empty ID is dropped, leaving an otherwise empty accepted state at revision
    // 1, generation 0.
    const auto withEmptyID = AchievementSyncLocalMigration::snapshot(progressOf({{AchievementID{}, record(3)}}), definitions, a, 0);
    EXPECT_EQ(withEmptyID, acceptedOf({}, 1, 0));
}
