#pragma once

#include <cstdint>
#include <string_view>

namespace glimmets {

// What orders the creatures of one world pass: every pass over them walks this order, so that joint
// acts pick the same partners frame after frame whatever order the creatures registered in.
struct GlimmetParticipantOrderKey {
    std::string_view positionStoreId;
    double panelMinX = 0;
    double panelMinY = 0;
    std::uint64_t windowNumber = 0;
};

namespace GlimmetParticipantOrder {

// Store id, then panel x, then panel y, then window number, all ascending.
bool precedes(const GlimmetParticipantOrderKey& a, const GlimmetParticipantOrderKey& b);

}  // namespace GlimmetParticipantOrder

}  // namespace glimmets
