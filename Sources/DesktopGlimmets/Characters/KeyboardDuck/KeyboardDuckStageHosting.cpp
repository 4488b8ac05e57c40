/*
 * Holds the application-wide hosting that owners fall back on, and fills in each missing piece of
 * a hosting on its own: first from the application's, then from the defaults. It also derives the
 * character scale and the owner's visible frame.
 */
#include "KeyboardDuckStageHosting.h"

#include "Keyboard/KeyboardObservationSeam.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <memory>
#include <utility>

namespace glimmets {

namespace {

KeyboardDuckStageHosting& application() {
    static KeyboardDuckStageHosting hosting;
    return hosting;
}

const GlimmetScreenSource& desktopScreens() {
    // Made on first use, on the main thread, once the application exists; kept for the process.
    static const auto* screens = new QtGlimmetScreenSource();
    return *screens;
}

}  // namespace

void KeyboardDuckStageHosting::installApplication(KeyboardDuckStageHosting hosting) {
    // Replaces the whole stored hosting.
    application() = std::move(hosting);
}

KeyboardDuckStageHosting KeyboardDuckStageHosting::completed() const {
    const KeyboardDuckStageHosting& fallback = application();
    KeyboardDuckStageHosting made = *this;
    // Art counts as missing when it has no `preload`.
    if (!made.screens) made.screens = fallback.screens ? fallback.screens : &desktopScreens();
    if (!made.pixelScale) made.pixelScale = fallback.pixelScale;
    if (!made.pixelScale) made.pixelScale = [] { return 1.0; };
    if (!made.art.preload) made.art = fallback.art.preload ? fallback.art : KeyboardDuckStageArt::shipped();
    if (!made.session) made.session = fallback.session ? fallback.session : &KeyboardObservationHost::session();
    return made;
}

double KeyboardDuckStageHosting::characterScale() const {
    const double stored = pixelScale ? pixelScale() : 1.0;
    // Rounds to 2 or 1: a scale of 2.0 gives 2, a scale of 1.25 gives 1, and no scale function
    // gives 1.
    return stored >= 1.5 ? 2.0 : 1.0;
}

DesktopRect KeyboardDuckStageHosting::visibleFrame(const GlimmetPanel& owner) const {
    if (!screens) return {};
    if (const auto screen = screens->screenOfFrame(owner.frame())) return screen->visibleFrame;
    if (const auto main = screens->mainScreen()) return main->visibleFrame;
    return {};
}

}  // namespace glimmets
