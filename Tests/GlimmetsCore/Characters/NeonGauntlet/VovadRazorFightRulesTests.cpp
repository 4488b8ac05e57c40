// The street fight's rules as tables of their edge cases: the reservation book, the session's phases and
// stale tokens, the exchange choice, the recoil, the geometry, the offer policy, the raw values and the
// completion with its achievement event.

#include "Characters/NeonGauntlet/VovadRazorFightAchievementBridge.h"
#include "Characters/NeonGauntlet/VovadRazorFightRules.h"

#include "Achievements/AchievementSink.h"
#include "NeonGauntletTestValues.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace glimmets {
namespace {

using neongauntlettest::inf;
using neongauntlettest::nan;
using Exchange = VovadRazorFightExchange;
using Reason = VovadRazorFightTeardownReason;
using Phase = VovadRazorFightSessionPhase;
using Reservation = VovadRazorFightReservation;

// A claim trims whitespace from all three ids. Repeating the exact claim returns the same
// reservation without adding a second one.
TEST(VovadRazorFightReservationStore, ClaimsTrimRefuseBlankIdsAndEveryConflictAndRepeatEqual) {
    VovadRazorFightReservationStore book;
    const auto claimed = book.tryClaim(" owner\n", "\tv1 ", "r1");
    ASSERT_TRUE(claimed.has_value());
    EXPECT_EQ(*claimed, (Reservation{"owner", "v1", "r1"}));
    EXPECT_EQ(book.tryClaim("owner", "v1", "r1"), claimed) << "the same claim again";
    EXPECT_EQ(book.activeReservationCount(), 1);

    struct Case {
        const char* what;
        const char* owner;
        const char* vovad;
        const char* razor;
    };
    // Blank ids count as empty. A Vovad or Razor that is already held refuses any other owner or
    // partner. Each refused case leaves the book exactly as it was.
    for (const Case& c : {Case{"empty owner", "", "v2", "r2"}, Case{"blank owner", " \n\t", "v2", "r2"},
                          Case{"blank Vovad", "owner", "  ", "r2"}, Case{"empty Razor", "owner", "v2", ""},
                          Case{"the Vovad for another owner", "other", "v1", "r1"},
                          Case{"the Vovad with another Razor", "owner", "v1", "r2"},
                          Case{"the Razor with another Vovad", "owner", "v2", "r1"}}) {
        EXPECT_EQ(book.tryClaim(c.owner, c.vovad, c.razor), std::nullopt) << c.what;
        EXPECT_EQ(book.activeReservationCount(), 1) << c.what;
        EXPECT_EQ(book.reservationForVovad("v2"), std::nullopt) << c.what;
        EXPECT_EQ(book.reservationForRazor("r1"), claimed) << c.what;
    }
    EXPECT_TRUE(book.hasActiveOwnership());
    // Lookups compare ids as given, so " v1" with its leading space finds nothing.
    EXPECT_EQ(book.reservationForVovad(" v1"), std::nullopt) << "only a claim trims";
}

// Release matches owner, Vovad and Razor exactly, without trimming; a single leading space in the
// owner is enough to leave the claim held.
TEST(VovadRazorFightReservationStore, ReleaseGivesBackOnlyTheExactClaim) {
    VovadRazorFightReservationStore book;
    const Reservation held = *book.tryClaim("owner", "v1", "r1");
    for (const Reservation& other : {Reservation{"other", "v1", "r1"}, Reservation{"owner", "v1", "r2"},
                                     Reservation{"owner", "v2", "r1"}, Reservation{" owner", "v1", "r1"}}) {
        book.release(other);
        EXPECT_EQ(book.reservationForVovad("v1"), held) << other.ownerId << other.vovadId << other.razorId;
        EXPECT_EQ(book.reservationForRazor("r1"), held);
    }
    book.release(held);
    EXPECT_FALSE(book.hasActiveOwnership());
    EXPECT_EQ(book.reservationForRazor("r1"), std::nullopt);
    // Free again for another pair, and a reset forgets everything.
    ASSERT_TRUE(book.tryClaim("owner", "v2", "r1").has_value());
    ASSERT_TRUE(book.tryClaim("owner", "v3", "r3").has_value());
    EXPECT_EQ(book.activeReservationCount(), 2);
    book.reset();
    EXPECT_EQ(book.activeReservationCount(), 0);
    EXPECT_EQ(book.reservationForRazor("r3"), std::nullopt);
    // Releasing after a reset does nothing, and the pair is then free for another owner.
    book.release(Reservation{"owner", "v2", "r1"});
    EXPECT_TRUE(book.tryClaim("other", "v2", "r1").has_value());
}

// The phases run idle, reserved, active, terminal, then back to idle. reserve trims its ids and
// refuses blank ones without touching the generation; the first successful reserve moves the
// generation from 0 to 1.
TEST(VovadRazorFightSession, EachPhaseTakesOnlyItsOwnCallWithItsOwnToken) {
    VovadRazorFightSession session;
    EXPECT_EQ(session.reserve("  ", "r"), std::nullopt);
    EXPECT_EQ(session.reserve("v", "\n"), std::nullopt);
    EXPECT_EQ(session.generation, 0u);
    const auto token = session.reserve(" v ", "r");
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(*token, (VovadRazorFightSessionToken{1, "v", "r"}));
    EXPECT_TRUE(session.isReserved());

    // This token has the same generation and Vovad but another Razor, which shows a token must
    // match in full.
    const VovadRazorFightSessionToken wrong{1, "v", "other"};
    // reserve: only from idle, generation unchanged otherwise
    const auto refusedEverywhere = [&](const char* phase) {
        EXPECT_EQ(session.reserve("v2", "r2"), std::nullopt) << phase;
        EXPECT_EQ(session.generation, 1u) << phase;
        EXPECT_FALSE(session.cancel(*token, Reason::completed)) << phase;
    };
    refusedEverywhere("reserved");
    // complete needs the active phase, and resetAfterTerminal needs the terminal phase.
    EXPECT_FALSE(session.complete(*token)) << "complete while reserved";
    EXPECT_FALSE(session.resetAfterTerminal(*token));
    EXPECT_FALSE(session.activate(wrong));
    EXPECT_TRUE(session.activate(*token));
    EXPECT_TRUE(session.isActive());
    refusedEverywhere("active");
    EXPECT_FALSE(session.activate(*token));
    EXPECT_FALSE(session.complete(wrong));
    // Completing records the completed reason and marks the success as emitted.
    EXPECT_TRUE(session.complete(*token));
    EXPECT_TRUE(session.isTerminal());
    EXPECT_EQ(session.terminalReason, Reason::completed);
    EXPECT_TRUE(session.successEmitted);
    refusedEverywhere("terminal");
    EXPECT_FALSE(session.cancel(*token, Reason::dismissed)) << "cancel while terminal";
    // The reset clears the token, the reason and the success flag but keeps the generation, so the
    // next reserve counts on from it.
    EXPECT_TRUE(session.resetAfterTerminal(*token));
    EXPECT_EQ(session.phase, Phase::idle);
    EXPECT_EQ(session.token, std::nullopt);
    EXPECT_EQ(session.terminalReason, std::nullopt);
    EXPECT_FALSE(session.successEmitted);
    EXPECT_EQ(session.generation, 1u);
    EXPECT_FALSE(session.cancel(*token, Reason::completed)) << "cancel(completed) while idle";
}

// A token from an earlier generation changes nothing: the session compares equal before and after
// the refused calls.
TEST(VovadRazorFightSession, ATokenKeptAcrossReserveCancelAndResetActsOnNothing) {
    VovadRazorFightSession session;
    const auto first = *session.reserve("v", "r");
    ASSERT_TRUE(session.cancel(first, Reason::userInterrupted));
    EXPECT_EQ(session.terminalReason, Reason::userInterrupted);
    EXPECT_FALSE(session.successEmitted);
    ASSERT_TRUE(session.resetAfterTerminal(first));
    const auto second = *session.reserve("v", "r");
    EXPECT_EQ(second.generation, first.generation + 1);
    const VovadRazorFightSession before = session;
    EXPECT_FALSE(session.activate(first));
    EXPECT_FALSE(session.cancel(first, Reason::dismissed));
    EXPECT_EQ(session, before);
    ASSERT_TRUE(session.activate(second));
    EXPECT_FALSE(session.complete(first));
    EXPECT_FALSE(session.cancel(first, Reason::distanceReset));
    // Cancelling from active with distanceReset ends in terminal without success, and the stale
    // token cannot reset it.
    ASSERT_TRUE(session.cancel(second, Reason::distanceReset));
    EXPECT_FALSE(session.resetAfterTerminal(first));
    EXPECT_TRUE(session.isTerminal());

    // The generation wraps after its largest value.
    VovadRazorFightSession wrapping;
    // The generation is incremented before the token is handed out, so the largest value wraps
    // around to 0.
    wrapping.generation = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(wrapping.reserve("v", "r")->generation, 0u);
}

// The draw splits its range into thirds in allCases order: 0.33 is still the technical counter,
// 0.34 is Vovad's answer and 0.67 is the guarded reset. Finite draws above 1 take the last
// exchange, while nan, negative and infinite draws take the first. With one exchange excluded, the
// two left split at 0.5 in the same order.
TEST(VovadRazorFightExchangePolicy, ChoosesByTheDrawWithBrokenDrawsAtZero) {
    struct Case {
        std::optional<Exchange> excluding;
        double unit;
        Exchange chosen;
    };
    for (const Case& c : {Case{std::nullopt, 0, Exchange::technicalCounter},
                          Case{std::nullopt, 0.33, Exchange::technicalCounter},
                          Case{std::nullopt, 0.34, Exchange::vovadAnswer}, Case{std::nullopt, 0.5, Exchange::vovadAnswer},
                          Case{std::nullopt, 0.67, Exchange::guardedReset}, Case{std::nullopt, 1, Exchange::guardedReset},
                          Case{std::nullopt, 7, Exchange::guardedReset},
                          Case{std::nullopt, nan, Exchange::technicalCounter},
                          Case{std::nullopt, -1, Exchange::technicalCounter},
                          Case{std::nullopt, inf, Exchange::technicalCounter},
                          Case{Exchange::technicalCounter, 0.5, Exchange::guardedReset},
                          Case{Exchange::technicalCounter, 0.49, Exchange::vovadAnswer},
                          Case{Exchange::guardedReset, 0.49, Exchange::technicalCounter},
                          Case{Exchange::guardedReset, 0.5, Exchange::vovadAnswer},
                          Case{Exchange::vovadAnswer, 1, Exchange::guardedReset}}) {
        EXPECT_EQ(VovadRazorFightExchangePolicy::choose(c.excluding, c.unit), c.chosen)
            << c.unit << " excluding " << (c.excluding ? VovadRazorFightExchanges::rawValue(*c.excluding) : "none");
    }
}

// The recoil moves the defender by the distance, away from the attacker: 100 against 50 gives +5,
// 50 against 100 gives -5, and equal positions give 0. A distance that is not positive or not
// finite, or a position that is not finite, gives 0.
TEST(VovadRazorFightFeel, TheRecoilPushesTheDefenderAwayAndIsZeroForBrokenInput) {
    struct Case {
        double defender, attacker, distance, delta;
    };
    for (const Case& c : {Case{100, 50, 5, 5}, Case{50, 100, 5, -5}, Case{50, 50, 5, 0}, Case{100, 50, -3, 0},
                          Case{100, 50, 0, 0}, Case{nan, 50, 5, 0}, Case{100, nan, 5, 0}, Case{100, 50, nan, 0},
                          Case{100, 50, inf, 0}, Case{-inf, 50, 5, 0}}) {
        EXPECT_EQ(VovadRazorFightFeel::recoilDelta(c.defender, c.attacker, c.distance), c.delta)
            << c.defender << " " << c.attacker << " " << c.distance;
    }
    EXPECT_EQ(VovadRazorFightFeel::landedKickRecoil, 5);
    EXPECT_EQ(VovadRazorFightFeel::blockedJabHitStop, 0.055);
}

// The scale is the mean of the heights that are finite and positive, divided by 80, and 1 when
// neither height qualifies. For example, 160 and 0 give 160 / 80 = 2, 120 and 40 give 80 / 80 = 1,
// and infinity with 40 gives 40 / 80 = 0.5. Every distance is its base value times the scale.
TEST(VovadRazorFightGeometry, ScalesWithTheMeanOfTheUsableHeights) {
    struct Case {
        double vovadHeight, razorHeight, scale;
    };
    for (const Case& c : {Case{80, 80, 1}, Case{160, 0, 2}, Case{0, 160, 2}, Case{0, 0, 1}, Case{nan, -5, 1},
                          Case{120, 40, 1}, Case{inf, 40, 0.5}}) {
        const VovadRazorFightGeometry g({0, 0, 100, c.vovadHeight}, {500, 30, 100, c.razorHeight});
        EXPECT_EQ(g.scale, c.scale) << c.vovadHeight << " " << c.razorHeight;
        EXPECT_EQ(g.maximumOfferDistance, 240 * c.scale);
        EXPECT_EQ(g.preferredFightDistance, 120 * c.scale);
        EXPECT_EQ(g.stagingSlop, 10 * c.scale);
        EXPECT_EQ(g.resetDistance, 420 * c.scale);
        EXPECT_EQ(g.approachSpeed, 92 * c.scale);
        // Swapping the two frames gives an equal geometry, so the order of the fighters does not
        // matter.
        const VovadRazorFightGeometry swapped({500, 30, 100, c.razorHeight}, {0, 0, 100, c.vovadHeight});
        EXPECT_EQ(swapped, g);
    }
    const VovadRazorFightGeometry doubled({0, 0, 100, 160}, {0, 0, 100, 160});
    // At scale 2 a recoil of 5 becomes 10. Zero, negative and non-finite recoils become 0.
    EXPECT_EQ(doubled.scaledRecoil(5), 10);
    for (double broken : {-1.0, nan, inf, 0.0}) EXPECT_EQ(doubled.scaledRecoil(broken), 0) << broken;
    EXPECT_EQ(VovadRazorFightGeometry::maximumFloorDelta, 36);
}

// An offer is allowed only when the remaining cooldown is finite and at or below zero; infinities
// and nan never allow one.
TEST(VovadRazorFightPolicy, OffersOnlyOnceAFiniteCooldownHasRunOut) {
    for (double ready : {0.0, -2.0}) EXPECT_TRUE(VovadRazorFightPolicy::canOffer(ready)) << ready;
    for (double waiting : {0.001, 14.0, inf, -inf, nan}) EXPECT_FALSE(VovadRazorFightPolicy::canOffer(waiting)) << waiting;
    EXPECT_EQ(VovadRazorFightPolicy::replayCooldown, 14);
}

TEST(VovadRazorFightRawValues, AreExactAndOnlyThose) {
    namespace X = VovadRazorFightExchanges;
    EXPECT_EQ(X::rawValue(Exchange::technicalCounter), "technicalCounter");
    EXPECT_EQ(X::rawValue(Exchange::vovadAnswer), "vovadAnswer");
    EXPECT_EQ(X::rawValue(Exchange::guardedReset), "guardedReset");
    for (Exchange e : X::allCases) EXPECT_EQ(X::fromRawValue(X::rawValue(e)), e);
    EXPECT_EQ(X::rawValue(VovadRazorFightOutcome::vovadLastHit), "vovadLastHit");
    EXPECT_EQ(X::rawValue(VovadRazorFightOutcome::razorLastHit), "razorLastHit");
    EXPECT_EQ(X::rawValue(VovadRazorFightOutcome::noWinner), "noWinner");
    EXPECT_EQ(X::outcomeFromRawValue("noWinner"), VovadRazorFightOutcome::noWinner);
    // Parsing is exact: a different case, a trailing space, an empty string or an unknown word all
    // fail for both exchanges and outcomes.
    for (const char* wrong : {"", "VovadAnswer", "vovadAnswer ", "draw"}) {
        EXPECT_EQ(X::fromRawValue(wrong), std::nullopt) << wrong;
        EXPECT_EQ(X::outcomeFromRawValue(wrong), std::nullopt) << wrong;
    }
    EXPECT_EQ(VovadRazorFightCompletion::discoveryID, "neon-gauntlet.vovad-razor-fight");
}

// The last hit follows the exchange: Razor's for the technical counter, Vovad's for his answer,
// and no winner for the guarded reset. Both species are listed, with Vovad first.
TEST(VovadRazorFightCompletion, NamesWhoLandedTheLastHitAndBothFighters) {
    struct Case {
        Exchange exchange;
        VovadRazorFightOutcome outcome;
    };
    for (const Case& c : {Case{Exchange::technicalCounter, VovadRazorFightOutcome::razorLastHit},
                          Case{Exchange::vovadAnswer, VovadRazorFightOutcome::vovadLastHit},
                          Case{Exchange::guardedReset, VovadRazorFightOutcome::noWinner}}) {
        const VovadRazorFightCompletion completion(c.exchange);
        EXPECT_EQ(completion.exchange, c.exchange);
        EXPECT_EQ(completion.outcome, c.outcome);
        EXPECT_EQ(completion.participantSpeciesIDs, (std::vector<std::string>{"vovad", "razor"}));
    }
}

// MARK: The achievement event

struct KeepingSink final : AchievementSink {
    // Keeps each recorded event in arrival order so a test can compare it afterwards.
    std::vector<AchievementSemanticEvent> events;
    void record(AchievementSemanticEvent event) override { events.push_back(std::move(event)); }
    // Returns a default date; the tests pass their own time to the bridge.
    AchievementDate now() const override { return {}; }
};

// An id is the 20-character prefix followed by a 36-character UUID in lower-case hex, with hyphens
// at 8, 13, 18 and 23, making 56 characters in all.
TEST(VovadRazorFightAchievementBridge, OccurrenceIdsAreTheirPrefixAndANewLowerCaseUuid) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string id = VovadRazorFightAchievementBridge::makeOccurrenceID();
        EXPECT_EQ(id.size(), 56u) << id;
        EXPECT_TRUE(id.starts_with("neon-gauntlet-fight-")) << id;
        const std::string uuid = id.substr(20);
        for (std::size_t at : {8u, 13u, 18u, 23u}) EXPECT_EQ(uuid[at], '-') << id;
        for (char ch : uuid) EXPECT_TRUE(ch == '-' || std::isdigit(ch) || (ch >= 'a' && ch <= 'f')) << id;
        seen.insert(id);
    }
    // Twenty calls give twenty distinct ids.
    EXPECT_EQ(seen.size(), 20u) << "a new id every call";
}

