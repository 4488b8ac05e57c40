// Before any Qt header: Qt defines "emit" as a keyword.
#include "Achievements/AchievementUnlockPresentationSink.h"

#include "DesktopAchievementUnlockBannerController.h"

#include "Achievements/AchievementFallbackTitles.h"
#include "Achievements/AchievementUnlockNotificationPayload.h"
#include "Achievements/AchievementUnlockPresentationAccessibility.h"
#include "DesktopAchievementUnlockBannerView.h"
#include "Runtime/Accessibility/GlimmetAccessibility.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <set>
#include <utility>

namespace glimmets {

namespace {

namespace Accessibility = AchievementUnlockPresentationAccessibility;
using Item = AchievementUnlockPresentationItem;
using Action = AchievementUnlockPresentationAction;

// Falls back to the first listed screen when there is no primary one. With no screens at all the
// result is empty, and placementFrame uses its 800×600 default.
std::optional<DesktopRect> mainScreenVisibleFrame() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty()) screen = QGuiApplication::screens().first();
    if (!screen) return std::nullopt;
    return QtGlimmetScreenSource::desktopSpace().toDesktop(QRectF(screen->availableGeometry()));
}

DesktopAchievementUnlockBannerController::CancelWork scheduleOnMainThread(double seconds, std::function<void()> work) {
    // The timer belongs to the calling thread and needs that thread's event loop to fire, so this
    // is called on the main thread.
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The timer is the connection's context, so the lambda goes with it. deleteLater comes before
    // the work, so the timer is released even if the work schedules another.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, work = std::move(work)] {
        timer->deleteLater();
        work();
    });
    // Seconds become whole milliseconds, rounded: 2.5 gives 2500 and 0.0004 gives 0.
    timer->start(static_cast<int>(std::lround(seconds * 1000)));
    // The QPointer makes a cancel after the timer has fired and been deleted do nothing. Otherwise
    // stop prevents the timeout.
    return [guard = QPointer<QTimer>(timer)] {
        if (!guard) return;
        guard->stop();
        guard->deleteLater();
    };
}

}  // namespace

DesktopAchievementUnlockBannerController::Environment DesktopAchievementUnlockBannerController::Environment::live() {
    Environment environment;
    environment.isApplicationActive = [] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    };
    environment.scheduleAfter = scheduleOnMainThread;
    environment.announce = [](const std::string& text) { GlimmetAccessibility::announce(text); };
    environment.accessibility = GlimmetAccessibilitySettings::shared();
    environment.visibleFrame = mainScreenVisibleFrame;
    return environment;
}

DesktopAchievementUnlockBannerController::DesktopAchievementUnlockBannerController(Environment environment)
    : environment_(std::move(environment)) {
    // bannerView_ keeps a direct pointer to the view so that showBanner can set its texts and
    // geometry.
    auto* view = new DesktopAchievementUnlockBannerView(environment_.accessibility);
    panel_ = new GlimmetPanel(bannerSize);
    panel_->setContentView(view);
    bannerView_ = view;
    // A tap that arrives after the controller is destroyed does nothing.
    QPointer<DesktopAchievementUnlockBannerController> weak(this);
    view->onActivate = [weak] {
        if (weak) weak->handleTap();
    };
}

DesktopAchievementUnlockBannerController::~DesktopAchievementUnlockBannerController() {
    // The pending dismiss timer is stopped first, so it cannot fire against a controller being
    // torn down.
    cancelDismiss();
    delete panel_.data();
}

DesktopAchievementUnlockBannerController& DesktopAchievementUnlockBannerController::shared() {
    // Built on the first call. The post routine deletes it as the application object goes, and
    // resetting the pointer means a later call builds a new one.
    static DesktopAchievementUnlockBannerController* controller = nullptr;
    if (!controller) {
        controller = new DesktopAchievementUnlockBannerController(Environment::live());
        // Goes with the application object, before the window system does.
        qAddPostRoutine([] { delete std::exchange(controller, nullptr); });
    }
    return *controller;
}

GlimmetPanel& DesktopAchievementUnlockBannerController::panel() const { return *panel_; }

