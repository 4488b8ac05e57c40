/*
 * Turns identity-service requests into compact JSON, turns 2xx response bodies back into records,
 * and builds the HTTP requests those exchanges travel in. Each decode specialisation parses the
 * body as an object and pulls every field through the required helpers. These throw DecodingError
 * on the first missing, null or wrongly typed member. Dates go through the Decoder, which tries
 * the fractional-seconds format before the plain one. normalizedBaseURL vets a base URL once,
 * endpoint and request build each call from it, and sortAnswer splits the transport's result into
 * the four cases a caller handles.
 */
#include "IdentityHTTPWire.h"

#include "Foundation/Log.h"
#include "Foundation/UnicodeText.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace glimmets::IdentityHTTPWire {

namespace {

using Json = nlohmann::json;

constexpr std::string_view component = "IdentityHTTP";

// A discarded parse result and a valid JSON value that is not an object, such as an array or a
// number, both end in the same DecodingError.
Json parseObject(std::string_view body) {
    Json json = parseJsonDocument<Json>(body);
    if (json.is_discarded() || !json.is_object()) throw DecodingError("The body is not a JSON object");
    return json;
}

// Returns a reference into the JSON value, so it is valid only while that value lives; the decode
// functions copy it into their records before the parsed object goes out of scope. A missing key
// and a null value get the same message.
const std::string& requiredString(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) throw DecodingError(std::string("Missing \"") + key + "\"");
    if (!it->is_string()) throw DecodingError(std::string("\"") + key + "\" is not a string");
    return it->get_ref<const std::string&>();
}

// The member must be a string first, so a number here fails as "is not a string" rather than "is
// not a UUID".
Uuid requiredUuid(const Json& object, const char* key) {
    const auto uuid = Uuid::parse(requiredString(object, key));
    if (!uuid) throw DecodingError(std::string("\"") + key + "\" is not a UUID");
    return *uuid;
}

// An integer member; a fraction or a text is not one.
std::int64_t requiredInteger(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) throw DecodingError(std::string("Missing \"") + key + "\"");
    if (!it->is_number_integer()) throw DecodingError(std::string("\"") + key + "\" is not an integer");
    // A positive number above INT64_MAX is held as unsigned and would not fit the signed result,
    // so it is refused here instead of being read by get<std::int64_t>.
    if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX)) {
        throw DecodingError(std::string("\"") + key + "\" is out of range");
    }
    return it->get<std::int64_t>();
}

// A date member: a string in either internet date-time form. Any other value is not a date either.
Timestamp requiredDate(const Decoder& decoder, const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) throw DecodingError(std::string("Missing \"") + key + "\"");
    // A non-string value gets the same message the Decoder gives an unparseable string, so callers
    // see one date error either way.
    if (!it->is_string()) throw DecodingError("Invalid ISO-8601 date");
    return decoder.date(it->get_ref<const std::string&>());
}

bool isThisComputer(const std::string& host) {
    const std::string name = UnicodeText::asciiLowercased(host);
    return name == "127.0.0.1" || name == "[::1]" || name == "localhost";
}

}  // namespace

std::string encode(const BeginRequest& request) {
    // ordered_json keeps keys in insertion order, so the body's keys follow the assignment order
    // below.
    nlohmann::ordered_json json;
    json["audience"] = request.audience;
    return json.dump();
}

std::string encode(const CompleteRequest& request) {
    nlohmann::ordered_json json;
    json["challengeID"] = request.challengeID.uuidString();
    json["authorizationCode"] = request.authorizationCode;
    json["audience"] = request.audience;
    return json.dump();
}

std::string encode(const WorkDeviceCreateRequest& request) {
    // Starting from an explicit object makes an absent label encode as {} rather than null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (request.label) json["label"] = *request.label;
    return json.dump();
}

// An unparseable text yields no value rather than throwing, so Decoder::date can go on to the next
// format; a parsed moment becomes a double count of seconds.
std::optional<Timestamp> DateFormat::date(std::string_view text) const {
    const auto moment = InternetDateTime::parse(text, fraction_);
    if (!moment) return std::nullopt;
    return Timestamp{std::chrono::duration<double>(moment->time_since_epoch()).count()};
}

// A function-local static is built once, on the first call, and its initialisation is thread-safe
// by the language. Decoders keep pointers to these objects, which stay valid for the rest of the
// program.
const DateFormat& iso8601() {
    static const DateFormat format(InternetDateTime::Fraction::required);
    return format;
}

const DateFormat& iso8601Fallback() {
    static const DateFormat format(InternetDateTime::Fraction::absent);
    return format;
}

Decoder makeDecoder() { return Decoder(iso8601(), iso8601Fallback()); }

// Text with fractional seconds matches the primary format. Text without them fails there and is
// tried against the fallback. Anything that matches neither throws.
Timestamp Decoder::date(std::string_view text) const {
    if (auto moment = primary_->date(text)) return *moment;
    if (auto moment = fallback_->date(text)) return *moment;
    throw DecodingError("Invalid ISO-8601 date");
}

