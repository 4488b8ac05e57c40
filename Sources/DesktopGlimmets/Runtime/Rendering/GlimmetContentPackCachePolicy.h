#pragma once

namespace glimmets {

// Whether installed content packs shadow the application's own art.
namespace GlimmetContentPackCachePolicy {

// True exactly when GLIMMETS_FORCE_CONTENT_PACK_CACHE is "1"; read anew on every call.
bool forceCacheOnly();

}  // namespace GlimmetContentPackCachePolicy

}  // namespace glimmets
