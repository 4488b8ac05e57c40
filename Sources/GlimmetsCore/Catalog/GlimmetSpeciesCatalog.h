#pragma once

#include "GlimmetSpeciesListing.h"

#include <string_view>
#include <vector>

namespace glimmets {

// The authoritative list of every creature species and the categories they are shelved under.
// Both tables are built once (thread-safe) and never change; lookups are exact and case-sensitive.
namespace GlimmetSpeciesCatalog {

// The 31 categories in presentation order.
const std::vector<GlimmetSpeciesCategory>& categories();

// The 174 listings in catalogue order.
const std::vector<GlimmetSpeciesListing>& all();

// The first listing of all() with exactly this id, or null. The pointer stays valid for the process.
const GlimmetSpeciesListing* listing(std::string_view id);

const GlimmetDiscoveryMetadata* discoveryMetadata(std::string_view id);

// Listings shelved by category: groups follow `categories`, species inside a group follow `listings`;
// a category without listings gives no group and a listing of an unknown category is in no group.
std::vector<GlimmetSpeciesCategoryGroup> groupedByCategory(const std::vector<GlimmetSpeciesListing>& listings,
                                                           const std::vector<GlimmetSpeciesCategory>& categories);

}  // namespace GlimmetSpeciesCatalog

}  // namespace glimmets
