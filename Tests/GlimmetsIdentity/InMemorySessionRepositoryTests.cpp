/*
 * Checks the in-memory session store and the JSON form of a session record. Each case builds
 * records with the local record helper, which fixes every field except the account, digest, source
 * and client class, so a case varies only what it tests. The cases cover which digest texts are
 * accepted and how they are normalised, the exact JSON shape in both directions, refusal of
 * duplicate inserts, first-wins revocation, which sessions each bulk revocation selects, and that
 * racing inserts of one digest store a single record.
 */
#include "IdentityDomainFakes.h"
#include "IdentityJson.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using nlohmann::json;

namespace {

// Unwraps make's result without a check, so it is only called with texts that make accepts, such
// as the plain letters used throughout.
SessionCredentialDigest digest(const std::string& text) { return *SessionCredentialDigest::make(text); }

// Builds a live session: a newly constructed SessionID, which the tests treat as distinct from
// every other, created at 0 and expiring at 1000, with no revocation instant and no user label.
// Callers set the source authorization and client class only when a case depends on them.
SessionRecord record(const std::string& digestText, const AccountID& account,
                     std::optional<WorkDeviceAuthorizationID> source = std::nullopt,
                     SessionClientClass clientClass = SessionClientClass::personalDevice) {
    return {SessionID(), account, digest(digestText), Timestamp{0}, Timestamp{1000}, std::nullopt, clientClass,
            std::nullopt, source};
}

}  // namespace

TEST(InMemorySessionRepository, DigestsAreShortLettersMarksAndDigitsKeptLowerCased) {
    // stored is the expected rawValue after normalisation, or nullopt when make must refuse the
    // text.
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> stored;
    };
    // Accepted texts are letters, combining marks or digits of any script, stored lower-cased. The
    // empty text, blanks and a hyphen are refused, and the 256/257 pair pins the length limit.
    const Case cases[] = {
        {"upper-case hex", "ABCDEF0123", "abcdef0123"},
        {"non-ASCII letters", "\u00C9T\u00C9\u0416\u6F22", "\u00E9t\u00E9\u0436\u6F22"},
        {"digits of another script", "\u0661\u0662\u0663", "\u0661\u0662\u0663"},
        {"a combining mark", "e\u0301", "e\u0301"},
        {"256 characters", std::string(256, 'a'), std::string(256, 'a')},
        {"empty", "", std::nullopt},
        {"257 characters", std::string(257, 'a'), std::nullopt},
        {"inner space", "ab cd", std::nullopt},
        {"leading blank", " abcd", std::nullopt},
        {"hyphen", "ab-cd", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto made = SessionCredentialDigest::make(c.text);
        // Acceptance is compared first, and the stored form is only read when both sides hold a
        // value, so a wrong acceptance never dereferences an empty optional.
        EXPECT_EQ(made.has_value(), c.stored.has_value()) << c.name;
        if (made && c.stored) {
            EXPECT_EQ(made->rawValue(), *c.stored) << c.name;
        }
    }
    // Equality is on the normalised form, so digests differing only in letter case are one key.
    EXPECT_EQ(digest("ABC"), digest("abc"));
    // Decoding from JSON applies the same rule: it lower-cases, and a refused text surfaces as a
    // json::exception rather than an empty value.
    EXPECT_EQ(digestFromJson<SessionCredentialDigest>(json("ABC1")).rawValue(), "abc1");
    EXPECT_THROW((void)digestFromJson<SessionCredentialDigest>(json("ab-c")), json::exception);
}

