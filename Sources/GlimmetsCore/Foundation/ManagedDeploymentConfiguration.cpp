/*
 * Turns the raw managed-preferences dictionary into a ManagedDeploymentConfiguration. Enum fields
 * are read through RawValueNames tables, which serve both directions of the string mapping;
 * free-text fields pass UnicodeText checks, and the support URL goes through Url::parse plus
 * scheme and component tests. A missing or unknown deployment mode yields the consumer
 * configuration outright; after that each field falls back on its own, so one bad value does not
 * discard the rest.
 */
#include "ManagedDeploymentConfiguration.h"

#include "RawValueTable.h"
#include "UnicodeText.h"

#include <algorithm>

namespace glimmets {

namespace {

using Config = ManagedDeploymentConfiguration;

// Both toString and the FromString functions below read these tables, so a name changed here
// changes both the value accepted and the value written.
constexpr RawValueNames<Config::DeploymentMode, 3> deploymentModes{
    "consumerDirect", "managedDeveloperID", "managedAppStore"
};
constexpr RawValueNames<Config::UpdateAuthority, 2> updateAuthorities{"glimmets", "organization"};
constexpr RawValueNames<Config::LaunchAtLoginPolicy, 3> launchAtLoginPolicies{"user", "organization", "prohibited"};

// Null when the key is missing; for a present key the result is the value's string() pointer,
// which the callers treat as absent when null.
const std::string* stringFor(const PreferenceValue::Dictionary& values, const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : it->second.string();
}

// Trimmed text of 1 to `limit` characters without control or format characters.
std::optional<std::string> boundedLabel(const std::string* value, std::size_t limit) {
    if (!value) return std::nullopt;
    const auto scalars = UnicodeText::decodeUtf8(*value);
    if (!scalars) return std::nullopt;
    // Trimming comes before the length test, so "  Ops  " counts 3 characters and is stored as
    // "Ops".
    const std::u32string_view trimmed = UnicodeText::trimmedWhitespaceAndNewlines(*scalars);
    // Whitespace-only text trims to empty and is refused; the limit is counted with
    // characterCount, not in bytes.
    if (trimmed.empty() || UnicodeText::characterCount(trimmed) > limit) return std::nullopt;
    if (std::any_of(trimmed.begin(), trimmed.end(), UnicodeText::isControlOrFormat)) return std::nullopt;
    return UnicodeText::encodeUtf8(trimmed);
}

// An https URL with a host and without credentials or fragment; a port, path and query may stay.
std::optional<Url> validatedHttpsURL(const std::string* value) {
    if (!value) return std::nullopt;
    const auto scalars = UnicodeText::decodeUtf8(*value);
    // The length limit applies to the whole text before parsing: 512 characters pass, 513 fail.
    if (!scalars || UnicodeText::characterCount(*scalars) > Config::supportURLLimit) return std::nullopt;
    auto url = Url::parse(*value);
    if (!url) return std::nullopt;
    if (UnicodeText::asciiLowercased(url->scheme()) != "https" || url->host().empty()) return std::nullopt;
    // Credentials and a fragment cause refusal; they are not stripped.
    if (url->user() || url->password() || url->fragment()) return std::nullopt;
    return url;
}

}  // namespace

ManagedDeploymentConfiguration ManagedDeploymentConfiguration::parse(const PreferenceValue::Dictionary& values) {
    const std::string* modeText = stringFor(values, "deploymentMode");
    // A non-string or unknown mode reads as absent, which the next line treats like
    // consumerDirect.
    const auto mode = modeText ? deploymentModeFromString(*modeText) : std::nullopt;
    // Returning consumer() here drops every other key, so an unmanaged device ignores stray
    // authority or policy values.
    if (!mode || *mode == DeploymentMode::consumerDirect) return consumer();

    ManagedDeploymentConfiguration configuration;
    configuration.deploymentMode = *mode;

    const std::string* authority = stringFor(values, "updateAuthority");
    // Only the exact raw value "glimmets" grants the app's own updater; missing, unknown or
    // differently cased text selects organization, the opposite of the consumer default.
    configuration.updateAuthority = authority && *authority == toString(UpdateAuthority::glimmets)
                                        ? UpdateAuthority::glimmets
                                        : UpdateAuthority::organization;

    const std::string* policy = stringFor(values, "launchAtLoginPolicy");
    // A missing or unrecognised policy becomes prohibited in managed mode, whereas consumer()
    // keeps user.
    configuration.launchAtLoginPolicy =
        (policy ? launchAtLoginPolicyFromString(*policy) : std::nullopt).value_or(LaunchAtLoginPolicy::prohibited);

    // A field that fails its check stays empty while the other fields still parse.
    configuration.organizationLabel = boundedLabel(stringFor(values, "organizationLabel"), organizationLabelLimit);
    configuration.supportURL = validatedHttpsURL(stringFor(values, "supportURL"));
    configuration.deploymentChannel = boundedLabel(stringFor(values, "deploymentChannel"), deploymentChannelLimit);
    return configuration;
}

std::string_view toString(ManagedDeploymentConfiguration::DeploymentMode mode) {
    return rawValueOf(deploymentModes, mode);
}
std::string_view toString(ManagedDeploymentConfiguration::UpdateAuthority authority) {
    return rawValueOf(updateAuthorities, authority);
}
std::string_view toString(ManagedDeploymentConfiguration::LaunchAtLoginPolicy policy) {
    return rawValueOf(launchAtLoginPolicies, policy);
}

std::optional<ManagedDeploymentConfiguration::DeploymentMode> deploymentModeFromString(std::string_view text) {
    return caseForRawValue(deploymentModes, text);
}
std::optional<ManagedDeploymentConfiguration::UpdateAuthority> updateAuthorityFromString(std::string_view text) {
    return caseForRawValue(updateAuthorities, text);
}
std::optional<ManagedDeploymentConfiguration::LaunchAtLoginPolicy> launchAtLoginPolicyFromString(
    std::string_view text) {
    return caseForRawValue(launchAtLoginPolicies, text);
}

}  // namespace glimmets
