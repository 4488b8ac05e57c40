#pragma once

#include "AuthClientResult.h"
#include "AuthenticationTestSupport.h"
#include "Foundation/Url.h"
#include "HttpClient.h"
#include "LoopbackHttpServer.h"
#include "QtHttpClient.h"
#include "SessionStoreTestSupport.h"

#include <QByteArray>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmets::testsupport {

// The session the identity service answers with, as its wire text.
constexpr const char* sessionUuid = "AAAAAAAA-0000-4000-8000-000000000001";

// The identity service played by a loopback server, reached through the real Qt client.
struct LoopbackIdentityService {
    // The application first: a network manager made before it never sends anything.
    bool applicationReady = (ensureCoreApplication(), true);
    LoopbackHttpServer server;
    std::shared_ptr<QtHttpClient> http = std::make_shared<QtHttpClient>();

    // The server's address followed by the suffix (a path, trailing slashes ...).
    Url baseURL(const std::string& suffix = "") const { return *Url::parse(server.baseURL() + suffix); }

    const LoopbackHttpServer::Request& onlyRequest() const {
        EXPECT_EQ(server.requests().size(), 1u);
        static const LoopbackHttpServer::Request none;
        return server.requests().empty() ? none : server.requests().front();
    }
};

// The headers the client set itself: those of the request without the ones the transport adds on its
// own. Lower-case names, sorted.
inline std::vector<std::pair<std::string, std::string>> clientSetHeaders(const LoopbackHttpServer::Request& request) {
    static const std::vector<std::string> transportOwn = {"host",           "content-length", "connection",
                                                          "accept-encoding", "accept-language", "user-agent"};
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& [name, value] : request.headers) {
        const std::string lower = QByteArray::fromStdString(name).toLower().toStdString();
        if (std::find(transportOwn.begin(), transportOwn.end(), lower) == transportOwn.end()) {
            headers.emplace_back(lower, value);
        }
    }
    std::sort(headers.begin(), headers.end());
    return headers;
}

// The layer's error when the result failed with it; none for a success or another failure.
template <class Error, class Value>
std::optional<Error> errorOf(const std::optional<AuthClientResult<Value>>& result) {
    if (!result) return std::nullopt;
    const auto* failure = std::get_if<AuthClientFailure>(&*result);
    return failure ? failure->template as<Error>() : std::nullopt;
}


// The transport's own error, when that is what the failure carries.
inline std::optional<HttpTransportError> transportErrorOf(const AuthClientFailure& failure) {
    try {
        std::rethrow_exception(failure.exception());
    } catch (const HttpTransportError& error) {
        return error;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace glimmets::testsupport
