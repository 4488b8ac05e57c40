#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Read access to process environment variables: the value of a name, or none when it is unset.
// The application passes a lookup over the real environment; tests pass a fixed map.
using GlimmetEnvironment = std::function<std::optional<std::string>(std::string_view name)>;

GlimmetEnvironment environmentFromMap(std::map<std::string, std::string, std::less<>> values);

// An environment switch is on only when its value is exactly "1".
bool isEnvironmentSwitchOn(const GlimmetEnvironment& environment, std::string_view name);

}  // namespace glimmets
