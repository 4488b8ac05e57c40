/*
 * Builds the HTTP requests for the four work-device calls and turns each answer into a typed
 * result. Transport errors pass through, non-2xx statuses become httpStatus, and 2xx bodies are
 * decoded and then validated into client types. Status, exchange and cancel share one request
 * builder that adds the request's path and the DeviceAuthorization header. Status also intercepts
 * a 429 before any decoding, and cancel looks only at the sorted answer, never a body.
 */
#include "WorkDeviceAuthorizationHTTPRemote.h"

#include "IdentityFailure.h"
#include "MainThread.h"

#include <QByteArray>

#include <charconv>

namespace glimmets {

namespace {

using DeviceError = WorkDeviceAuthorizationClientError;
using DeviceKind = DeviceError::Kind;

// The collection path; each request's own path is appended to it after a slash.
constexpr std::string_view collection = "v1/device-authorizations";

// Wraps a device error as the failure alternative of a result of any value type, so the validating
// lambdas can return it directly.
template <class Value>
AuthClientResult<Value> failure(DeviceError error) {
    return AuthClientFailure::of(error);
}

// The failure that takes the place of a 2xx answer, if any.
std::optional<AuthClientFailure> failureOf(IdentityHTTPWire::SortedAnswer& sorted) {
    // The checks run in order: success gives no failure, then a transport error is kept as its own
    // exception, then a status outside 2xx keeps its code. Any other sorted form counts as
    // invalidResponse.
    if (std::holds_alternative<IdentityHTTPWire::SuccessBody>(sorted)) return std::nullopt;
    if (auto* transport = std::get_if<HttpTransportError>(&sorted)) {
        return AuthClientFailure(std::make_exception_ptr(std::move(*transport)));
    }
    if (auto* status = std::get_if<IdentityHTTPWire::StatusOutsideSuccess>(&sorted)) {
        return AuthClientFailure::of(DeviceError::httpStatus(status->code));
    }
    return AuthClientFailure::of(DeviceError::of(DeviceKind::invalidResponse));
}

std::optional<std::string> headerValue(const HttpResponse& response, std::string_view name) {
    // Header names compare case-insensitively, so "retry-after" matches "Retry-After". The first
    // match wins, and its value is returned unchanged.
    const QByteArray wanted(name.data(), qsizetype(name.size()));
    for (const auto& header : response.headers) {
        if (QByteArray::fromStdString(header.name).compare(wanted, Qt::CaseInsensitive) == 0) return header.value;
    }
    return std::nullopt;
}

// Decodes the 2xx body into the record and hands it to `make`; every failure goes to the completion.
template <class Record, class Value, class Make>
std::function<void(HttpResult)> answerHandler(IdentityHTTPWire::Decoder decoder,
                                              std::function<void(AuthClientResult<Value>)> completion, Make make) {
    // The decoder is copied into the handler, so it does not depend on this remote outliving the
    // request.
    return [decoder, completion = std::move(completion), make = std::move(make)](HttpResult result) {
        auto sorted = IdentityHTTPWire::sortAnswer(std::move(result));
        if (auto failed = failureOf(sorted)) return completion(std::move(*failed));
        // The record is held in an optional so it exists only after a successful decode. Only
        // DecodingError is caught; any other exception leaves the handler.
        std::optional<Record> record;
        try {
            record = decoder.decode<Record>(std::get<IdentityHTTPWire::SuccessBody>(sorted).text);
        } catch (const IdentityHTTPWire::DecodingError&) {
            return completion(failure<Value>(DeviceError::of(DeviceKind::decodingFailed)));
        }
        // make may still turn a decoded record into an invalidPayload failure.
        completion(make(std::move(*record)));
    };
}

}  // namespace

WorkDeviceAuthorizationHTTPRemote::WorkDeviceAuthorizationHTTPRemote(const Url& baseURL,
                                                                     std::shared_ptr<HttpClient> session)
    : session_(std::move(session)), decoder_(IdentityHTTPWire::makeDecoder()) {
    auto normalized = IdentityHTTPWire::normalizedBaseURL(baseURL);
    // Per the header this throws invalidBaseURL, so the dereference below is reached only with a
    // normalized URL.
    if (!normalized) fail(DeviceError::of(DeviceKind::invalidBaseURL));
    baseURL_ = std::move(*normalized);
}

// Traced examples: "120" gives 120 and "+7" gives 7. "3" gives 5, and so does "-10", which
// from_chars parses before the floor applies. "+-3", "1.5" (trailing text), an empty value and a
// value out of int64 range all give 5.
std::int64_t WorkDeviceAuthorizationHTTPRemote::retryAfterSeconds(const std::optional<std::string>& value) {
    constexpr std::int64_t floor = ClientWorkDeviceAuthorization::minimumPollSeconds;
    if (!value) return floor;
    std::string_view text = *value;
    // from_chars takes a leading "-" itself but no "+".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A second sign after "+" is rejected, so at most one sign is accepted.
        if (!text.empty() && text.front() == '-') return floor;
    }
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Empty text, a parse error or trailing characters all yield the floor; a lone "+" also lands
    // here as empty text.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return floor;
    return std::max(seconds, floor);
}

HttpRequest WorkDeviceAuthorizationHTTPRemote::authorized(std::string method,
                                                          const ClientWorkDeviceAuthorization& authorization,
                                                          std::string_view action) const {
    // The path is collection/requestID, with /action added for exchange and cancel; status passes
    // an empty action.
    std::string path = std::string(collection) + "/" + authorization.requestID.description();
    if (!action.empty()) path += "/" + std::string(action);
    HttpRequest request = IdentityHTTPWire::request(std::move(method), baseURL_, path);
    // POST requests get an empty JSON object as the body, with its content type; GET carries
    // neither.
    if (request.method == "POST") {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = "{}";
    }
    // The secret is read only inside withValue and is copied just into this header's value.
    request.headers.push_back({"Authorization", authorization.secret.withValue([](std::string_view secret) {
                                   return "DeviceAuthorization " + std::string(secret);
                               })});
    return request;
}

