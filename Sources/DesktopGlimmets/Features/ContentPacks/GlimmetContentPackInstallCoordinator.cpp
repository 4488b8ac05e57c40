/*
 * Drives content-pack installations per species. install checks for an identity service, marks the
 * species installing, optionally waits for a bearer credential, and then builds a fresh HTTP
 * client and installer for that one request. The finish callback updates the progress table
 * through a weak pointer, so the coordinator may be destroyed mid-install. The progress table is
 * guarded by progressLock_, and change notifications are always queued onto the main thread.
 */
#include "GlimmetContentPackInstallCoordinator.h"

#include "Catalog/GlimmetContentPackCatalog.h"
#include "Features/Account/DesktopAccountBootstrap.h"
#include "Foundation/Log.h"
#include "Hosting/GlimmetNotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace glimmets {

namespace {

// The pack's id and why; never the address, the ticket or the credential.
void logFailure(const std::string& speciesId, const std::string& reason) {
    const GlimmetContentPackListing* listing = GlimmetContentPackCatalog::listing(speciesId);
    // An uncatalogued species is logged as "species <id>".
    const std::string pack = listing ? listing->contentPackId : "species " + speciesId;
    logLine("ContentPacks", pack + " not installed: " + reason);
}

void onMainThread(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    // Runs inline when already on the application's thread; otherwise the work is queued to the
    // application object's thread.
    if (application && QThread::currentThread() == application->thread()) return work();
    QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

}  // namespace

GlimmetContentPackInstallCoordinator::GlimmetContentPackInstallCoordinator(
    std::shared_ptr<GlimmetContentPackFileCacheStore> cache)
    : GlimmetContentPackInstallCoordinator(std::move(cache), Dependencies{}) {}

GlimmetContentPackInstallCoordinator::GlimmetContentPackInstallCoordinator(
    std::shared_ptr<GlimmetContentPackFileCacheStore> cache, Dependencies dependencies)
    : cache_(std::move(cache)), deps_(std::move(dependencies)) {
    // Missing dependencies get defaults here; the HTTP session is left empty until the first
    // install.
    if (!deps_.identityBaseURL) deps_.identityBaseURL = [] { return DesktopAccountBootstrap::identityBaseURL(); };
    if (!deps_.notifications) deps_.notifications = &GlimmetNotificationCenter::defaultCenter();
    if (!deps_.worker) deps_.worker = GlimmetContentPackInstaller::sharedPoolWorker();
}

void GlimmetContentPackInstallCoordinator::install(const std::string& speciesId, BearerProvider bearerProvider,
                                                   std::function<void()> done) {
    // The explicit std::function construction selects the Ending overload instead of calling this
    // one again.
    install(speciesId, std::move(bearerProvider), std::function<void(const Ending&)>([done = std::move(done)](const Ending&) {
                if (done) done();
            }));
}

void GlimmetContentPackInstallCoordinator::install(const std::string& speciesId, BearerProvider bearerProvider,
                                                   std::function<void(const Ending&)> done) {
    // An empty callback is swapped for a no-op so every later path can call done unconditionally.
    if (!done) done = [](const Ending&) {};
    const std::optional<Url> baseURL = deps_.identityBaseURL();
    // This early failure sets progress and logs, but posts no notification.
    if (!baseURL) {
        setProgress(speciesId, GlimmetContentPackInstallProgress::failed);
        logFailure(speciesId, "no identity service configured");
        return done({false, false, "no identity service configured"});
    }
    setProgress(speciesId, GlimmetContentPackInstallProgress::installing);
    notifyChanged();
    // The session is resolved lazily and stored in deps_, so later installs reuse it.
    if (!deps_.session) deps_.session = HttpClient::processDefault();

    // Without the weak pointer, a late outcome would touch a destroyed coordinator. When it is
    // gone, progress is skipped but done still runs.
    const std::weak_ptr<GlimmetContentPackInstallCoordinator> weak = weak_from_this();
    auto finish = [weak, speciesId, done](const GlimmetContentPackInstallerOutcome& outcome) {
        if (const auto self = weak.lock()) {
            if (outcome.installed()) {
                self->clearProgress(speciesId);
            } else {
                self->setProgress(speciesId, GlimmetContentPackInstallProgress::failed);
                logFailure(speciesId, outcome.reason);
            }
        }
        done({outcome.installed(), outcome.transportFailed, outcome.reason});
    };
    // Everything is captured by value, so start never touches this and can run after the
    // coordinator is gone.
    auto start = [speciesId, baseURL = *baseURL, session = deps_.session, worker = deps_.worker, cache = cache_,
                  timeouts = deps_.timeouts, finish](std::optional<SessionCredential> bearer) {
        // The credential is asked for once per installation and used for its one ticket request.
        auto provider = [bearer = std::move(bearer)] { return bearer; };
        const GlimmetContentPackInstaller installer{IdentityContentPackHTTPClient(baseURL, provider, session, timeouts),
                                                    cache, worker};
        installer.install(speciesId, finish);
    };
    // With no provider the install starts at once with no credential.
    if (!bearerProvider) return start(std::nullopt);
    bearerProvider([start](std::optional<SessionCredential> bearer) {
        // The provider may answer on any thread, so the start is moved to the main thread first.
        onMainThread([start, bearer = std::move(bearer)]() mutable { start(std::move(bearer)); });
    });
}

void GlimmetContentPackInstallCoordinator::notifyChanged() {
    const std::weak_ptr<GlimmetContentPackInstallCoordinator> weak = weak_from_this();
    GlimmetNotificationCenter* center = deps_.notifications;
    // Queued even when called on the main thread, so observers hear of the change only after the
    // current call returns.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, center] {
            if (const auto self = weak.lock()) center->post(desktopContentPackInstallDidChange, self.get());
        },
        Qt::QueuedConnection);
}

GlimmetContentPackInstallCoordinator::Progress GlimmetContentPackInstallCoordinator::progress() const {
    std::lock_guard guard(progressLock_);
    // Returns a copy, so callers read it without holding the lock.
    return progress_;
}

bool GlimmetContentPackInstallCoordinator::clearProgress(const std::string& speciesId) {
    std::lock_guard guard(progressLock_);
    return progress_.erase(speciesId) > 0;
}

void GlimmetContentPackInstallCoordinator::setProgress(const std::string& speciesId,
                                                       GlimmetContentPackInstallProgress progress) {
    std::lock_guard guard(progressLock_);
    // operator[] inserts a new entry or overwrites the existing state.
    progress_[speciesId] = progress;
}

}  // namespace glimmets
