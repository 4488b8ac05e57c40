#pragma once

#include "HttpClient.h"
#include "IdentityHTTPWire.h"
#include "WorkDeviceAuthorizationRemote.h"

#include <memory>
#include <string_view>

namespace glimmets {

// The work-device sign-in over HTTP under the identity service's base URL: create ("POST"
// "v1/device-authorizations"), status ("GET" of the request's path), exchange and cancel ("POST" to its
// "exchange" and "cancel" paths). Status, exchange and cancel carry "Authorization: DeviceAuthorization
// <secret>"; the secret goes nowhere else. Each request times out after 60 s; nothing is logged, retried or
// cached. Immutable after construction; calls may overlap.
class WorkDeviceAuthorizationHTTPRemote final : public WorkDeviceAuthorizationRemote {
public:
    // Throws IdentityFailure<WorkDeviceAuthorizationClientError> invalidBaseURL for a base URL that is not
    // https or http to this computer: the secret and the issued credential never travel in the clear.
    WorkDeviceAuthorizationHTTPRemote(const Url& baseURL, std::shared_ptr<HttpClient> session);

    const Url& baseURL() const { return baseURL_; }

    void create(std::optional<std::string> label,
                std::function<void(AuthClientResult<ClientWorkDeviceAuthorization>)> completion) override;
    // A 429 is rateLimited with its "Retry-After" seconds, at least 5 (5 when the value is not a plain integer).
    void status(const ClientWorkDeviceAuthorization& authorization,
                std::function<void(AuthClientResult<WorkDeviceAuthorizationStatus>)> completion) override;
    // Only a "work_device" session with an acceptable credential is taken.
    void exchange(const ClientWorkDeviceAuthorization& authorization,
                  std::function<void(AuthClientResult<ClientWorkDeviceSession>)> completion) override;
    // Any 2xx answer will do; its body is never read.
    void cancel(const ClientWorkDeviceAuthorization& authorization, std::function<void(AuthClientOutcome)> completion) override;

    // The seconds a 429's "Retry-After" value asks for, at least 5: a decimal integer with an optional sign
    // and nothing else; any other value (none, a date, out of range) counts as 5.
    static std::int64_t retryAfterSeconds(const std::optional<std::string>& value);

private:
    HttpRequest authorized(std::string method, const ClientWorkDeviceAuthorization& authorization,
                           std::string_view action) const;

    Url baseURL_;
    std::shared_ptr<HttpClient> session_;
    IdentityHTTPWire::Decoder decoder_;
};

}  // namespace glimmets
