#pragma once

#include "GlimmetContentPackCatalog.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// Install state of one species' content pack, kept by the install coordinator.
enum class GlimmetContentPackInstallProgress : std::uint8_t { idle, installing, failed };

std::string_view toString(GlimmetContentPackInstallProgress progress);
std::optional<GlimmetContentPackInstallProgress> glimmetContentPackInstallProgressFromString(std::string_view raw);

// The content-pack control a species card shows.
enum class GlimmetContentPackShelfAction : std::uint8_t { none, installing, retry };

std::string_view toString(GlimmetContentPackShelfAction action);
std::optional<GlimmetContentPackShelfAction> glimmetContentPackShelfActionFromString(std::string_view raw);

namespace GlimmetContentPackShelfPolicy {

// Nothing when the art is ready, progress while its pack installs, retry otherwise (never fetched
// included).
GlimmetContentPackShelfAction action(bool contentReady, GlimmetContentPackInstallProgress installProgress);

}  // namespace GlimmetContentPackShelfPolicy

namespace GlimmetContentPackSpawnGate {

// Built-in art is always ready, an installed pack is, and so is the application's own copy of the
// resources unless art must come from the cache only.
bool isContentReady(GlimmetContentDeliveryClass deliveryClass, bool bundleProvidesResources, bool cacheInstalled,
                    bool forceCacheOnly);
// As above with the species' delivery class; an id without a listing counts as built in only when it is
// one of the built-in species.
bool isContentReady(std::string_view speciesId, bool bundleProvidesResources, bool cacheInstalled, bool forceCacheOnly);

}  // namespace GlimmetContentPackSpawnGate

}  // namespace glimmets
