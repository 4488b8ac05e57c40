#pragma once

#include "Sensing/WindowContact/GlimmetWindowInteractionCatalog.h"
#include "Sensing/WindowContact/WindowInteractionProfile.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {

// One species proposed for a window cohort, with the traits it should have.
struct WindowCohortProposal {
    std::string speciesID;
    WindowInteractionTraitSet traits;

    bool operator==(const WindowCohortProposal&) const = default;
};

// Why a proposal was turned down. `speciesID` is empty for `notApproved`.
struct WindowCohortRejection {
    enum class Kind { unknownSpecies, duplicateSpecies, notApproved };

    Kind kind = Kind::notApproved;
    std::string speciesID;

    static WindowCohortRejection unknownSpecies(std::string speciesID) {
        return {Kind::unknownSpecies, std::move(speciesID)};
    }
    static WindowCohortRejection duplicateSpecies(std::string speciesID) {
        return {Kind::duplicateSpecies, std::move(speciesID)};
    }
    static WindowCohortRejection notApproved() { return {Kind::notApproved, {}}; }

    bool operator==(const WindowCohortRejection&) const = default;
};

struct WindowCohortValidation {
    WindowInteractionProfileTable profiles;                                  // granted, per accepted species
    std::map<std::string, WindowInteractionTraitSet, std::less<>> deferred;  // proposed but not supported yet
    std::vector<WindowCohortRejection> rejections;                           // in proposal order

    bool operator==(const WindowCohortValidation&) const = default;
};

namespace WindowCohortApproval {

// Every trait except `squishesBetweenSurfaces`. Built once.
const WindowInteractionTraitSet& runtimeTraits();

// Nothing is granted without the owner's approval; unknown species and repeats are rejected (the first
// proposal of a species wins); granted profiles carry the zero tuning.
WindowCohortValidation validate(bool ownerApproved, const std::vector<WindowCohortProposal>& proposals);

}  // namespace WindowCohortApproval

// Tunings for cohort members; `validate` does not apply them.
namespace WindowCohortTuning {

inline constexpr WindowInteractionTuning grounded = WindowInteractionTuning::make(0, 0, 0.35, 0.2, 0, 0).value();
inline constexpr WindowInteractionTuning bouncy = WindowInteractionTuning::make(0, 0, 0.15, 0.55, 0.45, 220).value();
inline constexpr WindowInteractionTuning sticky = WindowInteractionTuning::make(6, 3, 0.45, 0.1, 0.25, 90).value();
inline constexpr WindowInteractionTuning heavy = WindowInteractionTuning::make(0, 0, 0.65, 0.05, 0.1, 36).value();

}  // namespace WindowCohortTuning

}  // namespace glimmets
