/*
 * Builds the process's single achievement sync session lazily, inside session(), from the desktop
 * document stores, the default cloud transport, the authored definitions and the recorder's
 * writer. install() routes three triggers into that session: each persisted progress write, and
 * the sleep and wake events. The progress write calls noteLocalProgressChanged; sleep and wake
 * call syncForLifecycle. The made flag is set once the session exists, so stop() can shut a live
 * session down without building one only to stop it.
 */
#include "AchievementDesktopSyncHost.h"

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressWriteNotice.h"
#include "AppPaths.h"
#include "CloudKitAchievementSyncTransport.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "Runtime/Platform/GlimmetSystemSleepCenter.h"

#include <atomic>
#include <chrono>

namespace glimmets::AchievementDesktopSyncHost {

namespace {

// Becomes true only after the function-local static in session() has been constructed, so stop()
// can tell whether a session exists.
std::atomic<bool> made{false};

AchievementDesktopSyncSession::Stores desktopStores() {
    // The progress and presentation stores come from the recorder's desktop layout, and the sync
    // baseline file is named from the progress document's URL, so it follows wherever that
    // document lives.
    const auto road = AchievementRecordingRoad::desktopStores(AppPaths(std::string(GlimmetsBundleIdentifiers::desktopGlimmets)));
    return {road.progress, AchievementSyncBaselineStore(AchievementDesktopSyncSession::baselineFileURL(road.progress.fileURL())),
            road.presentation};
}

}  // namespace

AchievementDesktopSyncSession& session() {
    // The recorder's writer is reached first, so that it is built before the session and outlives it.
    static AchievementDesktopSyncSession shared(
        desktopStores(), std::shared_ptr<AchievementSyncTransport>(CloudKitAchievementSyncTransport::makeDefault()),
        AchievementCatalog::definitions(),
        [] { return std::chrono::time_point_cast<AchievementDate::duration>(std::chrono::system_clock::now()); },
        std::make_shared<AchievementSyncGeneration>(0), {}, AchievementDesktopRecording::writer(), false);
    // Stored on every call, not only the first; storing true again changes nothing.
    made.store(true);
    return shared;
}

void install() {
    AchievementProgressWriteNotice::onDidPersist.set([] { session().noteLocalProgressChanged(); });
    auto& sleepCenter = GlimmetSystemSleepCenter::shared();
    sleepCenter.addObserver(GlimmetSystemSleepEvent::willSleep, [] { syncForLifecycle(); });
    sleepCenter.addObserver(GlimmetSystemSleepEvent::didWake, [] { syncForLifecycle(); });
}

void syncForLifecycle() { session().syncForLifecycle(); }

void stop() {
    // With no session made this does nothing, so quitting before any sync request never constructs
    // the transport or the stores.
    if (made.load()) session().stop();
}

}  // namespace glimmets::AchievementDesktopSyncHost
