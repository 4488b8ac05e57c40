#pragma once

#include "KeyboardDuckStageArt.h"
#include "KeyboardStagePresenter.h"

#include "Foundation/DesktopGeometry.h"
#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Keyboard/Stage/CompanionStageDescriptor.h"
#include "Keyboard/Stage/CompanionStageLifecycle.h"
#include "Keyboard/Stage/CompanionStagePlacement.h"
#include "Keyboard/Stage/KeyboardDuckInterruptPolicy.h"
#include "Keyboard/Stage/KeyboardDuckLifecycleFaultRecovery.h"
#include "Keyboard/Stage/KeyboardDuckPerformanceSelector.h"
#include "Keyboard/Stage/KeyboardDuckVisualComfortPolicy.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

class GlimmetAccessibilitySettings;
class GlimmetPanel;
class GlimmetScreenSource;

// The live keyboard stage: one on-screen keyboard panel placed under a duck window (its owner), on which
// the duck performs. Each presentation intent becomes a performance selection (where the duck goes next and
// what it plays); each key-light snapshot, calmed by the visual-comfort setting, reaches the keyboard view
// while the stage is presented. The stage follows display changes and reports when the displays no longer
// allow it. Event-driven: no clock, no timer. Which keys were typed is kept only in memory, as the latest
// lights and targets, and never logged. Main thread only.
class KeyboardDuckStageCoordinator final {
public:
    using VisualComfortPolicyProvider = std::function<KeyboardDuckVisualComfortPolicy()>;
    using HostTopologyInvalidated = std::function<void(KeyboardDuckHostTopologySignal)>;

    // Both reduced motion and reduced flashing follow the desktop's reduce-motion setting, read at each call.
    static VisualComfortPolicyProvider desktopVisualComfortPolicy(
        std::shared_ptr<const GlimmetAccessibilitySettings> settings);

    // `screens` must outlive the coordinator. The stage is named "<owner instance id>:keyboard".
    KeyboardDuckStageCoordinator(std::string_view ownerInstanceID, const GlimmetScreenSource& screens,
                                 KeyboardDuckStageArt art = KeyboardDuckStageArt::shipped());
    // Tears the stage down.
    ~KeyboardDuckStageCoordinator();
    KeyboardDuckStageCoordinator(const KeyboardDuckStageCoordinator&) = delete;
    KeyboardDuckStageCoordinator& operator=(const KeyboardDuckStageCoordinator&) = delete;

    // Set by the owners before a placement.
    CompanionStageAttachmentMode attachmentMode = CompanionStageAttachmentMode::front;
    bool showDebugGeometry = false;
    // Asked afresh at every selection and every snapshot; the desktop's setting unless replaced.
    VisualComfortPolicyProvider visualComfortPolicyProvider;
    // Called when the displays no longer allow the stage; nothing else happens without it.
    HostTopologyInvalidated onHostTopologyInvalidated;

    // The per-event step; `now` is the monotonic time of the event or pulse, in seconds.
    KeyboardDuckPerformanceSelection applyPerformanceIntent(const KeyboardInputPresentationIntent& intent, double now);
    // The key-light snapshot of the same publish, after the intent.
    void applyPresentationSnapshot(const KeyboardPresentationSnapshot& snapshot);

    // Brings the stage on screen under `owner` (held weakly).
    void deploy(GlimmetPanel& owner, double characterScale, const DesktopRect& visibleFrame);
    // Deploys when needed and places the stage again with the new values.
    void showStage(GlimmetPanel& owner, double characterScale, const DesktopRect& visibleFrame,
                   CompanionStageAttachmentMode mode);
    void setRearViewPresentation(bool enabled);

    // The interrupt applied, the selection dropped, the key back to "a", no modifiers, seed 0. Pushes nothing.
    void resetPerformance(KeyboardDuckInterruptReason reason);
    // The interrupt applied, the selection and modifiers dropped; the key and the seed stay. Pushes nothing.
    void interruptPerformance(KeyboardDuckInterruptReason reason);
    void clearSnapshot();
    // Only while presented with the panel shown: the view gets the snapshot, the overlay switch and the target.
    void pushPresentationIfVisible();
    // Only while presented: as above with the panel shown; a hidden panel comes back for a non-empty snapshot.
    void pushSnapshotIfPresented();
    // Resets the performance, clears the lights and takes the stage off screen.
    void teardown();

    const KeyboardPresentationSnapshot& snapshot() const { return snapshot_; }
    KeyboardDuckPerformanceTransient& performanceTransient() { return performanceTransient_; }
    const KeyboardDuckPerformanceTransient& performanceTransient() const { return performanceTransient_; }
    const std::optional<KeyboardDuckPerformanceSelection>& performanceSelection() const { return performanceSelection_; }
    CompanionStageLifecycle& lifecycle() { return lifecycle_; }
    const CompanionStageLifecycle& lifecycle() const { return lifecycle_; }
    KeyboardStagePresenter& presenter() { return presenter_; }
    const KeyboardStagePresenter& presenter() const { return presenter_; }
    GlimmetPanel* ownerWindow() const { return ownerWindow_.data(); }
    double characterScale() const { return characterScale_; }
    const DesktopRect& visibleFrame() const { return visibleFrame_; }
    const std::optional<KeyboardKeyID>& currentPerformanceKeyID() const { return currentPerformanceKeyID_; }
    KeyboardSemanticModifierFlags currentPerformanceModifiers() const { return currentPerformanceModifiers_; }
    std::uint64_t performanceSeed() const { return performanceSeed_; }
    // The key the overlay marks: the destination of the selection's plan.
    std::optional<KeyboardKeyID> debugTargetKeyID() const;

private:
    void alignPerformanceGenerationIfNeeded(KeyboardSemanticInputGeneration generation);
    KeyboardDuckPerformanceSelection selectPerformance(const KeyboardDuckChoreographySnapshot& snapshot, double now);
    KeyboardDuckVisualComfortPolicy visualComfortPolicy() const;
    CompanionStagePlacement solvePlacement(const GlimmetPanel& owner) const;
    void applyPlacement(GlimmetPanel& owner);
    void installScreenChangeHandler();
    void handleDisplayTopologyChange();
    void hidePanel();
    // Called last: the handler may tear the stage down or release the coordinator.
    void reportTopology(KeyboardDuckHostTopologySignal signal);

    const GlimmetScreenSource& screens_;
    KeyboardDuckStageArt art_;
    KeyboardPresentationSnapshot snapshot_;
    KeyboardDuckPerformanceTransient performanceTransient_;
    std::optional<KeyboardDuckPerformanceSelection> performanceSelection_;
    CompanionStageLifecycle lifecycle_;
    KeyboardStagePresenter presenter_;
    QPointer<GlimmetPanel> ownerWindow_;
    double characterScale_ = 1;
    DesktopRect visibleFrame_;
    std::optional<KeyboardKeyID> currentPerformanceKeyID_ = KeyboardKeyID::a;
    KeyboardSemanticModifierFlags currentPerformanceModifiers_;
    std::uint64_t performanceSeed_ = 0;
};

}  // namespace glimmets
