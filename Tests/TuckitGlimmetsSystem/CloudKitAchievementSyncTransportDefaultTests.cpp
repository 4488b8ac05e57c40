/*
 * Tests how CloudKitAchievementSyncTransport::makeDefault chooses between the cloud transport and
 * a NullAchievementSyncTransport. CountingEnvironment supplies the info dictionary and bundle
 * identifier, and counts calls to its packaged check and database opener. That lets each case show
 * which checks ran before the choice was made. The second test starts from
 * DefaultEnvironment::current() with the folder variable pointed at a temporary directory. It then
 * checks that two transports made from it see one record, stored as a JSON file in that folder.
 */
#include "CloudKitAchievementSyncTransport.h"

#include "DirectoryCloudRecordDatabase.h"
#include "InMemoryCloudRecordDatabase.h"
#include "ScopedEnvironmentVariable.h"
#include "Sync/AchievementSyncPayloadCodec.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace glimmets;
using Transport = CloudKitAchievementSyncTransport;

namespace {

// The defaults make every check pass, and each case below changes one field.
struct CountingEnvironment {
    // Only the boolean true enables the cloud transport. The cases show that the text "true" and
    // the number 1 do not.
    PreferenceValue::Dictionary info{{"TuckitGrommlesEnableCloudKit", true}};
    std::string bundleIdentifier = "com.example.glimmets";
    bool packaged = true;
    bool offersDatabase = true;
    int packagedChecks = 0;
    int databasesOpened = 0;

    // The callbacks capture this and info is held by pointer, so this object must stay alive while
    // the returned environment is in use.
    Transport::DefaultEnvironment environment() {
        Transport::DefaultEnvironment environment;
        environment.info = &info;
        environment.bundleIdentifier = bundleIdentifier;
        environment.isPackaged = [this] {
            ++packagedChecks;
            return packaged;
        };
        // Returning nullptr stands for a platform that offers no private database.
        environment.openPrivateDatabase = [this]() -> std::shared_ptr<CloudRecordDatabase> {
            ++databasesOpened;
            if (!offersDatabase) return nullptr;
            return std::make_shared<InMemoryCloudRecordDatabase>();
        };
        return environment;
    }
};

bool isCloudTransport(const std::unique_ptr<AchievementSyncTransport>& transport) {
    return dynamic_cast<Transport*>(transport.get()) != nullptr;
}

bool isNullTransport(const std::unique_ptr<AchievementSyncTransport>& transport) {
    return dynamic_cast<NullAchievementSyncTransport*>(transport.get()) != nullptr;
}

}  // namespace

// The expected counts fix the order of the checks. The info entry and bundle identifier are
// checked before the packaged check, and the packaged check comes before opening the database.
TEST(CloudKitAchievementSyncTransport, MakeDefaultOpensTheDatabaseOnlyWhenEveryTestPasses) {
    struct Case {
        const char* name;
        std::function<void(CountingEnvironment&)> change;
        bool cloud;
        int packagedChecks;  // the tests run in order and stop at the first that fails
    };
    const std::vector<Case> cases = {
        {"all pass", [](CountingEnvironment&) {}, true, 1},
        {"entry absent", [](CountingEnvironment& e) { e.info.clear(); }, false, 0},
        {"entry false", [](CountingEnvironment& e) { e.info["TuckitGrommlesEnableCloudKit"] = false; }, false, 0},
        {"entry the text true", [](CountingEnvironment& e) { e.info["TuckitGrommlesEnableCloudKit"] = "true"; }, false, 0},
        {"entry the number 1", [](CountingEnvironment& e) { e.info["TuckitGrommlesEnableCloudKit"] = 1; }, false, 0},
        {"empty bundle identifier", [](CountingEnvironment& e) { e.bundleIdentifier.clear(); }, false, 0},
        {"run from a build folder", [](CountingEnvironment& e) { e.packaged = false; }, false, 1},
        {"no database offered", [](CountingEnvironment& e) { e.offersDatabase = false; }, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingEnvironment counting;
        c.change(counting);
        const auto transport = Transport::makeDefault(counting.environment());
        EXPECT_EQ(isCloudTransport(transport), c.cloud);
        EXPECT_EQ(isNullTransport(transport), !c.cloud);
        EXPECT_EQ(counting.packagedChecks, c.packagedChecks);
        // The database is opened both when every check passes and when it is offered but comes
        // back null, in which case the result is the null transport.
        EXPECT_EQ(counting.databasesOpened, c.cloud || !counting.offersDatabase ? 1 : 0);
        if (!c.cloud) {
            // The null transport's fetch throws rather than reporting no record.
            EXPECT_THROW(transport->fetch(), AchievementSyncTransportFailure);
        }
    }

    // A default-constructed environment has no info dictionary and still yields the null
    // transport.
    Transport::DefaultEnvironment none;
    EXPECT_TRUE(isNullTransport(Transport::makeDefault(none)));
}

TEST(CloudKitAchievementSyncTransport, TheDefaultDatabaseIsTheSharedFolder) {
    testsupport::TemporaryDirectory shared;
    // The variable is set only for this scope and points the default database at the temporary
    // folder.
    testsupport::ScopedEnvironmentVariable folder(DirectoryCloudRecordDatabase::folderVariable, shared.path().string());
    // The real environment is kept, but info and the packaged check are replaced so that every
    // check passes under test.
    auto environment = Transport::DefaultEnvironment::current();
    PreferenceValue::Dictionary enabled{{"TuckitGrommlesEnableCloudKit", true}};
    environment.info = &enabled;
    environment.isPackaged = [] { return true; };

    const AchievementSyncSnapshot snapshot{AchievementSyncSnapshot::currentSchemaVersion, 1, 4,
                                           {{AchievementID{"walk.far"}, AchievementSyncProgress::boolean(true)}}};
    const auto thisDevice = Transport::makeDefault(environment);
    // A first save, expecting no existing record.
    const auto saved = thisDevice->save(snapshot, std::nullopt);
    // A second device over the same folder reads what the first wrote.
    EXPECT_EQ(Transport::makeDefault(environment)->fetch(), saved);

    // The save leaves exactly one file, snapshot.json, in the shared folder.
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(shared.path())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "snapshot.json");
    std::ifstream in(files[0]);
    std::stringstream text;
    text << in.rdbuf();
    // The file holds the record type, its change tag, and the codec's text under
    // fields.payload.string.
    const auto document = nlohmann::json::parse(text.str());
    EXPECT_EQ(document["recordType"], "AchievementSync");
    EXPECT_EQ(document["changeTag"], saved.changeTag);
    EXPECT_EQ(document["fields"]["payload"]["string"], AchievementSyncPayloadCodec::encode(snapshot));
}
