#pragma once

#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Foundation/PreferenceValue.h"
#include "Foundation/PreferencesSuite.h"
#include "Foundation/Url.h"

#include <memory>
#include <optional>

namespace glimmets {

// The organisation's managed deployment record, read afresh from the managed preferences on every
// access (an organisation may change it while the application runs).
namespace DesktopManagedDeployment {

// The managed suite to read; none reads as not managed.
void install(std::shared_ptr<const PreferencesSuite> managedSuite);
ManagedDeploymentConfiguration current();

}  // namespace DesktopManagedDeployment

namespace DesktopPrivacyDataActions {

inline constexpr const char* privacyPolicyInfoKey = "GlimmetsPrivacyPolicyURL";

// The build's privacy-policy link from its information entries: a string that trims to an https
// address; nothing for anything else.
std::optional<Url> configuredPrivacyPolicyURL(const PreferenceValue::Dictionary& bundleInfo);

}  // namespace DesktopPrivacyDataActions

}  // namespace glimmets
