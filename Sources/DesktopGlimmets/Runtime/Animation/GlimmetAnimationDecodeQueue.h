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
    // For quitting: drops queued work, waits for running work and refuses later work (the shared
    // queue's successors too).
    virtual void stop() {}

    // The queue the animation stores alive share, "glimmets.animation.rgba.decode": two threads, so at
    // most two decodes run at once across all stores while further work waits without a thread. A store
    // holds it only while a decode of its own waits, so it ends, with its threads, when the last such
    // decode is done or its store is gone (queued decodes dropped, running ones finished); the next
    // decode makes a new one. Main thread only.
    static std::shared_ptr<GlimmetAnimationDecodeQueue> shared();
};

}  // namespace glimmets
