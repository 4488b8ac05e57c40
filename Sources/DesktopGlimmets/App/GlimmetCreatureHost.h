#pragma once

#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmets {

struct GlimmetDefinition;
class GlimmetWindowController;

// What the application shell does with one live creature's host (its window controller): show it,
// put it away, place it and read where it stands.
class GlimmetCreatureHost {
public:
    virtual ~GlimmetCreatureHost() = default;

    // The species id; also the key of its saved position.
    virtual const std::string& positionStoreId() const = 0;
    // The always-on-top level from the settings.
    virtual void applyChromeSettings() = 0;
    // The saved origin while it is on a screen, else the default floor position.
    virtual void restoreSavedPosition() = 0;
    // Shows a hidden host again; a visible one is refreshed. Announces the changed desktop roster.
    virtual void show() = 0;
    // Hides the panel and leaves the display clock; the host stays for the next spawn.
    virtual void putAway() = 0;
    // (Each host follows the settings changes itself, registered once when it is made.)

    virtual bool isVisible() const = 0;
    // Thrown, falling or carried.
    virtual bool isAirborne() const = 0;
    // The panel frame's origin (desktop points, y up).
    virtual DesktopPoint frameOrigin() const = 0;
    // Saves the panel origin under the position-store id.
    virtual void savePosition() = 0;
    // Moves the panel to this origin (the view's preferred size at the current pixel scale) and
    // saves it, when that rectangle is on a screen. False when it is not.
    virtual bool placeIfOnscreen(DesktopPoint origin) = 0;

    // Window peeking.
    virtual bool isWindowPeekAttached() const = 0;
    virtual void detachWindowPeek() = 0;
    virtual void syncViewFromBehavior() = 0;

    // The window controller behind the host; none for hosts that have no window.
    virtual GlimmetWindowController* windowController() const { return nullptr; }
};

// Builds the model, the view and the host of a definition; none when they cannot be made.
using GlimmetCreatureHostMaker = std::function<std::shared_ptr<GlimmetCreatureHost>(const GlimmetDefinition&)>;

// The persisted desktop roster as the shell writes it.
class GlimmetDesktopRosterRecorder {
public:
    virtual ~GlimmetDesktopRosterRecorder() = default;
    // The creature stands on the desktop at this panel origin.
    virtual void record(const std::string& speciesId, DesktopPoint origin) = 0;
    // The creature is not on the desktop (put away).
    virtual void forget(const std::string& speciesId) = 0;
};

}  // namespace glimmets
