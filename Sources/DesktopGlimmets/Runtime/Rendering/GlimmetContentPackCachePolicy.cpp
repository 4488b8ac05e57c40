/*
 * Checks the environment on each call; unset, or any value but "1", answers false.
 */
#include "GlimmetContentPackCachePolicy.h"

#include <cstdlib>
#include <cstring>

namespace glimmets {

bool GlimmetContentPackCachePolicy::forceCacheOnly() {
    const char* value = std::getenv("GLIMMETS_FORCE_CONTENT_PACK_CACHE");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace glimmets
