/*
 * Turns record calls into jobs on the shared AchievementBackgroundWriter. Each job holds the
 * shared Work, which keeps the stores, the definitions and the main-thread poster. The job runs
 * AchievementProgressRecorder::record with an announce that posts delivery to the main thread.
 * Failures are caught inside the job, so the writer never sees them, and an identical message
 * repeated in a row is logged only once.
 */
#include "AchievementRecordingRoad.h"

#include "Achievements/AchievementUnlockPresentationSink.h"
#include "Features/Achievements/AchievementBackgroundWriter.h"
#include "Features/Achievements/AchievementProgressRecorder.h"
#include "Foundation/Log.h"
#include "Foundation/Uuid.h"

#include <exception>

namespace glimmets {

struct AchievementRecordingRoad::Work {
    Stores stores;
    std::vector<AchievementDefinition> definitions;
    PostToMainThread postToMainThread;
    std::string lastLoggedFailure;  // touched on the writer thread only

    void run(const AchievementSemanticEvent& event) {
        // The unlocks are copied into the posted closure, because the referenced vector is valid
        // only during this call.
        const auto announceOnMainThread = [this](const std::vector<AchievementUnlock>& unlocks) {
            postToMainThread([unlocks] { AchievementUnlockPresentationSink::deliver(unlocks); });
        };
        try {
            AchievementProgressRecorder::record(event, stores.progress, &stores.presentation, definitions,
                                                announceOnMainThread);
            // Cleared on success, so the next failure is logged even if its text matches the last
            // one.
            lastLoggedFailure.clear();
        } catch (const std::exception& error) {
            // Two identical failures in a row log once. A different message in between, or a
            // success, makes the next one log again.
            if (lastLoggedFailure == error.what()) return;
            lastLoggedFailure = error.what();
            logLine("Achievements", "could not record " + event.type.rawValue + ": " + lastLoggedFailure);
        }
    }
};

AchievementRecordingRoad::AchievementRecordingRoad(Stores stores, std::vector<AchievementDefinition> definitions,
                                                   AchievementBackgroundWriter& writer,
                                                   PostToMainThread postToMainThread, Clock clock,
                                                   OccurrenceIDSource newOccurrenceID)
    : work_(std::make_shared<Work>(Work{std::move(stores), std::move(definitions), std::move(postToMainThread), {}})),
      writer_(writer),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::time_point_cast<AchievementDate::duration>(std::chrono::system_clock::now()); })),
      newOccurrenceID_(newOccurrenceID ? std::move(newOccurrenceID)
                                       : OccurrenceIDSource([] { return AchievementEventID{Uuid::random().uuidString()}; })) {}

AchievementRecordingRoad::Stores AchievementRecordingRoad::desktopStores(const AppPaths& paths) {
    return {AchievementProgressStore(AchievementProgressStore::desktopFileURL(paths)),
            AchievementPresentationStore(AchievementPresentationStore::desktopFileURL(paths))};
}

// The occurrence id and the time are taken on the calling thread when the feat is recorded, not
// when the job runs.
void AchievementRecordingRoad::recordFeat(Feat feat) { record(feat(newOccurrenceID(), now())); }

void AchievementRecordingRoad::record(AchievementSemanticEvent event) {
    // Copying work_ keeps Work alive for a job that runs after the road is gone. The event is
    // moved into the job.
    writer_.enqueue([work = work_, event = std::move(event)] { work->run(event); });
}

}  // namespace glimmets
