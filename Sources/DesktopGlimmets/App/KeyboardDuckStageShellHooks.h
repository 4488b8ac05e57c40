#pragma once

#include "App/GlimmetShellHooks.h"

namespace glimmets {

class KeyboardDuckDesktopLifecycleBridge;
class KeyboardDuckProductController;
class KeyboardDuckStageHarness;

// The shell's keyboard-stage steps: the sleep and wake bridge installed at launch and uninstalled at
// quit, the product put away, the denial cooldown cleared on request and the stage harness torn down.
// Tearing the observation session down is the base's.
class KeyboardDuckStageShellHooks final : public GlimmetKeyboardStageHooks {
public:
    KeyboardDuckStageShellHooks(KeyboardDuckDesktopLifecycleBridge& bridge, KeyboardDuckProductController& product,
                                KeyboardDuckStageHarness& harness)
        : bridge_(bridge), product_(product), harness_(harness) {}

    void installLifecycleBridge() override;
    void uninstallLifecycleBridge() override;
    void clearLiveSyncDenyCooldown() override;
    void putStageAway() override;
    void teardownStageHarness() override;

private:
    KeyboardDuckDesktopLifecycleBridge& bridge_;
    KeyboardDuckProductController& product_;
    KeyboardDuckStageHarness& harness_;
};

}  // namespace glimmets
