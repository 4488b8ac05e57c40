#include "Characters/Circus/CannonPayloadInteraction.h"

namespace glimmets {

namespace {

std::optional<std::string> lookup(const std::map<std::string, std::string>& map, const std::string& key) {
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

}  // namespace

CannonPayloadTeardownPlan CannonPayloadTeardownPlan::plan(CannonPayloadTeardownReason reason) {
    switch (reason) {
    case CannonPayloadTeardownReason::userTookPayload: return {false, true, true};
    case CannonPayloadTeardownReason::launched: return {true, true, false};
    default: return {true, true, true};
    }
}

std::optional<std::string> CannonPayloadInteraction::ownsPayload(const std::string& cannonId) const {
    return lookup(cannonToPayload_, cannonId);
}

std::optional<std::string> CannonPayloadInteraction::owner(const std::string& payloadId) const {
    return lookup(payloadToCannon_, payloadId);
}

bool CannonPayloadInteraction::tryClaim(const std::string& cannonId, const std::string& payloadId) {
    if (const auto held = ownsPayload(cannonId); held && *held != payloadId) return false;
    if (const auto holder = owner(payloadId); holder && *holder != cannonId) return false;
    cannonToPayload_[cannonId] = payloadId;
    payloadToCannon_[payloadId] = cannonId;
    return true;
}

void CannonPayloadInteraction::release(const std::optional<std::string>& cannonId,
                                       const std::optional<std::string>& payloadId) {
    if (cannonId) {
        if (const auto held = cannonToPayload_.find(*cannonId); held != cannonToPayload_.end()) {
            payloadToCannon_.erase(held->second);
            cannonToPayload_.erase(held);
        }
    }
    if (payloadId) {
        if (const auto holder = payloadToCannon_.find(*payloadId); holder != payloadToCannon_.end()) {
            cannonToPayload_.erase(holder->second);
            payloadToCannon_.erase(holder);
        }
    }
}

void CannonPayloadInteraction::reset() {
    cannonToPayload_.clear();
    payloadToCannon_.clear();
}

}  // namespace glimmets
