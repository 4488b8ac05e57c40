#pragma once

#include "Keyboard/Stage/KeyboardDuckProductMode.h"
#include "Runtime/Platform/GlimmetSystemSleepCenter.h"

#include <vector>

namespace glimmets {

class KeyboardDuckProductController;

// Keeps the keyboard stage from performing across a system sleep and from resuming by itself after a
// wake: each sleep or wake becomes a directive of the stage's lifecycle policy, carried out on the
// product. A stage that is shown ends its performance and stops observing, and stays on screen. The shell
// installs it at launch and uninstalls it at quit before it puts the product away. Main thread only.
class KeyboardDuckDesktopLifecycleBridge {
public:
    // The application's: the system's sleep center and the shared product.
    static KeyboardDuckDesktopLifecycleBridge& shared();

    // Both must outlive the bridge.
    KeyboardDuckDesktopLifecycleBridge(GlimmetSystemSleepCenter& center, KeyboardDuckProductController& product);
    ~KeyboardDuckDesktopLifecycleBridge();
    KeyboardDuckDesktopLifecycleBridge(const KeyboardDuckDesktopLifecycleBridge&) = delete;
    KeyboardDuckDesktopLifecycleBridge& operator=(const KeyboardDuckDesktopLifecycleBridge&) = delete;

    // Observes will-sleep, then did-wake; installing twice registers once.
    void install();
    void uninstall();
    bool installed() const { return installed_; }
    const std::vector<GlimmetSystemSleepCenter::Token>& workspaceTokens() const { return workspaceTokens_; }

    // One event, carried out on the product by the policy's directive.
    void handle(KeyboardDuckSystemLifecycleEvent event);

private:
    GlimmetSystemSleepCenter& center_;
    KeyboardDuckProductController& product_;
    std::vector<GlimmetSystemSleepCenter::Token> workspaceTokens_;
    bool installed_ = false;
};

}  // namespace glimmets
