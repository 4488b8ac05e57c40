/*
 * Tests the service that issues single-use identity verification challenges, and the in-memory
 * repository that stores and consumes them. The service rejects a lifetime that is not positive on
 * construction. It refuses audiences outside its allowed set before asking the nonce issuer,
 * stores each challenge through the repository, and sets expiry to issue time plus lifetime. The
 * repository's consume checks existence, then consumed state, then expiry, then audience, and
 * marks a challenge consumed at most once even under concurrent calls.
 */
#include "IdentityDomainFakes.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using ChallengeError = IdentityVerificationChallengeError;

constexpr const char* audience = "com.example.desktop";
// Seconds added to the issue time to get the expiry, so a challenge issued at 1000 expires at
// 1300.
constexpr double challengeLifetime = 300;

// A challenge store in front of the in-memory one that counts inserts and can fail them.
struct ObservedChallengeRepository : IdentityVerificationChallengeRepository {
    InMemoryIdentityVerificationChallengeRepository inner;
    // Counted before the failure check, so a failed insert still counts; tests read it to see
    // whether issue reached the store.
    int inserts = 0;
    bool failInserts = false;
    void insert(const IdentityVerificationChallenge& challenge) override {
        ++inserts;
        // Throws before reaching the inner store, so nothing is kept when inserts are set to fail.
        if (failInserts) fail(AccountRepositoryError::invariantViolation());
        inner.insert(challenge);
    }
    IdentityVerificationChallenge consume(const IdentityVerificationChallengeID& id, IdentityProvider provider,
                                          std::string_view text, Timestamp at) override {
        return inner.consume(id, provider, text, at);
    }
};

// Holds one repository and issuer that every service built from it shares, so a test can inspect
// issuer calls and inserts after using a service.
struct Challenges {
    std::shared_ptr<ObservedChallengeRepository> repository = std::make_shared<ObservedChallengeRepository>();
    std::shared_ptr<FakeNonceIssuer> issuer = std::make_shared<FakeNonceIssuer>();

    // Each call builds a new service over the same shared repository and issuer; the audience set
    // defaults to the single constant audience.
    IdentityVerificationChallengeService service(std::set<std::string, std::less<>> audiences = {audience}) const {
        return {repository, issuer, std::move(audiences), challengeLifetime};
    }
};

// Open from 0 until 100, for the audience above.
IdentityVerificationChallenge storedChallenge() {
    // A new default-built ID on each call and no consumedAt, so the stored challenge starts open.
    return {IdentityVerificationChallengeID(), IdentityProvider::apple, audience,
            *IdentityVerificationNonce::make("stored-nonce"), Timestamp{0}, Timestamp{100}, std::nullopt};
}

std::optional<ChallengeError> consumeFailure(IdentityVerificationChallengeRepository& repository,
                                             const IdentityVerificationChallengeID& id, std::string_view text,
                                             Timestamp at) {
    // Returns the challenge error thrown by consume, or none when it succeeds; the consumed
    // challenge itself is discarded.
    return failureOf<ChallengeError>([&] { repository.consume(id, IdentityProvider::apple, text, at); });
}

}  // namespace

