#pragma once

#include <string>
#include <vector>

namespace glimmets::testsupport {

// The ids of catalogue entries (species or pack listings), in order.
template <class Listings>
std::vector<std::string> idsOf(const Listings& listings) {
    std::vector<std::string> ids;
    for (const auto& listing : listings) ids.push_back(listing.id);
    return ids;
}

}  // namespace glimmets::testsupport
