/*
 * Tests parsing of managed-deployment settings from a preference dictionary and the diagnostic
 * text built from the result. Config::parse treats the dictionary as managed only when
 * deploymentMode is exactly one of the managed raw values; otherwise every other key is ignored
 * and the consumer configuration results. In managed mode each enumerated key accepts only exact
 * raw strings and otherwise falls back to its strict value, while the free-text keys are trimmed,
 * bounded and checked, and become absent when invalid. The export renders a status line and a
 * multi-line report, printing omitted for values judged secret-looking.
 */
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Foundation/ManagedDeploymentDiagnosticExport.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Config = ManagedDeploymentConfiguration;
using Values = PreferenceValue::Dictionary;

// Adds the managedDeveloperID mode; emplace keeps any deploymentMode already in extra.
Values managed(Values extra = {}) {
    extra.emplace("deploymentMode", "managedDeveloperID");
    return extra;
}

// Every optional key set to a permissive or valid value, to show that they have no effect without
// a managed mode.
const Values everyKey = {
    {"updateAuthority", "glimmets"},   {"launchAtLoginPolicy", "user"},
    {"organizationLabel", "Acme"},     {"supportURL", "https://help.acme.example/"},
    {"deploymentChannel", "stable"},
};

}  // namespace

// A mode that differs only in case, an unknown mode and a non-string mode all give the consumer
// configuration even with every other key present. The consumer configuration is unmanaged and
// allows in-app updates and user launch-at-login changes.
TEST(ManagedDeploymentConfiguration, WithoutAManagedModeEverythingIsConsumer) {
    for (const PreferenceValue& mode : {PreferenceValue("consumerDirect"), PreferenceValue("ManagedDeveloperID"),
                                        PreferenceValue("managedappstore"), PreferenceValue(1)}) {
        Values values = everyKey;
        values.emplace("deploymentMode", mode);
        EXPECT_EQ(Config::parse(values), Config::consumer()) << *mode.stringValue();
    }
    const Config consumer = Config::parse({});
    EXPECT_EQ(consumer, Config::consumer());
    EXPECT_FALSE(consumer.isManaged());
    EXPECT_TRUE(consumer.allowsInAppUpdates());
    EXPECT_TRUE(consumer.allowsUserLaunchAtLoginChanges());
}

// With no other keys, the managed configuration uses organization update authority and prohibited
// launch at login, so both allows checks are false.
TEST(ManagedDeploymentConfiguration, ManagedModeAloneFallsBackToTheStrictValues) {
    const Config config = Config::parse({{"deploymentMode", "managedAppStore"}});
    EXPECT_EQ(config.deploymentMode, Config::DeploymentMode::managedAppStore);
    EXPECT_EQ(config.updateAuthority, Config::UpdateAuthority::organization);
    EXPECT_EQ(config.launchAtLoginPolicy, Config::LaunchAtLoginPolicy::prohibited);
    EXPECT_TRUE(config.isManaged());
    EXPECT_FALSE(config.allowsInAppUpdates());
    EXPECT_FALSE(config.allowsUserLaunchAtLoginChanges());
}

// A non-string or differently cased value falls back to the strict default, and organization is
// itself a valid launch policy. The everyKey values make both allows checks true.
TEST(ManagedDeploymentConfiguration, EnumeratedKeysAcceptOnlyExactRawValues) {
    EXPECT_EQ(Config::parse(managed({{"updateAuthority", 1}})).updateAuthority, Config::UpdateAuthority::organization);
    EXPECT_EQ(Config::parse(managed({{"updateAuthority", "Glimmets"}})).updateAuthority,
              Config::UpdateAuthority::organization);
    EXPECT_EQ(Config::parse(managed({{"updateAuthority", "glimmets"}})).updateAuthority,
              Config::UpdateAuthority::glimmets);
    EXPECT_EQ(Config::parse(managed({{"launchAtLoginPolicy", "organization"}})).launchAtLoginPolicy,
              Config::LaunchAtLoginPolicy::organization);
    EXPECT_EQ(Config::parse(managed({{"launchAtLoginPolicy", "User"}})).launchAtLoginPolicy,
              Config::LaunchAtLoginPolicy::prohibited);
    const Config permissive = Config::parse(managed(everyKey));
    EXPECT_TRUE(permissive.allowsInAppUpdates());
    EXPECT_TRUE(permissive.allowsUserLaunchAtLoginChanges());
}

