#pragma once

#include <string>
#include <vector>

namespace glimmets {

class PrincessDazovovModel {
public:
    // The six frames of the click reaction, played on a click.
    static const std::vector<std::string>& clickReactionFrameStems();
};

}  // namespace glimmets
