#include "IdentityDomainFakes.h"

#include <cmath>
#include <memory>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

constexpr double lifetime = 3600;

struct Lifecycle {
    std::shared_ptr<ObservedSessionRepository> sessions = std::make_shared<ObservedSessionRepository>();
    std::shared_ptr<InMemoryAccountRepository> accounts = std::make_shared<InMemoryAccountRepository>();
    std::shared_ptr<FakeIssuer> issuer = std::make_shared<FakeIssuer>();
    std::shared_ptr<FakeDigester> digester = std::make_shared<FakeDigester>();
    std::shared_ptr<FakeManagedAuthorizations> managed = std::make_shared<FakeManagedAuthorizations>();
    SessionLifecycleService service{sessions, accounts, issuer, digester, lifetime, managed};
    AccountID account = accounts->resolveOrCreateAccount(
                                    {IdentityProvider::apple, *IdentityProviderSubject::make("subject")}, Timestamp{0})
                            .account.accountID;

    std::optional<SessionLifecycleError> authenticateFailure(const SessionCredential& credential, Timestamp at) {
        return failureOf<SessionLifecycleError>([&] { service.authenticateSession(credential, at); });
    }
    std::optional<Timestamp> revokedAt(const IssuedSession& issued) {
        return sessions->inner.session(digester->digest(issued.credential))->revokedAt;
    }
};

}  // namespace

TEST(SessionLifecycleService, RefusesLifetimesThatAreNotPositive) {
    Lifecycle l;
    for (double bad : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(failureOf<SessionLifecycleError>(
                      [&] { SessionLifecycleService(l.sessions, l.accounts, l.issuer, l.digester, bad); }),
                  SessionLifecycleError::invalidLifetime)
            << bad;
    }
    EXPECT_EQ(SessionLifecycleService(l.sessions, l.accounts, l.issuer, l.digester, 0.001).lifetime(), 0.001);
}

TEST(SessionLifecycleService, IssuesToActiveAccountsAndExpiresStrictlyAtTheEnd) {
    Lifecycle l;
    const Timestamp t{1000};
    const auto issued = l.service.issueSession(l.account, t, SessionClientClass::personalDevice, "Laptop", std::nullopt);
    EXPECT_EQ(issued.expiresAt, Timestamp{1000 + lifetime});
    const auto stored = l.sessions->inner.session(l.digester->digest(issued.credential));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->createdAt, t);
    EXPECT_EQ(stored->userLabel, "Laptop");
    EXPECT_EQ(stored->sessionID, issued.sessionID);

    const auto context = l.service.authenticateSession(issued.credential, Timestamp{1000 + lifetime - 0.001});
    EXPECT_EQ(context.requestContext, (AuthenticatedRequestContext{l.account, AccountState::active}));
    EXPECT_EQ(context.sessionID, issued.sessionID);
    EXPECT_EQ(l.authenticateFailure(issued.credential, issued.expiresAt), SessionLifecycleError::credentialExpired);

    for (AccountState state : {AccountState::deletionPending, AccountState::disabled}) {
        l.accounts->transitionAccountState(l.account, state, Timestamp{1});
        const int before = l.sessions->calls;
        EXPECT_EQ(failureOf<SessionLifecycleError>([&] {
                      l.service.issueSession(l.account, t, SessionClientClass::personalDevice, std::nullopt, std::nullopt);
                  }),
                  SessionLifecycleError::accountUnavailable);
        EXPECT_EQ(l.sessions->calls, before) << "nothing stored";
    }
    EXPECT_EQ(failureOf<SessionLifecycleError>([&] {
                  l.service.issueSession(AccountID(), t, SessionClientClass::personalDevice, std::nullopt, std::nullopt);
              }),
              SessionLifecycleError::accountUnavailable);

    Lifecycle broken;
    broken.issuer->failing = true;
    EXPECT_EQ(failureOf<SessionLifecycleError>([&] {
                  broken.service.issueSession(broken.account, t, SessionClientClass::workDevice, std::nullopt, std::nullopt);
              }),
              SessionLifecycleError::credentialGenerationFailed);
    broken.issuer->failing = false;
    broken.digester->failing = true;
    EXPECT_EQ(failureOf<SessionLifecycleError>([&] {
                  broken.service.issueSession(broken.account, t, SessionClientClass::workDevice, std::nullopt, std::nullopt);
              }),
              SessionLifecycleError::credentialDigestFailed);
    EXPECT_EQ(broken.sessions->calls, 0);
}

