#include "SirLudwigModel.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& SirLudwigModel::clickReactionFrameStems() {
    static const auto stems = numberedStems("sir-ludwig-sword-swing", 0, 5);
    return stems;
}

}  // namespace glimmets
