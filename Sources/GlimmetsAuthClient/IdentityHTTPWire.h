#pragma once

#include "Foundation/InternetDateTime.h"
#include "Foundation/Url.h"
#include "Foundation/Uuid.h"
#include "HttpClient.h"
#include "IdentityTokens.h"
#include "Timestamp.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// What goes over the wire to the identity service, shared by its clients: the request and response
// records, their JSON coding, the date reading, and the request conventions (base URL, path joining,
// time-out, bearer header, answer sorting).
namespace IdentityHTTPWire {

struct BeginRequest {
    std::string audience;
};

struct BeginResponse {
    Uuid challengeID;
    std::string provider;
    std::string audience;
    std::string nonce;
    Timestamp expiresAt;
};

struct CompleteRequest {
    Uuid challengeID;
    std::string authorizationCode;
    std::string audience;
};

struct CompleteResponse {
    Uuid sessionID;
    Uuid accountID;
    std::string credential;
    Timestamp expiresAt;
};

// The session check's answer; the client class is checked by its caller.
struct MeResponse {
    Uuid sessionID;
    std::string clientClass;
    Timestamp expiresAt;
};

// The work-device sign-in: the request for a new device authorisation and the three answers read.
struct WorkDeviceCreateRequest {
    std::optional<std::string> label;  // left out of the body when absent
};

struct WorkDeviceCreateResponse {
    Uuid requestID;
    std::string deviceSecret;
    std::string userCode;
    std::string approvalURL;
    Timestamp expiresAt;
    std::int64_t pollAfterSeconds = 0;
};

struct WorkDeviceStatusResponse {
    std::string status;
    Timestamp expiresAt;
    std::int64_t pollAfterSeconds = 0;
};

struct WorkDeviceExchangeResponse {
    Uuid sessionID;
    std::string credential;
    Timestamp expiresAt;
    std::string clientClass;
};

// Compact JSON (no whitespace), keys in field order; UUIDs upper-case. Text that is not UTF-8 throws the
// encoder's own error.
std::string encode(const BeginRequest& request);
std::string encode(const CompleteRequest& request);
std::string encode(const WorkDeviceCreateRequest& request);

// A body or value that does not decode: a listed key missing or null, a value of the wrong type, a
// malformed UUID or date. Unlisted keys are ignored.
class DecodingError : public std::exception {
public:
    explicit DecodingError(std::string description) : description_(std::move(description)) {}
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    std::string description_;
};

// One form of internet date-time text.
class DateFormat {
public:
    explicit DateFormat(InternetDateTime::Fraction fraction) : fraction_(fraction) {}
    std::optional<Timestamp> date(std::string_view text) const;

private:
    InternetDateTime::Fraction fraction_;
};

// With fractional seconds; without them. Made once, on first use, and shared by every decoder.
const DateFormat& iso8601();
const DateFormat& iso8601Fallback();

class Decoder {
public:
    // The date of the text in either form; DecodingError "Invalid ISO-8601 date" otherwise.
    Timestamp date(std::string_view text) const;

    // The record of a JSON body; DecodingError when it does not decode.
    template <class Record>
    Record decode(std::string_view body) const;

    const DateFormat& primaryFormat() const { return *primary_; }
    const DateFormat& fallbackFormat() const { return *fallback_; }

private:
    friend Decoder makeDecoder();
    Decoder(const DateFormat& primary, const DateFormat& fallback) : primary_(&primary), fallback_(&fallback) {}
    const DateFormat* primary_;
    const DateFormat* fallback_;
};

template <>
BeginResponse Decoder::decode<BeginResponse>(std::string_view body) const;
template <>
CompleteResponse Decoder::decode<CompleteResponse>(std::string_view body) const;
template <>
MeResponse Decoder::decode<MeResponse>(std::string_view body) const;
template <>
WorkDeviceCreateResponse Decoder::decode<WorkDeviceCreateResponse>(std::string_view body) const;
template <>
WorkDeviceStatusResponse Decoder::decode<WorkDeviceStatusResponse>(std::string_view body) const;
template <>
WorkDeviceExchangeResponse Decoder::decode<WorkDeviceExchangeResponse>(std::string_view body) const;

Decoder makeDecoder();

// Without progress for requestTimeout, or unfinished after requestDeadline however it trickles, a request fails.
inline constexpr std::chrono::seconds requestTimeout{60};
inline constexpr std::chrono::seconds requestDeadline{90};
// Larger answers are not the service's; they fail as the transport's responseTooLarge.
inline constexpr std::size_t maxResponseBytes = 64 * 1024;

// The base URL with every trailing "/" removed, when it is a URL that may carry credentials: https, or
// http to this computer (127.0.0.1, ::1, localhost). Refuses anything else, scheme-less text included,
// with one log line that names the refused host (unless asked to stay silent).
enum class BaseURLRefusal { logged, silent };
std::optional<Url> normalizedBaseURL(const Url& baseURL, BaseURLRefusal refusal = BaseURLRefusal::logged);
// The base URL, one "/", and the path.
std::string endpoint(const Url& baseURL, std::string_view path);
// A request of the method to the endpoint, with no header or body yet: the time-outs and size bound above,
// and only a 2xx body read.
HttpRequest request(std::string method, const Url& baseURL, std::string_view path);
// "Authorization": "Bearer <credential>".
HttpHeader bearer(const SessionCredential& credential);

// How an answer is taken: the 2xx body to decode, or why there is none.
struct NotHTTPResponse {};
struct StatusOutsideSuccess {
    int code = 0;
};
struct SuccessBody {
    std::string text;
};
using SortedAnswer = std::variant<HttpTransportError, NotHTTPResponse, StatusOutsideSuccess, SuccessBody>;
SortedAnswer sortAnswer(HttpResult result);

}  // namespace IdentityHTTPWire

}  // namespace glimmets
