/*
 * Tests how DesktopAccountBootstrap picks its settings and builds the account adapter. Each test
 * fills a Configured with environment variables and information entries and passes its sources()
 * to a Bootstrap function. Text settings are checked for their order (environment, then bundle,
 * then a default) and for trimming, and blank values fall through to the next source. The base
 * URL, live-service and development-switch rules are checked case by case. makeAdapter is checked
 * for the audience, remote and session store it picks, using dynamic_cast against the concrete
 * types, and for leaving its fake HTTP client and secure item store untouched.
 */
#include "Features/Account/DesktopAccountBootstrap.h"

#include "DevelopmentIdentityAuthenticationRemote.h"
#include "FakeHttpClient.h"
#include "FakeSecureItemStore.h"
#include "IdentityAuthenticationHTTPRemote.h"
#include "InMemoryClientSessionStore.h"
#include "KeychainSessionStore.h"
#include "UnavailableIdentityAuthenticationRemote.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace glimmets {
namespace {

namespace Bootstrap = DesktopAccountBootstrap;

// Settings as the test gives them: environment variables and information entries.
struct Configured {
    std::map<std::string, std::string> environment;
    PreferenceValue::Dictionary info;

    // The lookup lambda captures this and the dictionary is passed by address, so the returned
    // Sources are usable only while this Configured lives. A temporary such as
    // Configured{}.sources() lasts only to the end of its full expression.
    Bootstrap::Sources sources() const {
        // A missing name gives nullopt, so an absent variable stays distinct from one set to an
        // empty or blank string.
        return {[this](const std::string& name) -> std::optional<std::string> {
                    const auto it = environment.find(name);
                    return it == environment.end() ? std::nullopt : std::optional(it->second);
                },
                &info};
    }
};

TEST(DesktopAccountBootstrap, TextSettingsComeFromTheEnvironmentThenTheBundleThenTheDefault) {
    struct Case {
        const char* name;
        std::optional<std::string> environment;
        std::optional<PreferenceValue> info;
        std::string expected;
    };
    // Each value is trimmed before use. An environment value that is blank after trimming falls
    // through to the bundle. A bundle value that is blank, or that is not a string (here a
    // Boolean), falls through to the default client ID.
    const Case cases[] = {
        {"environment, trimmed", " env-id \n", PreferenceValue("info-id"), "env-id"},
        {"blank environment", "  \t", PreferenceValue(" info-id\n"), "info-id"},
        {"bundle only", std::nullopt, PreferenceValue("info-id"), "info-id"},
        {"bundle value of another type", std::nullopt, PreferenceValue(true), "com.zentrova.desktopglimmets.login"},
        {"blank bundle value", std::nullopt, PreferenceValue(" "), "com.zentrova.desktopglimmets.login"},
        {"nothing", std::nullopt, std::nullopt, "com.zentrova.desktopglimmets.login"},
    };
    for (const auto& testCase : cases) {
        Configured configured;
        // Only the keys a case supplies are set, so a nullopt column really leaves that source
        // empty.
        if (testCase.environment) configured.environment["GLIMMETS_APPLE_SERVICES_CLIENT_ID"] = *testCase.environment;
        if (testCase.info) configured.info["GLIMMETSAppleServicesClientID"] = *testCase.info;
        // Each case starts from a fresh Configured, and its name is streamed so a failure shows
        // which row it was.
        EXPECT_EQ(Bootstrap::servicesClientID(configured.sources()), testCase.expected) << testCase.name;
    }

    Configured redirect;
    // rfind with position 0 matches only at the start, so this checks that the default redirect
    // URI begins with https.
    EXPECT_EQ(Bootstrap::servicesRedirectURI(redirect.sources()).rfind("https://", 0), 0u);
    EXPECT_TRUE(Bootstrap::servicesRedirectURI(redirect.sources()).ends_with("/v1/identity/apple/callback"));
    redirect.info["GLIMMETSAppleServicesRedirectURI"] = "https://example.com/cb";
    // Both sources are now set, and the environment value wins after trimming its surrounding
    // spaces.
    redirect.environment["GLIMMETS_APPLE_SERVICES_REDIRECT_URI"] = " https://env.example.com/cb ";
    EXPECT_EQ(Bootstrap::servicesRedirectURI(redirect.sources()), "https://env.example.com/cb");
}

// Once a non-blank value is chosen it decides the result. If it does not parse, the result is
// nullopt and the bundle value is not tried.
TEST(DesktopAccountBootstrap, AnUnparsableChosenBaseURLHidesTheNextSource) {
    Configured configured;
    configured.info["GLIMMETSIdentityBaseURL"] = "https://identity.example.com/";
    EXPECT_EQ(Bootstrap::identityBaseURL(configured.sources())->absoluteString(), "https://identity.example.com/");

    // Whitespace only counts as unset, so the bundle URL is still used.
    configured.environment["GLIMMETS_IDENTITY_BASE_URL"] = "   ";
    EXPECT_EQ(Bootstrap::identityBaseURL(configured.sources())->absoluteString(), "https://identity.example.com/");

    configured.environment["GLIMMETS_IDENTITY_BASE_URL"] = "not a url";
    // A chosen URL that does not parse also means no live identity service is configured.
    EXPECT_EQ(Bootstrap::identityBaseURL(configured.sources()), std::nullopt);
    EXPECT_FALSE(Bootstrap::isLiveIdentityConfigured(configured.sources()));

    EXPECT_EQ(Bootstrap::identityBaseURL(Configured{}.sources()), std::nullopt);
}

TEST(DesktopAccountBootstrap, OnlyABaseURLTheServiceClientAcceptsIsALiveService) {
    const std::pair<const char*, bool> cases[] = {
        {"https://identity.example.com", true},
        {"http://127.0.0.1:8080", true},
        {"http://identity.example.com", false},
        {"ftp://identity.example.com", false},
    };
    for (const auto& [url, live] : cases) {
        Configured configured;
        configured.environment["GLIMMETS_IDENTITY_BASE_URL"] = url;
        EXPECT_EQ(Bootstrap::isLiveIdentityConfigured(configured.sources()), live) << url;
    }
}

TEST(DesktopAccountBootstrap, TheDevelopmentSwitch) {
    struct Case {
        const char* name;
        std::optional<std::string> environment;
        std::optional<PreferenceValue> info;
        bool expected;
    };
    // Only the exact environment string "1" turns the switch on. It overrides a bundle "0", and a
    // padded " 1" is not trimmed, so it fails. Any other environment value, such as "true", leaves
    // the bundle to decide, so a bundle Boolean true still enables the switch. From the bundle,
    // only the string "1" or the Boolean true count; the string "true" and the number 1 do not.
    const Case cases[] = {
        {"environment 1 over bundle 0", "1", PreferenceValue("0"), true},
        {"environment true alone", "true", std::nullopt, false},
        {"environment true, bundle Boolean true", "true", PreferenceValue(true), true},
        {"environment padded 1", " 1", std::nullopt, false},
        {"bundle string 1", std::nullopt, PreferenceValue("1"), true},
        {"bundle string 0", std::nullopt, PreferenceValue("0"), false},
        {"bundle string true", std::nullopt, PreferenceValue("true"), false},
        {"bundle Boolean true", std::nullopt, PreferenceValue(true), true},
        {"bundle Boolean false", std::nullopt, PreferenceValue(false), false},
        {"bundle number 1", std::nullopt, PreferenceValue(1), false},
        {"nothing", std::nullopt, std::nullopt, false},
    };
    for (const auto& testCase : cases) {
        Configured configured;
        if (testCase.environment) configured.environment["GLIMMETS_DEV_ACCOUNT"] = *testCase.environment;
        if (testCase.info) configured.info["GLIMMETSDevAccount"] = *testCase.info;
        EXPECT_EQ(Bootstrap::isDevelopmentAccountEnabled(configured.sources()), testCase.expected) << testCase.name;
    }
}

TEST(DesktopAccountBootstrap, IdentifiersComeFromTheBundleIdentifier) {
    EXPECT_EQ(Bootstrap::appIDAudience(), "com.zentrova.DesktopGlimmets");
    EXPECT_EQ(Bootstrap::keychainService(), "com.zentrova.DesktopGlimmets.session");
    // Equal addresses show that keychainService() returns a reference to one stored string, not a
    // fresh copy on each call.
    EXPECT_EQ(&Bootstrap::keychainService(), &Bootstrap::keychainService());
}

// A live base URL always gets the HTTP remote. Its audience is the services client ID, or the app
// ID when the development switch is on. The isolated switch alone moves the store to memory. With
// a refused or absent URL, the audience is the app ID, the store is in memory, and the remote is
// the development one if the switch is on, otherwise the unavailable one.
TEST(DesktopAccountBootstrap, MakeAdapterChoosesAudienceRemoteAndStoreByTheConfiguration) {
    enum class Remote { http, development, unavailable };
    enum class Store { secureItem, memory };
    struct Row {
        std::optional<std::string> baseURL;
        bool development;
        bool isolated;
        std::string audience;
        Remote remote;
        Store store;
    };
    const std::string live = "https://identity.example.com/", refused = "http://identity.example.com/";
    const std::string clientID = "com.example.services", appID = "com.zentrova.DesktopGlimmets";
    const Row rows[] = {
        {live, false, false, clientID, Remote::http, Store::secureItem},
        {live, false, true, clientID, Remote::http, Store::memory},
        {live, true, false, appID, Remote::http, Store::secureItem},
        {live, true, true, appID, Remote::http, Store::memory},
        {refused, true, false, appID, Remote::development, Store::memory},
        {refused, false, false, appID, Remote::unavailable, Store::memory},
        {std::nullopt, true, false, appID, Remote::development, Store::memory},
        {std::nullopt, false, false, appID, Remote::unavailable, Store::memory},
    };
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        Configured configured;
        configured.environment["GLIMMETS_APPLE_SERVICES_CLIENT_ID"] = clientID;
        if (row.baseURL) configured.environment["GLIMMETS_IDENTITY_BASE_URL"] = *row.baseURL;
        if (row.development) configured.environment["GLIMMETS_DEV_ACCOUNT"] = "1";
        // The isolated switch is written on every row, as "1" or "0", so each row states it
        // explicitly.
        configured.environment["GLIMMETS_ISOLATED_GUEST_QA"] = row.isolated ? "1" : "0";
        const auto http = std::make_shared<FakeHttpClient>();
        const auto secureItems = std::make_shared<FakeSecureItemStore>();

        // The second argument groups the HTTP client and the secure item store that the adapter
        // may use.
        const auto adapter = Bootstrap::makeAdapter(configured.sources(), {http, secureItems});

        ASSERT_NE(adapter, nullptr) << "row " << index;
        EXPECT_EQ(adapter->audience(), row.audience) << "row " << index;
        const auto* remote = adapter->remote().get();
        switch (row.remote) {
        case Remote::http: {
            const auto* httpRemote = dynamic_cast<const IdentityAuthenticationHTTPRemote*>(remote);
            ASSERT_NE(httpRemote, nullptr) << "row " << index;
            // The configured URL ends with a slash, but the remote reports it without one.
            EXPECT_EQ(httpRemote->baseURL().absoluteString(), "https://identity.example.com") << "row " << index;
            break;
        }
        case Remote::development: {
            const auto* development = dynamic_cast<const DevelopmentIdentityAuthenticationRemote*>(remote);
            ASSERT_NE(development, nullptr) << "row " << index;
            EXPECT_EQ(development->audience(), appID);
            // The development remote signs in as one fixed account ID, checked here by its string
            // form.
            EXPECT_EQ(development->accountID().rawValue().uuidString(), "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
            break;
        }
        case Remote::unavailable:
            EXPECT_NE(dynamic_cast<const UnavailableIdentityAuthenticationRemote*>(remote), nullptr) << "row " << index;
            break;
        }
        const auto* store = adapter->sessionStore().get();
        if (row.store == Store::secureItem) {
            const auto* item = dynamic_cast<const KeychainSessionStore*>(store);
            ASSERT_NE(item, nullptr) << "row " << index;
            EXPECT_EQ(item->service(), "com.zentrova.DesktopGlimmets.session");
            EXPECT_EQ(item->account(), "application-session");
        } else {
            EXPECT_NE(dynamic_cast<const InMemoryClientSessionStore*>(store), nullptr) << "row " << index;
        }
        // Both fakes stay untouched for every row, so building the adapter has no side effects.
        EXPECT_TRUE(secureItems->calls().empty()) << "building the adapter touches no secure item";
        EXPECT_TRUE(http->requests().empty()) << "building the adapter sends nothing";
    }
}

}  // namespace
}  // namespace glimmets