TEST(IdentityVerificationChallengeService, RefusesLifetimesThatAreNotPositive) {
    Challenges c;
    // NaN and negative infinity are refused as well as zero and negatives, so the positivity check
    // also has to treat NaN as not positive.
    for (double bad : {0.0, -1.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(failureOf<ChallengeError>(
                      [&] { IdentityVerificationChallengeService(c.repository, c.issuer, {audience}, bad); }),
                  ChallengeError::invalidLifetime)
            << bad;
    }
    EXPECT_EQ(IdentityVerificationChallengeService(c.repository, c.issuer, {audience}, 0.001).lifetime(), 0.001);
    // An empty audience set is accepted at construction; it only makes every later issue fail.
    EXPECT_EQ(IdentityVerificationChallengeService(c.repository, c.issuer, {}, 1).allowedAudiences().size(), 0u);
}

TEST(IdentityVerificationChallengeService, IssuesOnlyForAnAllowedAudienceWithoutAskingTheIssuerOtherwise) {
    struct Case {
        const char* name;
        std::set<std::string, std::less<>> allowed;
        std::string requested;
        bool issued;
    };
    // Audience matching is on exact text: letter case and surrounding spaces cause a mismatch, and
    // an empty set allows nothing.
    const Case cases[] = {
        {"allowed", {audience, "com.example.other"}, audience, true},
        {"other letter case", {audience}, "COM.example.desktop", false},
        {"leading space", {audience}, std::string(" ") + audience, false},
        {"trailing space", {audience}, std::string(audience) + " ", false},
        {"empty text", {audience}, "", false},
        {"empty set", {}, audience, false},
    };
    for (const auto& testCase : cases) {
        Challenges c;
        const auto service = c.service(testCase.allowed);
        const auto error = failureOf<ChallengeError>(
            [&] { service.issue(IdentityProvider::apple, testCase.requested, Timestamp{0}); });
        EXPECT_EQ(error, testCase.issued ? std::nullopt : std::optional(ChallengeError::invalidAudience))
            << testCase.name;
        // On a refusal neither the nonce issuer nor the repository is reached, so the audience
        // check comes first.
        EXPECT_EQ(c.issuer->calls, testCase.issued ? 1 : 0) << testCase.name;
        EXPECT_EQ(c.repository->inserts, testCase.issued ? 1 : 0) << testCase.name;
    }
}

TEST(IdentityVerificationChallengeService, IssueFailuresStoreNothingAndRepositoryErrorsPassUnchanged) {
    Challenges noNonce;
    // A failing nonce issuer gives nonceGenerationFailed and no insert, so the nonce is obtained
    // before anything is stored.
    noNonce.issuer->failing = true;
    EXPECT_EQ(failureOf<ChallengeError>(
                  [&] { noNonce.service().issue(IdentityProvider::apple, audience, Timestamp{0}); }),
              ChallengeError::nonceGenerationFailed);
    EXPECT_EQ(noNonce.repository->inserts, 0);

    Challenges brokenStore;
    brokenStore.repository->failInserts = true;
    // The repository's own error reaches the caller as it is, not mapped to a challenge error.
    EXPECT_EQ(failureOf<AccountRepositoryError>(
                  [&] { brokenStore.service().issue(IdentityProvider::apple, audience, Timestamp{0}); }),
              AccountRepositoryError::invariantViolation());
}

TEST(IdentityVerificationChallengeService, AnIssuedChallengeIsConsumedOnceBeforeItsExpiry) {
    Challenges c;
    const auto service = c.service();
    const Timestamp issuedAt{1000};
    const auto issued = service.issue(IdentityProvider::apple, audience, issuedAt);
    // 1000 + 300 gives an expiry of 1300.
    EXPECT_EQ(issued.expiresAt, Timestamp{1000 + challengeLifetime});
    EXPECT_EQ(issued.audience, audience);
    // The fake issuer hands out this nonce first. A second issue at the same instant still gets a
    // different challenge ID.
    EXPECT_EQ(issued.nonce.rawValue(), "nonce-1");
    EXPECT_NE(service.issue(IdentityProvider::apple, audience, issuedAt).challengeID, issued.challengeID);

    // 0.001 seconds before expiry still counts as open. The expected value is the stored challenge
    // with consumedAt set to this instant.
    const Timestamp justBefore{1000 + challengeLifetime - 0.001};
    const auto consumed = service.consume(issued.challengeID, IdentityProvider::apple, audience, justBefore);
    const IdentityVerificationChallenge expected{issued.challengeID, IdentityProvider::apple, audience, issued.nonce,
                                                 issuedAt, issued.expiresAt, justBefore};
    EXPECT_EQ(consumed, expected);
    // A second consume of the same challenge is refused even before expiry.
    EXPECT_EQ(failureOf<ChallengeError>(
                  [&] { service.consume(issued.challengeID, IdentityProvider::apple, audience, justBefore); }),
              ChallengeError::challengeConsumed);

    const auto late = service.issue(IdentityProvider::apple, audience, issuedAt);
    // Consuming exactly at expiresAt is refused, so the open interval excludes its end.
    EXPECT_EQ(failureOf<ChallengeError>(
                  [&] { service.consume(late.challengeID, IdentityProvider::apple, audience, late.expiresAt); }),
              ChallengeError::challengeExpired);
}

TEST(IdentityVerificationChallengeService, ConsumeLeavesTheAllowedAudiencesToTheIssue) {
    Challenges c;
    auto challenge = storedChallenge();
    // Stored directly with an audience outside the service's allowed set. Consume compares only
    // against the stored expected audience, so it still succeeds.
    challenge.expectedAudience = "no.longer.served";
    c.repository->insert(challenge);
    const auto consumed =
        c.service().consume(challenge.challengeID, IdentityProvider::apple, "no.longer.served", Timestamp{10});
    EXPECT_EQ(consumed.consumedAt, Timestamp{10});
}

TEST(IdentityVerificationChallengeService, ConsumeChecksInOrderAndARefusalLeavesTheChallengeOpen) {
    struct Case {
        const char* name;
        bool consumedBefore;
        bool knownID;
        std::string audience;
        double at;
        ChallengeError error;
    };
    // The combined rows show the order of checks. A consumed challenge reports challengeConsumed
    // even when it has also expired or the audience is wrong, and an expired one reports
    // challengeExpired even with a wrong audience. A NaN instant counts as expired.
    const Case cases[] = {
        {"never issued", false, false, audience, 10, ChallengeError::challengeNotFound},
        {"consumed", true, true, audience, 10, ChallengeError::challengeConsumed},
        {"consumed, then expired", true, true, audience, 100, ChallengeError::challengeConsumed},
        {"consumed, wrong audience", true, true, "other", 10, ChallengeError::challengeConsumed},
        {"at the expiry", false, true, audience, 100, ChallengeError::challengeExpired},
        {"expired, wrong audience", false, true, "other", 150, ChallengeError::challengeExpired},
        {"instant not a number", false, true, audience, std::nan(""), ChallengeError::challengeExpired},
        {"audience in other case", false, true, "COM.EXAMPLE.DESKTOP", 10, ChallengeError::audienceMismatch},
        {"audience with a space", false, true, std::string(audience) + " ", 10, ChallengeError::audienceMismatch},
    };
    for (const auto& testCase : cases) {
        InMemoryIdentityVerificationChallengeRepository repository;
        const auto challenge = storedChallenge();
        repository.insert(challenge);
        if (testCase.consumedBefore) {
            // Consumed at 5 with the right audience, before the case's own attempt.
            repository.consume(challenge.challengeID, IdentityProvider::apple, audience, Timestamp{5});
        }
        const auto id = testCase.knownID ? challenge.challengeID : IdentityVerificationChallengeID();
        EXPECT_EQ(consumeFailure(repository, id, testCase.audience, Timestamp{testCase.at}), testCase.error)
            << testCase.name;
        // Only open challenges are retried; the successful consume at 99 shows that the refusal
        // did not close the challenge.
        if (testCase.consumedBefore) continue;
        const auto consumed =
            repository.consume(challenge.challengeID, IdentityProvider::apple, audience, Timestamp{99});
        EXPECT_EQ(consumed.consumedAt, Timestamp{99}) << testCase.name << ": still open";
    }
    // An empty repository reports not found.
    InMemoryIdentityVerificationChallengeRepository empty;
    EXPECT_EQ(consumeFailure(empty, IdentityVerificationChallengeID(), audience, Timestamp{0}),
              ChallengeError::challengeNotFound);
}

TEST(IdentityVerificationChallengeService, ADuplicateIdentifierIsRefusedAndTheFirstKept) {
    InMemoryIdentityVerificationChallengeRepository repository;
    const auto first = storedChallenge();
    repository.insert(first);
    auto second = first;
    second.expectedAudience = "com.example.other";
    second.nonce = *IdentityVerificationNonce::make("other-nonce");
    // A second insert with the same ID is refused as an invariant violation even when its other
    // fields differ.
    EXPECT_EQ(failureOf<AccountRepositoryError>([&] { repository.insert(second); }),
              AccountRepositoryError::invariantViolation());
    auto expected = first;
    expected.consumedAt = Timestamp{20};
    // The later consume returns the first challenge's audience and nonce, so the refused insert
    // did not replace it.
    EXPECT_EQ(repository.consume(first.challengeID, IdentityProvider::apple, audience, Timestamp{20}), expected);
}

TEST(IdentityVerificationChallengeService, OfConcurrentConsumesOfOneChallengeExactlyOneWins) {
    // Twenty rounds, each with a fresh repository, make a lost race more likely to show up.
    for (int round = 0; round < 20; ++round) {
        InMemoryIdentityVerificationChallengeRepository repository;
        const auto challenge = storedChallenge();
        repository.insert(challenge);
        std::atomic<bool> go{false};
        std::atomic<int> won{0}, consumedAnswers{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                while (!go.load()) std::this_thread::yield();
                const auto error = consumeFailure(repository, challenge.challengeID, audience, Timestamp{10});
                if (!error) ++won;
                else if (*error == ChallengeError::challengeConsumed) ++consumedAnswers;
            });
        }
        go = true;
        for (auto& thread : threads) thread.join();
        // Exactly one consume wins, and the other three get challengeConsumed, not some other
        // error.
        EXPECT_EQ(won.load(), 1) << "round " << round;
        EXPECT_EQ(consumedAnswers.load(), 3) << "round " << round;
    }
}