// The first participant becomes the primary species and the rest become the related ones; the
// payload is of the unspecified kind.
TEST(VovadRazorFightAchievementBridge, TheEventNamesVovadFirstRazorRelatedAndNoPayload) {
    const AchievementDate at{std::chrono::seconds(1700000000)};
    const auto event = VovadRazorFightAchievementBridge::event(VovadRazorFightCompletion(Exchange::guardedReset),
                                                               "neon-gauntlet-fight-1", at);
    EXPECT_EQ(event.id, AchievementEventID{"neon-gauntlet-fight-1"});
    EXPECT_EQ(event.type, AchievementEventType{"neon-gauntlet.vovad-razor-fight.completed"});
    EXPECT_EQ(event.occurredAt, at);
    EXPECT_EQ(event.primarySpeciesID, std::optional<std::string>("vovad"));
    EXPECT_EQ(event.relatedSpeciesIDs, (std::vector<std::string>{"razor"}));
    EXPECT_EQ(event.payload, AchievementEventPayload::of(AchievementEventPayload::Kind::unspecified));

    // With the participant list cleared, the event has neither a primary nor any related species,
    // which shows it is built from the list.
    VovadRazorFightCompletion nobody(Exchange::vovadAnswer);
    nobody.participantSpeciesIDs.clear();
    const auto empty = VovadRazorFightAchievementBridge::event(nobody, "neon-gauntlet-fight-2", at);
    EXPECT_EQ(empty.primarySpeciesID, std::nullopt);
    EXPECT_TRUE(empty.relatedSpeciesIDs.empty());

    // recordCompletion hands the sink exactly one event, equal to the one event() builds from the
    // same inputs.
    KeepingSink sink;
    VovadRazorFightAchievementBridge::recordCompletion(VovadRazorFightCompletion(Exchange::guardedReset),
                                                       "neon-gauntlet-fight-1", at, sink);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0], event);
}

}  // namespace
}  // namespace glimmets
