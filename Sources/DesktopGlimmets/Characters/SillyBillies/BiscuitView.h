#pragma once

#include "SillyBillyView.h"

#include "Characters/SillyBillies/BiscuitModel.h"

namespace glimmets {

// Biscuit's view: the goats' view in Biscuit's look, its panel following the canvas of every state
// (the walk's from its prepared clip), the snoot cut from its sheet and the bale hop's four stills.
class BiscuitView final : public SillyBillyView {
public:
    explicit BiscuitView(Services services = {}) : SillyBillyView(SillyBillyLooks::biscuit(), std::move(services)) {}

    // Places a hay bale beside Biscuit. No menu offers it while the hay bale is switched off.
    void dropHayBale();

protected:
    std::optional<SillyBillyPose> readModel(const GlimmetBehavior& behavior) override;
};

}  // namespace glimmets
