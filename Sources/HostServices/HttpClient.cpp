/*
 * Gives readable names for transport failure kinds and creates the process-wide HTTP client, one
 * Qt-based instance shared by every caller.
 */
#include "HttpClient.h"

#include "QtHttpClient.h"

namespace glimmets {

std::string_view HttpTransportError::kindName(Kind kind) {
    switch (kind) {
        case Kind::invalidRequest: return "invalid request";
        case Kind::hostNotFound: return "host not found";
        case Kind::connectionFailed: return "connection failed";
        case Kind::tlsFailed: return "TLS handshake failed";
        case Kind::timedOut: return "timed out";
        case Kind::cancelled: return "cancelled";
        case Kind::responseTooLarge: return "response too large";
        case Kind::other: return "transfer failed";
    }
    // Reached only by a value outside the enumeration; it uses the generic text.
    return "transfer failed";
}

std::shared_ptr<HttpClient> HttpClient::processDefault() {
    // The function-local static is built once on first call, and every later call returns the same
    // shared client.
    static const std::shared_ptr<HttpClient> client = std::make_shared<QtHttpClient>();
    return client;
}

}  // namespace glimmets
