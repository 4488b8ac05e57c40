#include "Features/Achievements/AchievementDesktopRecording.h"

#include "Achievements/AchievementCatalog.h"
#include "AppPaths.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "Foundation/GlimmetsIdentifiers.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace glimmets::AchievementDesktopRecording {

namespace {

// Runs on the main thread's event loop; without an application object (its last moments, or a tool
// without one) the work runs where it is, since the unlock sink accepts any thread.
void postToMainThread(std::function<void()> work) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
    } else {
        work();
    }
}

struct Recording {
    // The writer outlives the road: members go in reverse order, and the writer finishes its queue.
    AchievementBackgroundWriter writer;
    AchievementRecordingRoad road{
        AchievementRecordingRoad::desktopStores(AppPaths(std::string(GlimmetsBundleIdentifiers::desktopGlimmets))),
        AchievementCatalog::definitions(), writer, postToMainThread};
};

Recording& shared() {
    static Recording recording;
    return recording;
}

class RoadSink final : public AchievementSink {
public:
    void record(AchievementSemanticEvent event) override { road().record(std::move(event)); }
    AchievementDate now() const override { return road().now(); }
};

}  // namespace

AchievementRecordingRoad& road() { return shared().road; }

AchievementBackgroundWriter& writer() { return shared().writer; }

std::shared_ptr<AchievementSink> sink() {
    static const std::shared_ptr<AchievementSink> roadSink = std::make_shared<RoadSink>();
    return roadSink;
}

std::filesystem::path progressFileURL() {
    return AchievementProgressStore::desktopFileURL(AppPaths(std::string(GlimmetsBundleIdentifiers::desktopGlimmets)));
}

void waitUntilIdle() { shared().writer.waitUntilIdle(); }

}  // namespace glimmets::AchievementDesktopRecording
