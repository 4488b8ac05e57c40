/*
 * Creates, shows, hides and tears down the host of one creature and keeps its panel frame in step
 * with the model. Creation has two steps: the private constructor builds the panel and wires the
 * view, then finishCreation does the work that needs shared ownership, such as weak callbacks. The
 * model's optional roles are looked up once by dynamic_cast; the content view's are cached per
 * panel content generation. Frame changes pass through constrain and the ground pin, and a resize
 * also passes through the companions' settling, before applyFrame writes them. joinClock and
 * leaveClock keep isPhysicsLoopRunning_ matched to clock membership.
 */
#include "GlimmetWindowController.h"

#include "Catalog/GlimmetAppearancePreferences.h"
#include "Catalog/GlimmetProcessLaunchArguments.h"
#include "Catalog/GlimmetResizeCatalog.h"
#include "GlimmetContextMenu.h"
#include "GlimmetPanel.h"
#include "GlimmetWindowPeekCompanion.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetSettings.h"
#include "Hosting/PlayfieldBounds.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetUserResizable.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Persistence/GlimmetPositionStore.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"
#include "Sensing/DockExitPlanner.h"
#include "World/GlimmetWorldObservationReceiver.h"
#include "MacDockGeometryProbe.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"

namespace glimmets {

namespace {

// The model's own id when it adopts GlimmetPositionStoreIdentifying, else the default launch
// species.
std::string storeIdFor(const GlimmetBehavior& behavior) {
    if (auto* identifying = dynamic_cast<const GlimmetPositionStoreIdentifying*>(&behavior)) {
        return identifying->positionStoreId();
    }
    return std::string(GlimmetProcessLaunchArguments::defaultSpeciesId);
}

}  // namespace

std::shared_ptr<GlimmetWindowController> GlimmetWindowController::make(std::unique_ptr<GlimmetBehavior> behavior,
                                                                       std::unique_ptr<QWidget> contentView,
                                                                       std::optional<std::string> positionStoreId,
                                                                       double defaultXOffset,
                                                                       GlimmetHostEnvironment& environment) {
    // The id is resolved before behavior is moved into the controller; an explicit id wins.
    std::string id = positionStoreId ? std::move(*positionStoreId) : storeIdFor(*behavior);
    // The constructor is private, hence new rather than make_shared. Shared ownership must exist
    // before finishCreation, because weak_from_this and shared_from_this are empty inside the
    // constructor.
    std::shared_ptr<GlimmetWindowController> controller(new GlimmetWindowController(
        std::move(behavior), std::move(contentView), std::move(id), defaultXOffset, environment));
    controller->finishCreation();
    return controller;
}

GlimmetWindowController::GlimmetWindowController(std::unique_ptr<GlimmetBehavior> behavior,
                                                 std::unique_ptr<QWidget> contentView, std::string positionStoreId,
                                                 double defaultXOffset, GlimmetHostEnvironment& environment)
    : behavior_(std::move(behavior)),
      roles_(rolesOf(*behavior_)),
      positionStoreId_(std::move(positionStoreId)),
      defaultXOffset_(defaultXOffset),
      environment_(environment),
      descriptor_(GlimmetResizeCatalog::descriptor(positionStoreId_)) {
    static std::uint64_t lastHostId = 0;
    // A static counter bumped once per controller, so ids start at 1 and the default 0 never names
    // a live host.
    hostId_ = ++lastHostId;
    auto* glimmetView = dynamic_cast<GlimmetContentView*>(contentView.get());
    // The panel's size is read from the view before the view is handed to the panel.
    const DesktopSize size = glimmetView ? glimmetView->preferredSize() : fallbackPreferredSize;
    panel_ = std::make_unique<GlimmetPanel>(size);
    panel_->setHostController(this);
    if (glimmetView) glimmetView->setGlimmetDelegate(this);
    // release() ends the unique_ptr's hold, so leaving the constructor does not delete the view.
    panel_->setContentView(contentView.release());
}

void GlimmetWindowController::finishCreation() {
    // The roster hooks are optional functions, checked before each call.
    if (environment_.roster.registerParticipant) environment_.roster.registerParticipant(*this);
    // Only models adopting WindowPeekAttaching get the window peek companion.
    if (dynamic_cast<WindowPeekAttaching*>(behavior_.get())) addCompanion(std::make_unique<GlimmetWindowPeekCompanion>());
    panel_->setFloatingLevel(true);
    // The view is synced before placement because preferredSize can depend on what the view shows;
    // GlimmetView, for example, is taller with the parachute open.
    syncViewFromBehavior();
    applyStoredArtVariant();
    placeAtInitialPosition();
    GlimmetContextMenu::installRightClick(*this);
    std::weak_ptr<GlimmetWindowController> weak = weak_from_this();
    // The weak capture keeps the observer from holding the controller alive; the token is kept so
    // the destructor can remove it.
    settingsObserver_ = environment_.notifications.addObserver(std::string(GlimmetSettings::didChange),
                                                               [weak](std::string_view, const void*) {
                                                                   if (auto self = weak.lock()) self->settingsDidChange();
                                                               });
}

GlimmetWindowController::~GlimmetWindowController() {
    detachWindowPeek();
    endDragSamplingPause();
    endGrabPointerHold();
    // Removed by reference, with the flag cleared first, as in leaveClock.
    if (isPhysicsLoopRunning_) {
        isPhysicsLoopRunning_ = false;
        environment_.clock.remove(*this);
    }
    if (environment_.roster.unregisterParticipant) environment_.roster.unregisterParticipant(*this);
    companions_.clear();
    // Cleared so pointer reports from the view no longer reach this controller.
    if (auto* view = glimmetContentView()) view->setGlimmetDelegate(nullptr);
    panel_->setHostController(nullptr);
    panel_->setIgnoresMouseEvents(false);
    panel_->orderOut();
    if (settingsObserver_) environment_.notifications.removeObserver(*settingsObserver_);
}

void GlimmetWindowController::applyStoredArtVariant() {
    // Needs both a species with alternate appearances and a view that draws variants.
    if (!GlimmetAppearancePreferences::supportsAlternateAppearance(positionStoreId_)) return;
    auto* appearance = dynamic_cast<GlimmetAppearanceContentView*>(contentView());
    if (!appearance) return;
    appearance->setArtVariant(GlimmetAppearancePreferences::variant(positionStoreId_, environment_.defaults));
    contentView()->update();
}

QWidget* GlimmetWindowController::contentView() const { return panel_->contentView(); }

GlimmetContentView* GlimmetWindowController::glimmetContentView() const { return contentRoles().glimmet; }

GlimmetInteractiveEyeTracking* GlimmetWindowController::interactiveEyeTracking() const {
    return contentRoles().eyeTracking;
}

GlimmetWindowController::BehaviorRoles GlimmetWindowController::rolesOf(GlimmetBehavior& behavior) {
    BehaviorRoles roles;
    roles.floorPinned = dynamic_cast<GlimmetFloorPinned*>(&behavior);
    roles.stowable = dynamic_cast<GlimmetStowable*>(&behavior);
    roles.originLifting = dynamic_cast<GlimmetOriginLifting*>(&behavior);
    roles.interactionControlled = dynamic_cast<GlimmetInteractionControlled*>(&behavior);
    roles.worldObjectApproaching = dynamic_cast<GlimmetWorldObjectApproaching*>(&behavior);
    roles.screenEdgePulling = dynamic_cast<GlimmetScreenEdgePulling*>(&behavior);
    roles.roamingContextReceiving = dynamic_cast<GlimmetRoamingContextReceiving*>(&behavior);
    roles.worldGeometryObserving = dynamic_cast<GlimmetWorldGeometryObserving*>(&behavior);
    roles.screenEdgeObserving = dynamic_cast<GlimmetScreenEdgeObserving*>(&behavior);
    return roles;
}

const GlimmetWindowController::ContentRoles& GlimmetWindowController::contentRoles() const {
    QWidget* view = panel_->contentView();
    const std::uint64_t generation = panel_->contentGeneration();
    // Checking both the view pointer and the generation catches a new view even at a reused
    // address. The cache is mutable so const getters can refresh it.
    if (contentRoles_.generation != generation || contentRoles_.view != view) {
        contentRoles_ = {generation, view, dynamic_cast<GlimmetContentView*>(view),
                         dynamic_cast<GlimmetAnimationTicking*>(view), dynamic_cast<GlimmetUserResizable*>(view),
                         dynamic_cast<GlimmetInteractiveEyeTracking*>(view)};
    }
    return contentRoles_;
}

void GlimmetWindowController::addCompanion(std::unique_ptr<GlimmetHostCompanion> companion) {
    // A null companion is ignored.
    if (companion) companions_.push_back(std::move(companion));
}

bool GlimmetWindowController::isWindowPeekAttached() const {
    for (const auto& c : companions_) {
        if (c->isWindowPeekAttached(*this)) return true;
    }
    return false;
}

void GlimmetWindowController::placeAtInitialPosition() {
    // The scaled size picks the spawn origin; applyFrame still gets the unscaled preferred size.
    const DesktopSize size = scaledSize(preferredSize());
    std::optional<GlimmetScreen> screen = environment_.screens.screenWithFrameContaining(environment_.screens.mouseLocation());
    if (!screen) screen = environment_.screens.mainScreen();
    activeScreen_ = screen;
    // activeScreen_ is recorded even when empty; with no screen at all the panel is not placed.
    if (!screen) return;
    applyFrame(GlimmetSpawnOrigin::defaultFloorOrigin(screen->visibleFrame, size, defaultXOffset_, spawnFloorLift),
               preferredSize());
}

void GlimmetWindowController::joinClock() {
    // Guards against a second add; shared_from_this relies on make() having created the owner.
    if (isPhysicsLoopRunning_) return;
    isPhysicsLoopRunning_ = true;
    environment_.clock.add(shared_from_this());
}

void GlimmetWindowController::leaveClock() {
    if (!isPhysicsLoopRunning_) return;
    isPhysicsLoopRunning_ = false;
    environment_.clock.remove(*this);
}

void GlimmetWindowController::displayClockWillRemove() {
    // However it leaves (put away, stowed, torn down), the creature stops watching world events, and
    // a model that starts afresh when inactive is reset and redrawn.
    if (environment_.roster.participantLeftClock) environment_.roster.participantLeftClock(*this);
    // Looked up on each removal rather than cached in roles_.
    if (auto* resettable = dynamic_cast<GlimmetInactiveLifecycleResettable*>(behavior_.get())) {
        resettable->resetForInactiveLifecycle();
        syncViewFromBehavior();
    }
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostWillLeaveClock(*this); });
}

