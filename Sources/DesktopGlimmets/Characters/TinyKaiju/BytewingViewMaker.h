#pragma once

#include "Runtime/Core/GlimmetContentView.h"

#include <memory>

namespace glimmets {

// A new Bytewing view, made beside the view so that its registration needs none of the view's headers.
std::unique_ptr<GlimmetContentView> makeBytewingView();

}  // namespace glimmets
