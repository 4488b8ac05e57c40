#pragma once

#include <string>
#include <vector>

namespace glimmets::TinyKaijuBobbleheadIdentity {

// Derived once from the bobblehead definitions; Vodizada's unless named otherwise.
const std::vector<std::string>& requiredLayerStems();
const std::vector<std::string>& expressionHeadStems();
const std::vector<std::string>& allAssetStems();
const std::vector<std::string>& vaziverAllAssetStems();
const std::vector<std::string>& zozizaviroAllAssetStems();
const std::vector<std::string>& rareduzudeAllAssetStems();

}  // namespace glimmets::TinyKaijuBobbleheadIdentity
