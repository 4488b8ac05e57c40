#pragma once

#include "KeyboardDuckStageHosting.h"

#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace glimmets {

class GlimmetPanel;
class KeyboardDuckPreviewHost;
class KeyboardDuckStageCoordinator;

// A developer harness for the keyboard stage: a second stage of its own (coordinator, coalescer and key
// lights) lit with synthetic key presses, owned by a preview duck, switched between front and rear
// attachment and overlaid with the key geometry. Parked like the product: no menu offers it, deploying it
// ends in a teardown, and the shell's teardown at quit is what runs. It shares only the observation
// session with the product. Main thread only.
class KeyboardDuckStageHarness {
public:
    static constexpr std::string_view ownerInstanceID = "keyboard-duck-harness";

    struct Environment {
        KeyboardDuckStageHosting hosting;
        std::function<double()> uptime;  // seconds on a monotonic clock; none: the process's
    };

    // The application's harness, made on first use.
    static KeyboardDuckStageHarness& shared();

    KeyboardDuckStageHarness();
    explicit KeyboardDuckStageHarness(Environment environment);
    ~KeyboardDuckStageHarness();
    KeyboardDuckStageHarness(const KeyboardDuckStageHarness&) = delete;
    KeyboardDuckStageHarness& operator=(const KeyboardDuckStageHarness&) = delete;

    const KeyboardInputCoalescer& coalescer() const { return coalescer_; }
    const KeyboardLightStateEngine& lightEngine() const { return lightEngine_; }
    // The harness's stage, made on first use.
    KeyboardDuckStageCoordinator& coordinator();
    bool hasCoordinator() const { return coordinator_ != nullptr; }
    KeyboardDuckPreviewHost* duckPreview() const { return duckPreview_.get(); }

    // Tears the shared observation session down, empties the input and the lights, takes the stage and
    // the preview off screen.
    void teardown();
    // Takes the stage and the preview off screen, and nothing more.
    void hideDemo();
    // Lights "digit1", "q", "a" and "z" at once over the key geometry.
    void highlightStaggerCalibration();
    void toggleAttachmentMode();
    void toggleDebugGeometry();
    void highlight(std::initializer_list<std::pair<const char*, KeyboardKeyRole>> keys);
    void clearHighlights();

private:
    // A stage that is not fully shown is torn down: the harness is parked and never deploys itself.
    void ensureDeployed();
    void ingestSyntheticDown(const KeyboardKeyID& keyID, KeyboardKeyRole role);
    void publishLights();
    GlimmetPanel& duckOwner();
    void resetPerformance();

    KeyboardDuckStageHosting hosting_;  // completed
    std::function<double()> uptime_;
    KeyboardInputCoalescer coalescer_;
    KeyboardLightStateEngine lightEngine_;
    std::unique_ptr<KeyboardDuckStageCoordinator> coordinator_;
    std::unique_ptr<KeyboardDuckPreviewHost> duckPreview_;
};

// The harness's menu actions. No menu carries them.
enum class KeyboardDuckStageHarnessAction : std::uint8_t {
    deployDemo,
    hideDemo,
    highlightA,
    highlightSpace,
    highlightReturn,
    highlightSimultaneous,
    highlightGeometric,
    highlightStaggerCalibration,
    clearHighlights,
    toggleAttachmentMode,
    toggleDebugGeometry,
    teardownAndRedeploy,
    teardown,
};

namespace KeyboardDuckStageHarnessActions {

void perform(KeyboardDuckStageHarness& harness, KeyboardDuckStageHarnessAction action);

}  // namespace KeyboardDuckStageHarnessActions

}  // namespace glimmets
