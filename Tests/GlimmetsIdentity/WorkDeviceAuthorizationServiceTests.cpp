/*
 * Tests WorkDeviceAuthorizationService across a request's life. Create draws a device secret and a
 * user code, validates and trims the label, and stores only the digests. Status and cancel need
 * the secret, resolve maps a user code to consent context, approve and deny act by identifier, and
 * exchange trades an approved request plus its secret for a work-device session from
 * SessionLifecycleService. Fakes can be switched to fail. A hooked repository lets a test act
 * between consumption and session attach. The tests check error mapping, that failed creates store
 * nothing, that sessions made before a later failure are revoked, and that concurrent exchanges
 * issue one session.
 */
#include "IdentityDomainFakes.h"
#include "WorkDeviceAuthorizationService.h"

#include <atomic>
#include <barrier>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Status = WorkDeviceAuthorizationStatus;
using Error = WorkDeviceAuthorizationError;

// Requests live 600 seconds and sessions 3600, so a request created at 1000 expires at 1600
// (expiry) and is still pending at 1100 (during).
constexpr double requestLifetime = 600;
constexpr double sessionLifetime = 3600;
const Timestamp requestCreated{1000};
const Timestamp during{1100};
const Timestamp expiry{1000 + requestLifetime};

// Issues "device-secret-1", "device-secret-2", ...; can be set to fail; safe to call from several threads.
struct FakeSecretIssuer : WorkDeviceAuthorizationSecretIssuing {
    bool failing = false;
    std::atomic<int> calls = 0;
    WorkDeviceAuthorizationSecret issueSecret() override {
        // The count is taken before the failure check, so a failing issuer still records the
        // attempt. The atomic keeps the count exact under concurrent calls.
        const int number = ++calls;
        if (failing) throw std::runtime_error("no randomness");
        return *WorkDeviceAuthorizationSecret::make("device-secret-" + std::to_string(number));
    }
};

// Issues the queued codes in turn, then "AAAA-AAAB", "AAAA-AAAC", ...; can be set to fail.
struct FakeUserCodeIssuer : WorkDeviceAuthorizationUserCodeIssuing {
    bool failing = false;
    int calls = 0;
    std::deque<std::string> queued;
    WorkDeviceAuthorizationUserCode issueUserCode() override {
        // Every draw counts, queued or not, so the fallback code depends on how many codes were
        // drawn before it.
        ++calls;
        if (failing) throw std::runtime_error("no randomness");
        if (!queued.empty()) {
            auto code = *WorkDeviceAuthorizationUserCode::make(queued.front());
            queued.pop_front();
            return code;
        }
        const std::string_view alphabet = WorkDeviceAuthorizationUserCode::alphabet;
        // The fallback varies only its last character, at alphabet index 10 + calls % 20, which is
        // always in 10..29. For example, the third draw uses index 13, and the codes repeat every
        // 20 calls.
        return *WorkDeviceAuthorizationUserCode::make(std::string("AAAAAAA") + alphabet[10 + calls % 20]);
    }
};

// The shipped SHA-256 digesters behind a failure switch.
struct FailableSecretDigester : Sha256WorkDeviceAuthorizationSecretDigester {
    // Atomic because the concurrency test digests secrets from two threads while this flag is
    // read.
    std::atomic<bool> failing = false;
    WorkDeviceAuthorizationSecretDigest digest(const WorkDeviceAuthorizationSecret& secret) override {
        if (failing) throw std::runtime_error("digester down");
        return Sha256WorkDeviceAuthorizationSecretDigester::digest(secret);
    }
};
struct FailableUserCodeDigester : Sha256WorkDeviceAuthorizationUserCodeDigester {
    bool failing = false;
    WorkDeviceAuthorizationUserCodeDigest digest(const WorkDeviceAuthorizationUserCode& code) override {
        if (failing) throw std::runtime_error("digester down");
        return Sha256WorkDeviceAuthorizationUserCodeDigester::digest(code);
    }
};

