/*
 * Builds environment ids, anchors and descriptors, and answers queries over a descriptor's
 * anchors. The convenience constructors only wrap their arguments and delegate: a string becomes a
 * TuckitEnvironmentID, and x and y become a PlayfieldNormalizedPoint. Every query scans anchors_
 * in authoring order and returns copies. Nothing here checks ids or roles; that is left to the
 * authoring contract.
 */
#include "TuckitEnvironmentDescriptor.h"

#include <utility>

namespace glimmets {

TuckitEnvironmentAnchor::TuckitEnvironmentAnchor(std::string id, PlayfieldNormalizedPoint normalizedPoint,
                                                 std::string role)
    : id(std::move(id)), normalizedPoint(normalizedPoint), role(std::move(role)) {}

TuckitEnvironmentAnchor::TuckitEnvironmentAnchor(std::string id, double x, double y, std::string role)
    : TuckitEnvironmentAnchor(std::move(id), PlayfieldNormalizedPoint{x, y}, std::move(role)) {}

TuckitEnvironmentDescriptor::TuckitEnvironmentDescriptor(TuckitEnvironmentID id, std::string displayName,
                                                         std::optional<std::string> backgroundToken,
                                                         std::vector<TuckitEnvironmentAnchor> anchors)
    : id_(std::move(id)),
      displayName_(std::move(displayName)),
      backgroundToken_(std::move(backgroundToken)),
      anchors_(std::move(anchors)) {}

TuckitEnvironmentDescriptor::TuckitEnvironmentDescriptor(std::string id, std::string displayName,
                                                         std::optional<std::string> backgroundToken,
                                                         std::vector<TuckitEnvironmentAnchor> anchors)
    : TuckitEnvironmentDescriptor(TuckitEnvironmentID(std::move(id)), std::move(displayName),
                                  std::move(backgroundToken), std::move(anchors)) {}

// With duplicate ids, the earliest anchor wins. The comparison is exact and does not trim.
std::optional<TuckitEnvironmentAnchor> TuckitEnvironmentDescriptor::anchor(std::string_view id) const {
    for (const TuckitEnvironmentAnchor& candidate : anchors_) {
        if (candidate.id == id) return candidate;
    }
    return std::nullopt;
}

// Returns an empty vector when no role matches.
std::vector<TuckitEnvironmentAnchor> TuckitEnvironmentDescriptor::anchors(std::string_view role) const {
    std::vector<TuckitEnvironmentAnchor> matching;
    for (const TuckitEnvironmentAnchor& candidate : anchors_) {
        if (candidate.role == role) matching.push_back(candidate);
    }
    return matching;
}

std::optional<PlayfieldNormalizedPoint> TuckitEnvironmentDescriptor::preferredSpawnNormalizedPoint() const {
    // The outer loop runs over roles, so a spawnSafe anchor wins even when a groundZone anchor
    // comes earlier in anchors_. An environment with neither role gives nullopt.
    for (const std::string_view role : {std::string_view("spawnSafe"), std::string_view("groundZone")}) {
        for (const TuckitEnvironmentAnchor& candidate : anchors_) {
            if (candidate.role == role) return candidate.normalizedPoint;
        }
    }
    return std::nullopt;
}

std::optional<PlayfieldNormalizedPoint> TuckitEnvironmentDescriptor::preferredSpawnNormalizedPoint(
    const TuckitEnvironmentDescriptor& descriptor) {
    return descriptor.preferredSpawnNormalizedPoint();
}

}  // namespace glimmets
