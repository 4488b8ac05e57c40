#include "PrincessDazovovModel.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& PrincessDazovovModel::clickReactionFrameStems() {
    static const auto stems = numberedStems("princess-dazovov-click-reaction", 0, 5);
    return stems;
}

}  // namespace glimmets
