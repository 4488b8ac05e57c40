#include "IdentityContentPackHTTPClient.h"

#include "Foundation/UnicodeText.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

namespace glimmets {

namespace {

using Json = nlohmann::json;
using PackError = IdentityContentPackHTTPClientError;

constexpr std::string_view ticketsPath = "v1/content-packs/tickets";

// Any failure to read the ticket, decoding and checks alike.
struct InvalidTicket {};

const std::string& requiredString(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) throw InvalidTicket{};
    return it->get_ref<const std::string&>();
}

const std::string& nonEmptyString(const Json& object, const char* key) {
    const std::string& text = requiredString(object, key);
    if (text.empty()) throw InvalidTicket{};
    return text;
}

// Only a web address is fetched: another scheme (file, data ...) would read something other than the service's
// archive.
bool isWebAddress(const Url& url) {
    const std::string scheme = UnicodeText::asciiLowercased(url.scheme());
    return (scheme == "https" || scheme == "http") && !url.host().empty();
}

IdentityContentPackTicket decodeTicket(const IdentityHTTPWire::Decoder& decoder, std::string_view body) {
    const Json json = parseJsonDocument<Json>(body);
    if (json.is_discarded() || !json.is_object()) throw InvalidTicket{};
    // Every key must be present with its JSON type before any value is checked.
    const std::string& contentPackId = requiredString(json, "contentPackId");
    const std::string& version = requiredString(json, "version");
    const std::string& sha256 = requiredString(json, "sha256");
    const auto size = json.find("byteSize");
    if (size == json.end() || !size->is_number_integer()) throw InvalidTicket{};
    const std::string& downloadText = requiredString(json, "downloadURL");
    const std::string& expiresText = requiredString(json, "expiresAt");
    Timestamp expiresAt;
    try {
        expiresAt = decoder.date(expiresText);
    } catch (const IdentityHTTPWire::DecodingError&) {
        throw InvalidTicket{};
    }

    nonEmptyString(json, "contentPackId");
    nonEmptyString(json, "version");
    // Characters, not bytes: a multi-byte character counts once.
    const auto scalars = UnicodeText::decodeUtf8(sha256);
    if (!scalars || UnicodeText::characterCount(*scalars) != 64) throw InvalidTicket{};
    const std::int64_t byteSize = size->is_number_unsigned() && size->get<std::uint64_t>() > INT64_MAX
                                      ? -1
                                      : size->get<std::int64_t>();
    if (byteSize < 0) throw InvalidTicket{};
    const auto downloadURL = Url::parse(downloadText);
    if (!downloadURL || !isWebAddress(*downloadURL)) throw InvalidTicket{};
    return {contentPackId, version, UnicodeText::asciiLowercased(sha256), byteSize, *downloadURL, expiresAt};
}

}  // namespace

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

IdentityContentPackHTTPClient::IdentityContentPackHTTPClient(const Url& baseURL, BearerProvider bearerProvider,
                                                             std::shared_ptr<HttpClient> session)
    : baseURL_(IdentityHTTPWire::normalizedBaseURL(baseURL)),
      bearerProvider_(std::move(bearerProvider)),
      session_(std::move(session)),
      decoder_(IdentityHTTPWire::makeDecoder()) {}

void IdentityContentPackHTTPClient::requestTicket(
    const std::string& contentPackId,
    std::function<void(IdentityContentPackResult<IdentityContentPackTicket>)> completion) const {
    std::optional<SessionCredential> bearer = bearerProvider_ ? bearerProvider_() : std::nullopt;
    if (!bearer || bearer->withValue([](std::string_view text) { return text.empty(); })) {
        return completion(PackError::missingBearer);
    }
    // The credential goes only where it may travel.
    if (!baseURL_) return completion(PackError::unavailable);

    HttpRequest request = IdentityHTTPWire::request("POST", *baseURL_, ticketsPath);
    request.headers = {{"Content-Type", "application/json"}, IdentityHTTPWire::bearer(*bearer)};
    request.body = Json{{"contentPackId", contentPackId}}.dump();
    session_->send(std::move(request), [decoder = decoder_, completion = std::move(completion)](HttpResult answer) {
        if (std::holds_alternative<HttpTransportError>(answer)) return completion(PackError::unavailable);
        auto& response = std::get<HttpResponse>(answer);
        if (!response.statusCode) return completion(PackError::unavailable);
        const int status = *response.statusCode;
        if (status == 401 || status == 403) return completion(PackError::signedOut);
        if (status == 404) return completion(PackError::notFound);
        // Only 200 carries a ticket; another 2xx is not the service's answer.
        if (status != 200) return completion(PackError::unavailable);
        try {
            completion(decodeTicket(decoder, response.body));
        } catch (const InvalidTicket&) {
            completion(PackError::invalidPayload);
        }
    });
}

void IdentityContentPackHTTPClient::downloadBytes(const Url& downloadURL,
                                                  std::function<void(IdentityContentPackResult<std::string>)> completion) const {
    if (!isWebAddress(downloadURL)) return completion(PackError::unavailable);
    HttpRequest request;
    request.method = "GET";
    request.url = downloadURL.absoluteString();
    request.timeout = IdentityHTTPWire::requestTimeout;
    request.maxResponseBytes = maxArchiveBytes;
    request.bodyReading = HttpBodyReading::onSuccess;
    session_->send(std::move(request), [completion = std::move(completion)](HttpResult answer) {
        if (std::holds_alternative<HttpTransportError>(answer)) return completion(PackError::unavailable);
        auto& response = std::get<HttpResponse>(answer);
        if (!response.statusCode) return completion(PackError::unavailable);
        if (*response.statusCode == 200) return completion(std::move(response.body));
        completion(*response.statusCode == 404 ? PackError::notFound : PackError::unavailable);
    });
}

}  // namespace glimmets
