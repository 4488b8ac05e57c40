/*
 * Hashes a contact key by starting from the session id's hash, then mixing in the window id's hash
 * and the edge kind with shifts, xor and a fixed constant.
 */
#include "Sensing/WindowContact/WindowContactMode.h"

std::size_t std::hash<glimmets::WindowContactKey>::operator()(const glimmets::WindowContactKey& key) const noexcept {
    std::size_t seed = std::hash<glimmets::ExternalWindowObservationSessionID>{}(key.sessionID);
    const auto mix = [&seed](std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<glimmets::ExternalWindowID>{}(key.windowID));
    mix(static_cast<std::size_t>(key.edge));
    return seed;
}
