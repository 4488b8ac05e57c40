#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementSemanticEvent.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {

class AchievementBackgroundWriter;

// How creatures record their feats in the desktop application. A record call returns at once; the
// read-reduce-write runs on the background writer, and new unlocks are handed to the presentation sink
// back on the main thread. Every unlock is marked unread, interaction unlocks included. A failed write
// loses that one occurrence and the creature plays on; the failure is logged once (a repeat of the same
// failure stays quiet until a record succeeds again).
class AchievementRecordingRoad {
public:
    using PostToMainThread = std::function<void(std::function<void()>)>;
    using Clock = std::function<AchievementDate()>;
    using OccurrenceIDSource = std::function<AchievementEventID()>;
    using Feat = AchievementSemanticEvent (*)(AchievementEventID occurrenceID, AchievementDate occurredAt);

    struct Stores {
        AchievementProgressStore progress;
        AchievementPresentationStore presentation;
    };

    // `writer` must outlive the road's queued work. `clock` and `newOccurrenceID` default to the system
    // clock and a new upper-case UUID.
    AchievementRecordingRoad(Stores stores, std::vector<AchievementDefinition> definitions,
                             AchievementBackgroundWriter& writer, PostToMainThread postToMainThread,
                             Clock clock = {}, OccurrenceIDSource newOccurrenceID = {});

    // The stores of the desktop application: <data folder>/Achievements/progress.json and presentation.json.
    static Stores desktopStores(const AppPaths& paths);

    // Stamps a feat with a new occurrence id and the current time, then records it.
    void recordFeat(Feat feat);
    void record(AchievementSemanticEvent event);

    AchievementDate now() const { return clock_(); }
    AchievementEventID newOccurrenceID() const { return newOccurrenceID_(); }

private:
    struct Work;

    std::shared_ptr<Work> work_;  // shared with queued jobs, which may outlive the road
    AchievementBackgroundWriter& writer_;
    Clock clock_;
    OccurrenceIDSource newOccurrenceID_;
};

}  // namespace glimmets
