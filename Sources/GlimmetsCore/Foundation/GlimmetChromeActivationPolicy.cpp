/*
 * Presents the app as a regular application whether or not its own windows are open; only the menu
 * commands that act on those windows follow the open state.
 */
#include "GlimmetChromeActivationPolicy.h"

namespace glimmets {

GlimmetAppActivationMode GlimmetChromeActivationPolicy::mode(bool /*chromeWindowOpen*/) {
    return GlimmetAppActivationMode::regular;
}

bool GlimmetChromeActivationPolicy::chromeMenuCommandsEnabled(bool chromeWindowOpen) { return chromeWindowOpen; }

}  // namespace glimmets
