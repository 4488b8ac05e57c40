#include "GlimmetDisplayClock.h"

#include "Hosting/GlimmetHostTick.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/GlimmetRuntimeMetrics.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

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

GlimmetDisplayClock::~GlimmetDisplayClock() {
    if (filterInstalled_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void GlimmetDisplayClock::add(const std::shared_ptr<GlimmetDisplayClockClient>& client) {
    if (!client || contains(*client)) return;
    catchUp();  // frames that passed before the client came are not its frames
    clients_.push_back({client});
    startTimerIfNeeded();
}

void GlimmetDisplayClock::remove(GlimmetDisplayClockClient& client) {
    catchUp();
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
        connect(timer_, &QTimer::timeout, this, &GlimmetDisplayClock::wake);
    }
    setWakeSkipping(wakeSkipping_);
    gridOrigin_ = lastTick_;
    lastFrame_ = 0;
    scheduleWake(1);
}

void GlimmetDisplayClock::stopTimer() {
    running_ = false;
    if (timer_) timer_->stop();
    if (filterInstalled_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    filterInstalled_ = false;
}

void GlimmetDisplayClock::setWakeSkipping(bool on) {
    wakeSkipping_ = on;
    // Events reach the clock before anyone else sees them, so that frames slept through run first.
    auto* app = QCoreApplication::instance();
    if (on && !filterInstalled_ && app && running_) {
        app->installEventFilter(this);
        filterInstalled_ = true;
    } else if (!on && filterInstalled_) {
        if (app) app->removeEventFilter(this);
        filterInstalled_ = false;
    }
}

std::optional<double> GlimmetDisplayClock::nextWakeUptime() const {
    if (!running_) return std::nullopt;
    return gridTime(wakeFrame_);
}

void GlimmetDisplayClock::scheduleWake(std::int64_t frame) {
    wakeFrame_ = frame;
    if (!timer_) return;
    // Qt timers count whole milliseconds; aiming each wake at its own grid time keeps the average
    // at exactly 60 Hz instead of 62.5 (16 ms) or 58.8 (17 ms).
    const double waitMs = (gridTime(frame) - environment_.uptime()) * 1000.0;
    timer_->start(static_cast<int>(std::lround(std::clamp(waitMs, 0.0, 1000.0))));
}

std::int64_t GlimmetDisplayClock::framesUntilDue() const {
    if (!wakeSkipping_) return 1;
    // Clients first: with creatures walking one is due at once, and the world passes walk the roster.
    double due = std::numeric_limits<double>::infinity();
    for (const auto& entry : clients_) {
        if (auto client = entry.client.lock()) due = std::min(due, client->secondsUntilDue());
        if (!(due > 0)) return 1;
    }
    due = std::min(due, worldPassesDue_ ? worldPassesDue_() : (worldPasses_ ? 0 : due));
    if (!(due > 0)) return 1;
    // Due after a whole number of frames: summed frame steps fall a rounding short of it as often as
    // not, so the wake is set for the frame after. At worst that frame runs one frame late, in order.
    const double frames = std::floor(due / frameInterval + 1e-6) + 1;
    return frames >= static_cast<double>(maxSleptFrames) ? maxSleptFrames : static_cast<std::int64_t>(frames);
}

void GlimmetDisplayClock::runSleptFrames(std::int64_t last) {
    while (lastFrame_ < last && running_) {
        ++lastFrame_;
        runFrame(gridTime(lastFrame_));
    }
}

void GlimmetDisplayClock::wake() {
    if (!running_ || inFrame_) return;
    const double now = environment_.uptime();
    runSleptFrames(wakeFrame_ - 1);
    if (!running_) return;
    lastFrame_ = wakeFrame_;
    runFrame(now);
    if (!running_) return;
    if (now - gridTime(lastFrame_) > frameInterval) {
        // Far behind (a stall): start a new grid rather than firing a burst of catch-up frames.
        gridOrigin_ = now;
        lastFrame_ = 0;
    }
    scheduleWake(lastFrame_ + framesUntilDue());
}

void GlimmetDisplayClock::catchUp() {
    if (!running_ || inFrame_ || wakeFrame_ <= lastFrame_ + 1) return;
    const double now = environment_.uptime();
    const auto passed = static_cast<std::int64_t>(std::floor((now - gridOrigin_) / frameInterval));
    runSleptFrames(std::min(passed, wakeFrame_ - 1));
    if (running_ && wakeFrame_ > lastFrame_ + 1) scheduleWake(lastFrame_ + 1);
}

bool GlimmetDisplayClock::eventFilter(QObject* watched, QEvent* event) {
    // The clock's own wake is not news, and painting changes nothing a frame reads: frames do not run
    // in the middle of a window's paint.
    const QEvent::Type type = event->type();
    if (watched != timer_ && wakeFrame_ > lastFrame_ + 1 && type != QEvent::Paint && type != QEvent::UpdateRequest &&
        type != QEvent::UpdateLater) {
        catchUp();
    }
    return QObject::eventFilter(watched, event);
}

bool GlimmetDisplayClock::shouldSkipInteractiveChromeFrame() const {
    const bool tracking = environment_.isMenuTracking && environment_.isMenuTracking();
    if (!tracking && !liveResizeInProgress_) return false;
    // Never pause while a creature is being dragged.
    const auto live = liveClients();
    return std::none_of(live.begin(), live.end(), [](const auto& c) { return c->isUserDragging(); });
}

void GlimmetDisplayClock::fireFrame() { runFrame(environment_.uptime()); }

void GlimmetDisplayClock::runFrame(double now) {
    // A skipped frame leaves lastTick alone: the next frame measures the whole pause, clamped.
    if (shouldSkipInteractiveChromeFrame()) return;
    inFrame_ = true;

    const double deltaTime = GlimmetHostTick::clampedDeltaTime(now - lastTick_);  // 0 also when time went backwards
    lastTick_ = now;
    const double started = environment_.uptime();
    const auto snapshot = liveClients();  // clients added during the frame tick from the next one
    const bool metricsEnabled = GlimmetRuntimeMetrics::isEnabled();

    if (frameCachesReset_) frameCachesReset_();
    for (const auto& client : snapshot) client->displayClockTick(deltaTime);
    if (worldPasses_) worldPasses_(deltaTime);

    if (metricsEnabled) {
        // A frame run after a sleep is timed from when it ran, and counted and published at its own
        // grid time: the 2 s windows are 2 s of the frames' clock, whether the clock slept or not.
        const double finished = environment_.uptime();
        GlimmetRuntimeMetrics::recordClockTick(std::max(0.0, finished - std::max(now, started)),
                                               static_cast<std::int64_t>(snapshot.size()), now);
        GlimmetRuntimeDiagnostics::publishIfDue(now);
    }

    // Clients that went away without unregistering must not keep the timer alive.
    pruneExpired();
    if (clients_.empty()) stopTimer();
    inFrame_ = false;
}

}  // namespace glimmets
