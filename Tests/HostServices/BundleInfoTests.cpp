/*
 * Exercises BundleInfo::load, which reads a bundle's JSON document of information entries into a
 * map of PreferenceValues. Entries keep their JSON kind, so true stays a bool and "true" stays a
 * string. A missing document gives an empty map with no log output. A malformed document, a
 * non-object document or a null entry gives an empty map and exactly one stderr line starting with
 * "BundleInfo: ". The bundle found for the application must carry no identity-service entries and
 * must have cloud sync absent or false.
 */
#include "AtomicFile.h"
#include "BundleInfo.h"
#include "ResourceBundle.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(BundleInfo, KeepsStringsAndBooleansApart) {
    testsupport::TemporaryDirectory dir;
    ASSERT_TRUE(AtomicFile::write(dir / "Info/BundleInfo.json",
                                  R"({"GLIMMETSIdentityBaseURL": "https://id.example", "GLIMMETSDevAccount": true,
                                      "FlagAsText": "true", "Count": 3})"));
    const auto info = BundleInfo::load(ResourceBundle(dir.path()));
    // All four entries survive, including the number and the quoted "true". Nothing is dropped for
    // being an unexpected kind.
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info.at("GLIMMETSIdentityBaseURL"), PreferenceValue("https://id.example"));
    // A JSON true must load as a bool. The quoted "true" at the next check must stay a string, so
    // load never turns text into a flag.
    EXPECT_TRUE(info.at("GLIMMETSDevAccount").isBool());
    EXPECT_EQ(info.at("GLIMMETSDevAccount"), PreferenceValue(true));
    EXPECT_TRUE(info.at("FlagAsText").isString());
    EXPECT_EQ(info.at("Count"), PreferenceValue(3));
}

TEST(BundleInfo, MissingIsEmptyAndUnreadableIsEmptyWithALogLine) {
    struct Case {
        const char* name;
        const char* contents;  // none: no file
        bool logs;
    };
    // A null contents pointer means no file is written. The null-entry case shows that a single
    // bad value empties the whole map instead of dropping only that key.
    const Case cases[] = {
        {"missing", nullptr, false},
        {"not JSON", "{\"GLIMMETSDevAccount\": tru", true},
        {"an array", "[\"GLIMMETSDevAccount\"]", true},
        {"a null entry", "{\"GLIMMETSDevAccount\": null}", true},
    };
    for (const auto& c : cases) {
        testsupport::TemporaryDirectory dir;
        if (c.contents) {
            ASSERT_TRUE(AtomicFile::write(dir / "BundleInfo.json", c.contents));
        }
        // Stderr is captured around the load so its log lines can be counted by newline.
        testing::internal::CaptureStderr();
        const auto info = BundleInfo::load(ResourceBundle(dir.path()));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(info.empty()) << c.name;
        // Exactly one newline means exactly one log line for a bad document and none for a missing
        // one.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.logs ? 1 : 0) << c.name << ": " << log;
        if (c.logs) {
            EXPECT_NE(log.find("BundleInfo: "), std::string::npos) << c.name;
        }
    }
}

// The shipped build names no identity service and leaves cloud sync off.
TEST(BundleInfo, ShippedEntriesSetNoIdentityServiceAndNoCloudSync) {
    // locate returns a variant that holds a ResourceBundle on success. When it holds anything
    // else, the message points at the environment variable that names the built resources.
    auto located = ResourceBundle::locate(ResourceBundle::appBundleName);
    ASSERT_TRUE(std::holds_alternative<ResourceBundle>(located)) << "set GLIMMETS_RESOURCE_DIR to the built resources";
    const auto& bundle = std::get<ResourceBundle>(located);
    ASSERT_TRUE(bundle.path(BundleInfo::fileName, "json")) << "the application bundle ships its information entries";
    const auto info = BundleInfo::load(bundle);
    for (const char* key : {"GLIMMETSIdentityBaseURL", "GLIMMETSAppleServicesClientID",
                            "GLIMMETSAppleServicesRedirectURI", "GLIMMETSDevAccount"}) {
        EXPECT_EQ(info.count(key), 0u) << key;
    }
    // The cloud-sync key passes when it is absent or when it is present and explicitly false.
    const auto cloud = info.find("TuckitGrommlesEnableCloudKit");
    EXPECT_TRUE(cloud == info.end() || cloud->second == PreferenceValue(false));
}
