#include "ProfessorScribblesModel.h"

#include "Rendering/SpriteStemNaming.h"

namespace glimmets {

const std::vector<std::string>& ProfessorScribblesModel::clickReactionFrameStems() {
    static const auto stems = numberedStems("professor-scribbles-bright-idea", 0, 5);
    return stems;
}

}  // namespace glimmets
