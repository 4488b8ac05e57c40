// The street fighters' props fill their slot of every world-object coordinator the app makes. Vovad's
// registration claims his kinds; Razor's are claimed here until his own registration carries them.

#include "Characters/NeonGauntlet/NeonGauntletWorldObjectFamily.h"
#include "Hosting/GlimmetRegistrationTable.h"

#include <memory>

namespace glimmets {

namespace {

bool registerNeonGauntletProps() {
    using K = GlimmetWorldObjectKind;
    using C = GlimmetWorldObjectModelClass;
    constexpr auto slot = GlimmetWorldObjectFamilySlot::neonGauntletProps;
    GlimmetWorldObjectFamilies& families = GlimmetWorldObjectFamilies::shared();
    bool accepted = families.add(slot, [] { return std::make_shared<NeonGauntletWorldObjectFamily>(); });
    accepted = families.claim({.modelClass = C::razor,
                                        .slot = slot,
                                        .kinds = {K::beerBottle, K::trashBin, K::policeBaton},
                                        .passesOtherKindsOn = true}) && accepted;
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerNeonGauntletProps())

}  // namespace glimmets