// The in-memory store with hooks into the exchange's later steps.
struct HookedAuthorizations : InMemoryWorkDeviceAuthorizationRepository {
    // Runs on the consumed record before the exchange finishes, letting a test change state
    // between consumption and the later generation check.
    std::function<void(const WorkDeviceAuthorizationRecord&)> afterConsume;
    bool failGenerationRead = false;
    bool failAttach = false;
    // Counts insert attempts so the tests can prove that a failed create stored nothing. Atomic
    // for the threaded test.
    std::atomic<int> inserts = 0;
    void insert(const WorkDeviceAuthorizationRecord& record) override {
        ++inserts;
        InMemoryWorkDeviceAuthorizationRepository::insert(record);
    }
    WorkDeviceAuthorizationRecord consumeApprovedForExchange(const WorkDeviceAuthorizationID& id,
                                                             const WorkDeviceAuthorizationSecretDigest& digest,
                                                             Timestamp at) override {
        // The base call runs first, so the hook only sees a record that has already been consumed.
        // If consumption throws, the hook never runs.
        auto record = InMemoryWorkDeviceAuthorizationRepository::consumeApprovedForExchange(id, digest, at);
        if (afterConsume) afterConsume(record);
        return record;
    }
    std::int64_t currentApprovalGeneration(const AccountID& account) override {
        if (failGenerationRead) throw std::runtime_error("store down");
        return InMemoryWorkDeviceAuthorizationRepository::currentApprovalGeneration(account);
    }
    void attachIssuedSession(const WorkDeviceAuthorizationID& id, const SessionID& session) override {
        if (failAttach) throw std::runtime_error("store down");
        InMemoryWorkDeviceAuthorizationRepository::attachIssuedSession(id, session);
    }
};

// Wires a fresh set of fakes for each test. Members are initialized in declaration order, so
// sessions, service and account each depend on members declared above them; reordering would hand
// them unconstructed pointers.
struct Service {
    std::shared_ptr<HookedAuthorizations> authorizations = std::make_shared<HookedAuthorizations>();
    std::shared_ptr<ObservedSessionRepository> sessionStore = std::make_shared<ObservedSessionRepository>();
    std::shared_ptr<InMemoryAccountRepository> accounts = std::make_shared<InMemoryAccountRepository>();
    std::shared_ptr<FakeIssuer> credentialIssuer = std::make_shared<FakeIssuer>();
    std::shared_ptr<FakeDigester> credentialDigester = std::make_shared<FakeDigester>();
    SessionLifecycleService sessions{sessionStore, accounts, credentialIssuer, credentialDigester, sessionLifetime};
    std::shared_ptr<FakeSecretIssuer> secretIssuer = std::make_shared<FakeSecretIssuer>();
    std::shared_ptr<FailableSecretDigester> secretDigester = std::make_shared<FailableSecretDigester>();
    std::shared_ptr<FakeUserCodeIssuer> codeIssuer = std::make_shared<FakeUserCodeIssuer>();
    std::shared_ptr<FailableUserCodeDigester> codeDigester = std::make_shared<FailableUserCodeDigester>();
    WorkDeviceAuthorizationService service{authorizations, sessions,     secretIssuer,   secretDigester,
                                           codeIssuer,     codeDigester, requestLifetime};
    // Creates the approving account through the account repository so it starts active and can be
    // disabled later.
    AccountID account = accounts->resolveOrCreateAccount(
                                    {IdentityProvider::apple, *IdentityProviderSubject::make("approver")}, Timestamp{0})
                            .account.accountID;

    // Creates the request at 1000 and approves it for s.account at 1100, leaving it ready to
    // exchange until 1600.
    CreatedWorkDeviceAuthorization approvedRequest(std::optional<std::string> label = "Build box") {
        auto created_ = service.create(label, requestCreated);
        service.approve(created_.record.requestID, account, during);
        return created_;
    }
    WorkDeviceAuthorizationRecord stored(const WorkDeviceAuthorizationID& id) { return *authorizations->authorization(id); }
    std::optional<SessionRecord> storedSession(const IssuedSession& issued) {
        // Sessions are stored under the digest of their credential, so the lookup digests the
        // issued credential and asks the observed store's inner repository.
        return sessionStore->inner.session(credentialDigester->digest(issued.credential));
    }
};

}  // namespace

