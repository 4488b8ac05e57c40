#pragma once

#include <functional>
#include <memory>

namespace glimmets {

// Where animation frames are decoded off the main thread.
class GlimmetAnimationDecodeQueue {
public:
    virtual ~GlimmetAnimationDecodeQueue() = default;
    // Runs `work` later on another thread; never blocks the caller.
    virtual void submit(std::function<void()> work) = 0;
    // For quitting: drops queued work, waits for running work and refuses later work.
    virtual void stop() {}

    // The queue every animation store shares, "glimmets.animation.rgba.decode": two threads, so at
    // most two decodes run at once across all stores while further work waits without a thread.
    static std::shared_ptr<GlimmetAnimationDecodeQueue> shared();
};

}  // namespace glimmets
