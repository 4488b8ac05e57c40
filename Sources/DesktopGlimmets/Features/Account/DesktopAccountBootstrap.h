#pragma once

#include "AppleClientAuthenticationAdapter.h"
#include "Foundation/PreferenceValue.h"
#include "Foundation/Url.h"
#include "HttpClient.h"
#include "SecureItemStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Where the account feature finds its identity service, which services client and redirect address the
// provider's web sign-in uses, which secure item holds the session and whether the development account
// is on; and the sign-in adapter for that configuration. Every setting is read afresh on each question:
// an environment variable ("GLIMMETS_...") wins over the bundle's information entry ("GLIMMETS..."),
// which wins over the built-in default. Only the two identifiers made from the bundle identifier are
// computed once.
namespace DesktopAccountBootstrap {

// Posted whenever the account changes.
inline constexpr std::string_view desktopAccountDidChange = "DesktopGlimmets.accountDidChange";
inline constexpr std::string_view defaultServicesClientID = "com.zentrova.desktopglimmets.login";
inline constexpr std::string_view defaultServicesRedirectURI = "https://identity.zentrova.com/v1/identity/apple/callback";
inline constexpr std::string_view sessionAccount = "application-session";
// The one account of the development mode.
inline constexpr std::string_view developmentAccountID = "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE";

// The sources the settings are read from.
struct Sources {
    // The variable's value; none when it is not set.
    std::function<std::optional<std::string>(const std::string& name)> environment;
    const PreferenceValue::Dictionary* info = nullptr;

    // The process environment and the application bundle's information entries.
    static Sources current();
};

// What the adapter is built over; none means the process's own (URL loading, secure items).
struct Services {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<SecureItemStore> secureItems;
};

// Absent when nothing is configured or the chosen text is not a URL (the next source is not tried then).
std::optional<Url> identityBaseURL(const Sources& sources = Sources::current());
// Some base URL text is configured, whether or not it is a URL.
bool isIdentityBaseURLConfigured(const Sources& sources = Sources::current());
std::string servicesClientID(const Sources& sources = Sources::current());
std::string servicesRedirectURI(const Sources& sources = Sources::current());
// The bundle identifier.
const std::string& appIDAudience();
// The bundle identifier followed by ".session".
const std::string& keychainService();
// "GLIMMETS_DEV_ACCOUNT" turns it on when it is "1"; otherwise "GLIMMETSDevAccount" decides, as the string
// "1" or a Boolean; otherwise off.
bool isDevelopmentAccountEnabled(const Sources& sources = Sources::current());
// A base URL is configured and the identity service's client accepts it (https, or http to this computer),
// so that a refused one reads as no sign-in at all.
bool isLiveIdentityConfigured(const Sources& sources = Sources::current());

// A new adapter: over the identity service and the session's secure item when a base URL is configured and
// accepted ("GLIMMETS_ISOLATED_GUEST_QA" = "1" keeps the session in memory instead); otherwise over the
// development remote (development mode) or the unavailable one, with the session in memory.
std::shared_ptr<AppleClientAuthenticationAdapter> makeAdapter(const Sources& sources = Sources::current(),
                                                               const Services& services = {});

}  // namespace DesktopAccountBootstrap

}  // namespace glimmets
