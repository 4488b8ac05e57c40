#include "GlimmetAnimationDecodeQueue.h"

#include <QThreadPool>

#include <atomic>

namespace glimmets {

namespace {

class ThreadPoolDecodeQueue final : public GlimmetAnimationDecodeQueue {
public:
    static constexpr int decodeSlots = 2;

    ThreadPoolDecodeQueue() {
        pool_.setObjectName(QStringLiteral("glimmets.animation.rgba.decode"));
        pool_.setMaxThreadCount(decodeSlots);
    }

    void submit(std::function<void()> work) override {
        if (stopped_) return;
        pool_.start([this, work = std::move(work)] {
            if (!stopped_) work();
        });
    }

    void stop() override {
        stopped_ = true;
        pool_.clear();
        pool_.waitForDone();
    }

private:
    std::atomic<bool> stopped_{false};
    QThreadPool pool_;
};

}  // namespace

std::shared_ptr<GlimmetAnimationDecodeQueue> GlimmetAnimationDecodeQueue::shared() {
    // Kept for the life of the process: stores made at any time share its two slots.
    static auto* queue = new std::shared_ptr<GlimmetAnimationDecodeQueue>(std::make_shared<ThreadPoolDecodeQueue>());
    return *queue;
}

}  // namespace glimmets
