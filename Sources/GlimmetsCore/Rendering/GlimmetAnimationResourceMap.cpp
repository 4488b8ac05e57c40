/*
 * Builds the frame-to-resource-key table from an entry list, rejecting empty ids, empty keys and
 * repeated ids. Lookups come back either as a resolution value holding a copy of the key, or as a
 * pointer into the table itself.
 */
#include "GlimmetAnimationResourceMap.h"

namespace glimmets {

std::variant<GlimmetAnimationResourceMap, GlimmetAnimationResourceMap::InitError> GlimmetAnimationResourceMap::make(
    const std::vector<Entry>& entries) {
    GlimmetAnimationResourceMap map;
    map.keys_.reserve(entries.size());
    for (const auto& [frameID, resourceKey] : entries) {
        if (frameID.empty()) return InitError{InitError::Kind::emptyFrameID, {}};
        if (resourceKey.empty()) return InitError{InitError::Kind::emptyResourceKey, {}};
        // emplace keeps the first key for an id and reports false on a repeat, so the error can
        // name the repeated id.
        if (!map.keys_.emplace(frameID, resourceKey).second) {
            return InitError{InitError::Kind::duplicateFrameID, frameID};
        }
    }
    return map;
}

GlimmetAnimationFrameResolution GlimmetAnimationResourceMap::resolution(const std::string& frameID) const {
    auto found = keys_.find(frameID);
    if (found == keys_.end()) return GlimmetAnimationFrameResolution::unavailable();
    return GlimmetAnimationFrameResolution::mapped(found->second);
}

const std::string* GlimmetAnimationResourceMap::resourceKey(std::string_view frameID) const {
    auto found = keys_.find(frameID);
    return found == keys_.end() ? nullptr : &found->second;
}

}  // namespace glimmets