template <>
BeginResponse Decoder::decode<BeginResponse>(std::string_view body) const {
    const Json json = parseObject(body);
    return BeginResponse{requiredUuid(json, "challengeID"), requiredString(json, "provider"),
                         requiredString(json, "audience"), requiredString(json, "nonce"),
                         requiredDate(*this, json, "expiresAt")};
}

template <>
CompleteResponse Decoder::decode<CompleteResponse>(std::string_view body) const {
    const Json json = parseObject(body);
    return CompleteResponse{requiredUuid(json, "sessionID"), requiredUuid(json, "accountID"),
                            requiredString(json, "credential"), requiredDate(*this, json, "expiresAt")};
}

template <>
MeResponse Decoder::decode<MeResponse>(std::string_view body) const {
    const Json json = parseObject(body);
    return MeResponse{requiredUuid(json, "sessionID"), requiredString(json, "clientClass"),
                      requiredDate(*this, json, "expiresAt")};
}

template <>
WorkDeviceCreateResponse Decoder::decode<WorkDeviceCreateResponse>(std::string_view body) const {
    const Json json = parseObject(body);
    return WorkDeviceCreateResponse{requiredUuid(json, "requestID"),       requiredString(json, "deviceSecret"),
                                    requiredString(json, "userCode"),      requiredString(json, "approvalURL"),
                                    requiredDate(*this, json, "expiresAt"), requiredInteger(json, "pollAfterSeconds")};
}

template <>
WorkDeviceStatusResponse Decoder::decode<WorkDeviceStatusResponse>(std::string_view body) const {
    const Json json = parseObject(body);
    return WorkDeviceStatusResponse{requiredString(json, "status"), requiredDate(*this, json, "expiresAt"),
                                    requiredInteger(json, "pollAfterSeconds")};
}

template <>
WorkDeviceExchangeResponse Decoder::decode<WorkDeviceExchangeResponse>(std::string_view body) const {
    const Json json = parseObject(body);
    return WorkDeviceExchangeResponse{requiredUuid(json, "sessionID"), requiredString(json, "credential"),
                                      requiredDate(*this, json, "expiresAt"), requiredString(json, "clientClass")};
}

std::optional<Url> normalizedBaseURL(const Url& baseURL, BaseURLRefusal refusal) {
    std::string text = baseURL.absoluteString();
    while (!text.empty() && text.back() == '/') text.pop_back();
    auto normalized = Url::parse(text);
    if (!normalized) return std::nullopt;
    const std::string scheme = UnicodeText::asciiLowercased(normalized->scheme());
    // https needs a non-empty host; plain http is accepted only for the loopback names in
    // isThisComputer, and http to any other host is refused.
    const bool secure = scheme == "https" && !normalized->host().empty();
    if (!secure && !(scheme == "http" && isThisComputer(normalized->host()))) {
        // The silent form refuses exactly as the logged one does, only without the log line.
        if (refusal == BaseURLRefusal::silent) return std::nullopt;
        // The host only: the rest of the address may carry a secret.
        logLine(component, "refusing the identity service at host \"" + normalized->host() +
                               "\": only https, or http to this computer, may carry credentials");
        return std::nullopt;
    }
    return normalized;
}

std::string endpoint(const Url& baseURL, std::string_view path) {
    const std::string& text = baseURL.absoluteString();
    // The path goes before any query or fragment of the base.
    const std::size_t authorityStart = text.find("//");
    const std::size_t tail = text.find_first_of("?#", authorityStart == std::string::npos ? 0 : authorityStart + 2);
    std::string head = text.substr(0, tail);
    while (!head.empty() && head.back() == '/') head.pop_back();
    std::string url = head + "/" + std::string(path);
    if (tail != std::string::npos) url += text.substr(tail);
    return url;
}

HttpRequest request(std::string method, const Url& baseURL, std::string_view path) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = endpoint(baseURL, path);
    request.timeout = requestTimeout;
    request.deadline = requestDeadline;
    request.maxResponseBytes = maxResponseBytes;
    // With onSuccess the body is read only for a success status, so error bodies never reach
    // sortAnswer's caller.
    request.bodyReading = HttpBodyReading::onSuccess;
    return request;
}

HttpHeader bearer(const SessionCredential& credential) {
    // The credential text is reached only inside withValue, and the header value built here holds
    // the one copy made of it.
    return {"Authorization", credential.withValue([](std::string_view text) { return "Bearer " + std::string(text); })};
}

// Cases are checked in order. A transport error passes through as it is, and a response without a
// status code is not HTTP. Anything outside 200–299, such as 304 or 401, becomes
// StatusOutsideSuccess. Only 200–299 keep the body.
SortedAnswer sortAnswer(HttpResult result) {
    if (auto* error = std::get_if<HttpTransportError>(&result)) return std::move(*error);
    auto& response = std::get<HttpResponse>(result);
    if (!response.statusCode) return NotHTTPResponse{};
    const int code = *response.statusCode;
    if (code < 200 || code > 299) return StatusOutsideSuccess{code};
    return SuccessBody{std::move(response.body)};
}

}  // namespace glimmets::IdentityHTTPWire
