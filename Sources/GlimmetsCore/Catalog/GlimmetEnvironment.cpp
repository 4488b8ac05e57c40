/*
 * Backs the environment lookup with a map for tests, and reads an on/off switch from any
 * environment.
 */
#include "GlimmetEnvironment.h"

namespace glimmets {

GlimmetEnvironment environmentFromMap(std::map<std::string, std::string, std::less<>> values) {
    return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

bool isEnvironmentSwitchOn(const GlimmetEnvironment& environment, std::string_view name) {
    // An empty std::function would throw std::bad_function_call if called, so a missing
    // environment counts as every switch off.
    if (!environment) return false;
    return environment(name) == "1";
}

}  // namespace glimmets
