/*
 * `std::tie` compares field by field, so a later field decides only when every earlier one is
 * equal.
 */
#include "World/GlimmetParticipantOrder.h"

#include <tuple>

namespace glimmets::GlimmetParticipantOrder {

bool precedes(const GlimmetParticipantOrderKey& a, const GlimmetParticipantOrderKey& b) {
    return std::tie(a.positionStoreId, a.panelMinX, a.panelMinY, a.windowNumber) <
           std::tie(b.positionStoreId, b.panelMinX, b.panelMinY, b.windowNumber);
}

}  // namespace glimmets::GlimmetParticipantOrder
