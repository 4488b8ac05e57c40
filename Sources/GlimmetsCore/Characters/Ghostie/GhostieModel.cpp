/*
 * Builds the Ghostie's boo frame stems once, on first use, and returns that cached list every
 * time.
 */
#include "GhostieModel.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& GhostieModel::clickReactionFrameStems() {
    static const auto stems = numberedStems("ghostie-boo", 0, 5);
    return stems;
}

}  // namespace glimmets
