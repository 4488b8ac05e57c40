/*
 * Keeps the Zuvudo-to-bone and bone-to-Zuvudo maps as mirror images. Each claim writes both
 * directions, and each release erases the pair from both, so a lookup by either side finds the
 * same pair.
 */
#include "Characters/Zuvudo/ZuvudoBoneFetchInteraction.h"

namespace glimmets {

namespace {

// Returns a copy of the mapped id, or none when the key is absent.
std::optional<std::string> lookUp(const std::map<std::string, std::string>& map, const std::string& key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::optional<std::string> ZuvudoBoneFetchInteraction::ownsBone(const std::string& zuvudoId) const {
    return lookUp(zuvudoToBone_, zuvudoId);
}

std::optional<std::string> ZuvudoBoneFetchInteraction::owner(const std::string& boneId) const {
    return lookUp(boneToZuvudo_, boneId);
}

bool ZuvudoBoneFetchInteraction::tryClaim(const std::string& zuvudoId, const std::string& boneId) {
    // Repeating the current pair passes both checks and rewrites the same entries.
    if (const auto owned = ownsBone(zuvudoId); owned && *owned != boneId) return false;
    if (const auto holder = owner(boneId); holder && *holder != zuvudoId) return false;
    zuvudoToBone_[zuvudoId] = boneId;
    boneToZuvudo_[boneId] = zuvudoId;
    return true;
}

// Each side erases the partner's key before its own entry, which keeps the maps mirrored. Passing
// both ids of one pair is harmless, because the second lookup then finds nothing.
void ZuvudoBoneFetchInteraction::release(const std::optional<std::string>& zuvudoId,
                                         const std::optional<std::string>& boneId) {
    if (zuvudoId) {
        if (const auto found = zuvudoToBone_.find(*zuvudoId); found != zuvudoToBone_.end()) {
            boneToZuvudo_.erase(found->second);
            zuvudoToBone_.erase(found);
        }
    }
    if (boneId) {
        if (const auto found = boneToZuvudo_.find(*boneId); found != boneToZuvudo_.end()) {
            zuvudoToBone_.erase(found->second);
            boneToZuvudo_.erase(found);
        }
    }
}

void ZuvudoBoneFetchInteraction::reset() {
    zuvudoToBone_.clear();
    boneToZuvudo_.clear();
}

}  // namespace glimmets
