#pragma once

#include "IdentityIdentifiers.h"

#include <optional>
#include <string>

namespace glimmets {

// What a screen shows of the account.
struct AccountPresentationState {
    enum class Kind {
        signedIn,     // accountID
        unavailable,  // the account service cannot be used; message says why
        disabled,     // the account is disabled; message says why
        signedOut,
        signingIn,
    };

    Kind kind = Kind::signedOut;
    std::optional<AccountID> accountID;  // signedIn only
    std::string message;                 // unavailable and disabled only

    static AccountPresentationState signedIn(AccountID accountID) { return {Kind::signedIn, accountID, {}}; }
    static AccountPresentationState unavailable(std::string message) {
        return {Kind::unavailable, std::nullopt, std::move(message)};
    }
    static AccountPresentationState disabled(std::string message) {
        return {Kind::disabled, std::nullopt, std::move(message)};
    }
    static AccountPresentationState signedOut() { return {}; }
    static AccountPresentationState signingIn() { return {Kind::signingIn, std::nullopt, {}}; }

    bool isSignedIn() const { return kind == Kind::signedIn; }
    std::string description() const;

    bool operator==(const AccountPresentationState&) const = default;
};

// What happened to the account. The account feature sends short category words as the message of
// signInFailed ("appleFailed", "cancelled", "exchangeFailed", "unavailable"), not user texts.
struct AccountPresentationEvent {
    enum class Kind {
        signInSucceeded,     // accountID
        signInFailed,        // message
        accountDisabled,     // message
        backendUnavailable,  // message
        signInStarted,
        signOut,
        backendRecovered,
    };

    Kind kind = Kind::signOut;
    std::optional<AccountID> accountID;
    std::string message;

    static AccountPresentationEvent signInSucceeded(AccountID accountID) {
        return {Kind::signInSucceeded, accountID, {}};
    }
    static AccountPresentationEvent signInFailed(std::string message) {
        return {Kind::signInFailed, std::nullopt, std::move(message)};
    }
    static AccountPresentationEvent accountDisabled(std::string message) {
        return {Kind::accountDisabled, std::nullopt, std::move(message)};
    }
    static AccountPresentationEvent backendUnavailable(std::string message) {
        return {Kind::backendUnavailable, std::nullopt, std::move(message)};
    }
    static AccountPresentationEvent signInStarted() { return {Kind::signInStarted, std::nullopt, {}}; }
    static AccountPresentationEvent signOut() { return {Kind::signOut, std::nullopt, {}}; }
    static AccountPresentationEvent backendRecovered() { return {Kind::backendRecovered, std::nullopt, {}}; }

    std::string description() const;

    bool operator==(const AccountPresentationEvent&) const = default;
};

// Folds presentation events into the presentation state. Success, failure, disabling, starting and
// signing out replace any state (a failure shows as unavailable with its message); an outage leaves a
// signed-in or disabled account alone; recovery clears only an outage.
namespace AccountPresentationReducer {

AccountPresentationState reduce(const AccountPresentationState& state, const AccountPresentationEvent& event);

}  // namespace AccountPresentationReducer

}  // namespace glimmets
