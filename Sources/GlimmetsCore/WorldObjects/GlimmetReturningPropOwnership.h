#pragma once

#include "WorldObjects/GlimmetReturningPropSession.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace glimmets {

// Lets each creature take part in at most one returning-prop flight at a time, as thrower or as target.
// Main thread only.
class GlimmetReturningPropOwnership final {
public:
    // Claims the owner and the target (an empty target id counts as none) for the session. Refused for
    // an empty owner or session id, a creature busy in another flight in either role, or a session id
    // already claimed with another identity. Claiming again with the same identity changes nothing.
    bool tryClaim(const GlimmetReturningPropSessionIdentity& identity);
    // Releases the claims of the session found by its id, else by its owner, else by its target.
    void release(const std::optional<std::string>& sessionId, const std::optional<std::string>& ownerId = std::nullopt,
                 const std::optional<std::string>& targetId = std::nullopt);
    std::optional<GlimmetReturningPropSessionIdentity> identity(const std::string& sessionId) const;
    std::optional<std::string> sessionOwnedBy(const std::string& ownerId) const;
    std::optional<std::string> sessionTargeting(const std::string& targetId) const;
    std::size_t activeSessionCount() const { return sessionById_.size(); }
    bool hasActiveOwnership() const { return !sessionById_.empty(); }
    void reset();

private:
    std::unordered_map<std::string, GlimmetReturningPropSessionIdentity> sessionById_;
    std::unordered_map<std::string, std::string> ownerToSession_;
    std::unordered_map<std::string, std::string> targetToSession_;
};

}  // namespace glimmets
