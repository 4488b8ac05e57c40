/*
 * Connects the runtime metrics and the resource ledger to the system log. bootstrap decides once
 * at launch whether each one collects; publishIfDue, once the metrics report that the interval has
 * passed, writes the metrics line, then the rare-life provider's line, then the ledger's line.
 * Each publish consumes both windows, so their counts restart after every write.
 */
#include "GlimmetRuntimeDiagnostics.h"

#include "Foundation/Log.h"
#include "Foundation/PreferencesSuite.h"
#include "GlimmetRuntimeMetrics.h"
#include "GlimmetRuntimeResourceLedger.h"

#include <optional>

namespace glimmets::GlimmetRuntimeDiagnostics {

namespace {
// Function-local static, empty until setRareLifeLogLineProvider installs one.
std::function<std::string()>& rareLifeLogLineProvider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

// Example: "GlimmetRuntimeDiagnostics enabled (...)" has no ": ", so it is split at the first
// space into the component "GlimmetRuntimeDiagnostics" and the message that follows.
void writeLine(std::string_view line) {
    // The system log puts "Component: " in front of each message; split the line back into both.
    const auto colon = line.find(": ");
    if (colon != std::string_view::npos) {
        logLine(line.substr(0, colon), line.substr(colon + 2));
        return;
    }
    const auto space = line.find(' ');
    if (space == std::string_view::npos) {
        logLine(line, {});
        return;
    }
    logLine(line.substr(0, space), line.substr(space + 1));
}

void bootstrap(const PreferencesSuite& defaults, const std::map<std::string, std::string, std::less<>>& environment) {
    std::optional<std::string_view> environmentValue;
    if (auto it = environment.find(environmentVariable); it != environment.end()) environmentValue = it->second;
    const bool defaultsEnabled = defaults.boolValue(userDefaultsKey);
    // Metrics and ledger apply the same rule to the same two inputs, so they switch on together.
    const bool enabled = GlimmetRuntimeMetrics::shouldEnable(environmentValue, defaultsEnabled);
    GlimmetRuntimeMetrics::setEnabled(enabled);
    GlimmetRuntimeResourceLedger::shared().setEnabled(
        GlimmetRuntimeResourceLedger::shouldEnable(environmentValue, defaultsEnabled));
    if (enabled) writeLine("GlimmetRuntimeDiagnostics enabled (local counters; not telemetry)");
}

void publishIfDue(double now) {
    // Returns before consuming anything, so counts keep building up until a publish is due.
    if (!GlimmetRuntimeMetrics::shouldPublish(now)) return;
    writeLine(GlimmetRuntimeMetrics::consumeSnapshot(now).logLine());
    if (const auto& provider = rareLifeLogLineProvider()) {
        if (const auto line = provider(); !line.empty()) writeLine(line);
    }
    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    if (ledger.isEnabled()) {
        // An empty ledger line is skipped, so a quiet ledger writes nothing.
        if (const auto line = ledger.consumeDiagnosticSnapshot().logLine(); !line.empty()) writeLine(line);
    }
}

void setRareLifeLogLineProvider(std::function<std::string()> provider) {
    rareLifeLogLineProvider() = std::move(provider);
}

}  // namespace glimmets::GlimmetRuntimeDiagnostics
