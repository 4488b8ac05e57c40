#pragma once

#include <string>
#include <vector>

namespace glimmets {

class CaptainCrayonModel {
public:
    // The six frames of the power burst, played on a click.
    static const std::vector<std::string>& clickReactionFrameStems();
};

}  // namespace glimmets
