/*
 * Checks IdentityAuthenticationService, which hands a verification request to the evidence
 * verifier and then resolves or creates the account for the verified provider and subject.
 * Authentication wires a fake verifier and an observed account repository into the service and
 * keeps both reachable. Each test can set their answers and read what they were asked. Failures
 * from either side are expected unchanged, caught through failureOf.
 */
#include "IdentityAuthenticationService.h"
#include "IdentityDomainFakes.h"

#include <memory>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Fixed provider, code, audience and nonce; only the verification date varies between calls.
IdentityEvidenceVerificationRequest request(Timestamp verificationDate) {
    return {IdentityProvider::apple, *ProviderAuthorizationCode::make("code-from-provider"), "com.example.desktop",
            *IdentityVerificationNonce::make("nonce-7"), verificationDate};
}

struct Authentication {
    std::shared_ptr<FakeEvidenceVerifier> verifier = std::make_shared<FakeEvidenceVerifier>();
    std::shared_ptr<ObservedAccountRepository> accounts = std::make_shared<ObservedAccountRepository>();
    IdentityAuthenticationService service{verifier, accounts};
};

}  // namespace

TEST(IdentityAuthenticationService, AVerifierRefusalPassesUnchangedAndNoAccountIsAsked) {
    using E = IdentityEvidenceVerificationError;
    // For each verifier refusal the same error reaches the caller and the account repository sees
    // zero calls, so unverified input never reaches account resolution.
    for (E refusal : {E::nonceMismatch, E::expiredToken, E::invalidSignature, E::invalidProviderSubject}) {
        Authentication a;
        a.verifier->error = refusal;
        EXPECT_EQ(failureOf<E>([&] { a.service.authenticate(request(Timestamp{1000})); }), refusal);
        EXPECT_EQ(a.accounts->calls, 0);
    }
    Authentication other;
    other.verifier->evidence.reset();  // the fake throws a plain logic_error, which is not wrapped either
    EXPECT_THROW(other.service.authenticate(request(Timestamp{1000})), std::logic_error);
    // Even an exception outside the identity failures stops the service before the account
    // repository.
    EXPECT_EQ(other.accounts->calls, 0);
}

TEST(IdentityAuthenticationService, ResolvesTheEvidenceSubjectAtTheVerificationInstant) {
    Authentication a;
    const VerifiedIdentityEvidence evidence{IdentityProvider::apple, subject("001234.abcdef"), Timestamp{990}};
    a.verifier->evidence = evidence;

    const auto first = a.service.authenticate(request(Timestamp{1000}));
    ASSERT_EQ(a.verifier->requests.size(), 1u);
    const auto& handed = a.verifier->requests.front();
    // The request reaches the verifier as built: audience, nonce, date, and the code read through
    // withValue.
    EXPECT_EQ(handed.expectedAudience, "com.example.desktop");
    EXPECT_EQ(handed.expectedNonce.rawValue(), "nonce-7");
    EXPECT_EQ(handed.verificationDate, Timestamp{1000});
    EXPECT_EQ(handed.authorizationCode.withValue([](std::string_view code) { return std::string(code); }),
              "code-from-provider");

    ASSERT_EQ(a.accounts->resolves.size(), 1u);
    EXPECT_EQ(a.accounts->resolves.front().key, (IdentityLinkKey{IdentityProvider::apple, subject("001234.abcdef")}));
    // The account is resolved at the evidence's verifiedAt of 990, not the request date of 1000,
    // and the link's lastAuthenticatedAt takes 990 too.
    EXPECT_EQ(a.accounts->resolves.front().at, Timestamp{990});
    EXPECT_EQ(first.verifiedEvidence, evidence);
    EXPECT_TRUE(first.resolvedAccount.createdAccount);
    EXPECT_EQ(first.resolvedAccount.identityLink.lastAuthenticatedAt, Timestamp{990});

    // The same subject verified at 2000 finds the existing account and moves lastAuthenticatedAt
    // to 2000; a different subject below gets a new account.
    a.verifier->evidence->verifiedAt = Timestamp{2000};
    const auto again = a.service.authenticate(request(Timestamp{2005}));
    EXPECT_FALSE(again.resolvedAccount.createdAccount);
    EXPECT_EQ(again.resolvedAccount.account.accountID, first.resolvedAccount.account.accountID);
    EXPECT_EQ(again.resolvedAccount.identityLink.lastAuthenticatedAt, Timestamp{2000});

    a.verifier->evidence->providerSubject = subject("009999.other");
    const auto someoneElse = a.service.authenticate(request(Timestamp{2010}));
    EXPECT_TRUE(someoneElse.resolvedAccount.createdAccount);
    EXPECT_NE(someoneElse.resolvedAccount.account.accountID, first.resolvedAccount.account.accountID);
}

TEST(IdentityAuthenticationService, ARepositoryFailurePassesUnchanged) {
    Authentication a;
    a.verifier->evidence = VerifiedIdentityEvidence{IdentityProvider::apple, subject("user"), Timestamp{5}};
    // The fake records the resolve before throwing this error, which reaches the caller unchanged.
    a.accounts->error = AccountRepositoryError::invariantViolation();
    EXPECT_EQ(failureOf<AccountRepositoryError>([&] { a.service.authenticate(request(Timestamp{5})); }),
              AccountRepositoryError::invariantViolation());
}

TEST(IdentityAuthenticationService, AnAccountIsReturnedInWhateverStateItIs) {
    // The service does not refuse disabled or deletion-pending accounts; it returns them in that
    // state under the same ID.
    for (AccountState state : {AccountState::disabled, AccountState::deletionPending}) {
        Authentication a;
        a.verifier->evidence = VerifiedIdentityEvidence{IdentityProvider::apple, subject("user"), Timestamp{5}};
        const auto created = a.service.authenticate(request(Timestamp{5}));
        a.accounts->transitionAccountState(created.resolvedAccount.account.accountID, state, Timestamp{6});
        a.verifier->evidence->verifiedAt = Timestamp{7};
        const auto later = a.service.authenticate(request(Timestamp{7}));
        EXPECT_EQ(later.resolvedAccount.account.state, state);
        EXPECT_EQ(later.resolvedAccount.account.accountID, created.resolvedAccount.account.accountID);
        EXPECT_FALSE(later.resolvedAccount.createdAccount);
    }
}