TEST(WorkDeviceAuthorizationService, RefusesLifetimesThatAreNotPositive) {
    Service s;
    // NaN compares false with every number, so it is refused only if the constructor requires a
    // positive value rather than just rejecting values at or below zero.
    for (double bad : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(failureOf<Error>([&] {
                      WorkDeviceAuthorizationService(s.authorizations, s.sessions, s.secretIssuer, s.secretDigester,
                                                     s.codeIssuer, s.codeDigester, bad);
                  }),
                  Error::invalidLifetime)
            << bad;
    }
}

TEST(WorkDeviceAuthorizationService, CreateStoresDigestsOnlyWithTheTrimmedLabel) {
    Service s;
    // Leading spaces and a trailing newline are trimmed, so the label is stored as "Build box".
    const auto made = s.service.create("  Build box\n", requestCreated);
    const auto record = s.stored(made.record.requestID);
    EXPECT_EQ(record, made.record);
    EXPECT_EQ(record.userLabel, "Build box");
    EXPECT_EQ(record.createdAt, requestCreated);
    // expiresAt is the creation time plus the lifetime: 1000 + 600 = 1600.
    EXPECT_EQ(record.expiresAt, expiry);
    EXPECT_EQ(record.effectiveStatus(requestCreated), Status::pending);
    EXPECT_EQ(record.deviceSecretDigest, s.secretDigester->digest(made.secret));
    EXPECT_EQ(record.userCodeDigest, s.codeDigester->digest(made.userCode));
    // The stored digest must differ from the raw secret, which can only be read through withValue.
    EXPECT_NE(record.deviceSecretDigest.rawValue(), made.secret.withValue([](std::string_view v) { return std::string(v); }));
    // The created result, which carries the secret and user code, must not be writable to a
    // stream.
    EXPECT_FALSE((Streamable<CreatedWorkDeviceAuthorization>));
}

TEST(WorkDeviceAuthorizationService, CreateNormalizesTheLabel) {
    struct Case {
        std::optional<std::string> label;
        std::optional<std::string> stored;
        bool valid;
    };
    // Unicode whitespace such as the em space is trimmed. The limit of 64 counts characters, not
    // bytes, since 64 accented letters (128 UTF-8 bytes) pass and 65 ASCII letters fail. Empty or
    // whitespace-only labels are refused rather than treated as no label, and an invalid UTF-8
    // byte is refused.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true},
        {"\t Mac \u2003", "Mac", true},
        {repeated("a", 64), repeated("a", 64), true},
        {" " + repeated("\u00E9", 64) + " ", repeated("\u00E9", 64), true},
        {repeated("a", 65), std::nullopt, false},
        {"", std::nullopt, false},
        {"   \n", std::nullopt, false},
        {"\xFF", std::nullopt, false},
    };
    for (const auto& c : cases) {
        Service s;
        std::optional<CreatedWorkDeviceAuthorization> made;
        const auto error = failureOf<Error>([&] { made.emplace(s.service.create(c.label, requestCreated)); });
        if (!c.valid) {
            EXPECT_EQ(error, Error::invalidLabel) << c.label.value_or("<none>");
            // Labels are validated before any secret is drawn, so a bad label costs no issuer call
            // and no insert.
            EXPECT_EQ(s.secretIssuer->calls, 0);
            EXPECT_EQ(s.authorizations->inserts, 0);
            continue;
        }
        ASSERT_EQ(error, std::nullopt) << c.label.value_or("<none>");
        EXPECT_EQ(made->record.userLabel, c.stored);
    }
}

