#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

struct HttpHeader {
    std::string name;
    std::string value;

    bool operator==(const HttpHeader&) const = default;
};

// Which answers' bodies are read. A body that is not read is never buffered, so its size does not matter.
enum class HttpBodyReading {
    always,
    onSuccess,  // only for a status from 200 to 299
    never,
};

// One request. Only the headers listed are set by the caller; the transport adds its own (host, length,
// connection).
struct HttpRequest {
    std::string method = "GET";
    std::string url;  // absolute http or https URL
    std::vector<HttpHeader> headers;
    std::optional<std::string> body;
    // The transfer gives up after this long without progress,
    std::chrono::milliseconds timeout{60'000};
    // and after this long in all, redirects included, however steadily the answer trickles in.
    std::chrono::milliseconds deadline{120'000};
    // A body larger than this fails the transfer with responseTooLarge, once little more than this has
    // been received.
    std::size_t maxResponseBytes = 1024 * 1024;
    HttpBodyReading bodyReading = HttpBodyReading::always;
};

struct HttpResponse {
    // None when the answer was not an HTTP response.
    std::optional<int> statusCode;
    // Empty when the body was not read.
    std::string body;
    // The answer's headers as received (names as the server sent them).
    std::vector<HttpHeader> headers = {};
};

// The transport's own failure: the request did not get an answer. Its text names the kind and, at most, the
// host; never a header, body or credential.
class HttpTransportError : public std::exception {
public:
    enum class Kind {
        invalidRequest,
        hostNotFound,
        connectionFailed,
        tlsFailed,
        timedOut,
        cancelled,
        responseTooLarge,
        other,
    };

    HttpTransportError(Kind kind, std::string description) : kind_(kind), description_(std::move(description)) {}

    Kind kind() const { return kind_; }
    const char* what() const noexcept override { return description_.c_str(); }
    // "timed out", "connection failed" ...: the kind alone, without any host.
    static std::string_view kindName(Kind kind);

private:
    Kind kind_;
    std::string description_;
};

using HttpResult = std::variant<HttpResponse, HttpTransportError>;

// URL loading: sends one request and hands back the answer or the transport's failure. Redirects are
// followed only within the origin of the request (scheme, host and port); any other arrives as its 3xx
// answer. Nothing about a request or its answer is logged.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // The completion runs exactly once, on the main thread. Call on the main thread.
    virtual void send(HttpRequest request, std::function<void(HttpResult)> completion) = 0;

    // The client of this process (Qt Network on the main thread, TLS verified against the system's
    // certificates), made on first use. Call on the main thread.
    static std::shared_ptr<HttpClient> processDefault();
};

}  // namespace glimmets
