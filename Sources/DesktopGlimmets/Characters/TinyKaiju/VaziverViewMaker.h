#pragma once

#include "Runtime/Core/GlimmetContentView.h"

#include <memory>

namespace glimmets {

// A new Vaziver view, made beside the view so that its registration needs none of the view's headers.
std::unique_ptr<GlimmetContentView> makeVaziverView();

}  // namespace glimmets