TEST(SessionLifecycleService, AuthenticationChecksInOrderAndRevokesWhatMayNoLongerAct) {
    Lifecycle l;
    const auto issued = l.service.issueSession(l.account, Timestamp{0}, SessionClientClass::personalDevice,
                                               std::nullopt, std::nullopt);
    EXPECT_EQ(l.authenticateFailure(*SessionCredential::make("never-issued"), Timestamp{1}),
              SessionLifecycleError::credentialNotFound);

    // Revoked and expired: revoked wins.
    Lifecycle both;
    const auto old = both.service.issueSession(both.account, Timestamp{0}, SessionClientClass::personalDevice,
                                               std::nullopt, std::nullopt);
    both.service.signOut(old.credential, Timestamp{1});
    EXPECT_EQ(both.authenticateFailure(old.credential, Timestamp{lifetime * 2}), SessionLifecycleError::credentialRevoked);

    l.accounts->transitionAccountState(l.account, AccountState::disabled, Timestamp{5});
    EXPECT_EQ(l.authenticateFailure(issued.credential, Timestamp{10}), SessionLifecycleError::accountUnavailable);
    EXPECT_EQ(l.revokedAt(issued), Timestamp{10});
    EXPECT_EQ(l.authenticateFailure(issued.credential, Timestamp{11}), SessionLifecycleError::credentialRevoked);

    // A failing revocation does not change the answer.
    Lifecycle failing;
    const auto other = failing.service.issueSession(failing.account, Timestamp{0}, SessionClientClass::personalDevice,
                                                    std::nullopt, std::nullopt);
    failing.accounts->transitionAccountState(failing.account, AccountState::disabled, Timestamp{1});
    failing.sessions->failRevocations = true;
    EXPECT_EQ(failing.authenticateFailure(other.credential, Timestamp{2}), SessionLifecycleError::accountUnavailable);

    // Lookup failures pass on unchanged.
    failing.sessions->failLookups = true;
    EXPECT_THROW(failing.service.authenticateSession(other.credential, Timestamp{2}), std::runtime_error);
}

