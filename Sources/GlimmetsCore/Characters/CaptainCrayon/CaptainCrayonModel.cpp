/*
 * Builds the power-burst stem list on the first call and returns that same list on every later
 * call.
 */
#include "CaptainCrayonModel.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& CaptainCrayonModel::clickReactionFrameStems() {
    static const auto stems = numberedStems("captain-crayon-power-burst", 0, 5);
    return stems;
}

}  // namespace glimmets
