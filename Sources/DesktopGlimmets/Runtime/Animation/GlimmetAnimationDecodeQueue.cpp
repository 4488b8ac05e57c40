#include "GlimmetAnimationDecodeQueue.h"

#include <QThreadPool>

namespace glimmets {

namespace {

class ThreadPoolDecodeQueue final : public GlimmetAnimationDecodeQueue {
public:
    static constexpr int decodeSlots = 2;

    ThreadPoolDecodeQueue() {
        pool_.setObjectName(QStringLiteral("glimmets.animation.rgba.decode"));
        pool_.setMaxThreadCount(decodeSlots);
    }

    void submit(std::function<void()> work) override { pool_.start(std::move(work)); }

private:
    QThreadPool pool_;
};

}  // namespace

std::shared_ptr<GlimmetAnimationDecodeQueue> GlimmetAnimationDecodeQueue::shared() {
    // Kept for the life of the process: stores made at any time share its two slots.
    static auto* queue = new std::shared_ptr<GlimmetAnimationDecodeQueue>(std::make_shared<ThreadPoolDecodeQueue>());
    return *queue;
}

}  // namespace glimmets