TEST(SessionLifecycleService, WorkDeviceSessionsStandOnlyWhileTheirAuthorizationDoes) {
    struct Case {
        const char* name;
        std::function<void(Lifecycle&, const WorkDeviceAuthorizationID&)> arrange;
        bool managed;  // whether the service has the managed-authorisation store
        std::optional<SessionLifecycleError> error;
        bool revoked;
        bool passesOn = false;  // another error of the lookup reaches the caller
    };
    auto standing = [](Lifecycle& l, const WorkDeviceAuthorizationID& id) {
        l.managed->upsert({id, l.account, std::nullopt, Timestamp{0}, std::nullopt, std::nullopt, std::nullopt});
    };
    const Case cases[] = {
        {"authorisation stands", standing, true, std::nullopt, false},
        {"authorisation revoked",
         [](Lifecycle& l, const WorkDeviceAuthorizationID& id) {
             l.managed->upsert({id, l.account, std::nullopt, Timestamp{0}, std::nullopt, Timestamp{1},
                                WorkDeviceAuthorizationRevocationReason::support});
         },
         true, SessionLifecycleError::credentialRevoked, true},
        {"authorisation missing", [](Lifecycle&, const WorkDeviceAuthorizationID&) {}, true,
         SessionLifecycleError::credentialRevoked, true},
        {"authorisation of another account",
         [](Lifecycle& l, const WorkDeviceAuthorizationID& id) {
             l.managed->upsert({id, AccountID(), std::nullopt, Timestamp{0}, std::nullopt, std::nullopt, std::nullopt});
         },
         true, SessionLifecycleError::credentialRevoked, true},
        {"lookup fails otherwise",
         [](Lifecycle& l, const WorkDeviceAuthorizationID&) {
             l.managed->error = WorkDeviceManagedAuthorizationError::notManaged;
         },
         true, std::nullopt, false, true},
        {"no managed store", [](Lifecycle&, const WorkDeviceAuthorizationID&) {}, false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        Lifecycle l;
        const WorkDeviceAuthorizationID source;
        c.arrange(l, source);
        const SessionLifecycleService service(l.sessions, l.accounts, l.issuer, l.digester, lifetime,
                                              c.managed ? l.managed : nullptr);
        const auto issued =
            service.issueSession(l.account, Timestamp{0}, SessionClientClass::workDevice, std::nullopt, source);
        std::optional<WorkDeviceManagedAuthorizationError> passedOn;
        std::optional<SessionLifecycleError> error;
        try {
            const auto context = service.authenticateSession(issued.credential, Timestamp{10});
            EXPECT_EQ(context.sourceAuthorizationID, source) << c.name;
            EXPECT_EQ(context.clientClass, SessionClientClass::workDevice) << c.name;
        } catch (const IdentityFailure<SessionLifecycleError>& failure) {
            error = failure.error();
        } catch (const IdentityFailure<WorkDeviceManagedAuthorizationError>& failure) {
            passedOn = failure.error();
        }
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(passedOn.has_value(), c.passesOn) << c.name;
        EXPECT_EQ(l.revokedAt(issued).has_value(), c.revoked) << c.name;
    }
}

TEST(SessionLifecycleService, SignOutIgnoresExpiryAndKeepsTheFirstRevocation) {
    Lifecycle l;
    const auto issued = l.service.issueSession(l.account, Timestamp{0}, SessionClientClass::personalDevice,
                                               std::nullopt, std::nullopt);
    EXPECT_NO_THROW(l.service.signOut(*SessionCredential::make("never-issued"), Timestamp{1}));
    l.service.signOut(issued.credential, Timestamp{lifetime * 5});
    l.service.signOut(issued.credential, Timestamp{lifetime * 6});
    EXPECT_EQ(l.revokedAt(issued), Timestamp{lifetime * 5});

    l.digester->failing = true;
    const int before = l.sessions->calls;
    EXPECT_EQ(failureOf<SessionLifecycleError>([&] { l.service.signOut(issued.credential, Timestamp{1}); }),
              SessionLifecycleError::credentialDigestFailed);
    EXPECT_EQ(l.authenticateFailure(issued.credential, Timestamp{1}), SessionLifecycleError::credentialDigestFailed);
    EXPECT_EQ(l.sessions->calls, before) << "no repository is asked after the digester failed";
}

TEST(SessionLifecycleService, BearerHeadersAreCheckedBeforeAnyRepositoryCall) {
    Lifecycle l;
    const auto issued = l.service.issueSession(l.account, Timestamp{0}, SessionClientClass::personalDevice,
                                               std::nullopt, std::nullopt);
    const BearerSessionAuthenticator front(l.service);
    EXPECT_EQ(front.authenticate("Bearer credential-1", Timestamp{1}),
              (AuthenticatedRequestContext{l.account, AccountState::active}));

    const std::optional<std::string> malformed[] = {std::nullopt,
                                                    "bearer credential-1",
                                                    "BEARER credential-1",
                                                    "Bearer  credential-1",
                                                    " Bearer credential-1",
                                                    "Bearer",
                                                    "Bearer ",
                                                    "Bearer cred ential-1",
                                                    "Bearer credential-1\n",
                                                    "Bearer credential-1\t"};
    const int before = l.sessions->calls;
    const int digests = l.digester->calls;
    for (const auto& header : malformed) {
        EXPECT_EQ(failureOf<SessionLifecycleError>([&] {
                      front.authenticateSession(header ? std::optional<std::string_view>(*header) : std::nullopt,
                                                Timestamp{1});
                  }),
                  SessionLifecycleError::malformedAuthorizationHeader)
            << (header ? *header : "(none)");
    }
    EXPECT_EQ(l.sessions->calls, before);
    EXPECT_EQ(l.digester->calls, digests);
    (void)issued;
}
