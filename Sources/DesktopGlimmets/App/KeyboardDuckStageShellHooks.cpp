/*
 * Forwards each keyboard-stage step from the shell to the lifecycle bridge, product controller or
 * stage harness given at construction. It holds references only, so all three must outlive it.
 */
#include "KeyboardDuckStageShellHooks.h"

#include "Characters/KeyboardDuck/KeyboardDuckDesktopLifecycleBridge.h"
#include "Characters/KeyboardDuck/KeyboardDuckProductController.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageHarness.h"

namespace glimmets {

void KeyboardDuckStageShellHooks::installLifecycleBridge() { bridge_.install(); }

void KeyboardDuckStageShellHooks::uninstallLifecycleBridge() { bridge_.uninstall(); }

void KeyboardDuckStageShellHooks::clearLiveSyncDenyCooldown() { product_.clearLiveSyncDenyCooldown(); }

void KeyboardDuckStageShellHooks::putStageAway() { product_.putAway(); }

void KeyboardDuckStageShellHooks::teardownStageHarness() { harness_.teardown(); }

}  // namespace glimmets
