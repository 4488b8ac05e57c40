#include "AtomicFile.h"
#include "JsonFilePreferencesSuite.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace glimmets;
namespace fs = std::filesystem;

TEST(JsonFilePreferencesSuite, EveryValueTypeSurvivesAReopen) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    const PreferenceValue dictionary(PreferenceValue::Dictionary{{"k", PreferenceValue("v")}, {"n", PreferenceValue(3)}});
    {
        auto suite = JsonFilePreferencesSuite::open("prefs", file);
        EXPECT_TRUE(suite->set("bool", true));
        EXPECT_TRUE(suite->set("int", std::int64_t{-42}));
        EXPECT_TRUE(suite->set("double", 2.0));
        EXPECT_TRUE(suite->set("string", "héllo"));
        EXPECT_TRUE(suite->set("data", PreferenceValue::Data{0, 1, 254, 255, 7}));
        EXPECT_TRUE(suite->set("array", PreferenceValue::Array{PreferenceValue(1), PreferenceValue("two")}));
        EXPECT_TRUE(suite->set("dict", dictionary));
        EXPECT_TRUE(suite->set("gone", 1));
        EXPECT_TRUE(suite->remove("gone"));
    }
    auto reopened = JsonFilePreferencesSuite::open("prefs", file);
    EXPECT_EQ(reopened->object("bool"), PreferenceValue(true));
    EXPECT_EQ(reopened->object("int"), PreferenceValue(std::int64_t{-42}));
    EXPECT_EQ(reopened->object("double"), PreferenceValue(2.0));
    EXPECT_EQ(reopened->object("string"), PreferenceValue("héllo"));
    EXPECT_EQ(reopened->object("data"), PreferenceValue(PreferenceValue::Data{0, 1, 254, 255, 7}));
    EXPECT_EQ(reopened->object("array"), PreferenceValue(PreferenceValue::Array{PreferenceValue(1), PreferenceValue("two")}));
    EXPECT_EQ(reopened->object("dict"), dictionary);
    EXPECT_FALSE(reopened->contains("gone"));
}

TEST(JsonFilePreferencesSuite, CorruptDocumentIsKeptAsideNotOverwritten) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(file, "{\"a\": 1, broken"));

    auto suite = JsonFilePreferencesSuite::open("prefs", file);
    EXPECT_FALSE(suite->contains("a"));
    bool foundAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
            foundAside = true;
            EXPECT_EQ(AtomicFile::read(entry.path()).contents, "{\"a\": 1, broken");
        }
    }
    EXPECT_TRUE(foundAside);
    EXPECT_TRUE(suite->set("b", 2));
    EXPECT_EQ(JsonFilePreferencesSuite::open("prefs", file)->integerValue("b"), 2);
}

TEST(JsonFilePreferencesSuite, ManagedSuiteIsReadOnlyAndNeverRewritten) {
    testsupport::TemporaryDirectory dir;
    const fs::path file = dir / "managed.json";
    ASSERT_TRUE(AtomicFile::write(file, R"({"deploymentMode": "managed"})"));
    auto managed = JsonFilePreferencesSuite::openReadOnly("managed", file);
    EXPECT_EQ(managed->stringValue("deploymentMode"), "managed");
    EXPECT_FALSE(managed->set("deploymentMode", "other"));
    EXPECT_FALSE(managed->remove("deploymentMode"));
    EXPECT_EQ(AtomicFile::read(file).contents, R"({"deploymentMode": "managed"})");

    auto absent = JsonFilePreferencesSuite::openReadOnly("managed", dir / "none.json");
    EXPECT_TRUE(absent->dictionaryRepresentation().empty());
}

TEST(JsonFilePreferencesSuiteProvider, OpensSuitesAsFilesAndRefusesUnsafeNames) {
    testsupport::TemporaryDirectory dir;
    JsonFilePreferencesSuiteProvider provider(dir.path(), "com.zentrova.DesktopGlimmets", dir / "managed.json");
    auto standard = provider.standardSuite();
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard, provider.suiteNamed("com.zentrova.DesktopGlimmets"));
    standard->set("k", 1);
    EXPECT_TRUE(fs::exists(dir / "com.zentrova.DesktopGlimmets.json"));
    for (const char* bad : {"", "../escape", "a/b", ".hidden"}) EXPECT_EQ(provider.suiteNamed(bad), nullptr) << bad;
    EXPECT_TRUE(provider.managedSuite()->isReadOnly());
}

TEST(JsonFilePreferencesSuite, DecodeRejectsDocumentsThatAreNotObjects) {
    EXPECT_FALSE(JsonFilePreferencesSuite::decode("[1,2]"));
    EXPECT_FALSE(JsonFilePreferencesSuite::decode("{\"a\": null}"));
    EXPECT_FALSE(JsonFilePreferencesSuite::decode("{\"a\": {\"$data\": \"***\"}}"));
    EXPECT_TRUE(JsonFilePreferencesSuite::decode("{}"));
}
