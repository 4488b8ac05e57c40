/*
 * Fetches a content pack in two steps. `requestTicket` asks the bearer provider for a credential
 * and POSTs the pack ID to the tickets path under the base URL; `failureOf` maps the answer and
 * `decodeTicket` reads a 200 body. `downloadBytes` GETs the ticket's absolute http or https
 * address with no credential and with a size cap. The overloads without detail wrap their
 * completion with `withoutDetail`. Refused inputs complete directly, before anything is sent.
 */
#include "IdentityContentPackHTTPClient.h"

#include "Foundation/UnicodeText.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace glimmets {

namespace {

using Json = nlohmann::json;
using PackError = IdentityContentPackHTTPClientError;

// Resolved against the normalized base URL.
constexpr std::string_view ticketsPath = "v1/content-packs/tickets";

// Any failure to read the ticket, decoding and checks alike.
struct InvalidTicket {};

// A missing key or a non-string value refuses the ticket. The returned reference points into the
// parsed document and is valid only while that document lives.
const std::string& requiredString(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw InvalidTicket{};
    return it->get_ref<const std::string&>();
}

// The empty string "" refuses the ticket.
const std::string& nonEmptyString(const Json& object, const char* key) {
    const std::string& text = requiredString(object, key);
    if (text.empty()) throw InvalidTicket{};
    return text;
}

// Only a web address is fetched: another scheme (file, data ...) would read something other than the service's
// archive.
bool isWebAddress(const Url& url) {
    // The scheme is compared case-insensitively, so "HTTPS" passes; an address without a host is
    // refused.
    const std::string scheme = UnicodeText::asciiLowercased(url.scheme());
    return (scheme == "https" || scheme == "http") && !url.host().empty();
}

IdentityContentPackTicket decodeTicket(const IdentityHTTPWire::Decoder& decoder, std::string_view body) {
    const Json json = parseJsonDocument<Json>(body);
    // A body that does not parse, or parses to anything but an object (an array, a number), is
    // refused.
    if (json.is_discarded() || !json.is_object()) throw InvalidTicket{};
    // Every key must be present with its JSON type before any value is checked.
    const std::string& contentPackId = requiredString(json, "contentPackId");
    const std::string& version = requiredString(json, "version");
    const std::string& sha256 = requiredString(json, "sha256");
    const auto size = json.find("byteSize");
    // Must be a JSON integer: 12.5, or 12.0 written with a decimal point, is refused.
    if (size == json.end() || !size->is_number_integer()) throw InvalidTicket{};
    const std::string& downloadText = requiredString(json, "downloadURL");
    const std::string& expiresText = requiredString(json, "expiresAt");
    Timestamp expiresAt;
    try {
        // A date the decoder cannot read is turned into InvalidTicket, so only one kind of error
        // leaves this function.
        expiresAt = decoder.date(expiresText);
    } catch (const IdentityHTTPWire::DecodingError&) {
        throw InvalidTicket{};
    }

    // Looked up again to add the non-empty rule once every type check has passed.
    nonEmptyString(json, "contentPackId");
    nonEmptyString(json, "version");
    // Characters, not bytes: a multi-byte character counts once.
    const auto scalars = UnicodeText::decodeUtf8(sha256);
    // Bytes that are not valid UTF-8 refuse the ticket, as does any count other than 64.
    if (!scalars || UnicodeText::characterCount(*scalars) != 64) throw InvalidTicket{};
    // Large positive integers are held as unsigned. Anything above INT64_MAX would not fit, so it
    // becomes -1 and is refused along with negative sizes: 9223372036854775808 is refused, 0 is
    // accepted.
    const std::int64_t byteSize = size->is_number_unsigned() && size->get<std::uint64_t>() > INT64_MAX
                                      ? -1
                                      : size->get<std::int64_t>();
    if (byteSize < 0) throw InvalidTicket{};
    const auto downloadURL = Url::parse(downloadText);
    if (!downloadURL || !isWebAddress(*downloadURL)) throw InvalidTicket{};
    // Only ASCII letters are lower-cased in the digest; the strings are copied out of the
    // document.
    return {contentPackId, version, UnicodeText::asciiLowercased(sha256), byteSize, *downloadURL, expiresAt};
}

// Chooses how 401 and 403 are mapped in `failureOf`.
enum class Request { ticket, download };

// The error and its detail for an answer that is not a 200, or none.
std::optional<std::pair<PackError, IdentityContentPackFailureDetail>> failureOf(const HttpResult& answer, Request request) {
    if (const auto* transport = std::get_if<HttpTransportError>(&answer)) {
        using Kind = HttpTransportError::Kind;
        const Kind kind = transport->kind();
        // These say nothing about the service being there; every other kind does.
        const bool noAnswer = kind != Kind::responseTooLarge && kind != Kind::invalidRequest && kind != Kind::cancelled;
        // Every transport error is unavailable. The detail marks it as no answer unless it is one
        // of the three kinds above, and names the kind as the reason.
        return std::pair(PackError::unavailable,
                         IdentityContentPackFailureDetail{noAnswer, std::string(HttpTransportError::kindName(kind))});
    }
    const auto& response = std::get<HttpResponse>(answer);
    // A response without a status code is unavailable and is not counted as a transport failure.
    if (!response.statusCode) return std::pair(PackError::unavailable, IdentityContentPackFailureDetail{false, "not an HTTP answer"});
    const int status = *response.statusCode;
    // Only 200 carries a ticket or an archive; another 2xx is not the service's answer.
    if (status == 200) return std::nullopt;
    PackError error = PackError::unavailable;
    // 404 means notFound for both requests. A 204 ends as unavailable with the reason "status
    // 204".
    if (status == 404) error = PackError::notFound;
    // The download never signs out: its address carries no credential.
    else if ((status == 401 || status == 403) && request == Request::ticket) error = PackError::signedOut;
    return std::pair(error, IdentityContentPackFailureDetail{false, "status " + std::to_string(status)});
}

template <class Value>
IdentityContentPackHTTPClient::DetailedCompletion<Value> withoutDetail(IdentityContentPackHTTPClient::Completion<Value> completion) {
    // The detail is dropped, so these callers see only the result.
    return [completion = std::move(completion)](IdentityContentPackResult<Value> result, const IdentityContentPackFailureDetail&) {
        completion(std::move(result));
    };
}

}  // namespace

