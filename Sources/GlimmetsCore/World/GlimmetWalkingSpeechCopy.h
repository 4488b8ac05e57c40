#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glimmets {

// The lines a creature says while it walks, asked for by an ever-growing index.
struct GlimmetWalkingSpeechCopy {
    std::vector<std::string> lines;

    // Every index, negative ones included, maps into the list; an empty list gives "…".
    std::string line(std::int64_t index) const;

    bool operator==(const GlimmetWalkingSpeechCopy&) const = default;
};

}  // namespace glimmets