TEST(InMemorySessionRepository, RecordsCodeIdentifiersInTheirOwnFormsAndLeaveAbsentFieldsOut) {
    const auto account = *AccountID::fromUuidString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    const SessionID session(*Uuid::parse("0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"));
    const WorkDeviceAuthorizationID source(*Uuid::parse("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));
    const SessionRecord bare{session, account, digest("abc"), Timestamp::fromSecondsSinceReferenceDate(10),
                             Timestamp::fromSecondsSinceReferenceDate(20), std::nullopt,
                             SessionClientClass::personalDevice, std::nullopt, std::nullopt};
    // Identifiers keep their upper-case UUID text. sessionID is wrapped in an object with rawValue
    // while accountID is a bare string, timestamps are seconds since the reference date, and
    // clientClass uses its snake_case name. The absent revokedAt, userLabel and
    // sourceAuthorizationID are left out entirely.
    const json encoded = bare;
    EXPECT_EQ(encoded, json({{"sessionID", {{"rawValue", "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3"}}},
                             {"accountID", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
                             {"credentialDigest", "abc"},
                             {"createdAt", 10.0},
                             {"expiresAt", 20.0},
                             {"clientClass", "personal_device"}}));
    EXPECT_EQ(sessionRecordFromJson(encoded), bare);

    auto full = bare;
    full.revokedAt = Timestamp::fromSecondsSinceReferenceDate(15);
    full.clientClass = SessionClientClass::workDevice;
    full.userLabel = "Work laptop";
    full.sourceAuthorizationID = source;
    const json fullJson = full;
    // A source authorization is written in the same wrapped form as sessionID.
    EXPECT_EQ(fullJson.at("sourceAuthorizationID"), json({{"rawValue", "7C9E6679-7425-40DE-944B-E07FC1F90AE7"}}));
    EXPECT_EQ(sessionRecordFromJson(fullJson), full);

    // Decoding treats an explicit null like an absent optional and ignores unknown keys.
    json nulls = encoded;
    nulls["revokedAt"] = nullptr;
    nulls["unknown"] = 1;
    EXPECT_EQ(sessionRecordFromJson(nulls), bare);
    // Each required key is dropped on its own, and losing any single one must throw.
    for (const char* key : {"sessionID", "accountID", "credentialDigest", "createdAt", "expiresAt", "clientClass"}) {
        json missing = encoded;
        missing.erase(key);
        EXPECT_THROW((void)sessionRecordFromJson(missing), json::exception) << key;
    }
    // Decoding insists on the wrapped object, so the bare UUID string that accountID uses is
    // refused for sessionID.
    json bareSession = encoded;
    bareSession["sessionID"] = "0A1B2C3D-4E5F-4A6B-8C7D-8E9FA0B1C2D3";
    EXPECT_THROW((void)sessionRecordFromJson(bareSession), json::exception);
    // Only snake_case class names decode; the camel-case spelling throws.
    json otherClass = encoded;
    otherClass["clientClass"] = "workDevice";
    EXPECT_THROW((void)sessionRecordFromJson(otherClass), json::exception);
}

TEST(InMemorySessionRepository, RefusesDuplicatesAndKeepsRevokedSessionsFindable) {
    InMemorySessionRepository sessions;
    const AccountID account;
    const auto first = record("aaa", account);
    sessions.insert(first);

    // AAA normalises to aaa, so it collides with the stored digest even though its SessionID is
    // new.
    auto sameDigest = record("AAA", account);
    EXPECT_EQ(failureOf<AccountRepositoryError>([&] { sessions.insert(sameDigest); }),
              AccountRepositoryError::invariantViolation());
    // A different digest with a stored ID is refused too, so uniqueness holds for both keys.
    auto sameID = record("bbb", account);
    sameID.sessionID = first.sessionID;
    EXPECT_EQ(failureOf<AccountRepositoryError>([&] { sessions.insert(sameID); }),
              AccountRepositoryError::invariantViolation());
    EXPECT_FALSE(sessions.session(digest("bbb"))) << "a refused insert stores nothing";
    EXPECT_EQ(sessions.session(digest("aaa")), first);

    // Revocation keeps the first instant: the second call at 11 leaves 10. Revoking an unknown ID
    // neither throws nor changes anything.
    sessions.revoke(first.sessionID, Timestamp{10});
    sessions.revoke(first.sessionID, Timestamp{11});
    sessions.revoke(SessionID(), Timestamp{12});
    EXPECT_EQ(sessions.session(digest("aaa"))->revokedAt, Timestamp{10});
}

TEST(InMemorySessionRepository, BulkRevocationsSelectBySourceNeverByClass) {
    const AccountID account, otherAccount;
    const WorkDeviceAuthorizationID source, otherSource;
    struct Stored {
        const char* name;
        SessionRecord record;
    };
    // The six records cover each mix of client class, source and account, so a selection by class
    // instead of source would show up as a wrong row.
    const std::vector<Stored> stored = {
        {"personal", record("p1", account)},
        {"work, no source", record("w1", account, std::nullopt, SessionClientClass::workDevice)},
        {"work, source", record("w2", account, source, SessionClientClass::workDevice)},
        {"personal, source", record("p2", account, source)},
        {"work, other source", record("w3", account, otherSource, SessionClientClass::workDevice)},
        {"other account, source", record("o1", otherAccount, source)},
    };
    struct Case {
        const char* name;
        std::function<void(InMemorySessionRepository&)> revoke;
        std::vector<bool> revoked;  // per stored record, in order
    };
    const Case cases[] = {
        {"all of the account", [&](auto& s) { s.revokeAll(account, Timestamp{50}); }, {1, 1, 1, 1, 1, 0}},
        {"by one source", [&](auto& s) { s.revokeAll(account, source, Timestamp{50}); }, {0, 0, 1, 1, 0, 0}},
        {"bound to any source", [&](auto& s) { s.revokeAllBoundToWorkAuthorizations(account, Timestamp{50}); },
         {0, 0, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        InMemorySessionRepository sessions;
        for (const auto& s : stored) sessions.insert(s.record);
        sessions.revoke(stored[0].record.sessionID, Timestamp{5});  // an earlier revocation stays
        c.revoke(sessions);
        for (std::size_t i = 0; i < stored.size(); ++i) {
            const auto now = sessions.session(stored[i].record.credentialDigest);
            // The first record was revoked at 5 before the bulk call and must keep 5 in every
            // case, even where its flag is set, so a bulk revocation never overwrites an earlier
            // instant. Any other row expects 50 when flagged and no instant otherwise. For
            // example, under "by one source" the "work, source" row expects 50 and the "work,
            // other source" row expects none.
            const std::optional<Timestamp> expected =
                i == 0 ? std::optional(Timestamp{5}) : (c.revoked[i] ? std::optional(Timestamp{50}) : std::nullopt);
            EXPECT_EQ(now->revokedAt, expected) << c.name << ": " << stored[i].name;
        }
    }
}

TEST(InMemorySessionRepository, ParallelInsertsOfOneDigestStoreOne) {
    InMemorySessionRepository sessions;
    const AccountID account;
    std::atomic<int> stored{0};
    std::vector<std::thread> threads;
    // Eight threads insert records with the same digest but different SessionIDs. Exactly one may
    // succeed and the rest must fail with the repository error, which requires the duplicate check
    // and the store to act as one step.
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // failureOf yields nothing when the call returned normally, so only a successful
            // insert is counted.
            if (!failureOf<AccountRepositoryError>([&] { sessions.insert(record("same", account)); })) ++stored;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(stored.load(), 1);
}
