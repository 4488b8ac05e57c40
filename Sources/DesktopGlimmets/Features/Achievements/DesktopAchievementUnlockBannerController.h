#pragma once

#include "Achievements/AchievementProgressEngine.h"
#include "Achievements/AchievementUnlockPresentationCoordinator.h"
#include "Foundation/DesktopGeometry.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

class DesktopAchievementUnlockBannerView;
class GlimmetAccessibilitySettings;
class GlimmetPanel;

// Tells the user about new achievements with a small banner in the bottom-right corner of the main
// screen: single unlocks one after another, four or more of one batch as one grouped banner, each for
// the display time the accessibility settings ask for. Unlocks that arrive while another application
// is in front wait (at most eight) and are shown first when a later unlock starts a banner. A click
// routes to the achievements and shows the next banner. Main thread only, except the sink handler.
class DesktopAchievementUnlockBannerController final : public QObject {
public:
    using TapRoute = std::function<void(const std::optional<AchievementID>& achievementID)>;
    // Cancels scheduled work that has not run yet.
    using CancelWork = std::function<void()>;

    // What the controller asks of the running application; tests give their own.
    struct Environment {
        // The application is the active one.
        std::function<bool()> isApplicationActive;
        // Runs the work once on the main thread after the given seconds.
        std::function<CancelWork(double seconds, std::function<void()> work)> scheduleAfter;
        // Asks assistive technology to speak the text.
        std::function<void(const std::string& text)> announce;
        std::shared_ptr<const GlimmetAccessibilitySettings> accessibility;
        // The visible frame (without panels and bars) of the main screen, else the first screen, in
        // desktop space; none without a screen.
        std::function<std::optional<DesktopRect>()> visibleFrame;

        static Environment live();
    };

    static constexpr DesktopSize bannerSize{280, 56};
    static constexpr double screenEdgeInset = 16;

    explicit DesktopAchievementUnlockBannerController(Environment environment);
    ~DesktopAchievementUnlockBannerController() override;

    // The application's one banner, made on first use (after the application object).
    static DesktopAchievementUnlockBannerController& shared();

    // What a click does besides dismissing the banner.
    TapRoute onTapRoute;

    // Installs the unlock sink's handler, once.
    void start();
    // At termination: the sink's handler is cleared, then the presentation cancelled.
    void stop();
    bool isStarted() const { return started_; }
    // Hides the banner and forgets every waiting item; what was shown stays remembered.
    void cancelPresentation();

    // The title of a single banner: the fixed or derived fallback title.
    static std::string title(const AchievementID& id);
    // Bottom-right corner of the visible frame, 16 points in; (0, 0, 800, 600) stands in for no screen.
    static DesktopRect placementFrame(DesktopSize size, const std::optional<DesktopRect>& visibleFrame);

    GlimmetPanel& panel() const;
    DesktopAchievementUnlockBannerView& bannerView() const { return *bannerView_; }
    const AchievementUnlockPresentationQueue& queue() const { return queue_; }
    bool isDraining() const { return isDraining_; }
    const std::vector<AchievementUnlockPresentationItem>& groupedItemsOnScreen() const { return groupedItemsOnScreen_; }

private:
    void handle(const std::vector<AchievementUnlock>& batch);
    void apply(const AchievementUnlockPresentationDecision& decision);
    void presentNextFromQueue();
    void presentItem(const AchievementUnlockPresentationItem& item);
    void presentGrouped(const std::vector<AchievementUnlockPresentationItem>& items);
    void showBanner(const std::string& title, const std::string& subtitle, const std::string& announcement);
    void scheduleDismiss(double duration);
    void cancelDismiss();
    void finishCurrentPresentation();
    void handleTap();
    double displayDuration() const;

    Environment environment_;
    QPointer<GlimmetPanel> panel_;  // the application may delete top-level windows first at exit
    DesktopAchievementUnlockBannerView* bannerView_ = nullptr;  // owned by the panel
    AchievementUnlockPresentationQueue queue_;
    CancelWork dismissWork_;
    bool isDraining_ = false;
    std::vector<AchievementUnlockPresentationItem> groupedItemsOnScreen_;
    bool started_ = false;
};

}  // namespace glimmets
