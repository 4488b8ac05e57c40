// Written by the DEBUG Pose size panel. Edit scales there, then Save.
#pragma once

#include <string_view>

namespace glimmets::GlimmetPoseScaleSavedTable {

    inline constexpr std::string_view savedScales = R"pose-scales([:])pose-scales";
}
