/*
 * Defines the built-in environments as function-local statics, so each is built on first use and
 * does not depend on static initialization order across files. The open playground has a ground
 * anchor and a centre-stage anchor. The playroom adds a spawn-safe anchor, so its preferred spawn
 * is (0.5, 0.18), while the open playground falls back to (0.5, 0.0). Both carry the two roles the
 * authoring contract requires.
 */
#include "TuckitEnvironmentCatalog.h"

namespace glimmets {

const TuckitEnvironmentID& TuckitEnvironmentCatalog::openPlaygroundID() {
    static const TuckitEnvironmentID id("open-playground");
    return id;
}

const TuckitEnvironmentID& TuckitEnvironmentCatalog::playroomID() {
    static const TuckitEnvironmentID id("playroom");
    return id;
}

const TuckitEnvironmentDescriptor& TuckitEnvironmentCatalog::openPlayground() {
    static const TuckitEnvironmentDescriptor descriptor(openPlaygroundID(), "Open Playground", "openSky",
                                                        {
                                                            {"ground-center", 0.5, 0.0, "groundZone"},
                                                            {"center-stage", 0.5, 0.5, "centerStage"},
                                                        });
    return descriptor;
}

const TuckitEnvironmentDescriptor& TuckitEnvironmentCatalog::playroom() {
    static const TuckitEnvironmentDescriptor descriptor(playroomID(), "Playroom", "playroomWarm",
                                                        {
                                                            {"ground-center", 0.5, 0.0, "groundZone"},
                                                            {"center-stage", 0.5, 0.5, "centerStage"},
                                                            {"spawn-safe", 0.5, 0.18, "spawnSafe"},
                                                        });
    return descriptor;
}

// Holds copies of the two descriptors, made when all() is first called. Later lookups scan these
// copies in list order.
const std::vector<TuckitEnvironmentDescriptor>& TuckitEnvironmentCatalog::all() {
    static const std::vector<TuckitEnvironmentDescriptor> descriptors{openPlayground(), playroom()};
    return descriptors;
}

std::optional<TuckitEnvironmentDescriptor> TuckitEnvironmentCatalog::descriptor(const TuckitEnvironmentID& id) {
    return descriptor(std::string_view(id.rawValue));
}

// Linear scan that returns a copy of the match. An id differing in case or whitespace, such as
// "Playroom", yields nullopt.
std::optional<TuckitEnvironmentDescriptor> TuckitEnvironmentCatalog::descriptor(std::string_view id) {
    for (const TuckitEnvironmentDescriptor& candidate : all()) {
        if (candidate.idString() == id) return candidate;
    }
    return std::nullopt;
}

}  // namespace glimmets
