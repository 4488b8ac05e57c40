/*
 * Each function builds its stem list from a bobblehead definition on first call, stores it in a
 * function-local static and returns a reference that stays valid for the program's lifetime; C++
 * makes that first initialization thread-safe. Vodizada has three lists, while Vaziver, Zozizaviro
 * and Rareduzude each have only their full asset list.
 */
#include "Characters/Bobbleheads/TinyKaijuBobbleheadStems.h"

#include "Characters/Bobbleheads/BobbleheadDefinition.h"

namespace glimmets::TinyKaijuBobbleheadIdentity {

const std::vector<std::string>& requiredLayerStems() {
    static const auto stems = BobbleheadDefinition::vodizada().requiredLayerStems();
    return stems;
}

const std::vector<std::string>& expressionHeadStems() {
    static const auto stems = BobbleheadDefinition::vodizada().expressionHeadStems();
    return stems;
}

const std::vector<std::string>& allAssetStems() {
    static const auto stems = BobbleheadDefinition::vodizada().allAssetStems();
    return stems;
}

const std::vector<std::string>& vaziverAllAssetStems() {
    static const auto stems = BobbleheadDefinition::vaziver().allAssetStems();
    return stems;
}

const std::vector<std::string>& zozizaviroAllAssetStems() {
    static const auto stems = BobbleheadDefinition::zozizaviro().allAssetStems();
    return stems;
}

const std::vector<std::string>& rareduzudeAllAssetStems() {
    static const auto stems = BobbleheadDefinition::rareduzude().allAssetStems();
    return stems;
}

}  // namespace glimmets::TinyKaijuBobbleheadIdentity
