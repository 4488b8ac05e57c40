#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace glimmets {

// Tells once, on the next turn of the event loop, however often it is asked to before then, so that one
// change its sources report several times is told once. Kept by the object it tells for (the context);
// a call still queued when that object goes is dropped. Main thread only.
class GlimmetNextTurnCoalescer {
public:
    template <class Tell>
    void schedule(QObject* context, Tell tell) {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            context,
            [this, tell = std::move(tell)] {
                pending_ = false;
                tell();
            },
            Qt::QueuedConnection);
    }

private:
    bool pending_ = false;
};

}  // namespace glimmets
