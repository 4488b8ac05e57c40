#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlimmetHostCompanion.h"
#include "GlimmetHostEnvironment.h"
#include "Catalog/GlimmetResizeDescriptor.h"
#include "GlimmetScreens.h"
#include "GlimmetWindowControllerPhotoMode.h"
#include "GlimmetWindowControllerPoseInspection.h"
#include "Hosting/GlimmetResizeProfile.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Sensing/WindowEdgeKind.h"


#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class QAction;
class QWidget;

namespace glimmets {

class GlimmetAnimationTicking;
class GlimmetBehavior;
class GlimmetContentView;
class GlimmetFloorPinned;
class GlimmetInteractionControlled;
class GlimmetInteractiveEyeTracking;
class GlimmetOriginLifting;
class GlimmetRoamingContextReceiving;
class GlimmetScreenEdgeObserving;
class GlimmetScreenEdgePulling;
class GlimmetStowable;
class GlimmetUserResizable;
class GlimmetWorldGeometryObserving;
class GlimmetWorldObjectApproaching;
class GlimmetPanel;
class GlimmetPoseInspectorOverlayView;

// The host of one live creature: its behaviour model, its content view and the borderless panel that
// shows it. Shown, it is a display-clock client: every frame it steps the model and moves the panel
// under gravity against the screen edges, the floor and the Dock. Its position is saved while the
// creature rests and restored at the next spawn. Made only through make(), owned by a shared pointer
// (the clock holds it weakly). Main thread only.
class GlimmetWindowController final : public GlimmetDisplayClockClient,
                                      public GlimmetViewDelegate,
                                      public GlimmetInteractionParticipant,
                                      public std::enable_shared_from_this<GlimmetWindowController> {
public:
    // Panels whose view is not a GlimmetContentView use this design size.
    static constexpr DesktopSize fallbackPreferredSize{104, 144};
    static constexpr double spawnFloorLift = 96;
    static constexpr double dockExitPlaceVelocityThreshold = 140;
    // Horizontal pointer travel that turns a dragged creature.
    static constexpr double facingDragEpsilon = 2;
    // What of a dragged panel always stays on screen: a width, and a band of this size's height.
    static constexpr double dragReachableWidth = 48;
    static constexpr DesktopSize dragReachableBandSize{104, 80};
    static constexpr DesktopPoint dockExitFallImpulse{0, -220};

    // Without a store id the model says its own (GlimmetPositionStoreIdentifying), else the default
    // launch creature's.
    // The controller is placed on the floor of the screen under the pointer, not shown, not ticking.
    static std::shared_ptr<GlimmetWindowController> make(std::unique_ptr<GlimmetBehavior> behavior,
                                                         std::unique_ptr<QWidget> contentView,
                                                         std::optional<std::string> positionStoreId,
                                                         double defaultXOffset, GlimmetHostEnvironment& environment);
    ~GlimmetWindowController() override;

    GlimmetWindowController(const GlimmetWindowController&) = delete;
    GlimmetWindowController& operator=(const GlimmetWindowController&) = delete;

    GlimmetBehavior& behavior() const override { return *behavior_; }
    GlimmetPanel& panel() const { return *panel_; }
    QWidget* contentView() const;
    GlimmetContentView* glimmetContentView() const override;
    GlimmetInteractiveEyeTracking* interactiveEyeTracking() const override;
    const GlimmetInteractionControlled* interactionControlled() const override { return roles_.interactionControlled; }
    const std::string& positionStoreId() const override { return positionStoreId_; }
    double defaultXOffset() const { return defaultXOffset_; }
    GlimmetHostEnvironment& environment() const { return environment_; }

    // Species code attaches its companions once, right after make().
    void addCompanion(std::unique_ptr<GlimmetHostCompanion> companion);
    template <class Companion>
    Companion* companion() const {
        for (const auto& c : companions_) {
            if (auto* found = dynamic_cast<Companion*>(c.get())) return found;
        }
        return nullptr;
    }
    // The model as the given kind, or none; the answer is kept (the model's type never changes) for
    // species code that asks every frame.
    template <class Kind>
    Kind* behaviorAs() const {
        const std::type_info& kind = typeid(Kind);
        for (const auto& [known, found] : behaviorKinds_) {
            if (*known == kind) return static_cast<Kind*>(found);
        }
        Kind* found = dynamic_cast<Kind*>(behavior_.get());
        behaviorKinds_.emplace_back(&kind, found);
        return found;
    }

    // Lifecycle.
    void show();
    void putAway();
    void suppressInteractionPresentation();
    void restoreInteractionPresentation();
    void refreshOnscreenSizePreservingBottomCenter();
    void nudgeFrame(DesktopPoint delta) override;
    void setPanelOrigin(DesktopPoint origin) override { applyFrame(origin, preferredSize()); }
    void inferDockExitOnDockFromRestoredOrigin(DesktopPoint origin, DesktopSize size);
    void softPlaceIfAirborneForFreePlace();
    void syncViewFromBehavior() override;

    // Frame step and motion.
    void displayClockTick(double deltaTime) override;
    bool isUserDragging() const override { return isUserDragging_; }
    // Hidden: never. Otherwise the next cadence step or the view's next animation change, whichever
    // comes first; every frame while dragged, held, or stepped in real time.
    double secondsUntilDue() const override;
    // Dragged, held, or stepped in real time by a companion: the cadence does not apply.
    bool stepsEveryFrame() const;
    // The host of a creature on the desktop, never a preview.
    bool isPreviewSession() const override { return false; }
    void displayClockWillRemove() override;
    // The frame's eye-tracking step: a view whose eyes follow the pointer looks at it while the
    // creature is shown and left alone, straight ahead otherwise (GlimmetWindowControllerEyeTracking.cpp).
    void updateInteractiveEyeTracking(std::optional<DesktopPoint> pointerScreenPoint);
    DesktopSize preferredSize() const;
    DesktopSize scaledSize(DesktopSize preferred) const;
    // Writes the panel frame (origin rounded to whole points) and the view's geometry when they change.
    void applyFrame(DesktopPoint origin, DesktopSize preferred);
    std::optional<GlimmetScreen> screenContaining(DesktopPoint point);
    // The screen under the panel's centre with its floor and the limits the companions set; none
    // without a screen. Finding the floor may end standing on the Dock.
    std::optional<GlimmetPlayfield> playfield(DesktopPoint origin, DesktopSize size);
    // The playfield rules applied: a collision tells the model what it ran into.
    DesktopPoint collide(DesktopPoint origin, DesktopSize size, DesktopPoint movement);
    DesktopPoint constrain(DesktopPoint origin, DesktopSize size);
    void evaluateDockExitFall(DesktopPoint origin, DesktopSize size);
    double dockExitFloorMinY(DesktopPoint origin, DesktopSize size, const DesktopRect& visible);
    bool dockExitWouldMount(DesktopPoint origin, DesktopSize size);
    DesktopPoint applyGroundGravityPin(DesktopPoint origin, DesktopSize size);
    void applyGroundGravityIfNeeded();
    bool shouldPinToFloor() const;
    // The origin after the companions have settled the panel (see GlimmetHostCompanion::settledOrigin).
    DesktopPoint settledOrigin(DesktopPoint origin, DesktopSize size);
    // The scale the creature's art is drawn at: the pixel scale (or its view's own) times the user's
    // display scale when the view does not resize itself.
    double pixelMotionScale() const;
    // The screen holding the centre of that frame, if any.
    std::optional<GlimmetScreen> screenContainingCentre(DesktopPoint origin, DesktopSize size);
    double normalVisualHeightScale(DesktopSize referenceBaseSize) const;

    // Persistence and settings.
    // The art variant stored for the species, for a view that draws variants of a species that has them.
    void applyStoredArtVariant();
    void persistPosition();
    void restoreSavedPosition();
    void applyChromeSettings();
    // Observes the settings' change notification from creation on.
    void settingsDidChange();

    // User scale.
    std::optional<GlimmetResizeProfile> resolvedUserResizeProfile() const;
    double resolvedUserDisplayScale() const;
    void setResolvedUserDisplayScale(double value);
    void reconcileUserDisplayScaleWithProfile();

    // Context-menu commands. The sender is the menu item; commands that read a value from it (its
    // represented number in data()) ignore a missing sender or a value they do not accept.
    void putAwayFromContextMenu();
    void toggleFreePlaceFromContextMenu();
    void toggleStandStillFromContextMenu();
    void toggleWalkingSpeechFromContextMenu();
    void chooseEdgeChillFromContextMenu(const QAction* sender);
    void openCollectionDetailsFromContextMenu();
    // The item's represented number is its tag: 1 top, 2 bottom, 3 left, 4 right.
    void requestWindowPeekAttachFromContextMenu(const QAction* sender);
    void applyUserResizePresetFromContextMenu(const QAction* item);
    void showUserResizePopoverFromContextMenu();
    // With the pose inspector on and stems to show, opens the grid of them on the panel's screen.
    void showPoseInspectGridFromContextMenu() { poseInspection_.showGridFromContextMenu(); }

    // Pose inspection, kept by its companion (GlimmetWindowControllerPoseInspection).
    GlimmetWindowControllerPoseInspection& poseInspection() { return poseInspection_; }
    const std::optional<std::string>& poseInspectorStem() const { return poseInspection_.stem(); }
    int poseInspectorIndex() const { return poseInspection_.index(); }
    GlimmetPoseInspectorOverlayView* poseInspectorOverlay() const { return poseInspection_.overlay(); }
    std::vector<std::string> poseInspectorStems() const { return poseInspection_.stems(); }
    void beginPoseInspection() { poseInspection_.begin(); }
    void clearPoseInspection() { poseInspection_.clear(); }
    bool cyclePoseInspector(bool forward) { return poseInspection_.cycle(forward); }
    std::optional<std::string> poseInspectorStatusFragment() const { return poseInspection_.statusFragment(); }
    std::string poseInspectorDisplayName() const { return poseInspection_.displayName(); }
    void syncPoseInspectorPresentation() { poseInspection_.syncPresentation(); }

    // The view's pointer reports (GlimmetWindowControllerDrag.cpp): a drag moves the panel, a release
    // throws the creature, and a click without a drag goes to the companions, then the click reaction.
    void glimmetViewDidBeginDrag(GlimmetContentView&, DesktopPoint point) override;
    void glimmetViewDidDragTo(GlimmetContentView&, DesktopPoint point) override;
    void glimmetViewDidRelease(GlimmetContentView&, DesktopPoint point, DesktopPoint velocity) override;
    void glimmetViewDidClickWithoutDrag(GlimmetContentView&) override;
    void grabPointerShieldDidDrag(DesktopPoint point) override;
    void grabPointerShieldDidRelease(DesktopPoint point) override;
    // Drag, release and click (GlimmetWindowControllerDrag.cpp).
    void beginUserDrag(DesktopPoint point);
    void continueUserDrag(DesktopPoint point);
    void endUserDrag(DesktopPoint point, DesktopPoint velocity);
    DesktopPoint constrainUserDrag(DesktopPoint origin, DesktopSize onscreenSize);
    void applyDragFacingIfNeeded(DesktopPoint point);
    DesktopPoint dragOffset() const { return dragOffset_; }
    void setDragOffset(DesktopPoint offset) { dragOffset_ = offset; }
    bool windowListPausedForThisDrag() const { return windowListPausedForThisDrag_; }

    // State read and set by the drag road, the roster and the species' own code.
    bool isPhysicsLoopRunning() const { return isPhysicsLoopRunning_; }
    bool isInteractionPresentationSuppressed() const override { return isInteractionPresentationSuppressed_; }
    void setUserDragging(bool dragging) { isUserDragging_ = dragging; }
    // Asked of the companions (holdsCreature, carriesCreature).
    bool isHeldByAnotherCreature() const override;
    bool isCarriedByAnotherCreature() const override;
    // Photo mode's freezing, focus and ring, kept by its companion (GlimmetWindowControllerPhotoMode).
    GlimmetWindowControllerPhotoMode& photoMode() { return photoMode_; }
    bool isPhotoPaused() const override { return photoMode_.isPaused(); }
    void setPhotoPaused(bool paused) { photoMode_.setPaused(paused); }
    bool isPhotoFocused() const { return photoMode_.isFocused(); }
    void setPhotoFocused(bool focused) { photoMode_.setFocused(focused); }
    void updatePhotoFocusRing() { photoMode_.updateFocusRing(); }
    // Unique for the process's lifetime, never reused: photo mode keeps its frozen hosts by it.
    std::uint64_t hostId() const { return hostId_; }
    // Context-menu commands that go to photo mode (GlimmetPhotoModeActions).
    void togglePhotoFocusFromContextMenu() { photoMode_.toggleFocusFromContextMenu(); }
    void togglePhotoFreezeFromContextMenu() { photoMode_.toggleFreezeFromContextMenu(); }
    void unfreezeFromContextMenu() { photoMode_.unfreezeFromContextMenu(); }
    bool dockExitOnDock() const { return dockExitOnDock_; }
    void setDockExitOnDock(bool onDock) { dockExitOnDock_ = onDock; }
    bool isWindowPeekAttached() const;
    // Window peek (GlimmetWindowControllerWindowPeek.cpp), for a creature whose model adopts
    // WindowPeekAttaching; nothing, or false, for any other.
    bool windowPeekMenuCanAttach() const;
    void attachWindowPeekToFocusedWindow(WindowEdgeKind edge);
    void detachWindowPeek();
    std::optional<GlimmetScreen> activeScreen() const { return activeScreen_; }

    // What the last frame did.
    bool didSimulateThisFrame() const override { return didSimulateThisFrame_; }
    double lastSimulationStepDelta() const override { return lastSimulationStepDelta_; }
    DesktopPoint lastSimulationVelocity() const override { return lastSimulationVelocity_; }
    DesktopRect panelFrame() const override;
    bool isPanelVisible() const override;
    std::uint64_t windowNumber() const override;
    double simulationElapsedAccumulator() const { return simulationElapsedAccumulator_; }
    DesktopPoint subpixelMovementRemainder() const { return subpixelMovementRemainder_; }

private:
    GlimmetWindowController(std::unique_ptr<GlimmetBehavior> behavior, std::unique_ptr<QWidget> contentView,
                            std::string positionStoreId, double defaultXOffset, GlimmetHostEnvironment& environment);
    void finishCreation();
    void placeAtInitialPosition();
    void rescueOffscreenPanelIfNeeded();
    void joinClock();
    void leaveClock();
    void postRosterDidChange();
    void takeDragSamplingPause();
    void endDragSamplingPause();
    void endGrabPointerHold();
    void placeWithoutThrow();
    void updateDockExitOnDockAfterPlacement(DesktopPoint origin, DesktopSize size);
    // What the model's screen capabilities are told: before the step (pull, roaming context, world
    // geometry) and after the frame pass (edge contacts). GlimmetWindowControllerScreenReports.cpp.
    void reportScreenEdgePull(DesktopPoint origin, DesktopSize size);
    void syncRoamingContext(DesktopSize size);
    void prepareWorldGeometry();
    void reportScreenEdges(DesktopPoint origin, DesktopSize size);
    template <class Hook>
    void forEachCompanion(Hook&& hook) {
        for (const auto& c : companions_) hook(*c);
    }

    // The optional roles of the model, found once (its type never changes) because the frame step asks
    // for them every frame.
    struct BehaviorRoles {
        GlimmetFloorPinned* floorPinned = nullptr;
        GlimmetStowable* stowable = nullptr;
        GlimmetOriginLifting* originLifting = nullptr;
        GlimmetInteractionControlled* interactionControlled = nullptr;
        GlimmetWorldObjectApproaching* worldObjectApproaching = nullptr;
        GlimmetScreenEdgePulling* screenEdgePulling = nullptr;
        GlimmetRoamingContextReceiving* roamingContextReceiving = nullptr;
        GlimmetWorldGeometryObserving* worldGeometryObserving = nullptr;
        GlimmetScreenEdgeObserving* screenEdgeObserving = nullptr;
    };
    // The same for the content view, found again whenever the panel shows another view.
    struct ContentRoles {
        std::uint64_t generation = 0;
        const QWidget* view = nullptr;
        GlimmetContentView* glimmet = nullptr;
        GlimmetAnimationTicking* ticking = nullptr;
        GlimmetUserResizable* resizable = nullptr;
        GlimmetInteractiveEyeTracking* eyeTracking = nullptr;
    };
    static BehaviorRoles rolesOf(GlimmetBehavior& behavior);
    const ContentRoles& contentRoles() const;

    std::unique_ptr<GlimmetBehavior> behavior_;
    BehaviorRoles roles_;
    // The user's display scale as last read, with the preferences' change count it was read at.
    struct StoredUserScale {
        std::optional<std::uint64_t> changeCount;
        double scale = 1.0;
    };
    mutable StoredUserScale storedUserScale_;
    mutable ContentRoles contentRoles_;
    mutable std::vector<std::pair<const std::type_info*, void*>> behaviorKinds_;
    std::unique_ptr<GlimmetPanel> panel_;
    std::string positionStoreId_;
    double defaultXOffset_;
    GlimmetHostEnvironment& environment_;
    std::vector<std::unique_ptr<GlimmetHostCompanion>> companions_;
    std::optional<GlimmetResizeDescriptor> descriptor_;  // constant data of the species
    std::optional<std::uint64_t> settingsObserver_;

    bool isPhysicsLoopRunning_ = false;
    bool isInteractionPresentationSuppressed_ = false;
    std::optional<GlimmetScreen> activeScreen_;
    bool isUserDragging_ = false;
    bool windowListPausedForThisDrag_ = false;
    DesktopPoint dragOffset_;
    std::optional<DesktopPoint> lastDragFacingScreenPoint_;
    bool dockExitOnDock_ = false;
    GlimmetWindowControllerPhotoMode photoMode_{*this};
    std::uint64_t hostId_ = 0;
    GlimmetWindowControllerPoseInspection poseInspection_{*this};
    DesktopPoint lastSimulationVelocity_;
    bool didSimulateThisFrame_ = false;
    double lastSimulationStepDelta_ = 0;
    double simulationElapsedAccumulator_ = 0;
    DesktopPoint subpixelMovementRemainder_;
};

}  // namespace glimmets
