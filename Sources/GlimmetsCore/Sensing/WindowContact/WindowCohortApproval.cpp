/*
 * Turns an owner's species proposals into granted window interaction profiles, deferred traits and
 * rejections. validate requires approval, then checks each proposal in order against the species
 * catalogue and earlier proposals. It grants only the traits that are both proposed and in the
 * runtime set.
 */
#include "Sensing/WindowContact/WindowCohortApproval.h"

#include "Catalog/GlimmetSpeciesCatalog.h"

#include <set>

namespace glimmets {

const WindowInteractionTraitSet& WindowCohortApproval::runtimeTraits() {
    // An immediately invoked lambda builds the set once, as every known trait except
    // squishesBetweenSurfaces.
    static const WindowInteractionTraitSet traits = [] {
        WindowInteractionTraitSet all(allWindowInteractionTraitIDs.begin(), allWindowInteractionTraitIDs.end());
        all.erase(WindowInteractionTraitID::squishesBetweenSurfaces);
        return all;
    }();
    return traits;
}

WindowCohortValidation WindowCohortApproval::validate(bool ownerApproved,
                                                      const std::vector<WindowCohortProposal>& proposals) {
    WindowCohortValidation result;
    if (!ownerApproved) {
        // Unapproved with proposals gives a single notApproved rejection; unapproved with none
        // gives an empty result.
        if (!proposals.empty()) result.rejections.push_back(WindowCohortRejection::notApproved());
        return result;
    }

    const WindowInteractionTraitSet& supported = runtimeTraits();
    std::set<std::string, std::less<>> seen;
    for (const auto& proposal : proposals) {
        if (!GlimmetSpeciesCatalog::listing(proposal.speciesID)) {
            result.rejections.push_back(WindowCohortRejection::unknownSpecies(proposal.speciesID));
            continue;
        }
        // Only listed species reach seen, so an unknown species that is repeated is reported as
        // unknown each time.
        if (!seen.insert(proposal.speciesID).second) {
            result.rejections.push_back(WindowCohortRejection::duplicateSpecies(proposal.speciesID));
            continue;
        }
        const auto granted = [&](WindowInteractionTraitID trait) {
            return supported.contains(trait) && proposal.traits.contains(trait);
        };
        using T = WindowInteractionTraitID;
        // The sixth profile field is set false for each accepted species, whatever traits were
        // proposed.
        result.profiles[proposal.speciesID] = WindowInteractionProfile{
            granted(T::standsOnWindowEdges),
            granted(T::ridesMovingWindows),
            granted(T::pushedByWindowEdges),
            granted(T::scoopedByResizeEdges),
            granted(T::clingsToWindowEdges),
            false,
            granted(T::inheritsReleaseVelocity),
            WindowInteractionTuning::zero,
        };
        // This trait is outside the runtime set, so proposing it records it as deferred and never
        // grants it.
        if (proposal.traits.contains(T::squishesBetweenSurfaces)) {
            result.deferred[proposal.speciesID] = {T::squishesBetweenSurfaces};
        }
    }
    return result;
}

}  // namespace glimmets