void WorkDeviceAuthorizationHTTPRemote::create(
    std::optional<std::string> label, std::function<void(AuthClientResult<ClientWorkDeviceAuthorization>)> completion) {
    using Result = AuthClientResult<ClientWorkDeviceAuthorization>;
    std::string body;
    // An encoding error is reported through the completion, posted to the main thread, instead of
    // escaping create.
    try {
        body = IdentityHTTPWire::encode(IdentityHTTPWire::WorkDeviceCreateRequest{std::move(label)});
    } catch (...) {
        MainThread::post([completion = std::move(completion), failed = std::current_exception()] {
            completion(AuthClientFailure(failed));
        });
        return;
    }
    HttpRequest request = IdentityHTTPWire::request("POST", baseURL_, collection);
    // This replaces any headers the builder set, so create sends no Authorization header.
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    session_->send(std::move(request),
                   answerHandler<IdentityHTTPWire::WorkDeviceCreateResponse, ClientWorkDeviceAuthorization>(
                       decoder_, std::move(completion), [](IdentityHTTPWire::WorkDeviceCreateResponse response) -> Result {
                           // Every check returns the same invalidPayload failure. A secret, user
                           // code or approval URL that does not parse is rejected, and so is a
                           // poll interval below 5 (for example 3), which here is refused rather
                           // than raised to the floor.
                           const auto invalid = failure<ClientWorkDeviceAuthorization>(DeviceError::of(DeviceKind::invalidPayload));
                           auto secret = WorkDeviceAuthorizationSecret::make(std::move(response.deviceSecret));
                           auto userCode = WorkDeviceAuthorizationUserCode::make(response.userCode);
                           auto approvalURL = Url::parse(response.approvalURL);
                           if (!secret || !userCode || !approvalURL) return invalid;
                           if (response.pollAfterSeconds < ClientWorkDeviceAuthorization::minimumPollSeconds) return invalid;
                           return ClientWorkDeviceAuthorization(WorkDeviceAuthorizationID(response.requestID),
                                                                std::move(*secret), std::move(*userCode),
                                                                std::move(*approvalURL), response.expiresAt,
                                                                response.pollAfterSeconds);
                       }));
}

void WorkDeviceAuthorizationHTTPRemote::status(
    const ClientWorkDeviceAuthorization& authorization,
    std::function<void(AuthClientResult<WorkDeviceAuthorizationStatus>)> completion) {
    using Result = AuthClientResult<WorkDeviceAuthorizationStatus>;
    // completion is copied, not moved, because the 429 branch below needs it too.
    auto decode = answerHandler<IdentityHTTPWire::WorkDeviceStatusResponse, WorkDeviceAuthorizationStatus>(
        decoder_, completion, [](IdentityHTTPWire::WorkDeviceStatusResponse response) -> Result {
            const auto status = workDeviceAuthorizationStatusFromRawValue(response.status);
            if (!status) return failure<WorkDeviceAuthorizationStatus>(DeviceError::of(DeviceKind::invalidPayload));
            return *status;
        });
    session_->send(authorized("GET", authorization, {}),
                   [decode = std::move(decode), completion](HttpResult result) {
                       const auto* response = std::get_if<HttpResponse>(&result);
                       // A 429 is caught before sortAnswer, which would otherwise make it an
                       // httpStatus failure without the Retry-After wait.
                       if (response && response->statusCode == 429) {
                           return completion(failure<WorkDeviceAuthorizationStatus>(
                               DeviceError::rateLimited(retryAfterSeconds(headerValue(*response, "Retry-After")))));
                       }
                       decode(std::move(result));
                   });
}

void WorkDeviceAuthorizationHTTPRemote::exchange(const ClientWorkDeviceAuthorization& authorization,
                                                 std::function<void(AuthClientResult<ClientWorkDeviceSession>)> completion) {
    using Result = AuthClientResult<ClientWorkDeviceSession>;
    session_->send(authorized("POST", authorization, "exchange"),
                   answerHandler<IdentityHTTPWire::WorkDeviceExchangeResponse, ClientWorkDeviceSession>(
                       decoder_, std::move(completion), [](IdentityHTTPWire::WorkDeviceExchangeResponse response) -> Result {
                           const auto invalid = failure<ClientWorkDeviceSession>(DeviceError::of(DeviceKind::invalidPayload));
                           // Any clientClass other than exactly "work_device" is rejected, and so
                           // is a credential that SessionCredential::make refuses.
                           if (response.clientClass != "work_device") return invalid;
                           auto credential = SessionCredential::make(std::move(response.credential));
                           if (!credential) return invalid;
                           return ClientWorkDeviceSession{SessionID(response.sessionID), std::move(*credential),
                                                          response.expiresAt};
                       }));
}

void WorkDeviceAuthorizationHTTPRemote::cancel(const ClientWorkDeviceAuthorization& authorization,
                                               std::function<void(AuthClientOutcome)> completion) {
    HttpRequest request = authorized("POST", authorization, "cancel");
    request.bodyReading = HttpBodyReading::never;
    // Only the status matters here: failureOf of the sorted answer is the outcome, and it is empty
    // when the call succeeds.
    session_->send(std::move(request), [completion = std::move(completion)](HttpResult result) {
        auto sorted = IdentityHTTPWire::sortAnswer(std::move(result));
        completion(failureOf(sorted));
    });
}

}  // namespace glimmets
