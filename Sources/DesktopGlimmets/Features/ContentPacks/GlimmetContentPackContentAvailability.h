#pragma once

#include "Features/ContentPacks/GlimmetContentPackBundleProbe.h"
#include "Runtime/Rendering/GlimmetContentPackCacheStore.h"

#include <string_view>

namespace glimmets {

namespace GlimmetContentPackContentAvailability {

// Whether the species' art is there to spawn it now. A listed species is ready when its art is built in,
// when its pack is installed in the cache, or, unless art must come from the cache only, when the bundle
// carries its resources; a species the bundle has no frames for at all is drawn by its stand-in and so
// counts as carried. A species without a listing is ready when the pack "content.species.<id>" is
// installed, or when the switch is off. Asked afresh on every call.
bool isSpawnContentReady(std::string_view speciesId, const GlimmetContentPackCacheStore& cache, bool forceCacheOnly,
                         const GlimmetContentPackBundle& bundle = GlimmetContentPackBundle::module());

}  // namespace GlimmetContentPackContentAvailability

}  // namespace glimmets
