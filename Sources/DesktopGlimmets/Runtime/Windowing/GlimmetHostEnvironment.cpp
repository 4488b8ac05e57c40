/*
 * Each settings() call wraps the preferences suite in a new GlimmetSettings.
 */
#include "GlimmetHostEnvironment.h"

#include "Hosting/GlimmetSettings.h"

namespace glimmets {

GlimmetSettings GlimmetHostEnvironment::settings() const { return GlimmetSettings(defaults); }

}  // namespace glimmets
