#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace glimmets {

class PreferencesSuite;

// Switches the runtime metrics and the resource ledger on at launch from a developer setting, and
// writes their lines to the system log every 2 s of enabled running. Main thread only.
namespace GlimmetRuntimeDiagnostics {

inline constexpr std::string_view userDefaultsKey = "desktopglimmets.diagnostics.runtime";
inline constexpr std::string_view environmentVariable = "GLIMMETS_RUNTIME_DIAGNOSTICS";

// Once at launch. The setting is not watched afterwards: a change takes effect at the next launch.
void bootstrap(const PreferencesSuite& defaults, const std::map<std::string, std::string, std::less<>>& environment);

// Called by the display clock after it recorded a frame, while the metrics are on.
void publishIfDue(double now);

// The rare-life director's summary line for each publish; its owner installs it.
void setRareLifeLogLineProvider(std::function<std::string()> provider);

// Writes one "Component: message" runtime line to the system log.
void writeLine(std::string_view line);

}  // namespace GlimmetRuntimeDiagnostics

}  // namespace glimmets
