#pragma once

#include "GlimmetPoseScaleRules.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The saved pose scales, kept in a generated source file that the developer sizing panel writes.
namespace GlimmetPoseScaleCatalog {

// The saved table, read once from the generated file on first use.
const GlimmetPoseScaleTable& savedScaleBySpecies();

// The scale of one stem from the saved table (no live table).
double scale(const std::string& speciesID, const std::string& stem);

// The whole text of the generated file for a table: species and stems in ascending order,
// scales clamped and written with four decimals.
std::string generatedSource(const GlimmetPoseScaleTable& records);

// Reads the table text that generatedSource writes; no value when it is not such a text.
std::optional<GlimmetPoseScaleTable> parseTableText(std::string_view text);

}  // namespace GlimmetPoseScaleCatalog

}  // namespace glimmets
