#pragma once

#include <functional>
#include <string_view>

namespace glimmets {

// Single-line log with a component prefix ("GlimmetRuntime: putAwayAll invoked controllers=2").
// The core only formats; the host installs the sink (stderr by default).
using LogSink = std::function<void(std::string_view component, std::string_view message)>;

void setLogSink(LogSink sink);
void logLine(std::string_view component, std::string_view message);

}  // namespace glimmets
