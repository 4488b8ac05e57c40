/*
 * Checks AccountPresentationReducer::reduce as a full table of every event against every state,
 * and that states compare equal only when both their case and payload match, with only signedIn
 * carrying an accountID.
 */
#include "AccountPresentationReducer.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace glimmets {

// Lets gtest print a state through its description when an EXPECT_EQ on states fails.
inline void PrintTo(const AccountPresentationState& state, std::ostream* out) { *out << state.description(); }

namespace {

using State = AccountPresentationState;
using Event = AccountPresentationEvent;

// Two fixed accounts that differ, so a reducer that kept or swapped the wrong one shows up.
const AccountID accountA = *AccountID::fromUuidString("11111111-1111-4111-8111-111111111111");
const AccountID accountB = *AccountID::fromUuidString("22222222-2222-4222-8222-222222222222");

TEST(AccountPresentationReducer, EveryEventInEveryState) {
    // Columns: signedIn(A), unavailable("old"), disabled("why"), signedOut, signingIn.
    const std::array<State, 5> states{State::signedIn(accountA), State::unavailable("old"), State::disabled("why"),
                                      State::signedOut(), State::signingIn()};
    struct Row {
        Event event;
        std::array<State, 5> expected;
    };
    // Most events give the same state from any column; backendUnavailable leaves signedIn and
    // disabled as they are, and backendRecovered turns unavailable into signedOut while leaving
    // the rest unchanged.
    const Row rows[] = {
        {Event::signInSucceeded(accountB),
         {State::signedIn(accountB), State::signedIn(accountB), State::signedIn(accountB), State::signedIn(accountB),
          State::signedIn(accountB)}},
        {Event::signInFailed("cancelled"),
         {State::unavailable("cancelled"), State::unavailable("cancelled"), State::unavailable("cancelled"),
          State::unavailable("cancelled"), State::unavailable("cancelled")}},
        {Event::accountDisabled("banned"),
         {State::disabled("banned"), State::disabled("banned"), State::disabled("banned"), State::disabled("banned"),
          State::disabled("banned")}},
        {Event::backendUnavailable("new"),
         {State::signedIn(accountA), State::unavailable("new"), State::disabled("why"), State::unavailable("new"),
          State::unavailable("new")}},
        {Event::signInStarted(),
         {State::signingIn(), State::signingIn(), State::signingIn(), State::signingIn(), State::signingIn()}},
        {Event::signOut(),
         {State::signedOut(), State::signedOut(), State::signedOut(), State::signedOut(), State::signedOut()}},
        {Event::backendRecovered(),
         {State::signedIn(accountA), State::signedOut(), State::disabled("why"), State::signedOut(),
          State::signingIn()}},
    };
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < states.size(); ++column) {
            // Every one of the 7 × 5 cells is checked, naming the event and the starting state on
            // failure.
            EXPECT_EQ(AccountPresentationReducer::reduce(states[column], row.event), row.expected[column])
                << row.event.description() << " in " << states[column].description();
        }
    }
}

TEST(AccountPresentationReducer, StatesCompareByCaseAndPayload) {
    EXPECT_NE(State::unavailable("a"), State::unavailable("b"));
    // Same payload, different case: the case alone must make them unequal.
    EXPECT_NE(State::unavailable("a"), State::disabled("a"));
    EXPECT_EQ(State::signedOut(), State::signedOut());
    EXPECT_NE(State::signedIn(accountA), State::signedIn(accountB));

    EXPECT_TRUE(State::signedIn(accountA).isSignedIn());
    EXPECT_EQ(State::signedIn(accountA).accountID, accountA);
    // Every case but signedIn reports not signed in and has an empty accountID.
    for (const State& other : {State::unavailable("a"), State::disabled("a"), State::signedOut(), State::signingIn()}) {
        EXPECT_FALSE(other.isSignedIn()) << other.description();
        EXPECT_FALSE(other.accountID) << other.description();
    }
}

}  // namespace
}  // namespace glimmets