// Labels are trimmed of surrounding whitespace, then must be non-empty, at most 80 characters,
// free of inner tabs and format characters, valid UTF-8, and a string. Eighty letters plus a
// combining mark pass, so the limit counts a letter with its mark as one character.
TEST(ManagedDeploymentConfiguration, LabelsAreTrimmedAndBounded) {
    const std::string eighty(80, 'x');
    struct Case {
        PreferenceValue value;
        std::optional<std::string> label;
    };
    for (const auto& c : std::vector<Case>{
             {PreferenceValue("  Acme Corp\n"), "Acme Corp"},
             {PreferenceValue("   " + eighty + " \t"), eighty},
             {PreferenceValue(eighty + "y"), std::nullopt},
             {PreferenceValue("    "), std::nullopt},
             {PreferenceValue("Acme\tCorp"), std::nullopt},
             {PreferenceValue("Acme\xE2\x80\x8B"), std::nullopt},  // zero-width space (a format character)
             {PreferenceValue("Caf\xC3\xA9 Ltd"), "Caf\xC3\xA9 Ltd"},
             {PreferenceValue(std::string(80, 'e') + "\xCC\x81"), std::string(80, 'e') + "\xCC\x81"},  // combining mark
             {PreferenceValue("\xFF"), std::nullopt},
             {PreferenceValue(42), std::nullopt},
         }) {
        EXPECT_EQ(Config::parse(managed({{"organizationLabel", c.value}})).organizationLabel, c.label);
    }
    // deploymentChannel has its own limit of 40 characters; 41 drops it.
    EXPECT_EQ(Config::parse(managed({{"deploymentChannel", std::string(40, 'c')}})).deploymentChannel,
              std::string(40, 'c'));
    EXPECT_FALSE(Config::parse(managed({{"deploymentChannel", std::string(41, 'c')}})).deploymentChannel);
}

// supportURL needs an https scheme in any case, a host, no user info and no fragment, and at most
// 512 characters. Ports and queries are allowed, and an accepted URL keeps its exact text,
// upper-case scheme included.
TEST(ManagedDeploymentConfiguration, SupportUrlMustBeHttpsWithAHostAndNoCredentials) {
    const std::string base = "https://help.acme.example/";
    // base is 26 characters, so 486 padding letters make longest exactly 512.
    const std::string longest = base + std::string(512 - base.size(), 'a');
    struct Case {
        std::string text;
        bool accepted;
    };
    for (const auto& c : std::vector<Case>{
             {"https://help.acme.example/support?topic=glimmets", true},
             {"HTTPS://help.acme.example:8443/", true},
             {longest, true},
             {longest + "a", false},
             {"http://help.acme.example/", false},
             {"https://user@help.acme.example/", false},
             {"https://user:pw@help.acme.example/", false},
             {"https://help.acme.example/#top", false},
             {"https:///path", false},
             {"https:help", false},
             {"not a url", false},
         }) {
        const auto url = Config::parse(managed({{"supportURL", c.text}})).supportURL;
        EXPECT_EQ(url.has_value(), c.accepted) << c.text;
        if (url) {
            EXPECT_EQ(url->absoluteString(), c.text);
        }
    }
}

