/*
 * Checks a session credential against the identity service's "me" endpoint and maps every outcome
 * to a result for the completion. The constructor vets the base URL once. Each call then builds a
 * GET carrying only the bearer header and sorts the answer. A 2xx body is decoded into MeResponse,
 * and its client class is turned into the enum before completing.
 */
#include "IdentitySessionHTTPRemote.h"

#include "IdentityFailure.h"

namespace glimmets {

namespace {

using SessionError = IdentitySessionHTTPRemoteError;
using SessionKind = SessionError::Kind;

AuthClientFailure failure(SessionError error) { return AuthClientFailure::of(error); }

}  // namespace

IdentitySessionHTTPRemote::IdentitySessionHTTPRemote(const Url& baseURL, std::shared_ptr<HttpClient> session)
    : session_(std::move(session)), decoder_(IdentityHTTPWire::makeDecoder()) {
    auto normalized = IdentityHTTPWire::normalizedBaseURL(baseURL);
    // A refused URL throws invalidBaseURL here, so the dereference below is reached only with a
    // value.
    if (!normalized) fail(SessionError::of(SessionKind::invalidBaseURL));
    baseURL_ = std::move(*normalized);
}

void IdentitySessionHTTPRemote::me(const SessionCredential& bearer, std::function<void(AuthClientResult<ClientSessionIdentity>)> completion) const {
    HttpRequest request = IdentityHTTPWire::request("GET", baseURL_, "me");
    request.headers = {IdentityHTTPWire::bearer(bearer)};
    // The decoder is captured by value, so the callback does not rely on this object still being
    // alive when the answer arrives.
    session_->send(std::move(request), [decoder = decoder_, completion = std::move(completion)](HttpResult answer) {
        auto sorted = IdentityHTTPWire::sortAnswer(std::move(answer));
        if (auto* transport = std::get_if<HttpTransportError>(&sorted)) {
            return completion(AuthClientFailure(std::make_exception_ptr(std::move(*transport))));
        }
        if (std::holds_alternative<IdentityHTTPWire::NotHTTPResponse>(sorted)) {
            return completion(failure(SessionError::of(SessionKind::invalidResponse)));
        }
        if (auto* status = std::get_if<IdentityHTTPWire::StatusOutsideSuccess>(&sorted)) {
            // 401 and 403 both mean a refused credential; any other code, such as 500, keeps its
            // number in httpStatus.
            const bool refused = status->code == 401 || status->code == 403;
            return completion(failure(refused ? SessionError::of(SessionKind::unauthorized) : SessionError::httpStatus(status->code)));
        }
        IdentityHTTPWire::MeResponse response;
        try {
            response = decoder.decode<IdentityHTTPWire::MeResponse>(std::get<IdentityHTTPWire::SuccessBody>(sorted).text);
        } catch (const IdentityHTTPWire::DecodingError&) {
            return completion(failure(SessionError::of(SessionKind::decodingFailed)));
        }
        // A body that decodes but names an unknown client class fails as invalidPayload, not
        // decodingFailed.
        const auto clientClass = sessionClientClassFromRawValue(response.clientClass);
        if (!clientClass) return completion(failure(SessionError::of(SessionKind::invalidPayload)));
        completion(ClientSessionIdentity{SessionID(response.sessionID), *clientClass, response.expiresAt});
    });
}

}  // namespace glimmets
