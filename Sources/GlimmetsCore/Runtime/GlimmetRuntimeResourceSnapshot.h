#pragma once

#include "GlimmetRuntimeResourceKind.h"

#include <array>
#include <cstdint>
#include <string>

namespace glimmets {

struct GlimmetRuntimeResourceKindCounts {
    std::int64_t current = 0;
    std::int64_t peak = 0;

    bool operator==(const GlimmetRuntimeResourceKindCounts&) const = default;
};

// Current and peak count of every kind, one entry per kind in declaration order. The fixed-size
// array makes a snapshot without an entry for some kind impossible to build.
struct GlimmetRuntimeResourceSnapshot {
    using Counts = std::array<GlimmetRuntimeResourceKindCounts, glimmetRuntimeResourceKindCount>;

    Counts counts{};

    const GlimmetRuntimeResourceKindCounts& countsFor(GlimmetRuntimeResourceKind kind) const {
        return counts[position(kind)];
    }
    std::int64_t current(GlimmetRuntimeResourceKind kind) const { return countsFor(kind).current; }
    std::int64_t peak(GlimmetRuntimeResourceKind kind) const { return countsFor(kind).peak; }

    // "vfx=1/2 animCache=… fx=… audio=…", each pair only when its current or peak is at least 1;
    // empty when all four are zero.
    std::string logLine() const;

    bool operator==(const GlimmetRuntimeResourceSnapshot&) const = default;
};

}  // namespace glimmets
