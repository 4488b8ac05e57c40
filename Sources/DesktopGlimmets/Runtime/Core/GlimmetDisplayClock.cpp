#include "GlimmetDisplayClock.h"

#include "Hosting/GlimmetHostTick.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/GlimmetRuntimeMetrics.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace glimmets {

GlimmetDisplayClock::Environment GlimmetDisplayClock::systemEnvironment() {
    return {
        [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        },
        [] { return qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activePopupWidget(); },
    };
}

GlimmetDisplayClock& GlimmetDisplayClock::shared() {
    // Never destroyed: the clock lives for the whole process.
    static auto* clock = new GlimmetDisplayClock();
    return *clock;
}

GlimmetDisplayClock::GlimmetDisplayClock(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)), lastTick_(environment_.uptime()) {}

GlimmetDisplayClock::~GlimmetDisplayClock() = default;

void GlimmetDisplayClock::add(const std::shared_ptr<GlimmetDisplayClockClient>& client) {
    if (!client || contains(*client)) return;
    clients_.push_back({client});
    startTimerIfNeeded();
}

void GlimmetDisplayClock::remove(GlimmetDisplayClockClient& client) {
    client.displayClockWillRemove();
    std::erase_if(clients_, [&](const Entry& e) { return e.client.lock().get() == &client; });
    pruneExpired();
    if (clients_.empty()) stopTimer();
}

bool GlimmetDisplayClock::contains(const GlimmetDisplayClockClient& client) const {
    return std::any_of(clients_.begin(), clients_.end(),
                       [&](const Entry& e) { return e.client.lock().get() == &client; });
}

std::size_t GlimmetDisplayClock::clientCount() const { return liveClients().size(); }

std::vector<std::shared_ptr<GlimmetDisplayClockClient>> GlimmetDisplayClock::liveClients() const {
    std::vector<std::shared_ptr<GlimmetDisplayClockClient>> live;
    live.reserve(clients_.size());
    for (const auto& entry : clients_) {
        if (auto client = entry.client.lock()) live.push_back(std::move(client));
    }
    return live;
}

void GlimmetDisplayClock::pruneExpired() {
    std::erase_if(clients_, [](const Entry& e) { return e.client.expired(); });
}

void GlimmetDisplayClock::startTimerIfNeeded() {
    if (running_) return;
    running_ = true;
    lastTick_ = environment_.uptime();
    if (!timer_) {
        timer_ = new QTimer(this);  // dies with the clock, so no frame can outlive it
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setSingleShot(true);
        connect(timer_, &QTimer::timeout, this, &GlimmetDisplayClock::onTimer);
    }
    schedule_.start();
    scheduledFrames_ = 0;
    scheduleNextFrame();
}

void GlimmetDisplayClock::stopTimer() {
    running_ = false;
    if (timer_) timer_->stop();
}

void GlimmetDisplayClock::scheduleNextFrame() {
    // Qt timers count whole milliseconds; aiming each frame at its own deadline keeps the average
    // at exactly 60 Hz instead of 62.5 (16 ms) or 58.8 (17 ms).
    ++scheduledFrames_;
    const double deadlineMs = static_cast<double>(scheduledFrames_) * frameInterval * 1000.0;
    double waitMs = deadlineMs - static_cast<double>(schedule_.nsecsElapsed()) / 1.0e6;
    if (waitMs < -frameInterval * 1000.0) {
        // Far behind (a stall): restart the pacing rather than firing a burst of catch-up frames.
        schedule_.restart();
        scheduledFrames_ = 1;
        waitMs = frameInterval * 1000.0;
    }
    timer_->start(static_cast<int>(std::lround(std::max(waitMs, 0.0))));
}

void GlimmetDisplayClock::onTimer() {
    if (!running_) return;
    scheduleNextFrame();
    fireFrame();
}

bool GlimmetDisplayClock::shouldSkipInteractiveChromeFrame() const {
    const bool tracking = environment_.isMenuTracking && environment_.isMenuTracking();
    if (!tracking && !liveResizeInProgress_) return false;
    // Never pause while a creature is being dragged.
    const auto live = liveClients();
    return std::none_of(live.begin(), live.end(), [](const auto& c) { return c->isUserDragging(); });
}

void GlimmetDisplayClock::fireFrame() {
    // A skipped frame leaves lastTick alone: the next frame measures the whole pause, clamped.
    if (shouldSkipInteractiveChromeFrame()) return;

    const double now = environment_.uptime();
    const double deltaTime = GlimmetHostTick::clampedDeltaTime(now - lastTick_);  // 0 also when time went backwards
    lastTick_ = now;
    const auto snapshot = liveClients();  // clients added during the frame tick from the next one
    const bool metricsEnabled = GlimmetRuntimeMetrics::isEnabled();

    if (frameCachesReset_) frameCachesReset_();
    for (const auto& client : snapshot) client->displayClockTick(deltaTime);
    if (worldPasses_) worldPasses_(deltaTime);

    if (metricsEnabled) {
        GlimmetRuntimeMetrics::recordClockTick(environment_.uptime() - now,
                                               static_cast<std::int64_t>(snapshot.size()), now);
        GlimmetRuntimeDiagnostics::publishIfDue(environment_.uptime());
    }

    // Clients that went away without unregistering must not keep the timer alive.
    pruneExpired();
    if (clients_.empty()) stopTimer();
}

}  // namespace glimmets
