#include "App/AchievementDesktopSyncHost.h"
#include "Achievements/AchievementProgressWriteNotice.h"
#include "Runtime/Platform/GlimmetSystemSleepCenter.h"
#include "TemporaryDataHome.h"

#include <gtest/gtest.h>

#include <functional>

using namespace glimmets;
using namespace glimmets::testsupport;
namespace fs = std::filesystem;

namespace {

// The host's session is the process's one, made at its first use: here, under a temporary data folder
// that lives as long as the process (so does the session). Returns its achievements folder.
const fs::path& firstUseFolder() {
    static const fs::path folder = [] {
        static TemporaryDirectory data;
        {
            TemporaryDataHome home;  // only for the session's paths; later tests keep their own data folder
            ::setenv("XDG_DATA_HOME", data.path().c_str(), 1);
            AchievementDesktopSyncHost::session();
        }
        return data.path() / "com.zentrova.DesktopGlimmets" / "Achievements";
    }();
    return folder;
}

}  // namespace

TEST(AchievementDesktopSyncHost, OneSessionWhoseRequestsReachItAndDoNothingWhileSyncIsOff) {
    const fs::path& folder = firstUseFolder();
    auto& session = AchievementDesktopSyncHost::session();
    EXPECT_EQ(&session, &AchievementDesktopSyncHost::session());
    EXPECT_EQ(session.generation()->value() % 2, 0) << "sync is off";

    auto& sleepCenter = GlimmetSystemSleepCenter::shared();
    const int sleepObservers = sleepCenter.observerCount(GlimmetSystemSleepEvent::willSleep);
    const int wakeObservers = sleepCenter.observerCount(GlimmetSystemSleepEvent::didWake);
    AchievementDesktopSyncHost::install();
    EXPECT_EQ(sleepCenter.observerCount(GlimmetSystemSleepEvent::willSleep), sleepObservers + 1);
    EXPECT_EQ(sleepCenter.observerCount(GlimmetSystemSleepEvent::didWake), wakeObservers + 1);

    const std::vector<std::pair<const char*, std::function<void()>>> requests = {
        {"progress written", [] { AchievementProgressWriteNotice::onDidPersist.callIfSet(); }},
        {"will sleep", [&] { sleepCenter.post(GlimmetSystemSleepEvent::willSleep); }},
        {"did wake", [&] { sleepCenter.post(GlimmetSystemSleepEvent::didWake); }},
        {"lifecycle", [] { AchievementDesktopSyncHost::syncForLifecycle(); }},
    };
    for (const auto& [name, request] : requests) request();
    session.waitUntilIdle();
    EXPECT_FALSE(fs::exists(folder / "sync-baseline.json"));
    EXPECT_FALSE(fs::exists(folder / "sync-account-cache.json"));

    // Switched on, each moment runs a pass, which imports into a missing baseline beside progress.json.
    session.setSyncEnabled(true);
    session.waitUntilIdle();
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        fs::remove(folder / "sync-baseline.json");
        request();
        session.waitUntilIdle();
        EXPECT_TRUE(fs::exists(folder / "sync-baseline.json"));
    }
    session.setSyncEnabled(false);
    session.waitUntilIdle();
    AchievementProgressWriteNotice::onDidPersist.clear();
    fs::remove_all(folder);
}
