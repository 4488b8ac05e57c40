#pragma once

#include "GlimmetContentPackInstaller.h"

#include "Catalog/GlimmetContentPackReadiness.h"
#include "Foundation/Url.h"
#include "HttpClient.h"
#include "IdentityTokens.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace glimmets {

class GlimmetNotificationCenter;

// The one long-lived owner of content-pack installations: per species whether an installation runs or has
// failed (no entry: idle), and a notification whenever that may have changed. Each request gets its own
// client and installer. Requests for one species are not merged; callers avoid starting a second one while
// the first is installing. Make it with std::make_shared; call install on the main thread.
class GlimmetContentPackInstallCoordinator : public std::enable_shared_from_this<GlimmetContentPackInstallCoordinator> {
public:
    static constexpr std::string_view desktopContentPackInstallDidChange = "DesktopGlimmets.contentPackInstallDidChange";

    using Progress = std::unordered_map<std::string, GlimmetContentPackInstallProgress>;
    // Yields the signed-in session's credential, or none, once; it may answer on any thread.
    using BearerProvider = std::function<void(std::function<void(std::optional<SessionCredential>)> answer)>;

    struct Dependencies {
        // Default: the account feature's configured identity service.
        std::function<std::optional<Url>()> identityBaseURL;
        // Default: the process's URL loading, taken at the first installation.
        std::shared_ptr<HttpClient> session;
        // Default: the process's centre.
        GlimmetNotificationCenter* notifications = nullptr;
        // Default: the shared pool.
        GlimmetContentPackInstaller::Worker worker;
        // Each request's idle time-out and deadline.
        IdentityContentPackHTTPClient::Timeouts timeouts;
    };

    // How an attempt ended.
    struct Ending {
        bool installed = false;
        bool transportFailed = false;  // the service gave no answer at all
        std::string reason;            // why it failed; never the address, the ticket or the credential
    };

    explicit GlimmetContentPackInstallCoordinator(std::shared_ptr<GlimmetContentPackFileCacheStore> cache);
    GlimmetContentPackInstallCoordinator(std::shared_ptr<GlimmetContentPackFileCacheStore> cache, Dependencies dependencies);

    // Without a configured identity service the species is marked failed at once, nothing is sent and nothing
    // is posted. Otherwise it is marked installing and the change is posted before anything is sent; success
    // removes the entry, any failure marks it failed and logs the pack and why. `done` runs once, on the main
    // thread, when the attempt has ended; it posts nothing itself.
    void install(const std::string& speciesId, BearerProvider bearerProvider, std::function<void()> done = {});
    void install(const std::string& speciesId, BearerProvider bearerProvider, std::function<void(const Ending&)> done);

    // Posts the change notification on the main thread, later, with this coordinator as object.
    void notifyChanged();

    // A copy of the whole table, taken under the lock.
    Progress progress() const;
    // Removes the species' entry; whether there was one.
    bool clearProgress(const std::string& speciesId);

    const std::shared_ptr<GlimmetContentPackFileCacheStore>& cache() const { return cache_; }

private:
    void setProgress(const std::string& speciesId, GlimmetContentPackInstallProgress progress);

    mutable std::mutex progressLock_;
    Progress progress_;
    std::shared_ptr<GlimmetContentPackFileCacheStore> cache_;
    Dependencies deps_;
};

}  // namespace glimmets
