#pragma once

#include "Foundation/DesktopGeometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One persisted creature of the desktop roster.
struct GlimmetPersistInstance {
    std::string speciesId;
    std::string instanceId;
    double originX = 0;
    double originY = 0;
    bool isAirborne = false;
    std::optional<std::string> supportInstanceId;
    std::optional<double> supportAnchorX;

    DesktopPoint origin() const { return {originX, originY}; }

    bool operator==(const GlimmetPersistInstance&) const = default;
};

// The persisted desktop roster, schema 2.
struct GlimmetPersistSnapshot {
    std::int64_t version = 2;
    std::vector<GlimmetPersistInstance> instances;

    bool operator==(const GlimmetPersistSnapshot&) const = default;

    // JSON text of the document; none when a number cannot be written (an infinite or NaN origin).
    std::optional<std::string> encodedJson() const;
    // All or nothing: a missing required key or a value of the wrong type fails the whole document.
    static std::optional<GlimmetPersistSnapshot> decodeJson(std::string_view text);
};

// Rules of the roster document.
namespace GlimmetPersistV2 {

inline constexpr std::int64_t schemaVersion = 2;

// The one creature of a species has the species id as its instance id.
std::string instanceId(std::string_view speciesId);
// Legacy ids mapped, unusable, airborne and duplicate instances dropped (the last one of an id wins),
// support links to nothing, to itself or around a cycle removed; version 2.
GlimmetPersistSnapshot sanitized(const GlimmetPersistSnapshot& snapshot);
// The instance replaces every stored one with its instance id and goes to the end; then sanitized.
GlimmetPersistSnapshot upsert(const GlimmetPersistInstance& instance, const GlimmetPersistSnapshot& snapshot);
// Without the instances of this instance id (a creature put away); then sanitized.
GlimmetPersistSnapshot removing(std::string_view instanceId, const GlimmetPersistSnapshot& snapshot);
// The sanitized instances, every support before the creatures standing on it; within one layer the
// roster order holds.
std::vector<GlimmetPersistInstance> restoreOrder(const GlimmetPersistSnapshot& snapshot);
// A schema-1 record (a species and its saved origin) as an instance on the ground.
GlimmetPersistInstance instanceFromV1Origin(std::string_view speciesId, double x, double y);
// Supports are never inferred from geometry: always none.
std::optional<std::string> inferredSupportInstanceId(const DesktopRect& riderFrame, const DesktopRect& otherFrame,
                                                     std::string_view otherInstanceId);

}  // namespace GlimmetPersistV2

}  // namespace glimmets
