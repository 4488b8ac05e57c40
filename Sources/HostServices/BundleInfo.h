#pragma once

#include "Foundation/PreferenceValue.h"

#include <filesystem>

namespace glimmets {

class ResourceBundle;

// The build's information entries: the JSON object of "BundleInfo.json" in the application's resource
// bundle, read into a dictionary in which strings stay strings and Booleans stay Booleans (a true is
// never the text "true", nor the other way round). A missing file is an empty dictionary; a file that
// cannot be read or is not a JSON object is an empty dictionary and a log line.
namespace BundleInfo {

inline constexpr const char* fileName = "BundleInfo";

PreferenceValue::Dictionary load(const ResourceBundle& bundle);
PreferenceValue::Dictionary loadFile(const std::filesystem::path& file);
// The entries of the application's bundle, read on first use.
const PreferenceValue::Dictionary& main();

}  // namespace BundleInfo

}  // namespace glimmets
