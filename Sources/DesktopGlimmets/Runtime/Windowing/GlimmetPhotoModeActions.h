#pragma once

#include <functional>

namespace glimmets {

class GlimmetWindowController;

// What photo mode does for a creature host: its two menu items, the unfreeze command and a creature
// being put away. Photo mode lives above the hosts and fills these in when it starts; empty slots do
// nothing (false). Main thread only.
struct GlimmetPhotoModeActions {
    std::function<bool(GlimmetWindowController&)> toggleFocus;
    std::function<bool(GlimmetWindowController&)> toggleFreeze;
    std::function<bool(GlimmetWindowController&)> unfreeze;
    // The creature leaves the desktop: photo mode lets go of its focus and freezing.
    std::function<void(GlimmetWindowController&)> hostWillPutAway;

    static GlimmetPhotoModeActions& shared();
};

}  // namespace glimmets
