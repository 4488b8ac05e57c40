/*
 * Answers each identity-service call without any network work. Both sign-in steps complete with
 * the serviceUnavailable failure, and revoke completes with an empty outcome, which means success.
 */
#include "UnavailableIdentityAuthenticationRemote.h"

#include "MainThread.h"

namespace glimmets {

void UnavailableIdentityAuthenticationRemote::beginAppleSignIn(
    std::string, std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) {
    // The completion is posted rather than called directly, so it always runs later on the main
    // thread and never inside the caller's frame.
    MainThread::post([completion = std::move(completion)] { completion(AuthClientFailure::of(Failure::serviceUnavailable)); });
}

void UnavailableIdentityAuthenticationRemote::completeAppleSignIn(
    IdentityVerificationChallengeID, ProviderAuthorizationCode, std::string,
    std::function<void(AuthClientResult<IssuedSession>)> completion) {
    MainThread::post([completion = std::move(completion)] { completion(AuthClientFailure::of(Failure::serviceUnavailable)); });
}

void UnavailableIdentityAuthenticationRemote::revoke(SessionCredential, std::function<void(AuthClientOutcome)> completion) {
    MainThread::post([completion = std::move(completion)] { completion(std::nullopt); });
}

}  // namespace glimmets
