#pragma once

#include <string_view>

namespace glimmets {

// The system log: single lines "Component: message" on standard error.
namespace SystemLog {
// Routes the core's log lines here; call once at start-up.
void install();
void write(std::string_view component, std::string_view message);
}  // namespace SystemLog

}  // namespace glimmets
