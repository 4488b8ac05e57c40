#pragma once

// Goats on a windowless desktop for the goats' group-gag coordinators: real goat models that never
// step, so a goat stays in the state a test puts it in.

#include "Characters/SillyBillies/SillyBillyFloorGoat.h"

#include "../GroupGagTestSupport.h"

namespace glimmets::testsupport {

struct GoatDesk : GagDesk {
    bool reducedMotion = false;

    // A goat whose panel's bottom centre stands at (x, floorY).
    template <class Model>
    GagCreature& goat(double x, double floorY = 0) {
        return add(std::make_unique<Model>(), {x - 40, floorY, 80, 80});
    }
    std::function<bool()> reader() {
        return [this] { return reducedMotion; };
    }
    static SillyBillyFloorGoat floorGoat(const GagCreature& creature) { return *SillyBillyFloorGoat::of(creature); }
    static bool fainting(const GagCreature& creature) { return floorGoat(creature).isFainting(); }
};

}  // namespace glimmets::testsupport
