#pragma once

namespace glimmets {

// How the application presents itself: as an accessory, or with its own icon and menu bar.
enum class GlimmetAppActivationMode { accessory, regular };

// The application keeps its icon and menu bar whether or not one of its own windows is open; only the
// menu commands that act on those windows follow the open state.
namespace GlimmetChromeActivationPolicy {

GlimmetAppActivationMode mode(bool chromeWindowOpen);
bool chromeMenuCommandsEnabled(bool chromeWindowOpen);

}  // namespace GlimmetChromeActivationPolicy

}  // namespace glimmets
