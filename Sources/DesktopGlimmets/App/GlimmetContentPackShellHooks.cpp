/*
 * Ties content-pack installs to the shell. fetchMissingPacks walks the downloadable species in
 * ascending id order through a shared FetchPass. advance skips ready or already-installing species
 * until it starts one install, and that install's completion calls advance again, so installs run
 * one at a time and the pass stays alive through the callbacks capturing it. The wiring hooks
 * refresh the control centre and, after an account change, start a fetch on the main thread.
 */
#include "GlimmetContentPackShellHooks.h"

#include "App/AppDelegate.h"
#include "Catalog/GlimmetContentPackCatalog.h"
#include "Features/Account/DesktopAccountCoordinator.h"
#include "Foundation/Log.h"
#include "Timestamp.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace glimmets {

namespace {

// The state of one fetch pass, carried from one installation's end to the next.
struct FetchPass {
    // Weak, so a pass never keeps the coordinator alive; once it is gone the pass ends at its next
    // step.
    std::weak_ptr<GlimmetContentPackInstallCoordinator> coordinator;
    GlimmetContentPackShellHooks::BearerProvider bearerProvider;
    GlimmetContentPackShellHooks::IsContentReady isContentReady;
    std::function<void()> done;
    std::vector<std::string> speciesIds;
    // Index of the next species to consider in speciesIds.
    std::size_t next = 0;
    bool changed = false;
    int installed = 0;
    int failed = 0;
    // Transport failures since the last answer from the service.
    int transportFailuresInARow = 0;
};

constexpr std::string_view logComponent = "ContentPacks";

std::vector<std::string> downloadableSpeciesAscending() {
    std::vector<std::string> ids;
    for (const GlimmetContentPackListing& listing : GlimmetContentPackCatalog::all()) {
        if (listing.deliveryClass == GlimmetContentDeliveryClass::downloadable) ids.push_back(listing.speciesId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void advance(const std::shared_ptr<FetchPass>& pass) {
    const auto coordinator = pass->coordinator.lock();
    // Checked once per call: after transport failures 1, 2 and 3 in a row, the third callback's
    // advance sees 3 >= 3 and ends the pass, leaving later species untouched.
    const bool serviceGone = pass->transportFailuresInARow >= GlimmetContentPackShellHooks::maxTransportFailuresInARow;
    while (coordinator && !serviceGone && pass->next < pass->speciesIds.size()) {
        const std::string& id = pass->speciesIds[pass->next++];
        if (pass->isContentReady(id)) {
            // A ready species only counts as a change when it actually had a progress entry to
            // clear.
            if (coordinator->clearProgress(id)) pass->changed = true;
            continue;
        }
        // A second installation of one pack would collide with the first in the store.
        const auto progress = coordinator->progress();
        if (const auto entry = progress.find(id);
            entry != progress.end() && entry->second == GlimmetContentPackInstallProgress::installing) {
            continue;
        }
        // Starting an install counts as a change whether it then succeeds or fails.
        pass->changed = true;
        using Ending = GlimmetContentPackInstallCoordinator::Ending;
        coordinator->install(id, pass->bearerProvider, std::function<void(const Ending&)>([pass](const Ending& ending) {
            if (ending.installed) ++pass->installed;
            else ++pass->failed;
            // Any installation the service answered, succeeded or not, resets the run to zero.
            pass->transportFailuresInARow = ending.transportFailed ? pass->transportFailuresInARow + 1 : 0;
            advance(pass);
        }));
        // The rest of the pass continues from the install's callback.
        return;
    }
    std::string summary = "fetch of missing packs ended: " + std::to_string(pass->installed) + " installed, " +
                          std::to_string(pass->failed) + " failed";
    // The rest would only wait on the same silence, one pack after another.
    if (serviceGone) {
        summary += ", stopped after " + std::to_string(pass->transportFailuresInARow) + " requests in a row got no answer";
    }
    logLine(logComponent, summary);
    // One change notification for the whole pass, and none when nothing was cleared or started.
    if (coordinator && pass->changed) coordinator->notifyChanged();
    // done is emptied before it runs, so it runs at most once.
    if (pass->done) std::exchange(pass->done, nullptr)();
}

}  // namespace

GlimmetContentPackShellHooks::GlimmetContentPackShellHooks(std::shared_ptr<GlimmetContentPackInstallCoordinator> coordinator,
                                                           BearerProvider bearerProvider)
    : coordinator_(std::move(coordinator)), bearerProvider_(std::move(bearerProvider)) {}

GlimmetContentPackShellHooks::BearerProvider GlimmetContentPackShellHooks::accountBearer(
    std::weak_ptr<DesktopAccountCoordinator> account) {
    return [account = std::move(account)](std::function<void(std::optional<SessionCredential>)> answer) {
        const auto coordinator = account.lock();
        // Without a coordinator or adapter the answer comes back at once, with no credential.
        if (!coordinator || !coordinator->adapter()) return answer(std::nullopt);
        coordinator->adapter()->sessionCredential(
            Timestamp::now(), [answer = std::move(answer)](AuthClientResult<std::optional<SessionCredential>> result) {
                auto* credential = std::get_if<std::optional<SessionCredential>>(&result);
                // A failed lookup, holding no optional credential, answers none.
                answer(credential ? std::move(*credential) : std::nullopt);
            });
    };
}

std::unordered_map<std::string, GlimmetContentPackInstallProgress> GlimmetContentPackShellHooks::installProgressBySpeciesId()
    const {
    return coordinator_->progress();
}

void GlimmetContentPackShellHooks::retryInstall(const std::string& speciesId) {
    const std::weak_ptr<GlimmetContentPackInstallCoordinator> weak = coordinator_;
    // The pending install holds only a weak pointer, and the change is posted only if the
    // coordinator still exists when it ends.
    coordinator_->install(speciesId, bearerProvider_, [weak] {
        if (const auto coordinator = weak.lock()) coordinator->notifyChanged();
    });
}

void GlimmetContentPackShellHooks::fetchMissingPacks(IsContentReady isContentReady, std::function<void()> done) {
    auto pass = std::make_shared<FetchPass>();
    pass->coordinator = coordinator_;
    pass->bearerProvider = bearerProvider_;
    pass->isContentReady = std::move(isContentReady);
    pass->done = std::move(done);
    pass->speciesIds = downloadableSpeciesAscending();
    logLine(logComponent, "fetching missing packs among " + std::to_string(pass->speciesIds.size()) + " species");
    advance(pass);
}

GlimmetContentPackWiringHooks::GlimmetContentPackWiringHooks(std::shared_ptr<GlimmetContentPackShellHooks> contentPacks)
    : contentPacks_(std::move(contentPacks)) {}

void GlimmetContentPackWiringHooks::contentPackInstallDidChange(AppDelegate& delegate) {
    delegate.hooks().controlCentre->refreshCurrentPane();
}

void GlimmetContentPackWiringHooks::accountDidChange(AppDelegate& delegate) {
    const QPointer<AppDelegate> weak(&delegate);
    const std::weak_ptr<GlimmetContentPackShellHooks> contentPacks = contentPacks_;
    // Queued on the application object, so the work runs on the main thread in a later turn, with
    // weak handles in case the delegate or hooks are gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, contentPacks] {
            if (!weak) return;
            weak->hooks().controlCentre->refreshCurrentPane();
            const auto packs = contentPacks.lock();
            // When signed out or without the hooks nothing is fetched, but the pane was still
            // refreshed.
            if (!packs || !weak->hooks().account->isSignedIn()) return;
            // Once the application is gone nothing more is fetched.
            packs->fetchMissingPacks([weak](std::string_view id) { return !weak || weak->isContentReady(id); });
        },
        Qt::QueuedConnection);
}

}  // namespace glimmets
