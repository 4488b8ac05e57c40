/*
 * Builds the one-line managed status and the multi-line support diagnostic from a managed
 * deployment configuration, screening each free-text value through mayPublish first. mayPublish
 * lower-cases the value and searches it for credential-like words, then repeats the search on the
 * percent-decoded form when decoding gives one. render writes the enum fields directly and reuses
 * safeStatusLine. It turns each optional text field into a "name: value", "none" or "omitted" line
 * through fieldLine, and ends with the fixed network category list.
 */
#include "ManagedDeploymentDiagnosticExport.h"

#include "UnicodeText.h"
#include "Url.h"

#include <algorithm>
#include <optional>

namespace glimmets {

namespace {

// Matched as substrings of the lower-cased value. "eyj" opens a Base64-encoded JSON object (a web
// token); "sk-" begins a common style of secret API key.
constexpr std::array<std::string_view, 16> unpublishableWords{
    "bearer", "token",  "keychain", "password", "passwd",      "pairing", "credential", "secret",
    "apple id", "appleid", "unlock", "entitlement", "api_key", "apikey", "eyj",        "sk-",
};

// Only ASCII letters are lower-cased, so "BEARER" matches "bearer" but a non-ASCII look-alike
// letter does not; one word found anywhere in the value is enough to reject it.
bool containsUnpublishableWord(std::string_view value) {
    const std::string lowered = UnicodeText::asciiLowercased(value);
    return std::any_of(unpublishableWords.begin(), unpublishableWords.end(),
                       [&](std::string_view word) { return lowered.find(word) != std::string::npos; });
}

// Three outcomes: an absent value prints "none", a value that fails mayPublish prints "omitted" so
// the field's presence still shows, otherwise the value itself; e.g. a label "Team Secret Ops"
// gives "organizationLabel: omitted".
std::string fieldLine(std::string_view name, const std::optional<std::string>& value) {
    std::string line(name);
    if (!value) return line + ": none";
    if (!ManagedDeploymentDiagnosticExport::mayPublish(*value)) return line + ": omitted";
    return line + ": " + *value;
}

}  // namespace

bool ManagedDeploymentDiagnosticExport::mayPublish(std::string_view value) {
    if (containsUnpublishableWord(value)) return false;
    // An escaped word ("%74oken") must not slip past the test.
    const auto decoded = Url::percentDecoded(value);
    // When percentDecoded gives no value, the raw-text check alone decides.
    return !(decoded && containsUnpublishableWord(*decoded));
}

std::string ManagedDeploymentDiagnosticExport::safeStatusLine(const ManagedDeploymentConfiguration& configuration) {
    // An unmanaged configuration yields only "Not managed", with no authority, policy or label.
    if (!configuration.isManaged()) return "Not managed";
    std::string line = "Managed by your organization · Updates: ";
    line.append(toString(configuration.updateAuthority));
    line.append(" · Launch at login: ");
    line.append(toString(configuration.launchAtLoginPolicy));
    // Here a label that fails mayPublish is dropped silently rather than marked omitted, so the
    // status line never shows it.
    if (configuration.organizationLabel && mayPublish(*configuration.organizationLabel)) {
        line.append(" · ").append(*configuration.organizationLabel);
    }
    return line;
}

std::string ManagedDeploymentDiagnosticExport::render(const ManagedDeploymentConfiguration& configuration) {
    std::optional<std::string> supportURL;
    // The URL is turned into its absolute string first so that it passes through the same
    // fieldLine screening as the text fields.
    if (configuration.supportURL) supportURL = configuration.supportURL->absoluteString();

    std::string text = "Managed deployment diagnostic";
    auto line = [&text](std::string_view content) { text.append("\n").append(content); };
    line("deploymentMode: " + std::string(toString(configuration.deploymentMode)));
    line("updateAuthority: " + std::string(toString(configuration.updateAuthority)));
    line("launchAtLoginPolicy: " + std::string(toString(configuration.launchAtLoginPolicy)));
    line("safeStatus: " + safeStatusLine(configuration));
    line(fieldLine("organizationLabel", configuration.organizationLabel));
    line(fieldLine("supportURL", supportURL));
    line(fieldLine("deploymentChannel", configuration.deploymentChannel));
    line("network:");
    // Every category is printed with its fixed hostname text; nothing in this list comes from the
    // configuration.
    for (const auto& category : networkCategories) {
        line("- " + std::string(category.name) + ": " + std::string(category.hostname));
    }
    return text;
}

}  // namespace glimmets
