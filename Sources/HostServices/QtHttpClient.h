#pragma once

#include "HttpClient.h"

#include <memory>
#include <string>
#include <vector>

namespace glimmets {

// URL loading over Qt Network on the main thread. TLS always verifies the peer's chain and host name
// (against the system's certificates and any given here); a failed handshake ends the transfer before a
// request is sent. Every request has its own transfer time-out and keeps no cookies; the client has no cache.
// Same-origin redirects are followed (at most maxRedirects); 307 and 308 keep the method and body, the others
// continue with a GET without body. The request's deadline bounds the whole transfer, redirects included.
// Replies still in flight when the client goes are dropped, their completions never run.
class QtHttpClient final : public HttpClient {
public:
    struct Options {
        // PEM certificates trusted as roots in addition to the system's.
        std::vector<std::string> extraTrustedCertificatesPem;
        int maxRedirects = 5;
    };

    QtHttpClient();
    explicit QtHttpClient(Options options);
    ~QtHttpClient() override;

    void send(HttpRequest request, std::function<void(HttpResult)> completion) override;

private:
    struct Impl;
    struct Transfer;
    void start(std::shared_ptr<Transfer> transfer);

    std::unique_ptr<Impl> impl_;
};

}  // namespace glimmets
