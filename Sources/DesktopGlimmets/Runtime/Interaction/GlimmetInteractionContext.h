#pragma once

#include "Runtime/Interaction/GlimmetInteractionParticipant.h"

#include <functional>
#include <optional>
#include <span>

namespace glimmets {

// What a coordinator gets for one tick: the creature being ticked and every creature of the pass,
// in participant order, the source included. Built fresh for each call; it borrows the pass's list.
struct GlimmetInteractionContext {
    GlimmetInteractionParticipant& source;
    std::span<GlimmetInteractionParticipant* const> participants;

    // The visible participant other than the source that matches, whose panel centre is nearest to
    // the source's (ties: the earlier one); candidates beyond the limit (negative counts as 0) are
    // skipped.
    GlimmetInteractionParticipant* nearestParticipant(
        std::optional<double> maximumDistance,
        const std::function<bool(const GlimmetInteractionParticipant&)>& where) const;
};

}  // namespace glimmets