TEST(WorkDeviceAuthorizationService, CreateReplacesIssuerAndDigesterFailuresAndStoresNothing) {
    struct Case {
        std::string name;
        std::function<void(Service&)> breakIt;
        Error error;
        int codeIssuerCalls;
    };
    // The secret is drawn before the user code, so a failing secret issuer means the code issuer
    // is never called. Both digester failures map to digestFailed, and raw issuer exceptions
    // become domain errors.
    const std::vector<Case> cases = {
        {"secret issuer", [](Service& s) { s.secretIssuer->failing = true; }, Error::secretGenerationFailed, 0},
        {"code issuer", [](Service& s) { s.codeIssuer->failing = true; }, Error::userCodeGenerationFailed, 1},
        {"secret digester", [](Service& s) { s.secretDigester->failing = true; }, Error::digestFailed, 1},
        {"code digester", [](Service& s) { s.codeDigester->failing = true; }, Error::digestFailed, 1},
    };
    for (const auto& c : cases) {
        Service s;
        c.breakIt(s);
        EXPECT_EQ(failureOf<Error>([&] { s.service.create("Mac", requestCreated); }), c.error) << c.name;
        EXPECT_EQ(s.codeIssuer->calls, c.codeIssuerCalls) << c.name;
        EXPECT_EQ(s.authorizations->inserts, 0) << c.name;
    }
}

TEST(WorkDeviceAuthorizationService, ACodeAlreadyIndexedFailsWithoutDrawingAnother) {
    Service s;
    // The two queued codes differ only in case and separator, so the second normalizes to the
    // first and its digest is already indexed.
    s.codeIssuer->queued = {"ABCD-EFGH", "abcd efgh"};
    const auto first = s.service.create(std::nullopt, requestCreated);
    // The first request is long over; its code stays indexed.
    const Timestamp later{requestCreated.secondsSince1970 + 100 * requestLifetime};
    // The collision surfaces as a repository invariantViolation and is not retried, so only two
    // codes are ever drawn.
    EXPECT_EQ(failureOf<AccountRepositoryError>([&] { s.service.create("Mac", later); }),
              AccountRepositoryError::invariantViolation());
    EXPECT_EQ(s.codeIssuer->calls, 2);
    EXPECT_EQ(s.service.status(first.record.requestID, first.secret, later).status, Status::expired);
    // The index still maps the first code's digest to the first request, so the failed create left
    // it in place.
    EXPECT_EQ(s.authorizations->authorization(s.codeDigester->digest(first.userCode))->requestID, first.record.requestID);
}

TEST(WorkDeviceAuthorizationService, StatusReportsEndedRequestsAsStatuses) {
    struct Case {
        std::string name;
        std::function<void(Service&, const CreatedWorkDeviceAuthorization&)> act;
        Timestamp at;
        Status status;
    };
    const auto id = [](const CreatedWorkDeviceAuthorization& c) { return c.record.requestID; };
    // Denied and cancelled are checked at 1600 and exchanged at 1601, so ended states outrank
    // expiry. Every snapshot also reports the expiry of 1600.
    const std::vector<Case> cases = {
        {"pending", [](Service&, const auto&) {}, during, Status::pending},
        {"expired", [](Service&, const auto&) {}, expiry, Status::expired},
        {"approved", [&](Service& s, const auto& c) { s.service.approve(id(c), s.account, during); }, during,
         Status::approved},
        {"denied", [&](Service& s, const auto& c) { s.service.deny(id(c), during); }, expiry, Status::denied},
        {"cancelled", [&](Service& s, const auto& c) { s.service.cancel(id(c), c.secret, during); }, expiry,
         Status::cancelled},
        {"exchanged",
         [&](Service& s, const auto& c) {
             s.service.approve(id(c), s.account, during);
             s.service.exchange(id(c), c.secret, during);
         },
         expiry.advanced(1), Status::exchanged},
    };
    for (const auto& c : cases) {
        Service s;
        const auto made = s.service.create(std::nullopt, requestCreated);
        c.act(s, made);
        EXPECT_EQ(s.service.status(made.record.requestID, made.secret, c.at),
                  (WorkDeviceAuthorizationStatusSnapshot{c.status, expiry}))
            << c.name;
    }
}

