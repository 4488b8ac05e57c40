#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Companion/TuckitEnvironmentDescriptor.h"

namespace glimmets {

// The built-in environments of the companion app.
namespace TuckitEnvironmentCatalog {

const TuckitEnvironmentID& openPlaygroundID();  // "open-playground"
const TuckitEnvironmentID& playroomID();        // "playroom"
const TuckitEnvironmentDescriptor& openPlayground();
const TuckitEnvironmentDescriptor& playroom();
// [openPlayground, playroom]
const std::vector<TuckitEnvironmentDescriptor>& all();

// The first environment of all() whose id is exactly this one (case matters).
std::optional<TuckitEnvironmentDescriptor> descriptor(const TuckitEnvironmentID& id);
std::optional<TuckitEnvironmentDescriptor> descriptor(std::string_view id);

}  // namespace TuckitEnvironmentCatalog

}  // namespace glimmets
