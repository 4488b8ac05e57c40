// The reservation book of Monkeys and Banana Trees: who may go to which tree, kept across world passes,
// handed out greedily in id order, never across screens and never twice.

#include "Characters/BananaTree/MonkeyBananaTreeInteraction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using Assignments = std::vector<MonkeyBananaReservationAssignment>;
using Ids = std::vector<std::uint64_t>;

// Helpers fill the participant snapshots in field order, defaulting to the "left" screen, eligible
// and able to acquire (for Monkeys) or present and accepting (for trees).
MonkeyBananaParticipant monkey(std::uint64_t id, DesktopPoint at, std::string screen = "left",
                               bool eligible = true, bool canAcquire = true) {
    return {id, at, std::move(screen), eligible, canAcquire};
}

BananaTreeParticipant tree(std::uint64_t id, DesktopPoint at, std::string screen = "left", bool present = true,
                           bool accepts = true) {
    return {id, at, std::move(screen), present, accepts};
}

TEST(MonkeyBananaTreeInteraction, PairsGreedilyByMonkeyIdWithinOneScreen) {
    struct Case {
        std::string name;
        std::vector<MonkeyBananaParticipant> monkeys;
        std::vector<BananaTreeParticipant> trees;
        Assignments expected;
    };
    // Monkeys are served in id order, each taking the nearest tree still free on its own screen.
    // With Monkeys 3 and 4 both at the origin, 3 takes tree 21 (10 away) and 4 takes tree 20 (50)
    // rather than 22 (90). A tree that doesn't accept, or a Monkey that is ineligible or unable to
    // acquire, takes no part.
    const std::vector<Case> cases{
        {"an empty book", {}, {}, {}},
        {"different screens never pair", {monkey(1, {0, 0}, "left")}, {tree(10, {5, 0}, "right")}, {}},
        {"the smaller id first, though the other stands nearer",
         {monkey(2, {100, 0}), monkey(5, {0, 0})},
         {tree(10, {1, 0})},
         {{2, 10}}},
        {"each takes its nearest among the rest",
         {monkey(3, {0, 0}), monkey(4, {0, 0})},
         {tree(20, {50, 0}), tree(21, {10, 0}), tree(22, {90, 0})},
         {{3, 21}, {4, 20}}},
        {"a tree that does not accept is passed over",
         {monkey(1, {0, 0})},
         {tree(10, {1, 0}, "left", true, false), tree(11, {40, 0})},
         {{1, 11}}},
        {"ineligible or unable Monkeys get nothing",
         {monkey(1, {0, 0}, "left", false, true), monkey(2, {0, 0}, "left", true, false)},
         {tree(10, {1, 0})},
         {}},
        {"one Monkey per screen",
         {monkey(1, {0, 0}, "left"), monkey(2, {0, 0}, "right")},
         {tree(10, {900, 0}, "right"), tree(11, {900, 0}, "left")},
         {{1, 11}, {2, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh book for each case.
        MonkeyBananaTreeInteraction book;
        book.replaceParticipants(c.monkeys, c.trees);
        const MonkeyBananaReservationRefresh refresh = book.refreshReservations();
        EXPECT_EQ(refresh.assignments, c.expected);
        EXPECT_EQ(refresh.releases, Ids{}) << "nobody held anything to lose";
    }
}

TEST(MonkeyBananaTreeInteraction, EquidistantTreesGoToTheSmallerIdInEitherScanOrder) {
    const MonkeyBananaParticipant m = monkey(1, {0, 0});
    // Trees 30 and 12 both stand 50 from the Monkey (3-4-5 triangles), and tree 5 stands 60 away.
    const BananaTreeParticipant a = tree(30, {-40, 30});
    const BananaTreeParticipant b = tree(12, {30, 40});
    const BananaTreeParticipant far = tree(5, {60, 0});
    // On a tie the smaller id wins whatever the scan order.
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {&a, &b, &far}, {}), 12u);
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {&far, &b, &a}, {}), 12u);
    // The third argument holds tree ids already reserved, which are skipped.
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {&a, &b, &far}, {12}), 30u) << "reserved is skipped";
    // With every tree skipped, no tree is found.
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {&a, &b}, {12, 30}), std::nullopt);
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {}, {}), std::nullopt);
    // Nearer wins over a smaller id.
    const BananaTreeParticipant near = tree(99, {0, 49.99});
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {&b, &near}, {}), 99u);
    EXPECT_EQ(MonkeyBananaTreeInteraction::nearestTreeId(m, {&near, &b}, {}), 99u);
}

