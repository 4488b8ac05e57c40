#pragma once

#include "GlimmetSpeciesListing.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A named family of species, shown by the collection as a shelf.
struct GlimmetPackListing {
    std::string id;
    std::string displayName;
    // Species ids of the catalogue, in presentation order.
    std::vector<std::string> memberSpeciesIds;
    // The pack this one extends or accompanies.
    std::optional<std::string> relatedToPackId;
    // True when the pack adds a behaviour to its related pack's species instead of contributing species.
    bool grantsBehaviorOnly = false;

    bool operator==(const GlimmetPackListing&) const = default;
};

// The fixed list of packs, built once (thread-safe). Lookups scan in table order; the first exact,
// case-sensitive match wins.
namespace GlimmetPackCatalog {

const std::vector<GlimmetPackListing>& all();

// The pointer stays valid for the process.
const GlimmetPackListing* listing(std::string_view id);

// Ids of every pack (behaviour-only ones included) whose members contain the species, in table order.
std::vector<std::string> packIds(std::string_view containingSpeciesId);

// Every pack whose related pack is `packId`, in table order.
std::vector<GlimmetPackListing> relatedListings(std::string_view packId);

// The listings of `catalog` for the pack's members, in member order; members missing from `catalog`
// (for example hidden species filtered out) are left out; empty for an unknown pack.
std::vector<GlimmetSpeciesListing> memberListings(std::string_view packId,
                                                  const std::vector<GlimmetSpeciesListing>& catalog);

// The union of the member ids of the given packs.
std::set<std::string, std::less<>> packedSpeciesIds(const std::vector<GlimmetPackListing>& packs);

}  // namespace GlimmetPackCatalog

}  // namespace glimmets