void GlimmetWindowController::postRosterDidChange() { environment_.notifications.post(glimmetDesktopRosterDidChange); }

void GlimmetWindowController::show() {
    // While suppressed, show does nothing at all; restoreInteractionPresentation brings the panel
    // back instead.
    if (isInteractionPresentationSuppressed_) return;
    // The model wakes and the view resyncs before the panel is ordered front, so the first shown
    // frame is awake.
    if (roles_.stowable && roles_.stowable->isStowed()) {
        roles_.stowable->wakeFromStow();
        syncViewFromBehavior();
    }
    rescueOffscreenPanelIfNeeded();
    joinClock();
    panel_->orderFront();
    postRosterDidChange();
    if (auto* ticking = contentRoles().ticking) ticking->prepareAnimationForHostShow();
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidShow(*this); });
    if (environment_.warmThrowPoseAfterShow) environment_.warmThrowPoseAfterShow(positionStoreId_);
}

void GlimmetWindowController::rescueOffscreenPanelIfNeeded() {
    const DesktopRect frame = panelFrame();
    // A frame already on screen keeps its place; otherwise the store's restored origin replaces
    // it.
    if (GlimmetPositionStore::isOnscreen({frame.x, frame.y}, {frame.width, frame.height}, environment_.screens)) return;
    const GlimmetPositionStore store(positionStoreId_, environment_.defaults, environment_.screens);
    applyFrame(store.restoredOrigin({frame.width, frame.height}, defaultXOffset_), preferredSize());
}

