/*
 * Renders account presentation states and events as short debug texts and folds each event into
 * the next state. The reducer depends only on the current state and one event, so replaying the
 * same events in the same order reaches the same state.
 */
#include "AccountPresentationReducer.h"

namespace glimmets {

namespace {

// An account identifier takes precedence over a message, and a message is quoted only when the
// kind carries one. An event signInFailed with message cancelled reads signInFailed("cancelled"),
// and signOut reads signOut.
std::string describe(const char* kind, const std::optional<AccountID>& accountID, const std::string& message,
                     bool carriesMessage) {
    if (accountID) return std::string(kind) + "(" + accountID->description() + ")";
    if (carriesMessage) return std::string(kind) + "(\"" + message + "\")";
    return kind;
}

}  // namespace

std::string AccountPresentationState::description() const {
    // Must list the names in the enum's declaration order, because the kind's integer value
    // indexes this array; the event names below follow the same rule.
    static constexpr const char* names[] = {"signedIn", "unavailable", "disabled", "signedOut", "signingIn"};
    return describe(names[int(kind)], accountID, message, kind == Kind::unavailable || kind == Kind::disabled);
}

std::string AccountPresentationEvent::description() const {
    static constexpr const char* names[] = {"signInSucceeded", "signInFailed",  "accountDisabled", "backendUnavailable",
                                            "signInStarted",   "signOut",       "backendRecovered"};
    const bool carriesMessage =
        kind == Kind::signInFailed || kind == Kind::accountDisabled || kind == Kind::backendUnavailable;
    return describe(names[int(kind)], accountID, message, carriesMessage);
}

namespace AccountPresentationReducer {

AccountPresentationState reduce(const AccountPresentationState& state, const AccountPresentationEvent& event) {
    using State = AccountPresentationState;
    using Event = AccountPresentationEvent::Kind;
    switch (event.kind) {
    case Event::signInSucceeded:
        // A success event without an identifier leaves the state as it was.
        return event.accountID ? State::signedIn(*event.accountID) : state;
    case Event::signInFailed:
        return State::unavailable(event.message);
    case Event::accountDisabled:
        return State::disabled(event.message);
    case Event::backendUnavailable:
        // An outage does not hide who is signed in, nor why an account is disabled.
        if (state.kind == State::Kind::signedIn || state.kind == State::Kind::disabled) return state;
        return State::unavailable(event.message);
    case Event::signInStarted:
        return State::signingIn();
    case Event::signOut:
        return State::signedOut();
    case Event::backendRecovered:
        // Only an outage falls back to signed out; any other state, including signing in or
        // disabled, stays.
        return state.kind == State::Kind::unavailable ? State::signedOut() : state;
    }
    return state;
}

}  // namespace AccountPresentationReducer

}  // namespace glimmets