void DesktopAchievementUnlockBannerController::start() {
    // A repeated start leaves the handler as it is.
    if (started_) return;
    started_ = true;
    QPointer<DesktopAchievementUnlockBannerController> weak(this);
    // Called on whatever thread recorded the unlock: only the hop to the main thread happens there.
    AchievementUnlockPresentationSink::handler.set([weak](const std::vector<AchievementUnlock>& batch) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [weak, batch] {
                if (weak) weak->handle(batch);
            },
            Qt::QueuedConnection);
    });
}

void DesktopAchievementUnlockBannerController::stop() {
    // New batches stop arriving, then queued and on-screen presentations are dropped and the
    // banner hidden.
    AchievementUnlockPresentationSink::handler.clear();
    started_ = false;
    cancelPresentation();
}

void DesktopAchievementUnlockBannerController::cancelPresentation() {
    cancelDismiss();
    // Reset so the next presentInApp action starts a new sequence instead of waiting for one that
    // was cancelled.
    isDraining_ = false;
    groupedItemsOnScreen_.clear();
    queue_.cancelAll();
    if (panel_) panel_->orderOut();
}

std::string DesktopAchievementUnlockBannerController::title(const AchievementID& id) {
    return AchievementFallbackTitles::title(id);
}

DesktopRect DesktopAchievementUnlockBannerController::placementFrame(DesktopSize size,
                                                                    const std::optional<DesktopRect>& visibleFrame) {
    const DesktopRect frame = visibleFrame.value_or(DesktopRect{0, 0, 800, 600});
    // Anchors the banner at the frame's right edge, offset by the inset from both that edge and
    // frame.y. For a 1440-wide frame at x 0, a 360-wide banner and an inset of 16, x is 1064 and y
    // is frame.y + 16.
    return {frame.x + frame.width - size.width - screenEdgeInset, frame.y + screenEdgeInset, size.width, size.height};
}

void DesktopAchievementUnlockBannerController::handle(const std::vector<AchievementUnlock>& batch) {
    // An empty batch is ignored before the coordinator sees it.
    if (batch.empty()) return;
    const auto activity = environment_.isApplicationActive() ? AchievementAppActivityState::active
                                                             : AchievementAppActivityState::inactive;
    // The coordinator updates queue_ and returns the actions to perform; whether the application
    // is active goes into its choice.
    apply(AchievementUnlockPresentationCoordinator::handle(
        batch, activity, AchievementUnlockPresentationPreferences::desktopDefaults, queue_));
}

void DesktopAchievementUnlockBannerController::apply(const AchievementUnlockPresentationDecision& decision) {
    // Decisions for any other channel are ignored, actions included.
    if (decision.channel != AchievementUnlockPresentationChannel::inApp) return;
    for (const Action& action : decision.actions) {
        switch (action.kind) {
        case Action::Kind::presentInApp:
            // A running sequence reaches the new items in their turn.
            if (isDraining_) break;
            isDraining_ = true;
            if (const auto item = queue_.beginNext()) presentItem(*item);
            else isDraining_ = false;
            break;
        case Action::Kind::presentInAppGrouped:
            presentGrouped(action.items);
            break;
        case Action::Kind::markUnread:
        case Action::Kind::scheduleLocalNotification:
        case Action::Kind::scheduleLocalNotificationGrouped:
            // The recording road marked the unlocks unread already; this application posts no notifications.
            break;
        }
    }
}

void DesktopAchievementUnlockBannerController::presentNextFromQueue() {
    // Called after every dismissal; reaching the end of the queue ends the sequence.
    const auto item = queue_.beginNext();
    if (!item) {
        isDraining_ = false;
        return;
    }
    presentItem(*item);
}

void DesktopAchievementUnlockBannerController::presentItem(const Item& item) {
    // Clearing the group makes the next finish treat this as a single item and complete it in the
    // queue.
    groupedItemsOnScreen_.clear();
    // The truncated title is used for both the display and the announcement, so the two match.
    const std::string shown = Accessibility::truncatedBannerTitle(title(item.achievementID));
    showBanner(shown, std::string(Accessibility::singleUnlockSubtitle),
               Accessibility::singleUnlockAnnouncement(shown, /*tappable=*/false));
    scheduleDismiss(displayDuration());
}

