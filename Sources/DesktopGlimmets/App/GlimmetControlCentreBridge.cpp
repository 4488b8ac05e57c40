/*
 * Connects the application delegate to the collection window controller that serves as the control
 * centre. attach stores the delegate weakly. The first openCollection builds the controller in
 * createControlCentre, handing it the callback record from makeCallbacks, a shell of menu actions
 * and a window environment, then registers its window with the chrome windows and the main menu
 * bar. Each callback and shell action checks the weak delegate before acting, and a store change
 * re-renders the pane through the application's control-centre hook. Until a delegate is attached
 * and the control centre made, refresh, section and detail requests do nothing.
 */
#include "GlimmetControlCentreBridge.h"

#include "AppDelegate.h"
#include "GlimmetChromeWindows.h"
#include "GlimmetMainMenu.h"

#include "Catalog/GlimmetContentPackCatalog.h"
#include "Catalog/GlimmetProcessLaunchArguments.h"
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/DesktopGlimmetDetailRoute.h"
#include "Collection/GlimmetDeskSetStore.h"
#include "Features/Achievements/DesktopAchievementsView.h"
#include "Features/Collection/GlimmetMarketplaceView.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"

#include <QMainWindow>

#include <set>

namespace glimmets {

// Builds a new view on each call and hands the raw pointer to the caller.
QWidget* makeDesktopAchievementsPane() { return new DesktopAchievementsView(); }

// Delegates with a default Environment: a default-constructed handoff and the desktop achievements
// pane maker.
GlimmetControlCentreBridge::GlimmetControlCentreBridge() : GlimmetControlCentreBridge(Environment{}) {}

GlimmetControlCentreBridge::GlimmetControlCentreBridge(Environment environment) : environment_(std::move(environment)) {}

GlimmetControlCentreBridge::~GlimmetControlCentreBridge() = default;

// Must come before openCollection, because without a delegate createControlCentre returns at once
// and makes nothing. QPointer clears itself when the delegate is destroyed, which every weak check
// below relies on.
void GlimmetControlCentreBridge::attach(AppDelegate& delegate) { delegate_ = &delegate; }

void GlimmetControlCentreBridge::openCollection() {
    // createControlCentre leaves controller_ empty when no delegate is attached, so the second
    // test guards showWindow.
    if (!controller_) createControlCentre();
    if (controller_) controller_->showWindow();
}

void GlimmetControlCentreBridge::refreshCurrentPane() {
    if (controller_) controller_->refresh();
}

void GlimmetControlCentreBridge::presentSection(Section section) {
    // Before the first openCollection there is no controller, and the request is dropped rather
    // than queued.
    if (!controller_) return;
    // Maps by underlying value; select comes before present so the window appears already on that
    // section.
    controller_->select(static_cast<GlimmetControlCenterSection>(section));
    controller_->present();
}

bool GlimmetControlCentreBridge::presentSettings(QWidget* view) {
    // Static on the controller class, so it works whether or not this bridge has made a control
    // centre.
    return GlimmetCollectionWindowController::presentSettings(view);
}

void GlimmetControlCentreBridge::showDetails(std::string_view speciesId) {
    if (controller_) controller_->showDetails(speciesId);
}

void GlimmetControlCentreBridge::connectCollectionDetails(GlimmetHostEnvironment& host) const {
    // Captured by value into both host lambdas, which may run after the delegate is gone.
    const QPointer<AppDelegate> weak = delegate_;
    host.canOpenCollectionDetails = [weak](std::string_view speciesId) {
        if (!weak) return false;
        // Read from the delegate's environment on every query, so the shelf ids follow the current
        // publication policy rather than the one in force at creation.
        const bool showUnpublished = GlimmetPublicationPolicy::showUnpublished(environmentFromMap(weak->environment()));
        return DesktopGlimmetDetailRoute::canOpen(
            speciesId, GlimmetCollectionWindowController::catalogShelfSpeciesIds(showUnpublished,
                                                                                 weak->isPackagedAppBundle()));
    };
    host.openCollectionDetails = [weak](std::string_view speciesId) {
        if (!weak) return;
        // Goes through the delegate so the control centre exists first; showDetails on a bridge
        // with no controller does nothing.
        weak->openCollection();
        weak->hooks().controlCentre->showDetails(speciesId);
    };
}

void GlimmetControlCentreBridge::openCuriologHandoff(const std::optional<std::string>& speciesId) const {
    environment_.handoff.openCuriologHandoff(speciesId);
}

GlimmetCollectionWindowController::PresentationContext GlimmetControlCentreBridge::presentationContext(
    const AppDelegate& delegate) {
    GlimmetCollectionWindowController::PresentationContext context;
    // Account state and install progress are sampled now; the controller gets a fresh context each
    // time it calls the presentationContext callback.
    context.isSignedIn = delegate.hooks().account->isSignedIn();
    context.signInProblem = delegate.hooks().account->signInProblem();
    context.contentPackProgressBySpeciesId = delegate.hooks().contentPacks->installProgressBySpeciesId();
    // The spawn path's own test, so that no row offers Retry for a species a summon would show.
    for (const GlimmetContentPackListing& listing : GlimmetContentPackCatalog::all()) {
        // Every content-pack listing gets an entry, ready or not, keyed by its species id.
        context.contentReadyBySpeciesId[listing.speciesId] = delegate.isContentReady(listing.speciesId);
    }
    return context;
}

GlimmetCollectionWindowController::Callbacks GlimmetControlCentreBridge::makeCallbacks() const {
    using Callbacks = GlimmetCollectionWindowController::Callbacks;
    const QPointer<AppDelegate> weak = delegate_;
    // The pane shown is re-rendered after a change; the application's own hook reaches this bridge.
    auto refresh = [](AppDelegate& delegate) { delegate.hooks().controlCentre->refreshCurrentPane(); };
    Callbacks callbacks;
    // Two gates: the delegate's catalogue spawn check, then requestedId against the species
    // catalog. Either one failing drops the request with no feedback.
    callbacks.onSpawn = [weak](const std::string& id) {
        if (!weak || !weak->canSpawnCatalogSpecies(id, false)) return;
        if (!GlimmetSpawnRequest::requestedId(id, GlimmetSpeciesCatalog::all())) return;
        weak->spawnGrommle(id, false);
    };
    // Held by address, so this callback is valid only while this bridge lives; the controller
    // built from it is owned by controller_.
    const Environment* environment = &environment_;
    callbacks.onCuriolog = [weak, environment](const std::string& id) {
        if (weak) environment->handoff.openCuriologHandoff(id);
    };
    callbacks.onContentPackRetry = [weak](const std::string& id) {
        if (weak) weak->hooks().contentPacks->retryInstall(id);
    };
    callbacks.presentationContext = [weak] {
        return weak ? presentationContext(*weak) : GlimmetCollectionWindowController::PresentationContext{};
    };
    callbacks.onDesktopSpeciesIds = [weak] { return weak ? weak->visibleDesktopSpeciesIds() : std::vector<std::string>{}; };
    callbacks.favoriteSpeciesIds = [weak] {
        if (!weak) return std::vector<std::string>{};
        // std::less<> lets the set be searched by string views as well as strings; it holds every
        // catalog species id for projected.
        std::set<std::string, std::less<>> known;
        for (const auto& listing : GlimmetSpeciesCatalog::all()) known.insert(listing.id);
        return weak->favoriteStore().catalog().projected(known);
    };
    callbacks.recentSpeciesIds = [weak] {
        return weak ? weak->recentStore().catalog().speciesIds() : std::vector<std::string>{};
    };
    callbacks.onToggleFavorite = [weak, refresh](const std::string& id) {
        if (!weak) return;
        weak->favoriteStore().toggle(id);
        refresh(*weak);
    };
    callbacks.deskSets = [weak] {
        return weak ? weak->deskSetStore().library().sets() : std::vector<GlimmetDeskSet>{};
    };
    callbacks.onCreateDeskSet = [weak, refresh](const std::string& name) {
        if (!weak) return;
        // A blank name or a full library makes no set; the pane is refreshed either way.
        weak->deskSetStore().create(name, weak->deskSetMemberSpeciesIds());
        refresh(*weak);
    };
    callbacks.onRenameDeskSet = [weak, refresh](const std::string& id, const std::string& name) {
        if (!weak) return;
        weak->deskSetStore().rename(id, name);
        refresh(*weak);
    };
    callbacks.onReplaceDeskSetMembers = [weak, refresh](const std::string& id) {
        if (!weak) return;
        weak->deskSetStore().replaceMembers(id, weak->deskSetMemberSpeciesIds());
        refresh(*weak);
    };
    callbacks.onDeleteDeskSet = [weak, refresh](const std::string& id) {
        if (!weak) return;
        weak->deskSetStore().deleteSet(id);
        refresh(*weak);
    };
    callbacks.onRestoreDeskSet = [weak](const std::string& id) {
        // An empty string when the delegate is gone; otherwise the delegate's QString result,
        // converted.
        return weak ? weak->restoreDeskSet(id).toStdString() : std::string();
    };
    callbacks.onSurpriseMe = [weak] { return weak ? weak->surpriseMe().toStdString() : std::string(); };
    callbacks.onSignIn = [weak, refresh] {
        if (!weak) return;
        // A sign-in that fails changes no account state; the banner shows why once it is known.
        weak->hooks().account->signIn([weak, refresh] {
            if (weak) refresh(*weak);
        });
    };
    callbacks.onSignOut = [weak] {
        if (weak) weak->hooks().account->signOut();
    };
    // Reports not ready when the delegate is gone.
    callbacks.isSpawnContentReady = [weak](std::string_view id) { return weak && weak->isContentReady(id); };
    return callbacks;
}

void GlimmetControlCentreBridge::createControlCentre() {
    // Without an attached delegate nothing is made, and controller_ stays null for openCollection
    // to test.
    if (!delegate_) return;
    AppDelegate& delegate = *delegate_;
    const QPointer<AppDelegate> weak = delegate_;

    GlimmetCollectionWindowController::Shell shell;
    shell.openSettings = [weak] {
        if (weak) weak->openSettings();
    };
    shell.browseCuriolog = [weak] {
        if (weak) weak->hooks().controlCentre->browseCuriolog();
    };
    shell.putAwayAll = [weak] {
        if (weak) weak->putAwayAllFromMenu();
    };

    GlimmetCollectionWindowController::Environment window;
    window.notifications = &delegate.notifications();
    // Read once, so a later change to the environment does not reach this window, unlike
    // canOpenCollectionDetails, which reads it per call.
    window.showUnpublished = GlimmetPublicationPolicy::showUnpublished(environmentFromMap(delegate.environment()));
    window.isPackagedAppBundle = delegate.isPackagedAppBundle();
    window.makeAchievementsPane = environment_.makeAchievementsPane;
    // Each call builds a new marketplace view over the controller's shelf and search models and
    // the layout it is given.
    window.makeMarketplacePane = [](GlimmetCollectionShelfModel& shelf, GlimmetCollectionSearchModel& search,
                                    const GlimmetControlCenterLayoutState& layout,
                                    std::function<void(const std::string& speciesId)> onCuriolog) -> QWidget* {
        return new GlimmetMarketplaceView(shelf, search, layout, std::move(onCuriolog));
    };

    // Callbacks, shell and window environment are moved in; the controller owned here keeps them
    // for the process.
    controller_ = std::make_unique<GlimmetCollectionWindowController>(makeCallbacks(), std::move(shell), std::move(window));
    // One of the application's own windows: it carries the menus, and its closing keeps the
    // application regular.
    QMainWindow* chrome = controller_->window();
    GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::controlCenter, chrome);
    GlimmetMainMenu::installMenuBar(delegate.mainMenuCommands(), chrome);
    // Set after construction, so it covers every presentation from the first showWindow on.
    controller_->onChromePresented = [weak] {
        if (weak) weak->setActivationPolicyRegular();
    };
}

}  // namespace glimmets