void GlimmetWindowController::putAway() {
    endGrabPointerHold();
    photoMode_.hostWillPutAway();
    if (environment_.roster.participantUnavailable) environment_.roster.participantUnavailable(*this);
    // The view resyncs only when the reset reports a change.
    if (auto* resettable = dynamic_cast<GlimmetPutAwayResettable*>(behavior_.get())) {
        if (resettable->resetForPutAway()) syncViewFromBehavior();
    }
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidPutAway(*this); });
    // Cleared so a later show is not blocked by an old suppression.
    isInteractionPresentationSuppressed_ = false;
    leaveClock();
    panel_->orderOut();
    postRosterDidChange();
}

// Only hides the panel; clock membership and ticking stay as they were.
void GlimmetWindowController::suppressInteractionPresentation() {
    isInteractionPresentationSuppressed_ = true;
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidSuppress(*this); });
    panel_->orderOut();
}

void GlimmetWindowController::restoreInteractionPresentation() {
    // Unlike show, this neither rescues an off-screen panel nor tells the companions.
    isInteractionPresentationSuppressed_ = false;
    joinClock();
    panel_->orderFront();
}

void GlimmetWindowController::refreshOnscreenSizePreservingBottomCenter() {
    const DesktopSize size = scaledSize(preferredSize());
    const DesktopRect frame = panelFrame();
    // Keeps the horizontal centre and frame.y. For example, a frame at x 100, 104 wide, growing to
    // 208 gives x = 100 + (104 − 208) × 0.5 = 48, and the centre stays at 152.
    DesktopPoint origin{frame.x + (frame.width - size.width) * 0.5, frame.y};
    origin = constrain(origin, size);
    origin = applyGroundGravityPin(origin, size);
    origin = settledOrigin(origin, size);
    applyFrame(origin, preferredSize());
}

