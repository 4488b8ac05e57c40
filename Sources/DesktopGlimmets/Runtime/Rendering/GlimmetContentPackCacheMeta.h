#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The record beside an installed pack's files (".pack-meta.json"); its presence and readability is what
// marks the pack installed. Plain JSON: no schema version, keys in any order, the date as a number.
struct GlimmetContentPackCacheMeta {
    std::string contentPackId;
    std::string version;
    std::string sha256;        // lower-case hexadecimal
    double installedAt = 0;    // seconds since 2001-01-01 00:00:00 UTC

    bool operator==(const GlimmetContentPackCacheMeta&) const = default;

    std::string toJson() const;
    // None unless the text is an object with all four keys of their JSON types; other keys are ignored.
    static std::optional<GlimmetContentPackCacheMeta> fromJson(std::string_view json);
};

}  // namespace glimmets
