/*
 * Tests the in-memory OIDC transaction store, where begin records a transaction keyed by its state
 * and consume later matches the provider's callback against it to yield what the token exchange
 * needs. begin checks the connection's protocol, then its state, then the challenge material, and
 * remembers each state it has begun, whatever happens to it later. consume looks the state up
 * exactly, then checks expiry, redirect, provider error and code in that order, and discards the
 * transaction on any failure after the lookup. Spent codes are remembered across transactions. A
 * fresh fixture per test keeps states from leaking between cases.
 */
#include "IdentityDomainFakes.h"
#include "IdentityValueTestSupport.h"
#include "OIDCTransactionStore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace glimmets;
using testsupport::failureOf;
using testsupport::repeated;

namespace {

using D = OIDCTransactionDenial;

// Seconds; a begin at 10,000 gives an expiry of 10,600.
constexpr double lifetime = 600;
// 22 characters, inside the 16 to 128 that begin accepts.
const std::string state = "state-0123456789abcdef";
const std::string nonce = "nonce-0123456789abcdef";
// 32 bytes, the smallest verifier input begin accepts; the accepted range runs to 64.
const std::string verifierBytes(32, '\x07');

// A store with an active OIDC connection and a registered client and redirect URI.
struct StoreFixture {
    InMemoryOIDCTransactionStore store{lifetime};
    FederationConnection connection = make(FederationProtocolKind::oidc, FederationConnectionState::active);
    OIDCClientID clientID = *OIDCClientID::make("client-1");
    OIDCRedirectURI redirect = *OIDCRedirectURI::make("https://app.example.test/callback");
    // The consume helpers default to one second after this, well inside the lifetime.
    Timestamp now{10'000};

    static FederationConnection make(FederationProtocolKind kind, FederationConnectionState connectionState) {
        return *FederationConnection::make(FederationConnectionID(), OrganizationID(), kind, "Acme", connectionState,
                                           "https://idp.example.test");
    }

    OIDCAuthorizationTransaction begin(std::string_view withState = state) {
        return store.begin(connection, clientID, redirect, withState, nonce, verifierBytes, now);
    }
    std::optional<OIDCTransactionDenial> beginDenial(const FederationConnection& on, std::string_view withState,
                                                     std::string_view withNonce, std::string_view bytes) {
        const auto error = failureOf<OIDCTransactionError>(
            [&] { store.begin(on, clientID, redirect, withState, withNonce, bytes, now); });
        // Empty means begin succeeded and recorded the state, so any later begin with it is a
        // replay.
        return error ? std::optional(error->denial) : std::nullopt;
    }
    OIDCConsumedAuthorization consume(std::optional<std::string> code, std::string_view withState = state,
                                      Timestamp at = Timestamp{10'001}) {
        // The callback holds state, code and provider error; no provider error is passed here.
        return store.consume({std::string(withState), std::move(code), std::nullopt}, redirect, at);
    }
    std::optional<OIDCTransactionDenial> consumeDenial(const OIDCAuthorizationCallback& callback,
                                                       std::optional<OIDCRedirectURI> on = std::nullopt,
                                                       Timestamp at = Timestamp{10'001}) {
        const auto error =
            failureOf<OIDCTransactionError>([&] { store.consume(callback, on ? *on : redirect, at); });
        return error ? std::optional(error->denial) : std::nullopt;
    }
};

}  // namespace

TEST(InMemoryOIDCTransactionStore, BeginMakesTheTransactionFromTheNormalisedValues) {
    StoreFixture f;
    // Whitespace around the state is trimmed, so the stored state equals the bare one.
    const auto transaction = f.begin("  " + state + "\n");
    EXPECT_EQ(transaction.state(), state);
    EXPECT_EQ(transaction.nonce(), nonce);
    // The PKCE pair is derived from the verifier bytes, so the same bytes give an equal pair.
    EXPECT_EQ(transaction.pkce(), OIDCPKCEPair::make(verifierBytes));
    EXPECT_EQ(transaction.clientID(), f.clientID);
    EXPECT_EQ(transaction.redirectURI(), f.redirect);
    // The issuer is taken from the connection.
    EXPECT_EQ(transaction.issuer(), "https://idp.example.test");
    EXPECT_EQ(transaction.expiresAt(), f.now.advanced(lifetime));
}

TEST(InMemoryOIDCTransactionStore, BeginChecksInOrderAndChangesNothingWhenRefused) {
    StoreFixture f;
    const auto saml = StoreFixture::make(FederationProtocolKind::saml, FederationConnectionState::draft);
    const auto draft = StoreFixture::make(FederationProtocolKind::oidc, FederationConnectionState::draft);
    const auto disabled = StoreFixture::make(FederationProtocolKind::oidc, FederationConnectionState::disabled);
    const std::string shortBytes(31, 'x');
    struct Case {
        const char* name;
        const FederationConnection* on;
        std::string state;
        std::string nonce;
        std::string bytes;
        std::optional<D> denial;
    };
    // The first two rows pair a bad connection with a bad state and bad bytes to show the
    // connection checks run first, and the SAML connection, also a draft, fails on protocol before
    // activity. The NUL row uses the length-taking string constructor so the NUL and the text
    // after it are kept. The last two rows sit on the inclusive limits of 16 and 128 characters
    // and of 32 and 64 bytes.
    const std::vector<Case> cases{
        {"SAML before the state", &saml, "short", nonce, shortBytes, D::connectionNotOIDC},
        {"draft before the state", &draft, "short", nonce, shortBytes, D::inactiveConnection},
        {"disabled", &disabled, state, nonce, verifierBytes, D::inactiveConnection},
        {"state of 15 characters", &f.connection, repeated("s", 15), nonce, verifierBytes, D::invalidChallengeMaterial},
        {"state of 129 characters", &f.connection, repeated("s", 129), nonce, verifierBytes,
         D::invalidChallengeMaterial},
        {"state with a space inside", &f.connection, "state 0123456789abcdef", nonce, verifierBytes,
         D::invalidChallengeMaterial},
        {"state with NUL", &f.connection, std::string("state-0123456789\0abc", 20), nonce, verifierBytes,
         D::invalidChallengeMaterial},
        {"nonce of 15 characters", &f.connection, state, repeated("n", 15), verifierBytes, D::invalidChallengeMaterial},
        {"nonce with a tab", &f.connection, state, "nonce-01234\t56789ab", verifierBytes, D::invalidChallengeMaterial},
        {"31 verifier bytes", &f.connection, state, nonce, shortBytes, D::invalidChallengeMaterial},
        {"65 verifier bytes", &f.connection, state, nonce, std::string(65, 'x'), D::invalidChallengeMaterial},
        {"16 characters", &f.connection, repeated("s", 16), nonce, verifierBytes, std::nullopt},
        {"128 characters", &f.connection, repeated("t", 128), repeated("n", 128), std::string(64, 'x'), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.beginDenial(*c.on, c.state, c.nonce, c.bytes), c.denial) << c.name;
    }
    // The refused states were never begun.
    EXPECT_EQ(f.beginDenial(f.connection, state, nonce, verifierBytes), std::nullopt);
}

TEST(InMemoryOIDCTransactionStore, AStateIsBegunOnlyOnceWhateverBecameOfIt) {
    StoreFixture f;
    f.begin();
    // Trimming happens before the replay check, so a padded copy of a begun state is a replay.
    EXPECT_EQ(f.beginDenial(f.connection, " " + state, nonce, verifierBytes), D::replayedState);

    const std::string discarded = "discarded-0123456789";
    f.begin(discarded);
    // A missing code discards the transaction, yet its state stays used.
    EXPECT_EQ(f.consumeDenial({discarded, std::nullopt, std::nullopt}), D::missingCode);
    EXPECT_EQ(f.beginDenial(f.connection, discarded, nonce, verifierBytes), D::replayedState);

    f.consume("code-1");
    // Consumed states are remembered as well.
    EXPECT_EQ(f.beginDenial(f.connection, state, nonce, verifierBytes), D::replayedState);
}

TEST(InMemoryOIDCTransactionStore, ConsumeYieldsWhatTheTokenExchangeNeedsOnce) {
    StoreFixture f;
    const auto transaction = f.begin();
    // The code is trimmed, and an empty provider error counts as none, unlike the blank one
    // refused in the table below.
    const auto consumed = f.store.consume({state, " code-1 ", ""}, f.redirect, f.now);
    EXPECT_EQ(consumed, (OIDCConsumedAuthorization{f.clientID, f.redirect, "https://idp.example.test", nonce, "code-1",
                                                   transaction.pkce().verifier()}));
    // A completed transaction is gone; its state now yields replayedState, whereas a discarded one
    // yields stateMismatch.
    EXPECT_EQ(f.consumeDenial({state, "code-2", std::nullopt}), D::replayedState);
}

TEST(InMemoryOIDCTransactionStore, ConsumeRefusalsAndWhetherTheyDiscardTheTransaction) {
    const auto otherRedirect = *OIDCRedirectURI::make("https://app.example.test/callback/");
    struct Case {
        const char* name;
        OIDCAuthorizationCallback callback;
        std::optional<OIDCRedirectURI> redirect;
        Timestamp at;
        D denial;
        bool discards;
    };
    const Timestamp expiry{10'000 + lifetime};
    // Expiry holds from expiresAt onward, so 10,600 itself is expired. Rows that fail two ways
    // show the order: expiry before redirect, and redirect before provider error. State lookups
    // are exact and case-sensitive, and only those lookup failures keep the transaction.
    const std::vector<Case> cases{
        {"state with a space around it", {" " + state, "code-1", std::nullopt}, std::nullopt, Timestamp{10'001},
         D::stateMismatch, false},
        {"unknown state", {"unknown-0123456789ab", "code-1", std::nullopt}, std::nullopt, Timestamp{10'001},
         D::stateMismatch, false},
        {"state differing in letter case", {"STATE-0123456789ABCDEF", "code-1", std::nullopt}, std::nullopt,
         Timestamp{10'001}, D::stateMismatch, false},
        {"at expiresAt", {state, "code-1", std::nullopt}, std::nullopt, expiry, D::expired, true},
        {"expired beats a wrong redirect", {state, "code-1", std::nullopt}, otherRedirect, expiry.advanced(1),
         D::expired, true},
        {"redirect with a trailing slash", {state, "code-1", std::nullopt}, otherRedirect, Timestamp{10'001},
         D::redirectMismatch, true},
        {"redirect mismatch beats a provider error", {state, "code-1", "access_denied"}, otherRedirect,
         Timestamp{10'001}, D::redirectMismatch, true},
        {"provider error with a code", {state, "code-1", "access_denied"}, std::nullopt, Timestamp{10'001},
         D::providerError, true},
        {"blank provider error", {state, "code-1", "  "}, std::nullopt, Timestamp{10'001}, D::providerError, true},
        {"no code", {state, std::nullopt, std::nullopt}, std::nullopt, Timestamp{10'001}, D::missingCode, true},
        {"code of spaces", {state, " \t ", std::nullopt}, std::nullopt, Timestamp{10'001}, D::missingCode, true},
    };
    for (const auto& c : cases) {
        // A fresh store per case, since most cases discard the transaction.
        StoreFixture f;
        f.begin();
        EXPECT_EQ(f.consumeDenial(c.callback, c.redirect, c.at), c.denial) << c.name;
        // A discarded transaction is gone; a kept one still completes.
        const auto after = f.consumeDenial({state, "fresh-code", std::nullopt});
        EXPECT_EQ(after, c.discards ? std::optional(D::stateMismatch) : std::nullopt) << c.name;
    }
}

TEST(InMemoryOIDCTransactionStore, ASpentCodeIsRefusedAndTheTransactionStays) {
    StoreFixture f;
    f.begin();
    const std::string second = "second-0123456789abc";
    f.begin(second);
    f.consume("code-1");
    // The leading space is trimmed, so this is the code already spent by the first transaction.
    EXPECT_EQ(f.consumeDenial({second, " code-1", std::nullopt}), D::replayedCode);
    // The replayedCode refusal left the second transaction in place.
    EXPECT_EQ(f.consume("code-2", second).code, "code-2");
}

TEST(InMemoryOIDCTransactionStore, LifetimeMustBePositive) {
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        // Zero, negative, infinite and NaN lifetimes throw at construction.
        EXPECT_THROW(InMemoryOIDCTransactionStore{bad}, std::invalid_argument) << bad;
    }
    EXPECT_EQ(InMemoryOIDCTransactionStore{0.5}.lifetime(), 0.5);
}

TEST(InMemoryOIDCTransactionStore, DenialTextsAreTheCaseNames) {
    // Walks the enumerators by integer value, relying on them running from 0 to
    // invalidChallengeMaterial with no gaps.
    for (int i = 0; i <= static_cast<int>(D::invalidChallengeMaterial); ++i) {
        const auto denial = static_cast<D>(i);
        const auto text = std::string(rawValue(denial));
        ASSERT_FALSE(text.empty()) << i;
        // Each raw text parses back to its own denial.
        EXPECT_EQ(oidcTransactionDenialFromRawValue(text), denial) << text;
        auto capitalised = text;
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        // Parsing is case-sensitive, so a capitalised name is refused.
        EXPECT_FALSE(oidcTransactionDenialFromRawValue(capitalised)) << capitalised;
    }
    EXPECT_EQ(rawValue(D::connectionNotOIDC), "connectionNotOIDC");
    EXPECT_EQ(rawValue(D::invalidChallengeMaterial), "invalidChallengeMaterial");
}