void GlimmetWindowController::nudgeFrame(DesktopPoint delta) {
    // A zero delta returns before any constraining, so a still panel is never re-pinned.
    if (delta.x == 0 && delta.y == 0) return;
    const DesktopSize size = scaledSize(preferredSize());
    const DesktopRect frame = panelFrame();
    DesktopPoint origin{frame.x + delta.x, frame.y + delta.y};
    origin = constrain(origin, size);
    origin = applyGroundGravityPin(origin, size);
    applyFrame(origin, preferredSize());
}

void GlimmetWindowController::inferDockExitOnDockFromRestoredOrigin(DesktopPoint origin, DesktopSize) {
    // Reset first, so every early return leaves it false.
    dockExitOnDock_ = false;
    if (!DockExitParticipantPolicy::participates(positionStoreId_, false)) return;
    const DesktopRect frame = panelFrame();
    auto screen = screenContaining({frame.midX(), frame.midY()});
    if (!screen) return;
    const MacDockGeometrySample sample =
        environment_.dockProbe.sampleCached(*screen, MacDockGeometrySamplePolicy::firstFloorWalkerSpawn, 0.25);
    // Only a bottom Dock whose strip inset is at least 4 can hold the creature.
    if (sample.orientation != MacDockOrientation::bottom || sample.stripInset < 4) return;
    dockExitOnDock_ = DockExitPlanner::shouldMountFromDragPlacement(frame.midX(), origin.y, sample.island,
                                                                    sample.visibleFrame.minY(), 8, 8);
}

void GlimmetWindowController::softPlaceIfAirborneForFreePlace() {
    // Acts only with free place on and the model airborne; the landed position is then saved.
    if (!environment_.settings().freePlaceEnabled() || !behavior_->isAirborne()) return;
    behavior_->land();
    syncViewFromBehavior();
    persistPosition();
}

void GlimmetWindowController::syncViewFromBehavior() {
    GlimmetRuntimeMetrics::recordApplyBehavior();
    // Views that are not GlimmetContentView skip this, but the companions are still told.
    if (auto* view = glimmetContentView()) view->applyBehavior(*behavior_);
    forEachCompanion([&](GlimmetHostCompanion& c) { c.hostDidSyncView(*this); });
}

DesktopRect GlimmetWindowController::panelFrame() const { return panel_->frame(); }

bool GlimmetWindowController::isPanelVisible() const { return panel_->isPanelVisible(); }

std::uint64_t GlimmetWindowController::windowNumber() const { return panel_->effectiveWinId(); }

}  // namespace glimmets
