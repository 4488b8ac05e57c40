#pragma once

#include "Achievements/AchievementSink.h"
#include "Features/Achievements/AchievementRecordingRoad.h"

#include <functional>
#include <mutex>
#include <vector>

namespace glimmets::testsupport {

// The recording road as a creature sees it.
class RoadSink final : public AchievementSink {
public:
    explicit RoadSink(AchievementRecordingRoad& road) : road_(road) {}
    void record(AchievementSemanticEvent event) override { road_.record(std::move(event)); }
    AchievementDate now() const override { return road_.now(); }

private:
    AchievementRecordingRoad& road_;
};

// Work the road hands to the main thread, run when the test says so.
struct QueuedMainThread {
    std::mutex mutex;
    std::vector<std::function<void()>> queued;

    AchievementRecordingRoad::PostToMainThread poster() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(mutex);
            queued.push_back(std::move(work));
        };
    }
    void drain() {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(mutex);
            work.swap(queued);
        }
        for (auto& job : work) job();
    }
};

}  // namespace glimmets::testsupport
