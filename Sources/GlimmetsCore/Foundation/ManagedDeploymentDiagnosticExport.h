#pragma once

#include "ManagedDeploymentConfiguration.h"

#include <array>
#include <string>
#include <string_view>

namespace glimmets {

// The settings window's status line and the diagnostic text copied for an organisation's support staff.
// A value that looks like it could carry a credential is never echoed: it is left out of the status
// line and shown as "omitted" in the diagnostic.
namespace ManagedDeploymentDiagnosticExport {

inline constexpr std::string_view hostnameNotPublished = "hostname not published";

struct NetworkCategory {
    std::string_view name;
    std::string_view hostname;
};

inline constexpr std::array<NetworkCategory, 5> networkCategories{{
    {"Glimmets identity/API", hostnameNotPublished},
    {"content-pack downloads", hostnameNotPublished},
    {"update/appcast", hostnameNotPublished},
    {"Apple authentication", hostnameNotPublished},
    {"support/documentation", hostnameNotPublished},
}};

std::string safeStatusLine(const ManagedDeploymentConfiguration& configuration);
std::string render(const ManagedDeploymentConfiguration& configuration);

// False when the value, or its percent-decoded form, contains a credential-like word in any letter case.
bool mayPublish(std::string_view value);

}  // namespace ManagedDeploymentDiagnosticExport

}  // namespace glimmets
