/*
 * Exercises the in-memory attempt limiter through its key and policy value types and its
 * checkAndRecordAttempt call, which either returns or throws an AuthenticationRateLimitError
 * carrying the seconds to wait. The tests pass explicit timestamps instead of reading a clock, so
 * each window's start, end and retry figure can be traced by hand. A window opens at the first
 * admitted attempt for a key and lasts the policy's window. Refusals are not recorded, and ended
 * windows are pruned when an attempt is admitted but not on refusal. bucketCountForTesting shows
 * how many keys are still held.
 */
#include "IdentityDomainFakes.h"
#include "InMemoryAuthenticationAttemptLimiter.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using RateError = AuthenticationRateLimitError;

// Dereferences without checking, so this helper is only for texts the key rules accept; invalid
// texts go to make directly in the first test.
AuthenticationRateLimitKey key(const std::string& text) { return *AuthenticationRateLimitKey::make(text); }

// 3 attempts per 60 seconds.
struct Limiter {
    // Each test builds its own Limiter, so buckets never carry over between tests.
    InMemoryAuthenticationAttemptLimiter limiter{AuthenticationRateLimitPolicy(3, 60)};

    // Returns the refusal, or an empty optional when the attempt was admitted and recorded; that
    // is why EXPECT_FALSE below means admitted.
    std::optional<RateError> attempt(const std::string& text, double at) {
        return failureOf<RateError>([&] { limiter.checkAndRecordAttempt(key(text), Timestamp{at}); });
    }
};

}  // namespace

TEST(InMemoryAuthenticationAttemptLimiter, KeysAreShortTrimmedTextsWithoutControlCharacters) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // Length is counted in user-perceived characters: 256 copies of e plus a combining acute pass
    // although they hold 512 scalars, and 257 copies fail. Surrounding whitespace (including a
    // no-break space), inner control or format characters and broken UTF-8 are refused rather than
    // trimmed.
    const Case cases[] = {
        {"plain", "apple:001234.abcdef", true},
        {"inner space", "ip 192.0.2.1", true},
        {"256 characters", std::string(256, 'k'), true},
        {"256 characters of two scalars each", repeated("e\u0301", 256), true},
        {"empty", "", false},
        {"257 characters", std::string(257, 'k'), false},
        {"257 characters of two scalars each", repeated("e\u0301", 257), false},
        {"leading space", " key", false},
        {"trailing newline", "key\n", false},
        {"trailing no-break space", "key\u00A0", false},
        {"inner tab", "a\tb", false},
        {"inner zero-width joiner", "a\u200Db", false},
        {"malformed UTF-8", "a\xC3", false},
    };
    for (const auto& c : cases) {
        const auto made = AuthenticationRateLimitKey::make(c.text);
        EXPECT_EQ(made.has_value(), c.valid) << c.name;
        if (made) {
            // Accepted keys keep exactly the text they were made from.
            EXPECT_EQ(made->rawValue(), c.text) << c.name;
        }
    }
    EXPECT_EQ(key("a"), key("a"));
    // Key comparison is case-sensitive.
    EXPECT_NE(key("a"), key("A"));
}

TEST(InMemoryAuthenticationAttemptLimiter, PoliciesNeedAnAttemptAndAWindowLongerThanZero) {
    struct Case {
        int attempts;
        double window;
    };
    // Zero, negative and NaN values of either field each throw invalidPolicy; a window under one
    // second is still allowed, as the 0.5 policy below shows.
    for (const Case c : {Case{0, 60}, Case{-1, 60}, Case{3, 0}, Case{3, -1}, Case{3, std::nan("")}}) {
        EXPECT_EQ(failureOf<RateError>([&] { AuthenticationRateLimitPolicy(c.attempts, c.window); }),
                  RateError::invalidPolicy())
            << c.attempts << " in " << c.window;
    }
    const AuthenticationRateLimitPolicy small(1, 0.5);
    EXPECT_EQ(small.maximumAttempts(), 1);
    EXPECT_EQ(small.window(), 0.5);
    EXPECT_EQ(small, AuthenticationRateLimitPolicy(1, 0.5));
    EXPECT_NE(small, AuthenticationRateLimitPolicy(2, 0.5));
}

TEST(InMemoryAuthenticationAttemptLimiter, AFixedWindowAdmitsTheMaximumAndTellsWhenToRetry) {
    Limiter l;
    for (double at : {0.0, 1.0, 2.0}) EXPECT_FALSE(l.attempt("k", at)) << at;
    // The window opened at 0 and ends at 60, so at 3 the wait is 60 - 3 = 57 seconds.
    EXPECT_EQ(l.attempt("k", 3), RateError::rateLimited(57));
    const auto nearEnd = l.attempt("k", 59.9);
    ASSERT_TRUE(nearEnd);
    EXPECT_EQ(nearEnd->kind, RateError::Kind::rateLimited);
    // 60 - 59.9 is not exactly 0.1 in floating point, hence the tolerance.
    EXPECT_NEAR(nearEnd->retryAfter, 0.1, 1e-9);
    // The window ends 60 s after its first attempt, and the next one counts from there.
    for (double at : {60.0, 61.0, 62.0}) EXPECT_FALSE(l.attempt("k", at)) << at;
    // The new window opened at 60 and ends at 120, so at 63 the wait is 120 - 63 = 57.
    EXPECT_EQ(l.attempt("k", 63), RateError::rateLimited(57));
}

