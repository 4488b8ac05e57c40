#pragma once

#include "Hosting/GlimmetHostTick.h"

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    // Seconds from the last frame until a frame would change anything beyond the time the client
    // gathers: 0 means every frame. The clock sleeps through frames no client needs and hands them
    // over when it wakes, so answering too early only costs a wake-up; answering too late delays.
    virtual double secondsUntilDue() const { return 0; }
};

// The single heartbeat of the running application: frames on a 1/60 s grid on the main thread that
// tick every registered client and then run the world passes and the runtime metrics. The timer runs
// only while a client is registered, so an empty desktop costs nothing. Clients are held weakly.
//
// With wake skipping on, the timer does not wake for grid frames that no client and no world pass
// needs (every creature between its cadence steps, nothing on screen animating): the frames slept
// through run back to back, with their own grid times, as soon as the clock wakes, whether for the
// frame that is due or for any event the application receives first. So every client sees the same
// frames and time steps in the same order as with a wake on every frame, and the metrics count them.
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
    // The longest sleep: the slowest cadence steps twice a second.
    static constexpr std::int64_t maxSleptFrames = 30;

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
    // Seconds until the world passes next have work (0: every frame); unset means every frame.
    void setWorldPassesDue(std::function<double()> due) { worldPassesDue_ = std::move(due); }

    // Off: the timer wakes for every grid frame.
    void setWakeSkipping(bool on);
    bool isWakeSkipping() const { return wakeSkipping_; }

    // One frame at the current uptime. Tests call it to step frames by hand.
    void fireFrame();

    // What the timer runs: the frames slept through, then the frame it was set for, then the next
    // wake is chosen. Tests with a fake uptime call it at nextWakeUptime().
    void wake();
    // Runs the grid frames whose time has come while the clock sleeps and wakes it for the next
    // grid frame: whatever happened may make a client due. Every event the application receives
    // runs it first while skipping is on.
    void catchUp();
    // The grid time the timer is set for; nothing while stopped.
    std::optional<double> nextWakeUptime() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        std::weak_ptr<GlimmetDisplayClockClient> client;
    };

    bool shouldSkipInteractiveChromeFrame() const;
    std::vector<std::shared_ptr<GlimmetDisplayClockClient>> liveClients() const;
    void pruneExpired();
    void stopTimer();
    void runFrame(double now);
    double gridTime(std::int64_t frame) const { return gridOrigin_ + static_cast<double>(frame) * frameInterval; }
    // Runs the grid frames after the last one up to `last`, each at its grid time.
    void runSleptFrames(std::int64_t last);
    std::int64_t framesUntilDue() const;
    void scheduleWake(std::int64_t frame);

    Environment environment_;
    std::vector<Entry> clients_;  // in the order they were added
    bool running_ = false;
    bool liveResizeInProgress_ = false;
    double lastTick_ = 0;
    std::function<void()> frameCachesReset_;
    std::function<void(double)> worldPasses_;
    std::function<double()> worldPassesDue_;

    QTimer* timer_ = nullptr;
    bool wakeSkipping_ = true;
    bool inFrame_ = false;
    bool filterInstalled_ = false;
    // The frame grid: frame n is at gridOrigin_ + n / 60 s of uptime.
    double gridOrigin_ = 0;
    std::int64_t lastFrame_ = 0;  // the last grid frame that ran
    std::int64_t wakeFrame_ = 0;  // the grid frame the timer is set for
};

}  // namespace glimmets
