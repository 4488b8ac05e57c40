#pragma once

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace glimmets {

// Where pixel-art decodes run off the main thread: an urgent lane for frames needed now and a bulk
// lane for the rest.
class PixelArtDecodeLanes {
public:
    enum class Lane { urgent, bulk };

    // What stopping found: work that had not started (dropped) and work that was running (waited for).
    struct StopReport {
        int droppedQueued = 0;
        int finishedRunning = 0;
    };

    virtual ~PixelArtDecodeLanes() = default;
    // Runs `work` on the lane some time later; never on the calling thread, never blocking it.
    virtual void submit(Lane lane, std::function<void()> work) = 0;
    // For quitting: drops the queued work, waits for the running work and refuses later work, so that
    // no decode runs while the process ends.
    virtual StopReport stop() { return {}; }
    // For when nothing more is wanted of the lanes (their last user has gone): their idle threads end
    // now rather than after the pools' expiry time. Queued work keeps them; work that is still leaving
    // its thread is waited for, a tenth of a second at most.
    virtual void endIdleWorkers() {}
};

// Two thread pools, by default "glimmets.pixelart.decode.urgent" and "glimmets.pixelart.decode.bulk",
// of two threads each (the bulk one at low priority): at most two decodes per lane and four in all run
// at once, and queued work waits without holding a thread. Destruction waits for queued work.
class PixelArtThreadPoolLanes final : public PixelArtDecodeLanes {
public:
    static constexpr int slotsPerLane = 2;

    // Names and width of the two pools; one slot makes a lane serial.
    struct Layout {
        const char* urgentLabel = "glimmets.pixelart.decode.urgent";
        const char* bulkLabel = "glimmets.pixelart.decode.bulk";
        int slotCount = slotsPerLane;
    };

    PixelArtThreadPoolLanes();
    explicit PixelArtThreadPoolLanes(Layout layout);
    ~PixelArtThreadPoolLanes() override;

    void submit(Lane lane, std::function<void()> work) override;
    StopReport stop() override;
    void endIdleWorkers() override;

private:
    std::unique_ptr<QThreadPool> urgent_;
    std::unique_ptr<QThreadPool> bulk_;
    std::atomic<bool> stopped_{false};
    std::atomic<int> queued_{0};
    std::atomic<int> running_{0};
};

}  // namespace glimmets
