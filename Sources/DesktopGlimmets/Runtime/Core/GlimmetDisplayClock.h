#pragma once

#include "Hosting/GlimmetHostTick.h"

#include <QElapsedTimer>
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace glimmets {

// Anything the display clock ticks once per frame.
class GlimmetDisplayClockClient {
public:
    virtual ~GlimmetDisplayClockClient() = default;
    // Seconds since the last frame, clamped to [0, 0.05].
    virtual void displayClockTick(double deltaTime) = 0;
    // A creature host answers whether the user drags its creature: frames then keep running while
    // a menu is open or a window is being resized.
    virtual bool isUserDragging() const { return false; }
    // Runs on remove(), before the client leaves the table: a creature host tells the world
    // observation that its creature is gone and resets a model that resets when inactive.
    virtual void displayClockWillRemove() {}
};

// The single heartbeat of the running application: one 60 Hz timer on the main thread that ticks
// every registered client and then runs the world passes and the runtime metrics. The timer runs only
// while a client is registered, so an empty desktop costs nothing. Clients are held weakly.
// Main thread only.
class GlimmetDisplayClock final : public QObject {
    Q_OBJECT
public:
    struct Environment {
        // Monotonic seconds (system uptime); frames measure their time step with it.
        std::function<double()> uptime;
        // Whether one of our popup menus is open.
        std::function<bool()> isMenuTracking;
    };

    static constexpr double frameInterval = 1.0 / 60.0;
    static constexpr double maxDeltaTime = GlimmetHostTick::maxDeltaTime;

    // System uptime, and menu tracking read from the application's active popup.
    static Environment systemEnvironment();
    // The one clock of the process, created on first use; it lives until the process ends.
    static GlimmetDisplayClock& shared();

    explicit GlimmetDisplayClock(Environment environment = systemEnvironment(), QObject* parent = nullptr);
    ~GlimmetDisplayClock() override;

    // Adding a client that is already present does nothing.
    void add(const std::shared_ptr<GlimmetDisplayClockClient>& client);
    // Also for a client that is not registered: its removal notice still runs.
    void remove(GlimmetDisplayClockClient& client);
    bool contains(const GlimmetDisplayClockClient& client) const;
    std::size_t clientCount() const;

    void startTimerIfNeeded();
    bool isRunning() const { return running_; }
    double lastTick() const { return lastTick_; }

    // Set while one of our windows is being resized live; frames pause meanwhile.
    void setLiveResizeInProgress(bool inProgress) { liveResizeInProgress_ = inProgress; }

    // Runs at the start of every frame that is not skipped, before any client ticks.
    void setFrameCachesReset(std::function<void()> reset) { frameCachesReset_ = std::move(reset); }
    // Runs after every client has ticked, with the frame's time step (see GlimmetWorldPasses).
    void setWorldPasses(std::function<void(double deltaTime)> passes) { worldPasses_ = std::move(passes); }

    // One frame. The timer calls it; tests call it to step frames by hand.
    void fireFrame();

private:
    struct Entry {
        std::weak_ptr<GlimmetDisplayClockClient> client;
    };

    bool shouldSkipInteractiveChromeFrame() const;
    std::vector<std::shared_ptr<GlimmetDisplayClockClient>> liveClients() const;
    void pruneExpired();
    void stopTimer();
    void onTimer();
    void scheduleNextFrame();

    Environment environment_;
    std::vector<Entry> clients_;  // in the order they were added
    bool running_ = false;
    bool liveResizeInProgress_ = false;
    double lastTick_ = 0;
    std::function<void()> frameCachesReset_;
    std::function<void(double)> worldPasses_;

    QTimer* timer_ = nullptr;
    QElapsedTimer schedule_;  // real time, for pacing the timer at an exact 60 Hz on average
    std::int64_t scheduledFrames_ = 0;
};

}  // namespace glimmets
