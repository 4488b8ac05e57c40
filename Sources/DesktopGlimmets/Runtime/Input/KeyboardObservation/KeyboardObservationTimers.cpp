/*
 * Wraps a Qt timer behind the repeating-timer interface: the scheduler builds a started precise
 * timer on the application's thread, and destroying the wrapper stops it and leaves its deletion
 * to the event loop.
 */
#include "Runtime/Input/KeyboardObservation/KeyboardObservationTimers.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

class QtRepeatingTimer final : public KeyboardObservationRepeatingTimer {
public:
    QtRepeatingTimer(double seconds, std::function<void()> tick) : timer_(new QTimer()) {
        if (auto* app = QCoreApplication::instance()) timer_->moveToThread(app->thread());
        timer_->setTimerType(Qt::PreciseTimer);
        // Seconds are rounded to whole milliseconds, with at least 1: 0.0004 s gives 1 ms and
        // 0.0166 s gives 17 ms.
        timer_->setInterval(static_cast<int>(std::max(1.0, std::round(seconds * 1000))));
        // The timer is the connection's context, so the tick is disconnected once the timer is
        // deleted.
        QObject::connect(timer_, &QTimer::timeout, timer_, [tick = std::move(tick)] { tick(); });
        timer_->start();
    }
    ~QtRepeatingTimer() override {
        timer_->stop();
        // This may run inside the timer's own tick.
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};

}  // namespace

std::unique_ptr<KeyboardObservationRepeatingTimer> QtKeyboardObservationTimers::repeating(double seconds,
                                                                                         std::function<void()> tick) {
    return std::make_unique<QtRepeatingTimer>(seconds, std::move(tick));
}

}  // namespace glimmets
