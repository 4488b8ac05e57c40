#pragma once

#include "App/GlimmetShellHooks.h"
#include "Features/ContentPacks/GlimmetContentPackInstallCoordinator.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace glimmets {

class DesktopAccountCoordinator;

// The content packs in the shell: the collection's retry, the progress its rows show, and the fetch of every
// missing pack after an account change.
class GlimmetContentPackShellHooks final : public GlimmetContentPackHooks {
public:
    using BearerProvider = GlimmetContentPackInstallCoordinator::BearerProvider;
    using IsContentReady = std::function<bool(std::string_view speciesId)>;

    GlimmetContentPackShellHooks(std::shared_ptr<GlimmetContentPackInstallCoordinator> coordinator,
                                 BearerProvider bearerProvider);

    // The account's stored session credential valid now; none without a valid session, when the account is
    // gone or when the store fails.
    static BearerProvider accountBearer(std::weak_ptr<DesktopAccountCoordinator> account);

    const std::shared_ptr<GlimmetContentPackInstallCoordinator>& coordinator() const { return coordinator_; }

    std::unordered_map<std::string, GlimmetContentPackInstallProgress> installProgressBySpeciesId() const override;
    // Starts the installation and returns; the change is posted once it has ended.
    void retryInstall(const std::string& speciesId) override;

    // A pass ends early after this many installations in a row that got no answer from the service at all.
    static constexpr int maxTransportFailuresInARow = 3;

    // One pass over the species with a download, in ascending id order, one installation at a time: a species
    // whose art is ready loses its progress entry, one already installing is left to that installation, every
    // other is installed, a failure not stopping the rest unless the service has stopped answering (above).
    // One change is posted at the end when anything changed. `done` runs once the pass has ended.
    void fetchMissingPacks(IsContentReady isContentReady, std::function<void()> done = {});

private:
    std::shared_ptr<GlimmetContentPackInstallCoordinator> coordinator_;
    BearerProvider bearerProvider_;
};

// Rebuilds the control centre's pane on content-pack and account changes; after an account change that
// leaves someone signed in, fetches the missing packs.
class GlimmetContentPackWiringHooks final : public GlimmetShellWiringHooks {
public:
    explicit GlimmetContentPackWiringHooks(std::shared_ptr<GlimmetContentPackShellHooks> contentPacks);

    void contentPackInstallDidChange(AppDelegate& delegate) override;
    // Returns at once; the refresh and the fetch follow on the main thread.
    void accountDidChange(AppDelegate& delegate) override;

private:
    std::shared_ptr<GlimmetContentPackShellHooks> contentPacks_;
};

}  // namespace glimmets
