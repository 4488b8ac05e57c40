/*
 * Tests the bearer-session authenticator that accepts only personal-device sessions. It parses an
 * Authorization header, digests the credential, looks the session up, then checks revocation,
 * expiry and client class, and for a session that passes, its owning account. The Classified
 * fixture wires an observed session repository, an in-memory account repository and a fake
 * digester, and creates one account. It stores sessions by credential digest, valid from 0 until
 * 100, and wraps authentication so a test gets back only the lifecycle error, if any.
 */
#include "ClassifiedBearerSessionAuthenticator.h"
#include "IdentityDomainFakes.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct Classified {
    std::shared_ptr<ObservedSessionRepository> sessions = std::make_shared<ObservedSessionRepository>();
    std::shared_ptr<InMemoryAccountRepository> accounts = std::make_shared<InMemoryAccountRepository>();
    std::shared_ptr<FakeDigester> digester = std::make_shared<FakeDigester>();
    // Declared after the three shared pointers so they are set before the authenticator takes
    // them; `account` comes after `accounts` for the same reason.
    ClassifiedBearerSessionAuthenticator authenticator{sessions, accounts, digester};
    AccountID account = accounts->resolveOrCreateAccount(
                                    {IdentityProvider::apple, *IdentityProviderSubject::make("subject")}, Timestamp{0})
                            .account.accountID;

    // Stores a session for "Bearer <credential>" and returns its record.
    SessionRecord store(const std::string& credential, SessionClientClass clientClass,
                        std::optional<Timestamp> revokedAt = std::nullopt,
                        std::optional<WorkDeviceAuthorizationID> source = std::nullopt) {
        // Only the digest of the credential is stored, issued at 0 and expiring at 100, so a
        // lookup succeeds only through the same digester.
        SessionRecord record{SessionID(), account, digester->digest(*SessionCredential::make(credential)), Timestamp{0},
                             Timestamp{100}, revokedAt, clientClass, std::nullopt, source};
        sessions->insert(record);
        return record;
    }
    // A missing header is passed as nullopt rather than an empty view, so the two can be told
    // apart.
    std::optional<SessionLifecycleError> failure(const std::optional<std::string>& header, Timestamp at) {
        return failureOf<SessionLifecycleError>([&] {
            authenticator.authenticatePersonalSession(header ? std::optional<std::string_view>(*header) : std::nullopt, at);
        });
    }
};

}  // namespace

TEST(ClassifiedBearerSessionAuthenticator, AcceptsOnlyLivePersonalSessionsInTheGivenOrder) {
    Classified c;
    const WorkDeviceAuthorizationID source;
    const auto personal = c.store("personal", SessionClientClass::personalDevice, std::nullopt, source);
    c.store("work", SessionClientClass::workDevice);
    c.store("revoked-expired", SessionClientClass::personalDevice, Timestamp{5});
    c.store("revoked-work", SessionClientClass::workDevice, Timestamp{5});

    // 99.5 is still before the expiry at 100, so the session is live and the context returns its
    // account, expiry, client class and source authorization.
    const auto context = c.authenticator.authenticatePersonalSession("Bearer personal", Timestamp{99.5});
    EXPECT_EQ(context.requestContext, (AuthenticatedRequestContext{c.account, AccountState::active}));
    EXPECT_EQ(context.sessionID, personal.sessionID);
    EXPECT_EQ(context.clientClass, SessionClientClass::personalDevice);
    EXPECT_EQ(context.expiresAt, Timestamp{100});
    EXPECT_EQ(context.sourceAuthorizationID, source);

    struct Case {
        std::optional<std::string> header;
        Timestamp at;
        SessionLifecycleError error;
    };
    // The header must be exactly "Bearer", one space and a credential with no whitespace.
    // revoked-expired at 500 reports revoked, so revocation is checked before expiry; work reports
    // expired at 100 but not found at 1, so expiry comes before the client-class check, which
    // hides a work session as an unknown credential.
    const Case cases[] = {
        {std::nullopt, Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"Bearer", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"Bearer ", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {" Bearer personal", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"bearer personal", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"BEARER personal", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"Bearer per sonal", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"Bearer  personal", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"Bearer personal\t", Timestamp{1}, SessionLifecycleError::malformedAuthorizationHeader},
        {"Bearer unknown", Timestamp{1}, SessionLifecycleError::credentialNotFound},
        {"Bearer revoked-expired", Timestamp{500}, SessionLifecycleError::credentialRevoked},
        {"Bearer revoked-work", Timestamp{1}, SessionLifecycleError::credentialRevoked},
        {"Bearer personal", Timestamp{100}, SessionLifecycleError::credentialExpired},
        {"Bearer work", Timestamp{100}, SessionLifecycleError::credentialExpired},
        {"Bearer work", Timestamp{1}, SessionLifecycleError::credentialNotFound},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.failure(k.header, k.at), k.error) << (k.header ? *k.header : "(none)") << " at " << k.at.secondsSince1970;
    }

    // A digester failure is reported as its own error, even for a credential that would otherwise
    // be accepted.
    c.digester->failing = true;
    EXPECT_EQ(c.failure("Bearer personal", Timestamp{1}), SessionLifecycleError::credentialDigestFailed);
}

// A session whose account is disabled or missing fails as unavailable and gets revoked, so the
// next request fails earlier as revoked; if revocation fails, the error is still unavailable and
// the session stays unrevoked.
TEST(ClassifiedBearerSessionAuthenticator, RevokesSessionsOfAccountsThatMayNoLongerAct) {
    struct Case {
        const char* name;
        bool accountMissing;
        bool revocationFails;
    };
    for (const auto& k : {Case{"disabled account", false, false}, Case{"missing account", true, false},
                          Case{"revocation fails", false, true}}) {
        Classified c;
        // This fresh id is never created in the account repository, so the stored session points
        // to an account that does not exist.
        if (k.accountMissing) c.account = AccountID();
        const auto record = c.store("personal", SessionClientClass::personalDevice);
        // Disabled at 1, after the session was stored.
        if (!k.accountMissing) c.accounts->transitionAccountState(c.account, AccountState::disabled, Timestamp{1});
        c.sessions->failRevocations = k.revocationFails;
        EXPECT_EQ(c.failure("Bearer personal", Timestamp{2}), SessionLifecycleError::accountUnavailable) << k.name;
        // Reads through the wrapped repository to see the stored revocation time directly.
        const auto stored = c.sessions->inner.session(record.credentialDigest);
        EXPECT_EQ(stored->revokedAt.has_value(), !k.revocationFails) << k.name;
        if (!k.revocationFails) {
            EXPECT_EQ(c.failure("Bearer personal", Timestamp{3}), SessionLifecycleError::credentialRevoked) << k.name;
        }
    }
}
