/*
 * Checks two reads. The first is that the managed deployment record comes from whichever managed
 * preference suite is installed at the moment of each call. The second is how the privacy policy
 * address is taken from an info dictionary.
 */
#include "Shell/DesktopManagedDeployment.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

// Seeding after install changes the next current(), so the record is not cached. Installing
// nullptr makes it unmanaged again.
TEST(DesktopManagedDeployment, ReadsTheInstalledManagedSuiteAtEveryAccess) {
    auto managed = std::make_shared<InMemoryPreferencesSuite>("managed", /*readOnly=*/true);
    DesktopManagedDeployment::install(managed);
    EXPECT_FALSE(DesktopManagedDeployment::current().isManaged());
    managed->seed("deploymentMode", "managedDeveloperID");
    managed->seed("launchAtLoginPolicy", "prohibited");
    const auto record = DesktopManagedDeployment::current();
    EXPECT_TRUE(record.isManaged());
    EXPECT_FALSE(record.allowsUserLaunchAtLoginChanges());
    DesktopManagedDeployment::install(nullptr);
    EXPECT_FALSE(DesktopManagedDeployment::current().isManaged());
}

// Only a string value that begins with https in any letter case is accepted, after surrounding
// whitespace is trimmed. Http, blank text, non-addresses, numbers and a missing key all give
// nothing.
TEST(DesktopPrivacyDataActions, OnlyATrimmedHttpsAddress) {
    struct Case {
        std::optional<PreferenceValue> entry;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {PreferenceValue(" https://example.com/privacy \n"), "https://example.com/privacy"},
        {PreferenceValue("HTTPS://example.com/p"), "HTTPS://example.com/p"},
        {PreferenceValue("http://example.com/privacy"), std::nullopt},
        {PreferenceValue("   "), std::nullopt},
        {PreferenceValue("not a url"), std::nullopt},
        {PreferenceValue(42), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        PreferenceValue::Dictionary info;
        if (c.entry) info.emplace(DesktopPrivacyDataActions::privacyPolicyInfoKey, *c.entry);
        const auto url = DesktopPrivacyDataActions::configuredPrivacyPolicyURL(info);
        EXPECT_EQ(url ? std::optional(url->absoluteString()) : std::nullopt, c.expected);
    }
}

}  // namespace
