/*
 * Turns system sleep and wake notifications into actions on the keyboard duck's product. install
 * registers two observers and keeps their tokens, uninstall removes exactly those, and handle asks
 * the lifecycle policy for a directive from the event and the product's current mode state, then
 * carries it out. The destructor uninstalls, so observers that capture this are removed when the
 * bridge goes away.
 */
#include "KeyboardDuckDesktopLifecycleBridge.h"

#include "KeyboardDuckProductController.h"

namespace glimmets {

namespace {

using Event = KeyboardDuckSystemLifecycleEvent;
using Directive = KeyboardDuckSystemLifecycleDirective;

}  // namespace

// Allocated on the first call and reached only through a pointer, so static teardown does not
// destroy it.
KeyboardDuckDesktopLifecycleBridge& KeyboardDuckDesktopLifecycleBridge::shared() {
    static auto* bridge = new KeyboardDuckDesktopLifecycleBridge(GlimmetSystemSleepCenter::shared(),
                                                                 KeyboardDuckProductController::shared());
    return *bridge;
}

KeyboardDuckDesktopLifecycleBridge::KeyboardDuckDesktopLifecycleBridge(GlimmetSystemSleepCenter& center,
                                                                       KeyboardDuckProductController& product)
    : center_(center), product_(product) {}

KeyboardDuckDesktopLifecycleBridge::~KeyboardDuckDesktopLifecycleBridge() { uninstall(); }

void KeyboardDuckDesktopLifecycleBridge::install() {
    // The flag makes a second install a no-op, so no token is registered twice.
    if (installed_) return;
    installed_ = true;
    workspaceTokens_.push_back(
        center_.addObserver(GlimmetSystemSleepEvent::willSleep, [this] { handle(Event::willSleep); }));
    workspaceTokens_.push_back(
        center_.addObserver(GlimmetSystemSleepEvent::didWake, [this] { handle(Event::didWake); }));
}

void KeyboardDuckDesktopLifecycleBridge::uninstall() {
    if (!installed_) return;
    // Tokens are removed and cleared and the flag reset, so a later install registers afresh.
    for (const auto token : workspaceTokens_) center_.removeObserver(token);
    workspaceTokens_.clear();
    installed_ = false;
}

void KeyboardDuckDesktopLifecycleBridge::handle(KeyboardDuckSystemLifecycleEvent event) {
    switch (KeyboardDuckSystemLifecyclePolicy::directive(event, product_.mode().state())) {
        case Directive::noOp: return;
        // Both directives report the same thing to the product; only the signal differs, chosen by
        // the event: a wake asks for revalidation, anything else reports that sleep will
        // invalidate the topology.
        case Directive::stopPerformanceKeepStage:
        case Directive::requireExplicitResume:
            product_.noteHostTopologyInvalidated(event == Event::didWake
                                                     ? KeyboardDuckHostTopologySignal::wakeRequiresRevalidate
                                                     : KeyboardDuckHostTopologySignal::sleepWillInvalidate);
            return;
        // Full teardown puts the product away instead of just signalling it.
        case Directive::fullTeardown: product_.putAway(); return;
    }
}

}  // namespace glimmets
