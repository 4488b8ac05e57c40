#pragma once

#include "Runtime/WindowPhysics/MacExternalWindowAdapter.h"
#include "Runtime/WindowPhysics/WindowObservationLiveDesktop.h"
#include "Runtime/WindowPhysics/WindowObservationPointerMonitor.h"
#include "Runtime/WindowPhysics/WindowObservationQueue.h"
#include "Sensing/ExternalWindowSnapshot.h"
#include "Sensing/ObservationSampler.h"
#include "WindowListSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QObject;
class QTimer;

namespace glimmets {

class GlimmetNotificationCenter;

// Posted on the main thread, with the service as object, after every snapshot and at every stop.
inline constexpr std::string_view macWindowObservationDidSample = "glimmets.macWindowObservationDidSample";

// The application's one observer of other applications' windows. While it runs it reads the window
// list on the observation worker about once a second (every 1/15 s while a creature follows a peeked
// window; never while the user drags a creature), builds a world snapshot on the main thread, publishes
// it as `latestSnapshot` and posts `macWindowObservationDidSample`. Without the live desktop it takes one
// empty snapshot per start and runs no timers. Main thread only, except the list read itself.
class MacWindowObservationService {
public:
    using WindowListProvider = std::function<std::vector<WindowInfo>()>;
    using PrimaryMaxYProvider = std::function<double()>;
    using DisplaysProvider = std::function<std::vector<WindowObservationDisplay>()>;
    using Clock = std::function<double()>;

    // What the live desktop reads: a window list in root coordinates and the screens' frames in
    // desktop space (system order, read on the main thread).
    struct LiveDesktop {
        std::shared_ptr<WindowListSource> windows;
        std::function<std::vector<DesktopRect>()> screenFrames;
    };

    struct Dependencies {
        GlimmetNotificationCenter* notifications = nullptr;  // default: the default centre
        std::shared_ptr<WindowObservationQueue> sampleQueue;  // default: the shared worker
        std::shared_ptr<GlobalPointerButtonSource> pointerButtons;  // default: the application's
    };

    static MacWindowObservationService& shared();

    MacWindowObservationService();
    explicit MacWindowObservationService(Dependencies dependencies);
    ~MacWindowObservationService();
    MacWindowObservationService(const MacWindowObservationService&) = delete;
    MacWindowObservationService& operator=(const MacWindowObservationService&) = delete;

    // The providers; replaceable. Defaults: no windows, primary top 0, no displays, the system clock.
    WindowListProvider windowList;  // called on the worker, and once per start on the main thread
    PrimaryMaxYProvider primaryMaxY;
    DisplaysProvider displays;
    Clock now;  // seconds since 1970

    // Installs the live providers over Qt's screens and the application's window list.
    void useLiveDesktop();
    void useLiveDesktop(LiveDesktop desktop);

    void start();
    // Always resets and posts, also when not running.
    void stop();
    void retainWindowPeekFollow();
    void releaseWindowPeekFollow();

    bool isRunning() const { return isRunning_; }
    const std::optional<ExternalWindowWorldSnapshot>& latestSnapshot() const { return latestSnapshot_; }
    const std::optional<ExternalWindowObservationSessionID>& sessionID() const { return sessionID_; }
    const std::optional<ExternalWindowWorldSnapshot>& baseline() const { return baseline_; }
    const ObservationSampler& sampler() const { return sampler_; }
    bool liveDesktop() const { return liveDesktop_; }
    bool hasSamplingTimer() const { return timer_ != nullptr; }
    bool hasPeekFollowTimer() const { return peekFollowTimer_ != nullptr; }
    bool sampleInFlight() const { return sampleInFlight_; }
    WindowObservationPointerMonitor& pointer() { return *pointer_; }
    const std::shared_ptr<WindowObservationRootCoordinates>& rootCoordinates() const { return rootCoordinates_; }
    const std::shared_ptr<WindowObservationQueue>& sampleQueue() const { return sampleQueue_; }

    // Diagnostics.
    int motionFrameCount() const { return motionFrameCount_; }
    int activationCount() const { return activationCount_; }
    int sampleCount() const { return sampleCount_; }
    int windowPeekFollowerCount() const { return windowPeekFollowerCount_; }
    int windowPeekFollowTimerStartCount() const { return windowPeekFollowTimerStartCount_; }

    // Creature drags in progress: sampling pauses while above 0.
    int userDragSamplingPauses() const { return userDragSamplingPauses_; }
    void setUserDragSamplingPauses(int pauses) { userDragSamplingPauses_ = pauses < 0 ? 0 : pauses; }
    bool isSamplingPausedForUserDrag() const { return userDragSamplingPauses_ > 0; }
    void addUserDragSamplingPause() { ++userDragSamplingPauses_; }
    // Never below 0.
    void removeUserDragSamplingPause() {
        if (userDragSamplingPauses_ > 0) --userDragSamplingPauses_;
    }

    // The timers' steps, as they fire (0.1 s sampling check, 1/15 s peek follow).
    void samplingTimerFired();
    void capturePeekFollow();

    // The snapshot of one list, as a capture builds it. Pure.
    static ExternalWindowWorldSnapshot makeSnapshot(const std::vector<WindowInfo>& list, double primaryMaxY,
                                                    const std::vector<WindowObservationDisplay>& displays,
                                                    const ExternalWindowObservationSessionID& session,
                                                    std::uint64_t sampleSequence, double sampledAt);

private:
    void capture(const ExternalWindowObservationSessionID& session, double at,
                 const std::optional<std::vector<WindowInfo>>& infos);
    void scheduleLiveSample();
    void post();

    // Stops a timer at once and deletes it from the event loop, so that one may go inside its own tick.
    struct TimerDisposal {
        void operator()(QTimer* timer) const;
    };
    using Timer = std::unique_ptr<QTimer, TimerDisposal>;

    GlimmetNotificationCenter* notifications_ = nullptr;
    std::shared_ptr<WindowObservationQueue> sampleQueue_;
    std::shared_ptr<WindowObservationMainThreadMailbox> mailbox_;
    std::shared_ptr<WindowObservationRootCoordinates> rootCoordinates_;
    std::unique_ptr<WindowObservationPointerMonitor> pointer_;
    std::unique_ptr<QObject> screenWatcher_;

    bool isRunning_ = false;
    std::optional<ExternalWindowObservationSessionID> sessionID_;
    std::optional<ExternalWindowWorldSnapshot> baseline_;
    int motionFrameCount_ = 0;
    int activationCount_ = 0;
    int sampleCount_ = 0;
    ObservationSampler sampler_;
    std::optional<ExternalWindowWorldSnapshot> latestSnapshot_;
    bool liveDesktop_ = false;
    Timer timer_;
    Timer peekFollowTimer_;
    int windowPeekFollowerCount_ = 0;
    int windowPeekFollowTimerStartCount_ = 0;
    std::optional<ExternalWindowWorldSnapshot> previousSample_;
    bool sampleInFlight_ = false;
    int sampleGeneration_ = 0;
    int userDragSamplingPauses_ = 0;
};

}  // namespace glimmets
