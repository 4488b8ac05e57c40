#pragma once

#include <string>
#include <vector>

namespace glimmets {

class SirLudwigModel {
public:
    // The six frames of the sword swing, played on a click.
    static const std::vector<std::string>& clickReactionFrameStems();
};

}  // namespace glimmets
