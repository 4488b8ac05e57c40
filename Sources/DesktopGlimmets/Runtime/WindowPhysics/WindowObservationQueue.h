#pragma once

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace glimmets {

// Where other applications' windows are read: one serial worker, so reads never overlap and never
// run on the main thread.
class WindowObservationQueue {
public:
    virtual ~WindowObservationQueue() = default;
    // Runs `work` later on the worker, after everything queued before it; never blocks the caller.
    virtual void async(std::function<void()> work) = 0;

    // The application's queue, "glimmets.window-observation": one thread shared by window sampling and
    // the Dock probe's window reads. Made on first use.
    static std::shared_ptr<WindowObservationQueue> shared();
    // A new queue on a thread of its own; the thread ends, after the work already queued, when the queue goes.
    static std::shared_ptr<WindowObservationQueue> makeThreadQueue();
};

// The way back from the worker: posts work to the main thread while the owner lives. The owner closes
// it when it goes; work posted after that, or still waiting then, is dropped. Posting is safe from any
// thread.
class WindowObservationMainThreadMailbox {
public:
    // Made on the main thread.
    WindowObservationMainThreadMailbox();
    ~WindowObservationMainThreadMailbox();

    void post(std::function<void()> work);
    // Main thread.
    void close();

private:
    std::mutex mutex_;
    QObject* context_ = nullptr;
};

}  // namespace glimmets