TEST(WorkDeviceAuthorizationService, AWrongSecretOrUnknownRequestIsNotFound) {
    Service s;
    const auto made = s.service.create(std::nullopt, requestCreated);
    const auto other = s.service.create(std::nullopt, requestCreated);
    const auto statusError = [&](const WorkDeviceAuthorizationID& id, const WorkDeviceAuthorizationSecret& secret) {
        return failureOf<Error>([&] { s.service.status(id, secret, during); });
    };
    // A wrong secret and an unknown identifier give the same error, so status does not reveal
    // whether a request exists.
    EXPECT_EQ(statusError(made.record.requestID, other.secret), Error::authorizationNotFound);
    EXPECT_EQ(statusError(WorkDeviceAuthorizationID(), made.secret), Error::authorizationNotFound);
    EXPECT_EQ(failureOf<Error>([&] { s.service.cancel(made.record.requestID, other.secret, during); }),
              Error::authorizationNotFound);
    s.service.approve(made.record.requestID, s.account, during);
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(made.record.requestID, other.secret, during); }),
              Error::authorizationNotFound);
    // Digesting the secret comes first, so with the digester down, status and exchange fail with
    // digestFailed before any lookup.
    s.secretDigester->failing = true;
    EXPECT_EQ(statusError(made.record.requestID, made.secret), Error::digestFailed);
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(made.record.requestID, made.secret, during); }),
              Error::digestFailed);
    s.secretDigester->failing = false;
    // The failed exchanges happened before consumption, so the request is still approved.
    EXPECT_EQ(s.stored(made.record.requestID).effectiveStatus(during), Status::approved);
}

TEST(WorkDeviceAuthorizationService, ResolveShowsPendingRequestsOnly) {
    struct Case {
        std::string name;
        std::function<void(Service&, const CreatedWorkDeviceAuthorization&)> act;
        Timestamp at;
        std::optional<Error> error;
    };
    const auto id = [](const CreatedWorkDeviceAuthorization& c) { return c.record.requestID; };
    // Only a pending request resolves: at 1599 it works and at 1600 it is expired. Any approved,
    // denied or cancelled request gives invalidState.
    const std::vector<Case> cases = {
        {"pending", [](Service&, const auto&) {}, expiry.advanced(-1), std::nullopt},
        {"expired", [](Service&, const auto&) {}, expiry, Error::authorizationExpired},
        {"approved", [&](Service& s, const auto& c) { s.service.approve(id(c), s.account, during); }, during,
         Error::invalidState},
        {"denied", [&](Service& s, const auto& c) { s.service.deny(id(c), during); }, during, Error::invalidState},
        {"cancelled", [&](Service& s, const auto& c) { s.service.cancel(id(c), c.secret, during); }, during,
         Error::invalidState},
    };
    for (const auto& c : cases) {
        Service s;
        const auto made = s.service.create(" Build box ", requestCreated);
        c.act(s, made);
        std::optional<WorkDeviceAuthorizationConsentContext> context;
        EXPECT_EQ(failureOf<Error>([&] { context = s.service.resolve(made.userCode, c.at); }), c.error) << c.name;
        if (!c.error) {
            // The consent context carries the trimmed label, the creation time and the expiry.
            EXPECT_EQ(context, (WorkDeviceAuthorizationConsentContext{id(made), "Build box", requestCreated, expiry}));
        }
    }
    Service s;
    // An unknown code is not found, and with the code digester down the same call fails with
    // digestFailed first.
    EXPECT_EQ(failureOf<Error>([&] { s.service.resolve(*WorkDeviceAuthorizationUserCode::make("ZZZZ-ZZZZ"), during); }),
              Error::authorizationNotFound);
    s.codeDigester->failing = true;
    EXPECT_EQ(failureOf<Error>([&] { s.service.resolve(*WorkDeviceAuthorizationUserCode::make("ZZZZ-ZZZZ"), during); }),
              Error::digestFailed);
}

