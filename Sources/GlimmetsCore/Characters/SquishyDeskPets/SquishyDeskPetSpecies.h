#pragma once

#include "SquishyDeskPetModel.h"

#include <array>
#include <string_view>

namespace glimmets {

// The squishy desk pets: one machine (SquishyDeskPetModel), one row each.
enum class SquishyDeskPetKind { dumpling, pudge, biscuit, tater, waffles, bean };

struct SquishyDeskPetMember {
    SquishyDeskPetKind kind;
    std::string_view speciesID;    // also the prefix of its art stems and of its display-scale key
    std::string_view displayName;
    std::string_view modelName;    // the class names of the species factory table
    std::string_view viewName;
    // The contact frame's insets from the 104 × 80 design at the user's scale, whatever the pixel
    // scale; otherwise from the panel the view asks for.
    bool contactInsetsFromDesign = false;
};

inline constexpr std::array<SquishyDeskPetMember, 6> squishyDeskPetMembers{{
    {SquishyDeskPetKind::dumpling, "dumpling", "Dumpling", "DumplingModel", "DumplingView"},
    {SquishyDeskPetKind::pudge, "pudge", "Pudge", "PudgeModel", "PudgeView"},
    {SquishyDeskPetKind::biscuit, "biscuit", "Biscuit", "SquishyBiscuitModel", "SquishyBiscuitView"},
    {SquishyDeskPetKind::tater, "tater", "Tater", "TaterModel", "TaterView"},
    {SquishyDeskPetKind::waffles, "waffles", "Waffles", "WafflesModel", "WafflesView"},
    {SquishyDeskPetKind::bean, "bean", "Bean", "BeanModel", "BeanView", true},
}};

constexpr const SquishyDeskPetMember& squishyDeskPetMember(SquishyDeskPetKind kind) {
    return squishyDeskPetMembers[static_cast<std::size_t>(kind)];
}

// A species' own model class: the shared machine under the species' id. Each member is a class of its
// own, so a view can tell its species' model from another squishy pet's.
template <SquishyDeskPetKind Kind>
class SquishyDeskPetSpeciesModel final : public SquishyDeskPetModel {
public:
    static constexpr SquishyDeskPetKind kind = Kind;
    static constexpr std::string_view speciesID = squishyDeskPetMember(Kind).speciesID;

    explicit SquishyDeskPetSpeciesModel(SquishyDeskPetTuning tuning = SquishyDeskPetTuning::catalogue(),
                                        std::function<double()> randomOpenInterval = nullptr)
        : SquishyDeskPetModel(speciesID, tuning, std::move(randomOpenInterval)) {}
};

using DumplingModel = SquishyDeskPetSpeciesModel<SquishyDeskPetKind::dumpling>;
using PudgeModel = SquishyDeskPetSpeciesModel<SquishyDeskPetKind::pudge>;
using SquishyBiscuitModel = SquishyDeskPetSpeciesModel<SquishyDeskPetKind::biscuit>;
using TaterModel = SquishyDeskPetSpeciesModel<SquishyDeskPetKind::tater>;
using WafflesModel = SquishyDeskPetSpeciesModel<SquishyDeskPetKind::waffles>;
using BeanModel = SquishyDeskPetSpeciesModel<SquishyDeskPetKind::bean>;

// The members share their states and tuning.
using DumplingState = SquishyDeskPetState;
using PudgeState = SquishyDeskPetState;
using SquishyBiscuitState = SquishyDeskPetState;
using TaterState = SquishyDeskPetState;
using WafflesState = SquishyDeskPetState;
using BeanState = SquishyDeskPetState;
using DumplingTuning = SquishyDeskPetTuning;
using PudgeTuning = SquishyDeskPetTuning;
using SquishyBiscuitTuning = SquishyDeskPetTuning;
using TaterTuning = SquishyDeskPetTuning;
using WafflesTuning = SquishyDeskPetTuning;
using BeanTuning = SquishyDeskPetTuning;

}  // namespace glimmets