TEST(InMemoryAuthenticationAttemptLimiter, RefusalsAreNeitherCountedNorProlongTheWindow) {
    Limiter l;
    for (double at : {0.0, 0.0, 0.0}) EXPECT_FALSE(l.attempt("k", at));
    // Fifty-nine refusals inside the window; had any been recorded or moved the start, the window
    // would not end at 60.
    for (int at = 1; at < 60; ++at) EXPECT_TRUE(l.attempt("k", at)) << at;
    EXPECT_FALSE(l.attempt("k", 60));
    EXPECT_FALSE(l.attempt("k", 60));
    EXPECT_FALSE(l.attempt("k", 60)) << "the refusals before did not use up the new window";
    EXPECT_TRUE(l.attempt("k", 60));
}

TEST(InMemoryAuthenticationAttemptLimiter, AnInstantBeforeTheWindowOpensANewOne) {
    Limiter l;
    for (double at : {100.0, 101.0, 102.0}) EXPECT_FALSE(l.attempt("k", at));
    // An instant earlier than the window's start replaces the window instead of counting into it,
    // so 50, 51 and 52 are three admissions in a fresh window.
    EXPECT_FALSE(l.attempt("k", 50)) << "the clock went back";
    EXPECT_FALSE(l.attempt("k", 51));
    EXPECT_FALSE(l.attempt("k", 52));
    // The window opened at 50 ends at 110: 110 - 53 = 57.
    EXPECT_EQ(l.attempt("k", 53), RateError::rateLimited(57));
}

TEST(InMemoryAuthenticationAttemptLimiter, KeysAreIndependentAndClearingForgetsOneKey) {
    Limiter l;
    for (double at : {0.0, 1.0, 2.0}) {
        EXPECT_FALSE(l.attempt("a", at));
        EXPECT_FALSE(l.attempt("b", at));
    }
    EXPECT_TRUE(l.attempt("a", 3));
    EXPECT_FALSE(l.attempt("c", 3)) << "a full window of other keys does not count";

    l.limiter.clear(key("a"));
    // Clearing a key that has no window is allowed and changes nothing.
    l.limiter.clear(key("never used"));
    for (double at : {4.0, 5.0, 6.0}) EXPECT_FALSE(l.attempt("a", at)) << at;
    EXPECT_EQ(l.attempt("a", 7), RateError::rateLimited(57)) << "the cleared key's new window began at 4";
    // b's window still began at 0: 60 - 7 = 53.
    EXPECT_EQ(l.attempt("b", 7), RateError::rateLimited(53));
}

TEST(InMemoryAuthenticationAttemptLimiter, WindowsThatHaveEndedAreDroppedAsAttemptsAreRecorded) {
    Limiter l;
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(l.attempt("early " + std::to_string(i), 0));
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(l.attempt("later " + std::to_string(i), 30));
    // Each distinct key holds one bucket until it is pruned.
    EXPECT_EQ(l.limiter.bucketCountForTesting(), 1000u);
    EXPECT_FALSE(l.attempt("later 0", 30));
    EXPECT_FALSE(l.attempt("later 0", 30));
    // later 0 has used its three attempts in the window from 30 to 90, so 60 is refused and no
    // pruning runs.
    EXPECT_TRUE(l.attempt("later 0", 60));
    EXPECT_EQ(l.limiter.bucketCountForTesting(), 1000u) << "a refusal changes nothing";

    EXPECT_FALSE(l.attempt("fresh", 60));
    // A window ending exactly at the current instant counts as ended, so all 500 opened at 0 go,
    // while the 500 opened at 30 and fresh remain.
    EXPECT_EQ(l.limiter.bucketCountForTesting(), 501u) << "the windows of 0 ended at 60, those of 30 did not";
    // later 0 keeps its count of three and its start at 30: 90 - 61 = 29.
    EXPECT_EQ(l.attempt("later 0", 61), RateError::rateLimited(29)) << "a live window is kept whole";

    EXPECT_FALSE(l.attempt("newer", 95));
    // At 95 the windows from 30 (ended at 90) go; fresh (ends at 120) and newer remain.
    EXPECT_EQ(l.limiter.bucketCountForTesting(), 2u);
    for (double at : {96.0, 97.0, 98.0}) EXPECT_FALSE(l.attempt("early 7", at)) << "a dropped key starts afresh";
    EXPECT_TRUE(l.attempt("early 7", 99));
}

TEST(InMemoryAuthenticationAttemptLimiter, AnInstantThatIsNotFiniteIsRefusedWithoutCounting) {
    Limiter l;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (double bad : {std::nan(""), infinity, -infinity}) {
        EXPECT_THROW(l.limiter.checkAndRecordAttempt(key("k"), Timestamp{bad}), std::invalid_argument) << bad;
    }
    // The throw comes before any bucket is created.
    EXPECT_EQ(l.limiter.bucketCountForTesting(), 0u);
}

TEST(InMemoryAuthenticationAttemptLimiter, ConcurrentAttemptsNeverAdmitMoreThanTheMaximum) {
    // Five attempts per key, with every attempt at instant 10, so all attempts on a key fall in
    // one window.
    InMemoryAuthenticationAttemptLimiter limiter{AuthenticationRateLimitPolicy(5, 60)};
    std::atomic<bool> go{false};
    std::atomic<int> admittedA{0}, admittedB{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < 50; ++i) {
                // Alternating on t + i gives each thread 25 attempts on each key, 100 per key in
                // all.
                const bool useA = (t + i) % 2 == 0;
                const auto refused = failureOf<RateError>(
                    [&] { limiter.checkAndRecordAttempt(key(useA ? "a" : "b"), Timestamp{10}); });
                // Atomic counters, since several threads increment them at once.
                if (!refused) ++(useA ? admittedA : admittedB);
            }
        });
    }
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(admittedA.load(), 5);
    EXPECT_EQ(admittedB.load(), 5);
}
