#pragma once

#include "PreferenceValue.h"
#include "Url.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// What an organisation that deploys the application has set in its managed preferences. Parsing never
// fails: anything unrecognised or malformed falls back to the safe value of its field.
struct ManagedDeploymentConfiguration {
    enum class DeploymentMode { consumerDirect, managedDeveloperID, managedAppStore };
    enum class UpdateAuthority { glimmets, organization };
    enum class LaunchAtLoginPolicy { user, organization, prohibited };

    static constexpr std::size_t organizationLabelLimit = 80;
    static constexpr std::size_t deploymentChannelLimit = 40;
    static constexpr std::size_t supportURLLimit = 512;

    DeploymentMode deploymentMode = DeploymentMode::consumerDirect;
    UpdateAuthority updateAuthority = UpdateAuthority::glimmets;
    LaunchAtLoginPolicy launchAtLoginPolicy = LaunchAtLoginPolicy::user;
    std::optional<std::string> organizationLabel;  // trimmed, 1 to 80 characters
    std::optional<Url> supportURL;                 // https only
    std::optional<std::string> deploymentChannel;  // trimmed, 1 to 40 characters

    // Not managed: the application's own updater and the user decide.
    static ManagedDeploymentConfiguration consumer() { return {}; }
    // The managed suite's keys and values.
    static ManagedDeploymentConfiguration parse(const PreferenceValue::Dictionary& values);

    bool isManaged() const { return deploymentMode != DeploymentMode::consumerDirect; }
    bool allowsInAppUpdates() const { return !isManaged() || updateAuthority == UpdateAuthority::glimmets; }
    bool allowsUserLaunchAtLoginChanges() const {
        return !isManaged() || launchAtLoginPolicy == LaunchAtLoginPolicy::user;
    }

    bool operator==(const ManagedDeploymentConfiguration&) const = default;
};

std::string_view toString(ManagedDeploymentConfiguration::DeploymentMode mode);
std::string_view toString(ManagedDeploymentConfiguration::UpdateAuthority authority);
std::string_view toString(ManagedDeploymentConfiguration::LaunchAtLoginPolicy policy);
// Exact, case-sensitive raw values.
std::optional<ManagedDeploymentConfiguration::DeploymentMode> deploymentModeFromString(std::string_view text);
std::optional<ManagedDeploymentConfiguration::UpdateAuthority> updateAuthorityFromString(std::string_view text);
std::optional<ManagedDeploymentConfiguration::LaunchAtLoginPolicy> launchAtLoginPolicyFromString(
    std::string_view text);

}  // namespace glimmets
