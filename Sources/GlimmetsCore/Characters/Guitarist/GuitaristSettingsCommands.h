#pragma once

#include <optional>
#include <string>

namespace glimmets {

class GlimmetSettings;

// What the Guitarist's two settings commands do with the value their menu item carries: only an
// exact raw value ("full", "subtle", "off"; "low", "medium", "high") is stored, through the
// settings' setter (which posts the change); anything else, or no string at all, changes nothing.
// Each answers whether it stored a value, so the caller knows to sync the view.
namespace GuitaristSettingsCommands {
bool setStringLight(GlimmetSettings& settings, const std::optional<std::string>& representedObject);
bool setChoreographyMode(GlimmetSettings& settings, const std::optional<std::string>& representedObject);
}  // namespace GuitaristSettingsCommands

}  // namespace glimmets
