#include "TuckitPudgiesModel.h"

#include "Catalog/TuckitPudgiesIdentity.h"

namespace glimmets {

TuckitPudgiesModel::TuckitPudgiesModel(std::string_view speciesID, TuckitPudgiesTuning tuning,
                                       std::function<double()> randomOpenInterval)
    // The identity's own text: the machine keeps a view of the id, which must outlive the model.
    : SquishyDeskPetModel(TuckitPudgiesIdentity::requireSpeciesID(speciesID), tuning, std::move(randomOpenInterval)) {}

}  // namespace glimmets
