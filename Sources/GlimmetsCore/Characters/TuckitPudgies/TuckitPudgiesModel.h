#pragma once

#include "Characters/SquishyDeskPets/SquishyDeskPetModel.h"

#include <functional>
#include <string_view>

namespace glimmets {

// The line shares the squishy pets' states and tuning.
using TuckitPudgiesState = SquishyDeskPetState;
using TuckitPudgiesTuning = SquishyDeskPetTuning;

// Any of the six Tuckit Pudgies: the squishy desk-pet machine under one of the line's species ids.
// Main thread only.
class TuckitPudgiesModel final : public SquishyDeskPetModel {
public:
    // Throws std::invalid_argument for an id outside the line; the catalogue passes only the six.
    explicit TuckitPudgiesModel(std::string_view speciesID,
                                TuckitPudgiesTuning tuning = TuckitPudgiesTuning::catalogue(),
                                std::function<double()> randomOpenInterval = nullptr);

    std::string_view speciesID() const { return speciesIdentifier(); }
};

}  // namespace glimmets
