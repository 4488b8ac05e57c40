/*
 * Runs the observation loop for other applications' windows. `start` takes a baseline snapshot
 * synchronously. With the live desktop, a repeating timer then asks the sampler whether a read is
 * due and queues a list read on the worker. The result returns through the main-thread mailbox,
 * where `capture` builds a snapshot, diffs it against the previous one to count motion frames, and
 * posts the notification. The in-flight flag keeps at most one read outstanding, and the
 * generation counter discards reads that finish after a stop. The reference-counted peek-follow
 * timer adds extra reads beside the timed ones.
 */
#include "Runtime/WindowPhysics/MacWindowObservationService.h"

#include "DesktopCoordinateSpace.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Sensing/ExternalWindowDiffer.h"
#include "Sensing/ExternalWindowGeometry.h"
#include "Sensing/ExternalWindowSurface.h"
#include "Runtime/Platform/GlimmetPlatformServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace glimmets {

namespace {

// About fifteen reads a second while any peek follower is retained.
constexpr std::chrono::milliseconds peekFollowInterval{67};  // 1/15 s

double systemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Fills only the dependencies left null, so a caller may inject any subset.
MacWindowObservationService::Dependencies withDefaults(MacWindowObservationService::Dependencies d) {
    if (!d.notifications) d.notifications = &GlimmetNotificationCenter::defaultCenter();
    if (!d.sampleQueue) d.sampleQueue = WindowObservationQueue::shared();
    if (!d.pointerButtons) d.pointerButtons = GlimmetPlatformServices::shared().pointerButtonSource();
    return d;
}

// A repeating timer on the main thread.
QTimer* makeTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
    // The timer has no parent. The caller wraps it in a `Timer`, whose deleter stops it and defers
    // deletion.
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    // With the timer as the connection's context, the tick is disconnected when the timer is
    // deleted.
    QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    return timer;
}

// Converts each screen's Qt geometry through the primary screen's space. Without a QGuiApplication
// the list is empty.
std::vector<DesktopRect> qtScreenFrames() {
    std::vector<DesktopRect> frames;
    if (!qGuiApp) return frames;
    const QScreen* primary = QGuiApplication::primaryScreen();
    const DesktopCoordinateSpace space(primary ? QRectF(primary->geometry()) : QRectF());
    for (const QScreen* screen : QGuiApplication::screens()) frames.push_back(space.toDesktop(QRectF(screen->geometry())));
    return frames;
}

}  // namespace

MacWindowObservationService& MacWindowObservationService::shared() {
    // Lives for the whole process: the shell stops it at termination.
    static auto* service = new MacWindowObservationService();
    return *service;
}

MacWindowObservationService::MacWindowObservationService() : MacWindowObservationService(Dependencies{}) {}

MacWindowObservationService::MacWindowObservationService(Dependencies dependencies)
    : mailbox_(std::make_shared<WindowObservationMainThreadMailbox>()),
      rootCoordinates_(std::make_shared<WindowObservationRootCoordinates>()) {
    // The providers start as inert defaults until `useLiveDesktop` replaces them.
    const Dependencies d = withDefaults(std::move(dependencies));
    notifications_ = d.notifications;
    sampleQueue_ = d.sampleQueue;
    windowList = [] { return std::vector<WindowInfo>{}; };
    primaryMaxY = [] { return 0.0; };
    displays = [] { return std::vector<WindowObservationDisplay>{}; };
    now = systemNow;
    // The pointer monitor shares `rootCoordinates_`, so later screen updates reach its conversions
    // too.
    pointer_ = std::make_unique<WindowObservationPointerMonitor>(
        d.pointerButtons, systemNow,
        [coordinates = rootCoordinates_](double x, double y) { return coordinates->toDesktop(x, y); });
}

void MacWindowObservationService::TimerDisposal::operator()(QTimer* timer) const {
    // Stopping first keeps a pending timeout from firing after a reset. `deleteLater` lets a timer
    // be reset from inside its own tick.
    timer->stop();
    timer->deleteLater();
}

MacWindowObservationService::~MacWindowObservationService() {
    // Closed before anything else is torn down, so posted captures cannot run against the object
    // being destroyed.
    mailbox_->close();
    pointer_->stop();
}

