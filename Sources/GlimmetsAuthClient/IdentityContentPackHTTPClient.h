#pragma once

#include "Foundation/Url.h"
#include "HttpClient.h"
#include "IdentityHTTPWire.h"
#include "IdentityTokens.h"
#include "Timestamp.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// The download ticket of one content pack, as the identity service hands it out. The size and the
// expiry are carried for the caller; nothing here checks them.
struct IdentityContentPackTicket {
    std::string contentPackId;
    std::string version;
    std::string sha256;  // 64 characters, lower-case
    std::int64_t byteSize = 0;
    Url downloadURL;     // absolute http or https address
    Timestamp expiresAt;

    bool operator==(const IdentityContentPackTicket&) const = default;
};

enum class IdentityContentPackHTTPClientError {
    missingBearer,   // no credential, or an empty one: nothing was sent
    signedOut,       // the ticket request was answered 401 or 403
    notFound,        // 404
    unavailable,     // transport failure, no HTTP answer, any other status, a refused address or an oversized archive
    invalidPayload,  // the ticket does not decode or fails a check
};

std::string_view toString(IdentityContentPackHTTPClientError error);

template <class Value>
using IdentityContentPackResult = std::variant<Value, IdentityContentPackHTTPClientError>;

// Why a request failed, for the log: never the address, the ticket or the credential.
struct IdentityContentPackFailureDetail {
    bool transportFailed = false;  // no answer came at all: name lookup, connection, TLS or time-out
    std::string reason;            // "timed out", "status 500", "invalid ticket" ...; empty on success
};

// A request fails after `idle` without progress, and after its deadline however steadily it trickles.
struct IdentityContentPackTimeouts {
    std::chrono::milliseconds idle = IdentityHTTPWire::requestTimeout;
    std::chrono::milliseconds ticketDeadline = IdentityHTTPWire::requestDeadline;
    // Room for the largest archive on a slow line.
    std::chrono::milliseconds downloadDeadline = std::chrono::minutes(10);
};

// Asks the identity service for a content pack's download ticket with the signed-in user's bearer
// credential, and fetches the archive bytes from the ticket's address without any credential. Holds no
// mutable state and retries nothing; the bearer is asked for afresh on every ticket request. Neither the
// credential nor the download address is ever logged.
class IdentityContentPackHTTPClient {
public:
    // The current bearer credential, or none when no session is usable. Called on the main thread.
    using BearerProvider = std::function<std::optional<SessionCredential>()>;

    template <class Value>
    using Completion = std::function<void(IdentityContentPackResult<Value>)>;
    template <class Value>
    using DetailedCompletion = std::function<void(IdentityContentPackResult<Value>, const IdentityContentPackFailureDetail&)>;

    // Archives larger than this are refused as unavailable; the transfer stops once it is passed.
    static constexpr std::size_t maxArchiveBytes = 256u * 1024u * 1024u;

    using Timeouts = IdentityContentPackTimeouts;

    // Never fails: a base URL that may not carry credentials (neither https nor http to this computer)
    // leaves the client without one, and every ticket request then fails as unavailable, sending nothing.
    IdentityContentPackHTTPClient(const Url& baseURL, BearerProvider bearerProvider, std::shared_ptr<HttpClient> session,
                                  Timeouts timeouts = {});

    // The base without trailing slashes; none when it was refused.
    const std::optional<Url>& baseURL() const { return baseURL_; }

    // POST "<base>/v1/content-packs/tickets" {"contentPackId": id}. Completes once, on the main thread.
    void requestTicket(const std::string& contentPackId, Completion<IdentityContentPackTicket> completion) const;
    void requestTicket(const std::string& contentPackId, DetailedCompletion<IdentityContentPackTicket> completion) const;

    // GET the ticket's address; the body unchanged. Completes once, on the main thread.
    void downloadBytes(const Url& downloadURL, Completion<std::string> completion) const;
    void downloadBytes(const Url& downloadURL, DetailedCompletion<std::string> completion) const;

private:
    Timeouts timeouts_;
    std::optional<Url> baseURL_;
    BearerProvider bearerProvider_;
    std::shared_ptr<HttpClient> session_;
    IdentityHTTPWire::Decoder decoder_;
};

}  // namespace glimmets
