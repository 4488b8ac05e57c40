#pragma once

#include "KeyboardDuckStageArt.h"

#include "Foundation/DesktopGeometry.h"

#include <functional>

namespace glimmets {

class GlimmetPanel;
class GlimmetScreenSource;
class KeyboardObservationSession;

// What the keyboard stage's owners (the product and the stage harness) stand on: the screens, the
// pixel-scale setting, the stage's art and the keyboard observation session. Missing pieces are the
// application's.
struct KeyboardDuckStageHosting {
    const GlimmetScreenSource* screens = nullptr;  // must outlive the owners
    std::function<double()> pixelScale;            // the clamped setting (1 or 2)
    KeyboardDuckStageArt art;
    KeyboardObservationSession* session = nullptr;

    // The application's pieces, set once at launch before the shared owners are first used.
    static void installApplication(KeyboardDuckStageHosting hosting);
    // This one with every missing piece taken from the application's, then from the defaults: the
    // desktop's screens, scale 1, the shipped art, the shared observation session.
    KeyboardDuckStageHosting completed() const;

    double characterScale() const;
    // The visible frame of the owner's screen, else of the main screen, else the zero rectangle.
    DesktopRect visibleFrame(const GlimmetPanel& owner) const;
};

}  // namespace glimmets
