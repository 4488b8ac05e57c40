#pragma once

#include <string>
#include <vector>

namespace glimmets {

class GhostieModel {
public:
    // The six frames of the boo, played on a click.
    static const std::vector<std::string>& clickReactionFrameStems();
};

}  // namespace glimmets
