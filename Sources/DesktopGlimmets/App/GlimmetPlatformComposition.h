#pragma once

#include "Runtime/Platform/GlimmetPlatformServices.h"

#include <memory>

namespace glimmets {

// The platform services of this desktop: the X11 ones where the application runs on an X server, each
// otherwise its stand-in after one log line. The application installs this maker for
// GlimmetPlatformServices::shared(); a test may make its own set.
std::unique_ptr<GlimmetPlatformServices> makeGlimmetPlatformServices();

}  // namespace glimmets
