/*
 * Keeps three maps in step: session id to identity, owner id to session id, and target id to
 * session id. tryClaim checks the owner and the target against both creature maps before writing
 * all three maps. release finds a session by id, owner or target, then removes its identity and
 * its creature mappings, touching a mapping only while it still names that session.
 */
#include "GlimmetReturningPropOwnership.h"

namespace glimmets {

namespace {

using SessionMap = std::unordered_map<std::string, std::string>;

// True only when the creature is mapped to a different session. An unmapped creature, or one
// mapped to this same session, counts as free, which lets a session be claimed again.
bool claimedByAnother(const SessionMap& map, const std::string& creature, const std::string& sessionId) {
    const auto found = map.find(creature);
    return found != map.end() && found->second != sessionId;
}

// Returns a copy of the mapped value, or nothing when the key is absent.
std::optional<std::string> lookUp(const SessionMap& map, const std::string& key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

// Removes the creature's mapping only while it still points at this session.
void unmap(SessionMap& map, const std::string& creature, const std::string& sessionId) {
    const auto found = map.find(creature);
    if (found != map.end() && found->second == sessionId) map.erase(found);
}

}  // namespace

bool GlimmetReturningPropOwnership::tryClaim(const GlimmetReturningPropSessionIdentity& identity) {
    const std::string& sessionId = identity.sessionId;
    // An empty owner or session id is refused before any map is read or written.
    if (identity.ownerId.empty() || sessionId.empty()) return false;
    // A target that is absent and a target that is empty are both treated as no target, so neither
    // is ever written into the target map.
    const bool hasTarget = identity.targetId && !identity.targetId->empty();
    // A creature busy in another flight is busy in either role.
    if (claimedByAnother(ownerToSession_, identity.ownerId, sessionId) ||
        claimedByAnother(targetToSession_, identity.ownerId, sessionId)) {
        return false;
    }
    if (hasTarget && (claimedByAnother(targetToSession_, *identity.targetId, sessionId) ||
                      claimedByAnother(ownerToSession_, *identity.targetId, sessionId))) {
        return false;
    }
    // The same session id with a different identity is refused. An equal identity falls through
    // and is rewritten unchanged.
    if (const auto existing = sessionById_.find(sessionId); existing != sessionById_.end() && existing->second != identity) {
        return false;
    }
    // Clears the session's earlier entries first, so a claim repeated with the same identity
    // leaves exactly one set of mappings.
    release(sessionId);
    sessionById_[sessionId] = identity;
    ownerToSession_[identity.ownerId] = sessionId;
    if (hasTarget) targetToSession_[*identity.targetId] = sessionId;
    return true;
}

void GlimmetReturningPropOwnership::release(const std::optional<std::string>& sessionId,
                                            const std::optional<std::string>& ownerId,
                                            const std::optional<std::string>& targetId) {
    // Lookup order is the session id first, then the owner's session, then the target's session.
    std::optional<std::string> found = sessionId;
    if (!found && ownerId) found = lookUp(ownerToSession_, *ownerId);
    if (!found && targetId) found = lookUp(targetToSession_, *targetId);

    if (found) {
        if (const auto entry = sessionById_.find(*found); entry != sessionById_.end()) {
            // Moved out before the erase because the owner and target ids are still needed to
            // unmap the creatures.
            const GlimmetReturningPropSessionIdentity identity = std::move(entry->second);
            sessionById_.erase(entry);
            unmap(ownerToSession_, identity.ownerId, *found);
            if (identity.targetId) unmap(targetToSession_, *identity.targetId, *found);
            return;
        }
    }
    // Reached only when no registered session was found. The given owner and target mappings are
    // then erased whichever session they name.
    if (ownerId) ownerToSession_.erase(*ownerId);
    if (targetId) targetToSession_.erase(*targetId);
}

std::optional<GlimmetReturningPropSessionIdentity> GlimmetReturningPropOwnership::identity(
    const std::string& sessionId) const {
    const auto found = sessionById_.find(sessionId);
    if (found == sessionById_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> GlimmetReturningPropOwnership::sessionOwnedBy(const std::string& ownerId) const {
    return lookUp(ownerToSession_, ownerId);
}

std::optional<std::string> GlimmetReturningPropOwnership::sessionTargeting(const std::string& targetId) const {
    return lookUp(targetToSession_, targetId);
}

void GlimmetReturningPropOwnership::reset() {
    sessionById_.clear();
    ownerToSession_.clear();
    targetToSession_.clear();
}

}  // namespace glimmets