void MacWindowObservationService::useLiveDesktop() {
    // Root coordinates follow the primary screen.
    auto refresh = [coordinates = rootCoordinates_] {
        const QScreen* primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        coordinates->update(primary ? QRectF(primary->geometry()) : QRectF(), qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    };
    // Called once now, so coordinates are valid before any screen signal arrives.
    refresh();
    // Replacing the watcher deletes the old one along with every connection made through it, so a
    // second call does not double the handlers.
    screenWatcher_ = std::make_unique<QObject>();
    if (qGuiApp) {
        QObject* watcher = screenWatcher_.get();
        const auto watch = [watcher, refresh](QScreen* screen) {
            QObject::connect(screen, &QScreen::geometryChanged, watcher, refresh);
        };
        for (QScreen* screen : QGuiApplication::screens()) watch(screen);
        // A new screen gets its own geometry watch, and coordinates are refreshed at once for the
        // new layout.
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, watcher, [watch, refresh](QScreen* screen) {
            watch(screen);
            refresh();
        });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, watcher, refresh);
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, watcher, refresh);
    }
    useLiveDesktop(LiveDesktop{applicationWindowListSource(), qtScreenFrames});
}

void MacWindowObservationService::useLiveDesktop(LiveDesktop desktop) {
    liveDesktop_ = true;
    // Runs on the worker: the list is read and its bounds are converted from root coordinates
    // there, under the coordinates' mutex.
    windowList = [source = desktop.windows, coordinates = rootCoordinates_] {
        std::vector<WindowInfo> list = source ? source->copyWindowList() : std::vector<WindowInfo>{};
        coordinates->convertBounds(list);
        return list;
    };
    // Frames are read fresh on each call, so the providers follow screen changes without being
    // reinstalled.
    const auto frames = [screenFrames = desktop.screenFrames] {
        return screenFrames ? screenFrames() : std::vector<DesktopRect>{};
    };
    primaryMaxY = [frames] { return WindowObservationScreens::primaryMaxY(frames()); };
    // One frame read feeds both the primary top and the display frames, so they cannot disagree
    // within a call.
    displays = [frames] {
        const std::vector<DesktopRect> screens = frames();
        return WindowObservationScreens::displays(screens, WindowObservationScreens::primaryMaxY(screens));
    };
}

void MacWindowObservationService::start() {
    // A failed sampler enable leaves the service stopped and resets nothing.
    const double t = now();
    if (isRunning_) return;
    if (!sampler_.enable(t)) return;
    isRunning_ = true;
    ++activationCount_;
    sampleCount_ = 0;
    sessionID_ = ExternalWindowObservationSessionID::begin();
    motionFrameCount_ = 0;
    baseline_.reset();
    // The baseline is read here, on the main thread, so that the run starts with a snapshot.
    capture(*sessionID_, t, std::nullopt);
    sampler_.baselineTaken(t);
    // Without the live desktop the run keeps only its baseline, with no pointer monitoring and no
    // timers.
    if (!liveDesktop_) return;
    pointer_->start();
    // `activeInterval` is in seconds, so 0.1 becomes a 100 ms timer. The timer only asks; the
    // sampler decides when a read is due.
    timer_.reset(makeTimer(std::chrono::milliseconds(static_cast<int>(ObservationSamplingPolicy::current().activeInterval * 1000)),
                           [this] { samplingTimerFired(); }));
}

void MacWindowObservationService::samplingTimerFired() {
    // Ticks during a drag or while a read is outstanding are dropped, not queued.
    if (userDragSamplingPauses_ != 0 || sampleInFlight_) return;
    if (sampler_.sampleIfDue(now(), false)) scheduleLiveSample();
}

void MacWindowObservationService::stop() {
    // Timers go first so that no tick runs into a half-reset state. Bumping the generation
    // invalidates any read already on the worker.
    timer_.reset();
    peekFollowTimer_.reset();
    windowPeekFollowerCount_ = 0;
    ++sampleGeneration_;
    sampleInFlight_ = false;
    pointer_->stop();
    sampler_.disable();
    isRunning_ = false;
    sessionID_.reset();
    baseline_.reset();
    previousSample_.reset();
    latestSnapshot_.reset();
    motionFrameCount_ = 0;
    sampleCount_ = 0;
    // The post goes out with an empty `latestSnapshot`, which marks the end of the run for
    // observers.
    post();
}

void MacWindowObservationService::retainWindowPeekFollow() {
    // Only the first retain starts the timer; later retains just count.
    const int before = windowPeekFollowerCount_++;
    if (before != 0 || peekFollowTimer_) return;
    ++windowPeekFollowTimerStartCount_;
    peekFollowTimer_.reset(makeTimer(peekFollowInterval, [this] { capturePeekFollow(); }));
}

