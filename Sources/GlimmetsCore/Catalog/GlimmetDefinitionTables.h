#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The species data the definition catalogue needs beyond the listings: creatures that are never
// listed, preview names, and sprite names of species whose art is not one sheet.
namespace GlimmetDefinitionTables {

struct FixedDefinition {
    std::string_view id;
    std::string_view displayName;
    double defaultXOffset;
};

// Creatures that exist only inside another creature's act; never listed.
const std::array<FixedDefinition, 3>& temporaryRuntimeCreatures();

// Prototypes reached under their own id or a short name; both play the model registered under
// prototypeBehaviorKey.
struct Prototype {
    FixedDefinition definition;
    std::string_view shortName;
};
const std::array<Prototype, 2>& prototypes();
inline constexpr std::string_view prototypeBehaviorKey = "viraze";

// The clip preview under any of its names; the id is canonical.
struct ClipPreview {
    std::string id;
    std::string_view displayName;
    double defaultXOffset;
};
std::optional<ClipPreview> clipPreview(std::string_view name);

}  // namespace GlimmetDefinitionTables

}  // namespace glimmets
