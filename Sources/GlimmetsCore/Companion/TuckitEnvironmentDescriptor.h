#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/RawValueHash.h"
#include "Hosting/PlayfieldBounds.h"

namespace glimmets {

// The id of a companion environment; equality and hashing follow the string.
struct TuckitEnvironmentID {
    std::string rawValue;

    TuckitEnvironmentID() = default;
    explicit TuckitEnvironmentID(std::string rawValue) : rawValue(std::move(rawValue)) {}

    bool operator==(const TuckitEnvironmentID&) const = default;
};

// A named point of an environment's play area (fractions from the left and bottom edges, y = 0 is
// the ground) and what it is for.
struct TuckitEnvironmentAnchor {
    std::string id;  // unique within its environment
    PlayfieldNormalizedPoint normalizedPoint;
    std::string role;  // one of the reserved role values of the authoring contract

    TuckitEnvironmentAnchor() = default;
    TuckitEnvironmentAnchor(std::string id, PlayfieldNormalizedPoint normalizedPoint, std::string role);
    TuckitEnvironmentAnchor(std::string id, double x, double y, std::string role);

    bool operator==(const TuckitEnvironmentAnchor&) const = default;
};

// A play area the companion is shown in: its name, background art and anchors in authoring order.
class TuckitEnvironmentDescriptor {
public:
    TuckitEnvironmentDescriptor(TuckitEnvironmentID id, std::string displayName,
                                std::optional<std::string> backgroundToken,
                                std::vector<TuckitEnvironmentAnchor> anchors);
    TuckitEnvironmentDescriptor(std::string id, std::string displayName, std::optional<std::string> backgroundToken,
                                std::vector<TuckitEnvironmentAnchor> anchors);

    const TuckitEnvironmentID& id() const { return id_; }
    const std::string& idString() const { return id_.rawValue; }
    const std::string& displayName() const { return displayName_; }
    const std::optional<std::string>& backgroundToken() const { return backgroundToken_; }
    const std::vector<TuckitEnvironmentAnchor>& anchors() const { return anchors_; }

    // The first anchor whose id is exactly `id`.
    std::optional<TuckitEnvironmentAnchor> anchor(std::string_view id) const;
    // Every anchor whose role is exactly `role`, in authoring order.
    std::vector<TuckitEnvironmentAnchor> anchors(std::string_view role) const;

    // Where a creature should appear: the first "spawnSafe" anchor, else the first "groundZone" one.
    std::optional<PlayfieldNormalizedPoint> preferredSpawnNormalizedPoint() const;
    static std::optional<PlayfieldNormalizedPoint> preferredSpawnNormalizedPoint(
        const TuckitEnvironmentDescriptor& descriptor);

    bool operator==(const TuckitEnvironmentDescriptor&) const = default;

private:
    TuckitEnvironmentID id_;
    std::string displayName_;
    std::optional<std::string> backgroundToken_;
    std::vector<TuckitEnvironmentAnchor> anchors_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::TuckitEnvironmentID> : glimmets::RawValueHash {};