void DesktopAchievementUnlockBannerController::presentGrouped(const std::vector<Item>& items) {
    // A grouped banner takes over, so the running dismiss timer for the current banner is
    // cancelled.
    cancelDismiss();
    std::set<std::string> keys;
    for (const auto& item : items) keys.insert(item.transitionKey());
    // Pending items in the group are dropped by transition key, so they are not shown again one by
    // one.
    std::erase_if(queue_.pending, [&](const Item& item) { return keys.contains(item.transitionKey()); });
    // An interrupted single item not of this group stays current and is shown again afterwards, in full.
    if (queue_.currentlyPresenting && keys.contains(queue_.currentlyPresenting->transitionKey())) {
        queue_.currentlyPresenting.reset();
    }
    groupedItemsOnScreen_ = items;
    // Remembered at show time, because finishCurrentPresentation does not complete grouped items.
    for (const auto& item : items) queue_.rememberPresented(item.transitionKey());
    // Set so that the queue resumes once the grouped banner is dismissed.
    isDraining_ = true;
    const auto count = static_cast<std::int64_t>(items.size());
    showBanner(AchievementUnlockNotificationCopy::groupedTitle(count), std::string(Accessibility::groupedUnlockSubtitle),
               Accessibility::groupedUnlockAnnouncement(count, /*tappable=*/false));
    scheduleDismiss(displayDuration());
}

void DesktopAchievementUnlockBannerController::showBanner(const std::string& title, const std::string& subtitle,
                                                          const std::string& announcement) {
    bannerView_->setTitleText(title);
    bannerView_->setSubtitleText(subtitle);
    bannerView_->setAccessibilityAnnouncementText(announcement);
    // The frame is recomputed on each show, so a change of screen since the last banner is
    // followed.
    panel_->setFrame(placementFrame(bannerSize, environment_.visibleFrame()));
    bannerView_->setGeometry(0, 0, static_cast<int>(bannerSize.width), static_cast<int>(bannerSize.height));
    bannerView_->update();
    panel_->orderFront();
    environment_.announce(announcement);
}

double DesktopAchievementUnlockBannerController::displayDuration() const {
    const auto& settings = *environment_.accessibility;
    // The duration depends on the reduce-motion and screen-reader settings read at this moment.
    return Accessibility::displayDuration(settings.reduceMotion(), settings.isScreenReaderRunning());
}

void DesktopAchievementUnlockBannerController::scheduleDismiss(double duration) {
    // Keeps at most one dismiss timer alive; a new banner restarts the countdown.
    cancelDismiss();
    QPointer<DesktopAchievementUnlockBannerController> weak(this);
    dismissWork_ = environment_.scheduleAfter(duration, [weak] {
        if (weak) weak->finishCurrentPresentation();
    });
}

void DesktopAchievementUnlockBannerController::cancelDismiss() {
    if (!dismissWork_) return;
    // dismissWork_ is emptied before the call, so a re-entrant cancelDismiss finds nothing to
    // cancel.
    CancelWork cancel = std::move(dismissWork_);
    dismissWork_ = nullptr;
    cancel();
}

void DesktopAchievementUnlockBannerController::finishCurrentPresentation() {
    cancelDismiss();
    if (panel_) panel_->orderOut();
    // The grouped items were remembered when they were shown.
    if (!groupedItemsOnScreen_.empty()) groupedItemsOnScreen_.clear();
    else queue_.completeCurrent();
    // Both a timer dismissal and a tap go on to the next queued item, or end the sequence.
    presentNextFromQueue();
}

void DesktopAchievementUnlockBannerController::handleTap() {
    std::optional<AchievementID> routed;
    // A single item being shown takes precedence, then the first item of a group; with neither the
    // route gets no id. The tap then dismisses the banner just as the timer would.
    if (queue_.currentlyPresenting) routed = queue_.currentlyPresenting->achievementID;
    else if (!groupedItemsOnScreen_.empty()) routed = groupedItemsOnScreen_.front().achievementID;
    if (onTapRoute) onTapRoute(routed);
    finishCurrentPresentation();
}

}  // namespace glimmets
