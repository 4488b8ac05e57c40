#pragma once

#include "Characters/SquishyDeskPets/SquishyDeskPetView.h"
#include "Characters/TuckitPudgies/TuckitPudgiesModel.h"
#include "TuckitPudgiesRenderer.h"

namespace glimmets {

// The one view of all six Tuckit Pudgies: the squishy pets' view (press to squish, drag from 4 points
// to throw, a size of the user's kept under the species' id) drawing the species' art. Its panel is as
// wide as the art needs: the reference panel's height, and the width of the species' shared canvas at
// that height when it is wider than the reference panel. It shows only a model of its own species.
class TuckitPudgiesView final : public SquishyDeskPetView {
public:
    // Throws std::invalid_argument for an id outside the line; the catalogue passes only the six.
    explicit TuckitPudgiesView(std::string_view speciesID, std::shared_ptr<PreferencesSuite> defaults = nullptr);

    // The panel before the user's scale.
    DesktopSize fittedPanel() const;
    DesktopSize preferredSize() const override;

protected:
    SquishyDeskPetModel* ownModel(const GlimmetBehavior& behavior) const override;
};

}  // namespace glimmets
