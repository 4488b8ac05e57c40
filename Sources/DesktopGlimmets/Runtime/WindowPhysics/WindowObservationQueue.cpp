/*
 * Provides the serial worker behind WindowObservationQueue and the mailbox that posts work back to
 * the main thread. ThreadQueue runs one thread that takes closures in order from a deque under a
 * mutex and runs each outside it; its destructor sets the end flag and joins once the queue
 * drains. The mailbox posts through Qt's queued invocation on a QObject context, and close takes
 * that context out under the lock before deleting it.
 */
#include "Runtime/WindowPhysics/WindowObservationQueue.h"

#include <QMetaObject>
#include <QObject>

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <thread>

namespace glimmets {

namespace {

class ThreadQueue final : public WindowObservationQueue {
public:
    ThreadQueue() : thread_([this] { run(); }) {}

    ~ThreadQueue() override {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void async(std::function<void()> work) override {
        {
            std::lock_guard lock(mutex_);
            work_.push_back(std::move(work));
        }
        wake_.notify_one();
    }

private:
    void run() {
        // The system keeps at most 15 characters of a thread's name.
        pthread_setname_np(pthread_self(), "glimmets.window");
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return ending_ || !work_.empty(); });
                // The queue is found empty here only once ending_ is set, so work queued before
                // the destructor still runs before the thread returns.
                if (work_.empty()) return;
                next = std::move(work_.front());
                work_.pop_front();
            }
            next();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> work_;
    bool ending_ = false;
    std::thread thread_;  // last: starts once the rest is set
};

}  // namespace

std::shared_ptr<WindowObservationQueue> WindowObservationQueue::makeThreadQueue() { return std::make_shared<ThreadQueue>(); }

std::shared_ptr<WindowObservationQueue> WindowObservationQueue::shared() {
    // A function-local static is made once, thread-safely, on first call and is kept for the
    // program's life.
    static const std::shared_ptr<WindowObservationQueue> queue = makeThreadQueue();
    return queue;
}

WindowObservationMainThreadMailbox::WindowObservationMainThreadMailbox() : context_(new QObject) {}

WindowObservationMainThreadMailbox::~WindowObservationMainThreadMailbox() { close(); }

void WindowObservationMainThreadMailbox::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    // The work is queued to the thread the context belongs to, which is the one that made the
    // mailbox. After close, context_ is null and the work is dropped.
    if (context_) QMetaObject::invokeMethod(context_, std::move(work), Qt::QueuedConnection);
}

void WindowObservationMainThreadMailbox::close() {
    QObject* context = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::swap(context, context_);
    }
    // Deleting the context drops the work still waiting for it.
    delete context;
}

}  // namespace glimmets