TEST(MonkeyBananaTreeInteraction, AReservationHoldsWhileBothStayAndIsReportedAgainElseItsMonkeyIsReleased) {
    struct Case {
        std::string name;
        MonkeyBananaParticipant monkeyNow;
        std::vector<BananaTreeParticipant> treesNow;
        Assignments expected;
        Ids releases;
    };
    // A held reservation outlasts a tree that stops accepting or a Monkey that can't acquire,
    // since these only gate new pairings, and is reported again as an assignment. It is released
    // if the Monkey turns ineligible or the tree is absent, gone or on another screen. If its tree
    // left the screen, an able Monkey is paired afresh with no release; a Monkey that can't
    // acquire is released.
    const std::vector<Case> cases{
        {"unchanged", monkey(1, {0, 0}), {tree(10, {5, 0})}, {{1, 10}}, {}},
        {"the tree stops accepting: kept",
         monkey(1, {0, 0}), {tree(10, {5, 0}, "left", true, false)}, {{1, 10}}, {}},
        {"the Monkey cannot acquire: kept", monkey(1, {0, 0}, "left", true, false), {tree(10, {5, 0})}, {{1, 10}}, {}},
        {"the Monkey turns ineligible", monkey(1, {0, 0}, "left", false, true), {tree(10, {5, 0})}, {}, {1}},
        {"the tree is not present", monkey(1, {0, 0}), {tree(10, {5, 0}, "left", false, false)}, {}, {1}},
        {"the tree is gone", monkey(1, {0, 0}), {}, {}, {1}},
        {"the tree moved screens and none is left here", monkey(1, {0, 0}), {tree(10, {5, 0}, "right")}, {}, {1}},
        {"the tree moved screens and another waits here",
         monkey(1, {0, 0}), {tree(10, {5, 0}, "right"), tree(11, {300, 0})}, {{1, 11}}, {}},
        {"moved, but it cannot acquire a new one",
         monkey(1, {0, 0}, "left", true, false), {tree(10, {5, 0}, "right"), tree(11, {300, 0})}, {}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonkeyBananaTreeInteraction book;
        // Each case starts from Monkey 1 holding tree 10.
        book.replaceParticipants({monkey(1, {0, 0})}, {tree(10, {5, 0})});
        ASSERT_EQ(book.refreshReservations().assignments, (Assignments{{1, 10}}));
        book.replaceParticipants({c.monkeyNow}, c.treesNow);
        // Replacing the snapshots alone changes no reservation; only a refresh does.
        EXPECT_EQ(book.reservation(1), 10u) << "nothing changes before the refresh";
        const MonkeyBananaReservationRefresh refresh = book.refreshReservations();
        EXPECT_EQ(refresh.assignments, c.expected);
        EXPECT_EQ(refresh.releases, c.releases);
        // A case with no assignment must leave Monkey 1 with nothing.
        if (c.expected.empty()) {
            EXPECT_EQ(book.reservation(1), std::nullopt);
        }
    }
}

TEST(MonkeyBananaTreeInteraction, AHeldTreeIsNeverOfferedTwiceAndAFreedOneGoesToTheNextMonkey) {
    MonkeyBananaTreeInteraction book;
    // Two Monkeys and one tree: Monkey 1 gets it by its smaller id.
    book.replaceParticipants({monkey(1, {0, 0}), monkey(2, {0, 0})}, {tree(10, {5, 0})});
    EXPECT_EQ(book.refreshReservations().assignments, (Assignments{{1, 10}}));
    // The tree is in its pick beat now; Monkey 1 is hunting.
    book.replaceParticipants({monkey(1, {0, 0}, "left", true, false), monkey(2, {0, 0})},
                             {tree(10, {5, 0}, "left", true, false)});
    EXPECT_EQ(book.refreshReservations().assignments, (Assignments{{1, 10}}));
    EXPECT_EQ(book.reservationOwner(10), 1u);

    // Completing returns the tree and frees both; a second completion finds nothing.
    EXPECT_EQ(book.completeReservation(1), 10u);
    EXPECT_EQ(book.reservation(1), std::nullopt);
    EXPECT_EQ(book.completeReservation(1), std::nullopt) << "already done";
    // The tree accepts again and Monkey 1 can't acquire, so Monkey 2 gets it.
    book.replaceParticipants({monkey(1, {0, 0}, "left", true, false), monkey(2, {0, 0})}, {tree(10, {5, 0})});
    EXPECT_EQ(book.refreshReservations().assignments, (Assignments{{2, 10}}));

    // Cancelling by tree returns its Monkey; afterwards neither lookup finds a reservation.
    EXPECT_EQ(book.cancelReservationForTree(10), 2u);
    EXPECT_EQ(book.cancelReservationForTree(10), std::nullopt);
    EXPECT_EQ(book.cancelReservation(2), std::nullopt);
}

TEST(MonkeyBananaTreeInteraction, RemovingEitherPartyOrResettingDropsTheReservation) {
    MonkeyBananaTreeInteraction book;
    book.replaceParticipants({monkey(1, {0, 0})}, {tree(10, {5, 0}), tree(11, {50, 0})});
    ASSERT_EQ(book.refreshReservations().assignments, (Assignments{{1, 10}}));
    // Removing a tree frees its Monkey at once, so a later refresh reports no release.
    book.removeTree(10);
    EXPECT_EQ(book.reservation(1), std::nullopt) << "its Monkey is free";
    EXPECT_FALSE(book.trees().contains(10));
    const MonkeyBananaReservationRefresh next = book.refreshReservations();
    EXPECT_EQ(next.assignments, (Assignments{{1, 11}})) << "and offered the other tree";
    EXPECT_EQ(next.releases, Ids{});

    // Removing a Monkey frees its tree.
    book.removeMonkey(1);
    EXPECT_EQ(book.reservationOwner(11), std::nullopt);
    EXPECT_FALSE(book.monkeys().contains(1));
    // Removing ids the book doesn't hold changes nothing.
    book.removeMonkey(1);
    book.removeTree(42);

    book.upsertMonkey(monkey(3, {0, 0}));
    book.upsertMonkey(monkey(3, {0, 0}, "right"));
    EXPECT_EQ(book.monkeys().at(3).screenId, "right") << "an upsert replaces the snapshot";
    // Monkey 3 now stands on the right screen, so it pairs with the right-hand tree.
    book.upsertTree(tree(12, {0, 0}, "right"));
    EXPECT_EQ(book.refreshReservations().assignments, (Assignments{{3, 12}}));
    // A reset empties participants and reservations, so a refresh returns an empty result.
    book.reset();
    EXPECT_TRUE(book.monkeys().empty() && book.trees().empty() && book.reservations().empty());
    EXPECT_EQ(book.refreshReservations(), MonkeyBananaReservationRefresh{});
}

TEST(MonkeyBananaTreeInteraction, ANewCreatureNeverInheritsAFreedParticipantsReservation) {
    // Participant ids are never reused: a Monkey made after another left gets a new id and no tree.
    MonkeyBananaTreeInteraction book;
    book.replaceParticipants({monkey(1, {0, 0})}, {tree(10, {5, 0})});
    ASSERT_EQ(book.refreshReservations().assignments, (Assignments{{1, 10}}));
    // Monkey 1 is gone; Monkey 2 can't acquire and tree 10 doesn't accept.
    book.replaceParticipants({monkey(2, {0, 0}, "left", true, false)}, {tree(10, {5, 0}, "left", true, false)});
    const MonkeyBananaReservationRefresh refresh = book.refreshReservations();
    EXPECT_EQ(refresh.assignments, Assignments{});
    // The lost reservation is reported as released for Monkey 1, and Monkey 2 doesn't inherit it.
    EXPECT_EQ(refresh.releases, Ids{1});
    EXPECT_EQ(book.reservation(2), std::nullopt);
}

}  // namespace
}  // namespace glimmets
