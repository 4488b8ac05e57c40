/*
 * Sends the three sign-in calls to the identity service as JSON POSTs through the shared
 * HttpClient and turns each answer into a value or a failure. Every call encodes its request body
 * first; if the encoder throws, the error is posted to the completion and nothing is sent.
 * Otherwise `post` builds the request, and the handler from `answerHandler` sorts the answer with
 * `successBody`, decodes the record and passes it to a per-call lambda. That lambda checks the
 * content and builds the value. Revoke skips decoding and only needs a 2xx answer.
 */
#include "IdentityAuthenticationHTTPRemote.h"

#include "IdentityFailure.h"
#include "MainThread.h"

namespace glimmets {

namespace {

using Error = IdentityAuthenticationHTTPRemoteError;
using Kind = Error::Kind;

// Wraps a kind with statusCode 0 as the failure for any result type.
template <class Value>
AuthClientResult<Value> failure(Kind kind) {
    return AuthClientFailure::of(Error::of(kind));
}

// The answer's 2xx body, or the failure that takes its place.
std::variant<std::string, AuthClientFailure> successBody(HttpResult result) {
    // The wire layer sorts the answer into a 2xx body, a transport error, a status outside 2xx, or
    // something else.
    auto sorted = IdentityHTTPWire::sortAnswer(std::move(result));
    if (auto* body = std::get_if<IdentityHTTPWire::SuccessBody>(&sorted)) return std::move(body->text);
    if (auto* transport = std::get_if<HttpTransportError>(&sorted)) {
        // The transport error is passed on as itself, not as this client's error type.
        return AuthClientFailure(std::make_exception_ptr(std::move(*transport)));
    }
    if (auto* status = std::get_if<IdentityHTTPWire::StatusOutsideSuccess>(&sorted)) {
        // The status is kept: a 503 becomes httpStatus with statusCode 503.
        return AuthClientFailure::of(Error::httpStatus(status->code));
    }
    // Any other sorting, such as an answer that is not HTTP, counts as invalidResponse.
    return AuthClientFailure::of(Error::of(Kind::invalidResponse));
}

// Decodes the 2xx body into the record and hands it to `make`; every failure goes to the completion.
template <class Record, class Value, class Make>
std::function<void(HttpResult)> answerHandler(IdentityHTTPWire::Decoder decoder,
                                              std::function<void(AuthClientResult<Value>)> completion, Make make) {
    // The decoder is copied into the handler, so the handler does not depend on the remote's
    // lifetime for decoding.
    return [decoder, completion = std::move(completion), make = std::move(make)](HttpResult result) {
        auto body = successBody(std::move(result));
        if (auto* failed = std::get_if<AuthClientFailure>(&body)) return completion(std::move(*failed));
        std::optional<Record> record;
        try {
            // Only DecodingError becomes decodingFailed; any other exception thrown by the decoder
            // leaves the handler.
            record = decoder.decode<Record>(std::get<std::string>(body));
        } catch (const IdentityHTTPWire::DecodingError&) {
            return completion(failure<Value>(Kind::decodingFailed));
        }
        // `make` may itself return a failure, such as invalidPayload.
        completion(make(std::move(*record)));
    };
}

// An encoder failure ends the call at once, as the encoder reported it.
template <class Result, class Encode>
std::optional<std::string> encodedOrFailed(Encode encode, std::function<void(Result)>& completion) {
    // `completion` is taken by reference and moved only on failure. On success the caller can
    // still move it into the handler. On failure the caller holds a moved-from function and must
    // return at once, as both sign-in calls do.
    try {
        return encode();
    } catch (...) {
        MainThread::post([completion = std::move(completion), failure = std::current_exception()] {
            completion(AuthClientFailure(failure));
        });
        return std::nullopt;
    }
}

}  // namespace

// The session and decoder are set before the base URL is checked; a refused base fails the
// construction, so `baseURL_` is only filled from a normalized value.
IdentityAuthenticationHTTPRemote::IdentityAuthenticationHTTPRemote(const Url& baseURL, std::shared_ptr<HttpClient> session)
    : session_(std::move(session)), decoder_(IdentityHTTPWire::makeDecoder()) {
    auto normalized = IdentityHTTPWire::normalizedBaseURL(baseURL);
    if (!normalized) fail(Error::of(Kind::invalidBaseURL));
    baseURL_ = std::move(*normalized);
}

HttpRequest IdentityAuthenticationHTTPRemote::post(std::string_view path, std::string body) const {
    HttpRequest request = IdentityHTTPWire::request("POST", baseURL_, path);
    // Assigning replaces all headers; revoke appends its bearer header afterwards.
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    return request;
}

void IdentityAuthenticationHTTPRemote::beginAppleSignIn(
    std::string audience, std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) {
    using Result = AuthClientResult<IssuedIdentityVerificationChallenge>;
    const auto body = encodedOrFailed<Result>(
        [&] { return IdentityHTTPWire::encode(IdentityHTTPWire::BeginRequest{audience}); }, completion);
    if (!body) return;
    session_->send(post("v1/identity/apple/begin", *body),
                   answerHandler<IdentityHTTPWire::BeginResponse, IssuedIdentityVerificationChallenge>(
                       decoder_, std::move(completion), [](IdentityHTTPWire::BeginResponse response) -> Result {
                           // A challenge for any provider other than Apple is refused as
                           // invalidPayload, even after a 2xx answer.
                           if (response.provider != rawValue(IdentityProvider::apple)) {
                               return failure<IssuedIdentityVerificationChallenge>(Kind::invalidPayload);
                           }
                           auto nonce = IdentityVerificationNonce::make(std::move(response.nonce));
                           // A nonce that fails the nonce type's rule is refused the same way.
                           if (!nonce) return failure<IssuedIdentityVerificationChallenge>(Kind::invalidPayload);
                           return IssuedIdentityVerificationChallenge{
                               IdentityVerificationChallengeID(response.challengeID), IdentityProvider::apple,
                               std::move(response.audience), std::move(*nonce), response.expiresAt};
                       }));
}

void IdentityAuthenticationHTTPRemote::completeAppleSignIn(IdentityVerificationChallengeID challengeID,
                                                           ProviderAuthorizationCode authorizationCode,
                                                           std::string audience,
                                                           std::function<void(AuthClientResult<IssuedSession>)> completion) {
    using Result = AuthClientResult<IssuedSession>;
    const auto body = encodedOrFailed<Result>(
        [&] {
            // The authorisation code leaves its wrapper only as a copy written into the request
            // body.
            return IdentityHTTPWire::encode(IdentityHTTPWire::CompleteRequest{
                challengeID.rawValue(),
                authorizationCode.withValue([](std::string_view code) { return std::string(code); }), audience});
        },
        completion);
    if (!body) return;
    session_->send(post("v1/identity/apple/complete", *body),
                   answerHandler<IdentityHTTPWire::CompleteResponse, IssuedSession>(
                       decoder_, std::move(completion), [](IdentityHTTPWire::CompleteResponse response) -> Result {
                           // A credential text that `SessionCredential::make` rejects fails the
                           // call as invalidPayload.
                           auto credential = SessionCredential::make(std::move(response.credential));
                           if (!credential) return failure<IssuedSession>(Kind::invalidPayload);
                           // The account comes from the service's answer, not from anything the
                           // client sent.
                           return IssuedSession{SessionID(response.sessionID),
                                                AccountID(response.accountID),
                                                std::move(*credential),
                                                response.expiresAt,
                                                SessionClientClass::personalDevice,
                                                std::nullopt,
                                                std::nullopt};
                       }));
}

void IdentityAuthenticationHTTPRemote::revoke(SessionCredential credential,
                                              std::function<void(AuthClientOutcome)> completion) {
    // The credential travels only in the bearer header; the body is an empty JSON object.
    HttpRequest request = post("v1/identity/session/revoke", "{}");
    request.headers.push_back(IdentityHTTPWire::bearer(credential));
    // The answer's body is not read, so any 2xx completes with the empty outcome.
    request.bodyReading = HttpBodyReading::never;
    session_->send(std::move(request), [completion = std::move(completion)](HttpResult result) {
        auto body = successBody(std::move(result));
        if (auto* failed = std::get_if<AuthClientFailure>(&body)) return completion(std::move(*failed));
        completion(std::nullopt);
    });
}

}  // namespace glimmets
