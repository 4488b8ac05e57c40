/*
 * Drives a second keyboard stage from synthetic key presses. Each highlight feeds key-down events
 * into the harness's own coalescer, turns the resulting presentation intent into a light snapshot
 * through its own light engine, and hands both to the coordinator, intent first. The coordinator
 * and the preview duck whose panel owns it are made lazily on first use. `teardown` stops the
 * shared observation session, empties input and lights, and releases the preview. Before lighting,
 * `ensureDeployed` tears everything down unless the preview and the stage are both fully visible.
 * `perform` maps each menu action onto one of these methods.
 */
#include "KeyboardDuckStageHarness.h"

#include "KeyboardDuckProductPreviewHost.h"
#include "KeyboardDuckStageCoordinator.h"

#include "Keyboard/KeyboardObservationSeam.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <utility>

namespace glimmets {

namespace {

using Phase = CompanionStagePhase;
using Role = KeyboardKeyRole;

// Deploying, presented and suspended count as on screen; any other phase counts as off screen.
bool isShownPhase(Phase phase) {
    return phase == Phase::deploying || phase == Phase::presented || phase == Phase::suspended;
}

}  // namespace

KeyboardDuckStageHarness& KeyboardDuckStageHarness::shared() {
    // Allocated with new and never deleted, so no destructor runs at exit and the harness lasts
    // for the process.
    static auto* harness = new KeyboardDuckStageHarness();
    return *harness;
}

KeyboardDuckStageHarness::KeyboardDuckStageHarness() : KeyboardDuckStageHarness(Environment{}) {}

// `completed()` fills any missing hosting piece, the uptime falls back to the live observer clock,
// and the coalescer starts idle.
KeyboardDuckStageHarness::KeyboardDuckStageHarness(Environment environment)
    : hosting_(environment.hosting.completed()),
      uptime_(environment.uptime ? std::move(environment.uptime) : KeyboardObserverEnvironment::live().uptime),
      coalescer_(KeyboardSemanticInputState::idle) {}

KeyboardDuckStageHarness::~KeyboardDuckStageHarness() {
    // The stage is released before the preview duck whose panel is its owner.
    coordinator_.reset();
    duckPreview_.reset();
}

KeyboardDuckStageCoordinator& KeyboardDuckStageHarness::coordinator() {
    if (!coordinator_) {
        // `hosting_` is completed, so `screens` is set. With this owner id, the stage is named
        // "keyboard-duck-harness:keyboard".
        coordinator_ = std::make_unique<KeyboardDuckStageCoordinator>(ownerInstanceID, *hosting_.screens, hosting_.art);
    }
    return *coordinator_;
}

void KeyboardDuckStageHarness::teardown() {
    // The session is shared with the product, so this stops observation there as well.
    hosting_.session->teardown();
    coalescer_.reset();
    lightEngine_.reset();
    // The coordinator is torn down but kept, so a later `coordinator()` call reuses it.
    if (coordinator_) coordinator_->teardown();
    if (duckPreview_) {
        duckPreview_->panel().orderOut();
        duckPreview_->panel().close();
        duckPreview_.reset();
    }
}

void KeyboardDuckStageHarness::hideDemo() {
    if (coordinator_ && isShownPhase(coordinator_->lifecycle().phase())) {
        GlimmetOverlayPanel& stage = coordinator_->presenter().host().panel();
        stage.orderOut();
        stage.setIgnoresMouseEvents(true);
    }
    if (duckPreview_) duckPreview_->panel().orderOut();
}

void KeyboardDuckStageHarness::ensureDeployed() {
    // All four must hold: the preview exists and is visible, the coordinator exists, it is in a
    // shown phase, and its presenter panel is visible.
    const bool shown = duckPreview_ && duckPreview_->panel().isPanelVisible() && coordinator_ &&
                       isShownPhase(coordinator_->lifecycle().phase()) && coordinator_->presenter().isPanelVisible();
    if (!shown) teardown();
}

void KeyboardDuckStageHarness::ingestSyntheticDown(const KeyboardKeyID& keyID, KeyboardKeyRole role) {
    // Each press is stamped with the current uptime and the coalescer's own current generation,
    // and marked synthetic.
    coalescer_.ingestExact({uptime_(), keyID, KeyboardSemanticInputPhase::down, role,
                            std::nullopt, KeyboardSemanticInputSourceMode::synthetic,
                            coalescer_.state().generation});
}

void KeyboardDuckStageHarness::publishLights() {
    // One `now` serves both the intent and the snapshot, and the intent reaches the coordinator
    // before the snapshot of the same publish.
    const double now = uptime_();
    const KeyboardInputPresentationIntent intent = coalescer_.presentationIntent(now);
    const KeyboardPresentationSnapshot snapshot = lightEngine_.apply(intent, now);
    KeyboardDuckStageCoordinator& stage = coordinator();
    stage.applyPerformanceIntent(intent, now);
    stage.applyPresentationSnapshot(snapshot);
}

GlimmetPanel& KeyboardDuckStageHarness::duckOwner() {
    if (!duckPreview_) {
        duckPreview_ = std::make_unique<KeyboardDuckPreviewHost>(*hosting_.screens, hosting_.characterScale(),
                                                                 hosting_.art);
    }
    // The preview is made once with the hosting's scale and art; each call shows it and returns
    // its panel.
    return duckPreview_->show();
}

void KeyboardDuckStageHarness::highlight(std::initializer_list<std::pair<const char*, KeyboardKeyRole>> keys) {
    ensureDeployed();
    // Every key is ingested before a single publish, so `highlightSimultaneous` puts "a", space
    // and return into one snapshot.
    for (const auto& [key, role] : keys) ingestSyntheticDown(KeyboardKeyID(key), role);
    publishLights();
}

void KeyboardDuckStageHarness::resetPerformance() {
    coalescer_.reset();
    lightEngine_.reset();
    KeyboardDuckStageCoordinator& stage = coordinator();
    stage.resetPerformance(KeyboardDuckInterruptReason::putAway);
    // Pushed before `clearSnapshot`, so a visible view receives the reset performance before the
    // lights are cleared.
    stage.pushPresentationIfVisible();
    stage.clearSnapshot();
}

void KeyboardDuckStageHarness::clearHighlights() { resetPerformance(); }

void KeyboardDuckStageHarness::highlightStaggerCalibration() {
    ensureDeployed();
    // The reset first empties input and lights, so only the four calibration keys end up lit.
    resetPerformance();
    coordinator().showDebugGeometry = true;
    // On a standard layout these four keys sit one below another on the number, top, home and
    // bottom rows.
    for (const char* key : {"digit1", "q", "a", "z"}) ingestSyntheticDown(KeyboardKeyID(key), Role::character);
    publishLights();
}

void KeyboardDuckStageHarness::toggleAttachmentMode() {
    KeyboardDuckStageCoordinator& stage = coordinator();
    // Flips front to rear or rear to front. The mode goes through `showStage`, which deploys if
    // needed and places the stage again.
    const CompanionStageAttachmentMode next = stage.attachmentMode == CompanionStageAttachmentMode::front
                                                  ? CompanionStageAttachmentMode::rear
                                                  : CompanionStageAttachmentMode::front;
    GlimmetPanel& owner = duckOwner();
    stage.showStage(owner, hosting_.characterScale(), hosting_.visibleFrame(owner), next);
}

void KeyboardDuckStageHarness::toggleDebugGeometry() {
    KeyboardDuckStageCoordinator& stage = coordinator();
    stage.showDebugGeometry = !stage.showDebugGeometry;
    GlimmetPanel& owner = duckOwner();
    // Redeploying with the flipped flag lets the overlay appear or vanish at once.
    stage.deploy(owner, hosting_.characterScale(), hosting_.visibleFrame(owner));
}

namespace KeyboardDuckStageHarnessActions {

void perform(KeyboardDuckStageHarness& harness, KeyboardDuckStageHarnessAction action) {
    using Action = KeyboardDuckStageHarnessAction;
    switch (action) {
        case Action::deployDemo:  // parked: deploying ends in a teardown
        case Action::teardown: harness.teardown(); return;
        case Action::teardownAndRedeploy:
            harness.teardown();
            harness.teardown();
            return;
        case Action::hideDemo: harness.hideDemo(); return;
        case Action::highlightA: harness.highlight({{"a", Role::character}}); return;
        case Action::highlightSpace: harness.highlight({{"space", Role::space}}); return;
        case Action::highlightReturn: harness.highlight({{"return", Role::return_}}); return;
        case Action::highlightSimultaneous:
            harness.highlight({{"a", Role::character}, {"space", Role::space}, {"return", Role::return_}});
            return;
        case Action::highlightGeometric:
            harness.highlight({{"shiftLeft", Role::shift}, {"w", Role::character}});
            return;
        case Action::highlightStaggerCalibration: harness.highlightStaggerCalibration(); return;
        case Action::clearHighlights: harness.clearHighlights(); return;
        case Action::toggleAttachmentMode: harness.toggleAttachmentMode(); return;
        case Action::toggleDebugGeometry: harness.toggleDebugGeometry(); return;
    }
}

}  // namespace KeyboardDuckStageHarnessActions

}  // namespace glimmets