void MacWindowObservationService::releaseWindowPeekFollow() {
    const int before = windowPeekFollowerCount_;
    // Clamped so that an unmatched release cannot make the count negative. The timer goes when the
    // last follower leaves, and also on a release at zero.
    windowPeekFollowerCount_ = std::max(before - 1, 0);
    if (before <= 1) peekFollowTimer_.reset();
}

void MacWindowObservationService::capturePeekFollow() {
    // A follower may be retained while the service is stopped, since retain does not check
    // running; the tick then does nothing.
    if (!isRunning_ || !sessionID_) return;
    // The sampler is not asked: the timed samples go on beside these, one read at a time.
    if (userDragSamplingPauses_ == 0) scheduleLiveSample();
}

void MacWindowObservationService::scheduleLiveSample() {
    if (!isRunning_ || sampleInFlight_) return;
    // Set before queuing, so timer or peek-follow ticks in the meantime are ignored.
    sampleInFlight_ = true;
    const int generation = sampleGeneration_;
    // The provider is captured by copy, so replacing `windowList` later does not affect a read
    // already queued.
    sampleQueue_->async([provider = windowList, generation, mailbox = mailbox_, this] {
        std::vector<WindowInfo> list = provider ? provider() : std::vector<WindowInfo>{};
        // Runs only while the service lives: it closes the mailbox when it goes.
        mailbox->post([this, generation, list = std::move(list)] {
            // A read that outlived a stop belongs to an ended run.
            if (generation != sampleGeneration_) return;
            // Cleared only for the current generation, because stop already cleared it for stale
            // ones.
            sampleInFlight_ = false;
            // The timestamp is taken when the result arrives on the main thread, not when the list
            // was read.
            if (isRunning_ && sessionID_) capture(*sessionID_, now(), list);
        });
    });
}

ExternalWindowWorldSnapshot MacWindowObservationService::makeSnapshot(const std::vector<WindowInfo>& list,
                                                                      double primaryMaxY,
                                                                      const std::vector<WindowObservationDisplay>& displays,
                                                                      const ExternalWindowObservationSessionID& session,
                                                                      std::uint64_t sampleSequence, double sampledAt) {
    // Only the snapshot part of the surface's result is kept; the application's own windows are
    // told apart by owner name.
    return ExternalWindowSurface::makeSnapshot(MacExternalWindowAdapter::candidates(list, primaryMaxY, displays),
                                               session, sampleSequence, sampledAt,
                                               MacExternalWindowAdapter::selfOwnerNames())
        .snapshot;
}

void MacWindowObservationService::capture(const ExternalWindowObservationSessionID& session, double at,
                                          const std::optional<std::vector<WindowInfo>>& infos) {
    // With no list given, as for the baseline at start, the provider is called here on the main
    // thread. Otherwise the given list is used and nothing is read.
    const std::vector<WindowInfo> read = infos ? std::vector<WindowInfo>{} : (windowList ? windowList() : std::vector<WindowInfo>{});
    const std::vector<WindowInfo>& list = infos ? *infos : read;
    ExternalWindowWorldSnapshot snapshot =
        makeSnapshot(list, primaryMaxY ? primaryMaxY() : 0, displays ? displays() : std::vector<WindowObservationDisplay>{},
                     session, static_cast<std::uint64_t>(sampleCount_), at);
    latestSnapshot_ = snapshot;
    ++sampleCount_;
    // The run's first snapshot becomes the baseline and is not compared. Each later one is diffed
    // against the previous sample, and any window whose geometry kind is not unchanged makes it
    // one motion frame.
    if (!baseline_) {
        baseline_ = snapshot;
    } else if (previousSample_) {
        const ExternalWindowGeometryReport report =
            ExternalWindowGeometry::classify(ExternalWindowDiffer::diff(*previousSample_, snapshot));
        const bool moved = std::any_of(report.windows.begin(), report.windows.end(), [](const ExternalWindowGeometryFact& fact) {
            return fact.kind != ExternalWindowGeometryKind::unchanged;
        });
        if (moved) ++motionFrameCount_;
    }
    previousSample_ = std::move(snapshot);
    post();
}

void MacWindowObservationService::post() { notifications_->post(macWindowObservationDidSample, this); }

}  // namespace glimmets
