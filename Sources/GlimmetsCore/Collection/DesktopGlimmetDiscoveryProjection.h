#pragma once

#include "Catalog/GlimmetSpeciesListing.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// One encyclopedia discovery on a species' detail card.
struct DesktopGlimmetDiscoveryRow {
    enum class Disclosure { known, discovered, hiddenSecret };

    std::string id;  // the content key, or "hidden-secret"
    Disclosure disclosure = Disclosure::known;
    std::string title;

    bool operator==(const DesktopGlimmetDiscoveryRow&) const = default;
};

// The discovery rows of a species from its encyclopedia keys and the texts at hand.
namespace DesktopGlimmetDiscoveryProjection {

inline constexpr std::string_view hiddenTitle = "???";
inline constexpr std::string_view hiddenSecretRowID = "hidden-secret";

// The personality, try hint and facts that have a text of their own (a missing text, or one that is
// only its key, means the copy is not there), then the revealed future interactions, then one
// "hidden-secret" row when any future interaction is still unrevealed.
std::vector<DesktopGlimmetDiscoveryRow> rows(const std::optional<GlimmetDiscoveryMetadata>& metadata,
                                             const std::set<LocalizedContentID>& revealedContentIDs,
                                             const std::map<LocalizedContentID, std::string>& copy);

}  // namespace DesktopGlimmetDiscoveryProjection

}  // namespace glimmets