TEST(WorkDeviceAuthorizationService, ExchangeIssuesAWorkDeviceSessionOnce) {
    Service s;
    const auto made = s.approvedRequest("Build box");
    const auto id = made.record.requestID;
    // The session expires at 1200 + 3600 = 4800, counted from the exchange time rather than from
    // the request.
    const Timestamp at{1200};
    const auto issued = s.service.exchange(id, made.secret, at);
    EXPECT_EQ(issued.accountID, s.account);
    EXPECT_EQ(issued.clientClass, SessionClientClass::workDevice);
    EXPECT_EQ(issued.userLabel, "Build box");
    EXPECT_EQ(issued.sourceAuthorizationID, id);
    EXPECT_EQ(issued.expiresAt, at.advanced(sessionLifetime));
    const auto session = s.storedSession(issued);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->sourceAuthorizationID, id);
    EXPECT_EQ(session->revokedAt, std::nullopt);
    const auto record = s.stored(id);
    EXPECT_EQ(record.exchangedAt, at);
    EXPECT_EQ(record.issuedSessionID, issued.sessionID);
    // A second exchange with the same secret is refused, and the credential issuer is still at
    // one, so no second session was made.
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(id, made.secret, at); }), Error::alreadyExchanged);
    EXPECT_EQ(s.credentialIssuer->issued, 1);
}

TEST(WorkDeviceAuthorizationService, ExchangeRefusesRequestsThatAreNotApproved) {
    Service s;
    const auto pending = s.service.create(std::nullopt, requestCreated);
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(pending.record.requestID, pending.secret, during); }),
              Error::invalidState);
    const auto late = s.approvedRequest();
    // An approved request exchanged at its expiry of 1600 is refused as expired. Neither refusal
    // issues a credential.
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(late.record.requestID, late.secret, expiry); }),
              Error::authorizationExpired);
    EXPECT_EQ(s.credentialIssuer->issued, 0);
}

TEST(WorkDeviceAuthorizationService, AnInactiveAccountLeavesTheRequestExchangedWithoutSession) {
    Service s;
    const auto made = s.approvedRequest();
    // Disabling the account after approval makes the session lifecycle refuse the exchange with
    // its own error type, which passes through unchanged.
    s.accounts->transitionAccountState(s.account, AccountState::disabled, during);
    EXPECT_EQ(failureOf<SessionLifecycleError>([&] { s.service.exchange(made.record.requestID, made.secret, during); }),
              SessionLifecycleError::accountUnavailable);
    // The request was consumed before the session was refused, so it stays exchanged with no
    // session, and a retry gives alreadyExchanged.
    const auto record = s.stored(made.record.requestID);
    EXPECT_EQ(record.effectiveStatus(during), Status::exchanged);
    EXPECT_EQ(record.issuedSessionID, std::nullopt);
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(made.record.requestID, made.secret, during); }),
              Error::alreadyExchanged);
}