// A value outside the listed cases maps to the empty view.
std::string_view toString(IdentityContentPackHTTPClientError error) {
    switch (error) {
        case PackError::missingBearer: return "missingBearer";
        case PackError::signedOut: return "signedOut";
        case PackError::notFound: return "notFound";
        case PackError::unavailable: return "unavailable";
        case PackError::invalidPayload: return "invalidPayload";
    }
    return {};
}

// A refused base leaves `baseURL_` empty instead of failing the construction.
IdentityContentPackHTTPClient::IdentityContentPackHTTPClient(const Url& baseURL, BearerProvider bearerProvider,
                                                             std::shared_ptr<HttpClient> session, Timeouts timeouts)
    : timeouts_(timeouts),
      baseURL_(IdentityHTTPWire::normalizedBaseURL(baseURL)),
      bearerProvider_(std::move(bearerProvider)),
      session_(std::move(session)),
      decoder_(IdentityHTTPWire::makeDecoder()) {}

void IdentityContentPackHTTPClient::requestTicket(const std::string& contentPackId,
                                                  Completion<IdentityContentPackTicket> completion) const {
    requestTicket(contentPackId, withoutDetail(std::move(completion)));
}

void IdentityContentPackHTTPClient::requestTicket(const std::string& contentPackId,
                                                  DetailedCompletion<IdentityContentPackTicket> completion) const {
    // An empty provider counts as no credential.
    std::optional<SessionCredential> bearer = bearerProvider_ ? bearerProvider_() : std::nullopt;
    // An empty credential text counts as missing too. The completion is called directly, before
    // the call returns, and nothing is sent.
    if (!bearer || bearer->withValue([](std::string_view text) { return text.empty(); })) {
        return completion(PackError::missingBearer, {false, "no session credential"});
    }
    // The credential goes only where it may travel.
    if (!baseURL_) return completion(PackError::unavailable, {false, "identity service address refused"});

    // Reached only with a non-empty credential and a base URL that may carry it.
    HttpRequest request = IdentityHTTPWire::request("POST", *baseURL_, ticketsPath);
    // `idle` ends a stalled request; the ticket deadline ends one that keeps trickling.
    request.timeout = timeouts_.idle;
    request.deadline = timeouts_.ticketDeadline;
    request.headers = {{"Content-Type", "application/json"}, IdentityHTTPWire::bearer(*bearer)};
    // Built through the JSON library, so the ID is escaped as a JSON string.
    request.body = Json{{"contentPackId", contentPackId}}.dump();
    session_->send(std::move(request), [decoder = decoder_, completion = std::move(completion)](HttpResult answer) {
        if (const auto failure = failureOf(answer, Request::ticket)) return completion(failure->first, failure->second);
        try {
            // `failureOf` returns nothing only for an HTTP 200, so the response holds a body here.
            completion(decodeTicket(decoder, std::get<HttpResponse>(answer).body), {});
        } catch (const InvalidTicket&) {
            // Every decoding or check failure collapses into invalidPayload with one fixed reason.
            completion(PackError::invalidPayload, {false, "invalid ticket"});
        }
    });
}

void IdentityContentPackHTTPClient::downloadBytes(const Url& downloadURL, Completion<std::string> completion) const {
    downloadBytes(downloadURL, withoutDetail(std::move(completion)));
}

void IdentityContentPackHTTPClient::downloadBytes(const Url& downloadURL, DetailedCompletion<std::string> completion) const {
    // An address other than http or https with a host is refused directly, before anything is
    // sent.
    if (!isWebAddress(downloadURL)) return completion(PackError::unavailable, {false, "download address refused"});
    HttpRequest request;
    request.method = "GET";
    request.url = downloadURL.absoluteString();
    request.timeout = timeouts_.idle;
    request.deadline = timeouts_.downloadDeadline;
    // A body past maxArchiveBytes (256 MiB) reaches `failureOf` as a transport error, so it ends
    // as unavailable.
    request.maxResponseBytes = maxArchiveBytes;
    // The body is read only for a successful status.
    request.bodyReading = HttpBodyReading::onSuccess;
    session_->send(std::move(request), [completion = std::move(completion)](HttpResult answer) {
        if (const auto failure = failureOf(answer, Request::download)) return completion(failure->first, failure->second);
        // The body is moved out unchanged; its size and digest are not checked here.
        completion(std::move(std::get<HttpResponse>(answer).body), {});
    });
}

}  // namespace glimmets
