#pragma once

#include <string>
#include <vector>

namespace glimmets {

class ProfessorScribblesModel {
public:
    // The six frames of the bright idea, played on a click.
    static const std::vector<std::string>& clickReactionFrameStems();
};

}  // namespace glimmets
