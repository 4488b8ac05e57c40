#include "GlimmetAnimationDecodeQueue.h"

#include <QThreadPool>

#include <atomic>

namespace glimmets {

namespace {

class ThreadPoolDecodeQueue final : public GlimmetAnimationDecodeQueue {
public:
    static constexpr int decodeSlots = 2;

    ThreadPoolDecodeQueue() : stopped_(stoppedForQuit.load()) {
        pool_.setObjectName(QStringLiteral("glimmets.animation.rgba.decode"));
        pool_.setMaxThreadCount(decodeSlots);
    }

    // The last store let go: queued decodes are of no use to anyone, running ones finish, and the
    // pool's threads end with it.
    ~ThreadPoolDecodeQueue() override {
        stopped_ = true;
        pool_.clear();
        pool_.waitForDone();
    }

    void submit(std::function<void()> work) override {
        if (stopped_) return;
        pool_.start([this, work = std::move(work)] {
            if (!stopped_) work();
        });
    }

    void stop() override {
        stopped_ = true;
        stoppedForQuit = true;
        pool_.clear();
        pool_.waitForDone();
    }

private:
    // A queue made after the quit's stop refuses work as the stopped one does.
    static inline std::atomic<bool> stoppedForQuit{false};
    std::atomic<bool> stopped_{false};
    QThreadPool pool_;
};

}  // namespace

std::shared_ptr<GlimmetAnimationDecodeQueue> GlimmetAnimationDecodeQueue::shared() {
    // Made for the first store that needs it and gone with the last one, so that no decode thread waits
    // about while no creature shows animations; the stores alive at any time share its two slots.
    static auto* current = new std::weak_ptr<GlimmetAnimationDecodeQueue>();
    if (auto live = current->lock()) return live;
    auto made = std::make_shared<ThreadPoolDecodeQueue>();
    *current = made;
    return made;
}

}  // namespace glimmets
