/*
 * Resolves the account feature's settings from two sources, an environment lookup and the bundle's
 * information dictionary, and builds the sign-in adapter from them. Each text setting goes through
 * configuredText, which tries the environment variable first and falls back to the information
 * entry, with whitespace-only text counted as absent. The public getters add URL parsing or a
 * built-in default on top of that. makeAdapter combines the answers: a parsable base URL that the
 * HTTP remote accepts yields a live adapter with keychain or in-memory session storage, and
 * anything else yields a development or unavailable remote with an in-memory session.
 */
#include "DesktopAccountBootstrap.h"

#include "BundleInfo.h"
#include "Collection/GlimmetTextTrimming.h"
#include "DevelopmentIdentityAuthenticationRemote.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "IdentityAuthenticationHTTPRemote.h"
#include "IdentityHTTPWire.h"
#include "InMemoryClientSessionStore.h"
#include "KeychainSessionStore.h"
#include "UnavailableIdentityAuthenticationRemote.h"

#include <cstdlib>

namespace glimmets::DesktopAccountBootstrap {

namespace {

// One setting's two names; configuredText always asks the environment before the information
// entry.
struct Setting {
    const char* environmentVariable;
    const char* infoKey;
};

constexpr Setting baseURLSetting{"GLIMMETS_IDENTITY_BASE_URL", "GLIMMETSIdentityBaseURL"};
constexpr Setting clientIDSetting{"GLIMMETS_APPLE_SERVICES_CLIENT_ID", "GLIMMETSAppleServicesClientID"};
constexpr Setting redirectSetting{"GLIMMETS_APPLE_SERVICES_REDIRECT_URI", "GLIMMETSAppleServicesRedirectURI"};
constexpr Setting developmentSetting{"GLIMMETS_DEV_ACCOUNT", "GLIMMETSDevAccount"};
constexpr const char* isolatedGuestVariable = "GLIMMETS_ISOLATED_GUEST_QA";

// Null both when the sources carry no information dictionary and when the key is missing, so
// callers treat the two cases alike.
const PreferenceValue* infoValue(const Sources& sources, const char* key) {
    if (!sources.info) return nullptr;
    const auto it = sources.info->find(key);
    return it == sources.info->end() ? nullptr : &it->second;
}

// An empty environment function reads as an unset variable, so sources built without one only
// consult the information entries.
std::optional<std::string> environmentValue(const Sources& sources, const char* name) {
    return sources.environment ? sources.environment(name) : std::nullopt;
}

// The environment's trimmed text, else the information entry's trimmed string; none when both are empty.
std::optional<std::string> configuredText(const Sources& sources, const Setting& setting) {
    // A variable holding only whitespace, such as " \n", trims to empty and falls through to the
    // information entry instead of hiding it.
    if (auto value = environmentValue(sources, setting.environmentVariable)) {
        std::string trimmed = trimmingWhitespaceAndNewlines(*value);
        if (!trimmed.empty()) return trimmed;
    }
    // Only string entries count; an entry of any other type is skipped as if absent.
    if (const PreferenceValue* value = infoValue(sources, setting.infoKey); value && value->string()) {
        std::string trimmed = trimmingWhitespaceAndNewlines(*value->string());
        if (!trimmed.empty()) return trimmed;
    }
    return std::nullopt;
}

// The HTTP remote for the configured base URL; none when it refuses the URL.
std::shared_ptr<IdentityAuthenticationRemote> httpRemote(const Url& baseURL, const Services& services) {
    // The remote's constructor throwing its error type means it refused the URL; returning null
    // lets makeAdapter fall back to the offline remotes. Without an injected HTTP client the
    // process default is used.
    try {
        return std::make_shared<IdentityAuthenticationHTTPRemote>(baseURL, services.http ? services.http
                                                                                         : HttpClient::processDefault());
    } catch (const IdentityFailure<IdentityAuthenticationHTTPRemoteError>&) {
        return nullptr;
    }
}

}  // namespace

Sources Sources::current() {
    // getenv answers null for an unset variable; a set one, even if empty, is returned as text and
    // left to the caller's trimming.
    return Sources{[](const std::string& name) -> std::optional<std::string> {
                       const char* value = std::getenv(name.c_str());
                       return value ? std::optional<std::string>(value) : std::nullopt;
                   },
                   &BundleInfo::main()};
}

std::optional<Url> identityBaseURL(const Sources& sources) {
    const auto text = configuredText(sources, baseURLSetting);
    // Only the first non-empty text is parsed: an environment value "not a url" with a valid
    // information entry still gives no URL.
    return text ? Url::parse(*text) : std::nullopt;
}

// Unlike identityBaseURL, true for text that fails to parse.
bool isIdentityBaseURLConfigured(const Sources& sources) { return configuredText(sources, baseURLSetting).has_value(); }

std::string servicesClientID(const Sources& sources) {
    return configuredText(sources, clientIDSetting).value_or(std::string(defaultServicesClientID));
}

std::string servicesRedirectURI(const Sources& sources) {
    return configuredText(sources, redirectSetting).value_or(std::string(defaultServicesRedirectURI));
}

const std::string& appIDAudience() {
    // Built once on first use; the function-local static makes that initialisation thread-safe.
    static const std::string audience(GlimmetsBundleIdentifiers::desktopGlimmets);
    return audience;
}

const std::string& keychainService() {
    // Derived from appIDAudience on its first call and kept for the process's life.
    static const std::string service = appIDAudience() + ".session";
    return service;
}

bool isDevelopmentAccountEnabled(const Sources& sources) {
    // The environment can only turn the mode on: any other value, "0" included, falls through to
    // the information entry rather than forcing it off.
    if (environmentValue(sources, developmentSetting.environmentVariable) == "1") return true;
    const PreferenceValue* value = infoValue(sources, developmentSetting.infoKey);
    if (!value) return false;
    if (const std::string* text = value->string()) return *text == "1";
    // A number or any other entry type leaves the mode off.
    if (value->isBool()) return std::get<bool>(value->storage());
    return false;
}

bool isLiveIdentityConfigured(const Sources& sources) {
    const auto baseURL = identityBaseURL(sources);
    // Silent refusal keeps this configuration probe from reporting the refused URL.
    return baseURL && IdentityHTTPWire::normalizedBaseURL(*baseURL, IdentityHTTPWire::BaseURLRefusal::silent);
}

std::shared_ptr<AppleClientAuthenticationAdapter> makeAdapter(const Sources& sources, const Services& services) {
    // Read before branching because the mode picks the audience on the live path and the remote on
    // the offline path.
    const bool development = isDevelopmentAccountEnabled(sources);
    if (const auto baseURL = identityBaseURL(sources)) {
        // A URL the remote refuses falls through to the offline path, exactly like no URL at all.
        if (auto remote = httpRemote(*baseURL, services)) {
            std::shared_ptr<ClientSessionStore> store;
            // Only the exact text "1" isolates the session; any other value uses the keychain
            // item.
            if (environmentValue(sources, isolatedGuestVariable) == "1") {
                store = std::make_shared<InMemoryClientSessionStore>();
            } else {
                store = std::make_shared<KeychainSessionStore>(keychainService(), std::string(sessionAccount),
                                                               services.secureItems);
            }
            // The live audience is the bundle identifier in development mode, otherwise the
            // configured or default services client ID.
            const std::string audience = development ? appIDAudience() : servicesClientID(sources);
            return std::make_shared<AppleClientAuthenticationAdapter>(audience, std::move(remote), std::move(store));
        }
    }
    std::shared_ptr<IdentityAuthenticationRemote> remote;
    // Reached without a usable base URL: development mode gets the remote bound to the fixed
    // development account, everything else the unavailable remote.
    if (development) {
        remote = std::make_shared<DevelopmentIdentityAuthenticationRemote>(
            appIDAudience(), *AccountID::fromUuidString(developmentAccountID));
    } else {
        remote = std::make_shared<UnavailableIdentityAuthenticationRemote>();
    }
    // The offline adapters always use the bundle identifier as audience and get a fresh in-memory
    // store on each call.
    return std::make_shared<AppleClientAuthenticationAdapter>(appIDAudience(), std::move(remote),
                                                              std::make_shared<InMemoryClientSessionStore>());
}

}  // namespace glimmets::DesktopAccountBootstrap
