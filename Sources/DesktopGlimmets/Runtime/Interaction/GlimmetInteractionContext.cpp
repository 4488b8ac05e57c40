/*
 * Finds the nearest visible participant other than the source that passes the optional filter, by
 * handing the candidates' panel frames to the interaction geometry and mapping its index back.
 */
#include "Runtime/Interaction/GlimmetInteractionContext.h"

#include "Motion/GlimmetInteractionGeometry.h"

#include <vector>

namespace glimmets {

GlimmetInteractionParticipant* GlimmetInteractionContext::nearestParticipant(
    std::optional<double> maximumDistance,
    const std::function<bool(const GlimmetInteractionParticipant&)>& where) const {
    // Candidates and frames grow together, so an index into frames is also an index into
    // candidates.
    std::vector<GlimmetInteractionParticipant*> candidates;
    std::vector<DesktopRect> frames;
    for (auto* participant : participants) {
        if (participant == &source || !participant->isPanelVisible()) continue;
        if (where && !where(*participant)) continue;
        candidates.push_back(participant);
        frames.push_back(participant->panelFrame());
    }
    const auto index = GlimmetInteractionGeometry::nearestIndex(source.panelFrame(), frames, maximumDistance);
    return index ? candidates[*index] : nullptr;
}

}  // namespace glimmets