// The consumer configuration gets a fixed line. A managed one lists its update authority and
// launch policy joined by a separator, and adds the label only when mayPublish allows it, so a
// label holding a token-like word in mixed case is dropped.
TEST(ManagedDeploymentDiagnosticExport, StatusLine) {
    EXPECT_EQ(ManagedDeploymentDiagnosticExport::safeStatusLine(Config::consumer()), "Not managed");
    Config config = Config::parse(managed({{"updateAuthority", "glimmets"}, {"launchAtLoginPolicy", "user"}}));
    EXPECT_EQ(ManagedDeploymentDiagnosticExport::safeStatusLine(config),
              "Managed by your organization \xC2\xB7 Updates: glimmets \xC2\xB7 Launch at login: user");
    config.organizationLabel = "Acme";
    EXPECT_EQ(ManagedDeploymentDiagnosticExport::safeStatusLine(config),
              "Managed by your organization \xC2\xB7 Updates: glimmets \xC2\xB7 Launch at login: user \xC2\xB7 Acme");
    config.organizationLabel = "Acme ToKeN";
    EXPECT_EQ(ManagedDeploymentDiagnosticExport::safeStatusLine(config),
              "Managed by your organization \xC2\xB7 Updates: glimmets \xC2\xB7 Launch at login: user");
}

// The report lists the mode, both policies, the status line, each optional field or none when
// absent, then a fixed network section that names no hostnames.
TEST(ManagedDeploymentDiagnosticExport, RenderedDiagnostic) {
    const Config config = Config::parse(managed({
        {"organizationLabel", "Acme"},
        {"supportURL", "https://help.acme.example/glimmets"},
    }));
    EXPECT_EQ(ManagedDeploymentDiagnosticExport::render(config),
              "Managed deployment diagnostic\n"
              "deploymentMode: managedDeveloperID\n"
              "updateAuthority: organization\n"
              "launchAtLoginPolicy: prohibited\n"
              "safeStatus: Managed by your organization \xC2\xB7 Updates: organization \xC2\xB7 Launch at login: "
              "prohibited \xC2\xB7 Acme\n"
              "organizationLabel: Acme\n"
              "supportURL: https://help.acme.example/glimmets\n"
              "deploymentChannel: none\n"
              "network:\n"
              "- Glimmets identity/API: hostname not published\n"
              "- content-pack downloads: hostname not published\n"
              "- update/appcast: hostname not published\n"
              "- Apple authentication: hostname not published\n"
              "- support/documentation: hostname not published");
}

// Secret-looking fields print as omitted instead of being dropped: a URL whose query holds a token
// value, the jwtLabel text, and a channel with a key-like prefix. The percent-escaped URL is still
// accepted by parse, yet its value stays out of the render.
TEST(ManagedDeploymentDiagnosticExport, SecretLookingValuesAreNeverEchoed) {
    const std::string secretUrl = "https://help.acme.example/?access_token=abc123";
    const std::string escapedUrl = "https://help.acme.example/?%74oken=abc123";
    const std::string jwtLabel = "eyJhbGciOi";
    const Config config = Config::parse(managed({
        {"organizationLabel", jwtLabel},
        {"supportURL", secretUrl},
        {"deploymentChannel", "sk-live-1"},
    }));
    const std::string text = ManagedDeploymentDiagnosticExport::render(config);
    EXPECT_NE(text.find("organizationLabel: omitted\n"), std::string::npos);
    EXPECT_NE(text.find("supportURL: omitted\n"), std::string::npos);
    EXPECT_NE(text.find("deploymentChannel: omitted\n"), std::string::npos);
    EXPECT_EQ(text.find("abc123"), std::string::npos);
    EXPECT_EQ(text.find(jwtLabel), std::string::npos);

    const Config escaped = Config::parse(managed({{"supportURL", escapedUrl}}));
    ASSERT_TRUE(escaped.supportURL);
    EXPECT_EQ(ManagedDeploymentDiagnosticExport::render(escaped).find("abc123"), std::string::npos);

    for (const char* word : {"Bearer", "KEYCHAIN", "password", "passwd", "pairing", "Credential", "secret",
                             "Apple ID", "appleid", "unlock", "entitlement", "api_key", "APIKEY"}) {
        // mayPublish refuses text holding any of these words, in the case variations shown, while
        // ordinary text with a percent sign passes.
        EXPECT_FALSE(ManagedDeploymentDiagnosticExport::mayPublish(std::string("x ") + word + " y")) << word;
    }
    EXPECT_TRUE(ManagedDeploymentDiagnosticExport::mayPublish("Acme Corp, 100% happy"));
}