TEST(WorkDeviceAuthorizationService, FailuresAfterTheSessionExistsRevokeIt) {
    struct Case {
        std::string name;
        std::function<void(Service&)> breakIt;
        std::function<bool(Service&, const CreatedWorkDeviceAuthorization&)> failsAsExpected;
    };
    const auto failsWith = [](Error expected) {
        return [expected](Service& s, const CreatedWorkDeviceAuthorization& c) {
            return failureOf<Error>([&] { s.service.exchange(c.record.requestID, c.secret, during); }) == expected;
        };
    };
    // Each case breaks a step that runs after consumption. The checks below require that one
    // session was issued, revoked unless revocations fail, and that the record ends exchanged with
    // no issued session linked.
    const std::vector<Case> cases = {
        {"fence moved after consumption",
         [](Service& s) {
             s.authorizations->afterConsume = [&s](const WorkDeviceAuthorizationRecord& r) {
                 // Invalidating inside the hook moves the account's approval fence after the
                 // record was consumed, so the later generation check no longer matches.
                 s.service.invalidateUnexchangedApprovals(*r.approvedAccountID, during);
             };
         },
         failsWith(Error::revokedBeforeExchange)},
        {"fence moved and revocation fails",
         [](Service& s) {
             s.authorizations->afterConsume = [&s](const WorkDeviceAuthorizationRecord& r) {
                 s.service.invalidateUnexchangedApprovals(*r.approvedAccountID, during);
                 // Revocation now fails too, but the exchange still reports revokedBeforeExchange,
                 // and the session is left unrevoked.
                 s.sessionStore->failRevocations = true;
             };
         },
         failsWith(Error::revokedBeforeExchange)},
        {"attach fails", [](Service& s) { s.authorizations->failAttach = true; }, failsWith(Error::sessionLinkFailed)},
        {"generation read fails", [](Service& s) { s.authorizations->failGenerationRead = true; },
         [](Service& s, const CreatedWorkDeviceAuthorization& c) {
             try {
                 s.service.exchange(c.record.requestID, c.secret, during);
             } catch (const std::runtime_error& error) {
                 return std::string(error.what()) == "store down";
             }
             return false;
         }},
    };
    for (const auto& c : cases) {
        Service s;
        const auto made = s.approvedRequest();
        c.breakIt(s);
        EXPECT_TRUE(c.failsAsExpected(s, made)) << c.name;
        ASSERT_EQ(s.credentialIssuer->issued, 1) << c.name;
        // Looks up the one issued session by the credential value the fake issuer hands out first.
        const auto issued = s.sessionStore->inner.session(
            s.credentialDigester->digest(*SessionCredential::make("credential-1")));
        ASSERT_TRUE(issued) << c.name;
        // The session is revoked exactly when revocations were not switched to fail.
        EXPECT_EQ(issued->revokedAt.has_value(), !s.sessionStore->failRevocations) << c.name;
        const auto record = s.stored(made.record.requestID);
        EXPECT_EQ(record.effectiveStatus(during), Status::exchanged) << c.name;
        EXPECT_EQ(record.issuedSessionID, std::nullopt) << c.name;
    }
}

TEST(WorkDeviceAuthorizationService, InvalidationCancelsApprovalsNotYetExchanged) {
    Service s;
    const auto standing = s.approvedRequest();
    const auto done = s.approvedRequest();
    const auto issued = s.service.exchange(done.record.requestID, done.secret, during);
    // Invalidating at 1101 cancels the approval that was never exchanged, while the exchanged
    // request and its session stay untouched.
    s.service.invalidateUnexchangedApprovals(s.account, during.advanced(1));
    EXPECT_EQ(s.service.status(standing.record.requestID, standing.secret, during.advanced(2)).status, Status::cancelled);
    EXPECT_EQ(failureOf<Error>([&] { s.service.exchange(standing.record.requestID, standing.secret, during.advanced(2)); }),
              Error::invalidState);
    EXPECT_EQ(s.service.status(done.record.requestID, done.secret, during.advanced(2)).status, Status::exchanged);
    EXPECT_EQ(s.storedSession(issued)->revokedAt, std::nullopt);
    // Approvals given after the invalidation are good again.
    const auto fresh = s.service.create(std::nullopt, during);
    s.service.approve(fresh.record.requestID, s.account, during.advanced(3));
    EXPECT_EQ(s.service.exchange(fresh.record.requestID, fresh.secret, during.advanced(4)).accountID, s.account);
}

TEST(WorkDeviceAuthorizationService, OfTwoExchangesAtOnceExactlyOneIssuesASession) {
    // Fifty rounds raise the chance that the two threads interleave. The barrier releases both
    // threads into exchange together.
    for (int round = 0; round < 50; ++round) {
        Service s;
        const auto made = s.approvedRequest();
        std::atomic<int> issued = 0;
        std::atomic<int> alreadyExchanged = 0;
        std::barrier start(2);
        const auto exchange = [&] {
            start.arrive_and_wait();
            const auto error = failureOf<Error>([&] { s.service.exchange(made.record.requestID, made.secret, during); });
            if (!error) ++issued;
            else if (*error == Error::alreadyExchanged) ++alreadyExchanged;
        };
        std::thread first(exchange);
        std::thread second(exchange);
        first.join();
        second.join();
        // One thread wins, the other sees alreadyExchanged, and only one credential is issued.
        ASSERT_EQ(issued, 1) << round;
        ASSERT_EQ(alreadyExchanged, 1) << round;
        ASSERT_EQ(s.credentialIssuer->issued, 1) << round;
    }
}
