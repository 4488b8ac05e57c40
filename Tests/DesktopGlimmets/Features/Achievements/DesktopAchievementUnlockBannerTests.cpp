/*
 * Unit tests for DesktopAchievementUnlockBannerController and its banner view, run without real
 * timers. The fixture builds a controller from an Environment of test-owned hooks: an
 * active-application flag, a ManualScheduler whose clock moves only on advance, an announce
 * callback that records spoken text, hand-set accessibility settings, and a fixed visible frame.
 * Batches enter through the presentation sink handler that the controller installs on start. That
 * handler posts to the main thread, so deliver() runs events afterwards. Tests then read the shown
 * title, the queue, the requested durations and the routed ids to check order, grouping, timing,
 * dismissal, placement and drawing.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementUnlockPresentationSink.h"
#include "DesktopAchievementUnlockBannerTestSupport.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerController.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerView.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "ScopedTestApplication.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <thread>

using namespace glimmets;
using namespace glimmets::testsupport;
using Controller = DesktopAchievementUnlockBannerController;

namespace {

// The default of 100 seconds gives every unlock the same time. A different time makes the same id
// news again, as the cancellation test shows.
AchievementUnlock unlock(const std::string& id, double seconds = 100) {
    return {AchievementID{id}, AchievementDate{} + std::chrono::seconds(static_cast<long>(seconds))};
}

// Sends only a press, with no release, straight to the view. The tests rely on a press alone
// activating the banner, whatever the button.
void click(QWidget& view, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), view.mapToGlobal(QPointF(20, 20)), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
}

class DesktopAchievementUnlockBannerTest : public ::testing::Test {
protected:
    void SetUp() override { makeController(); }

    void TearDown() override {
        // stop removes the controller's handler. Clearing it again also covers tests that
        // installed their own handler.
        if (controller) controller->stop();
        AchievementUnlockPresentationSink::handler.clear();
    }

    void makeController() {
        Controller::Environment environment;
        // Read at each check, so flipping `active` makes new unlocks wait in the queue.
        environment.isApplicationActive = [this] { return active; };
        // Returns the scheduler's cancel function. The controller uses it to drop a pending
        // dismissal, which pendingCount reflects.
        environment.scheduleAfter = [this](double seconds, std::function<void()> work) {
            return scheduler.schedule(seconds, std::move(work));
        };
        environment.announce = [this](const std::string& text) { announced.push_back(text); };
        environment.accessibility = settings;
        environment.visibleFrame = [this] { return visibleFrame; };
        controller = std::make_unique<Controller>(std::move(environment));
        // Receives the id the clicked banner stands for; tests collect the ids to check routing.
        controller->onTapRoute = [this](const std::optional<AchievementID>& id) { routed.push_back(id); };
        controller->start();
    }

    // A batch through the sink handler as the recording road hands it over, then the main thread's turn.
    void deliver(const std::vector<AchievementUnlock>& batch) {
        AchievementUnlockPresentationSink::handler.callIfSet(batch);
        // Lets the batch the handler posted reach the controller on this thread.
        QCoreApplication::processEvents();
    }

    // The title on screen; empty while the banner is out.
    std::string shown() const {
        return controller->panel().isPanelVisible() ? controller->bannerView().titleText() : std::string();
    }

    ScopedTestApplication app;
    bool active = true;
    ManualScheduler scheduler;
    std::vector<std::string> announced;
    std::vector<std::optional<AchievementID>> routed;
    std::shared_ptr<FixedAccessibilitySettings> settings = std::make_shared<FixedAccessibilitySettings>();
    std::optional<DesktopRect> visibleFrame = DesktopRect{0, 40, 1280, 760};
    std::unique_ptr<Controller> controller;
};

}  // namespace

TEST_F(DesktopAchievementUnlockBannerTest, UnlocksWhileAnotherApplicationIsInFrontWaitAndShowFirst) {
    active = false;
    // With another application in front, the unlock is queued but neither shown nor spoken.
    deliver({unlock("paratrooper.firstLanding")});
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(controller->queue().pending.size(), 1u);
    EXPECT_TRUE(announced.empty());

    active = true;
    // Once active, a delivery shows the waiting landing before the new splat, each for 3.5 s.
    deliver({unlock("slime.firstSplat")});
    EXPECT_EQ(shown(), "First Landing");
    EXPECT_EQ(controller->bannerView().subtitleText(), "Achievement unlocked");
    scheduler.advance(3.5);
    EXPECT_EQ(shown(), "First Splat");
    scheduler.advance(3.5);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(controller->isDraining());
    EXPECT_TRUE(controller->queue().isEmpty());
    // Each banner is spoken once, as it shows, with the "Achievement unlocked. " prefix.
    EXPECT_EQ(announced, (std::vector<std::string>{"Achievement unlocked. First Landing", "Achievement unlocked. First Splat"}));
}

TEST_F(DesktopAchievementUnlockBannerTest, UpToThreeShowInTurnForTheirFullTimeAndFourOrMoreShowAsOne) {
    // Titles come from the last dot segment, capitalised: "a.one" shows as "One".
    deliver({unlock("a.one"), unlock("a.two"), unlock("a.three")});
    EXPECT_EQ(shown(), "One");
    // 3.4 s is still inside the 3.5 s request; the further 0.1 s reaches it and the next item
    // shows.
    scheduler.advance(3.4);
    EXPECT_EQ(shown(), "One");
    scheduler.advance(0.1);
    EXPECT_EQ(shown(), "Two");
    scheduler.advance(3.5);
    EXPECT_EQ(shown(), "Three");
    scheduler.advance(3.5);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(scheduler.requested, (std::vector<double>{3.5, 3.5, 3.5}));

    // Five unlocks in one batch become a single grouped banner, spoken with the count alone,
    // leaving nothing pending.
    deliver({unlock("b.one"), unlock("b.two"), unlock("b.three"), unlock("b.four"), unlock("b.five")});
    EXPECT_EQ(shown(), "5 achievements unlocked");
    EXPECT_EQ(controller->bannerView().subtitleText(), "Open Achievements to view them");
    EXPECT_EQ(controller->bannerView().accessibilityAnnouncementText(), "5 achievements unlocked");
    EXPECT_EQ(announced.back(), "5 achievements unlocked");
    EXPECT_EQ(controller->groupedItemsOnScreen().size(), 5u);
    EXPECT_TRUE(controller->queue().pending.empty());
    scheduler.advance(3.5);
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(controller->isDraining());
    // Eight keys: three from the first batch and five from the second. The keys outlive the
    // banners, which is why the repeats below are not shown.
    EXPECT_EQ(controller->queue().presentedTransitionKeys.size(), 8u);

    // Shown once: the same unlocks again are collapsed.
    deliver({unlock("b.one"), unlock("a.two")});
    // b.one and a.two at the same time were already presented, so nothing shows.
    EXPECT_EQ(shown(), "");
}

TEST_F(DesktopAchievementUnlockBannerTest, AClickRoutesThenShowsTheNextForItsFullTime) {
    deliver({unlock("paratrooper.firstLanding"), unlock("slime.firstSplat")});
    // Two seconds into the first banner, a right-button press routes the landing and starts the
    // splat at once.
    scheduler.advance(2);
    click(controller->bannerView(), Qt::RightButton);  // any press counts
    EXPECT_EQ(routed, (std::vector<std::optional<AchievementID>>{AchievementCatalog::firstLandingID}));
    EXPECT_EQ(shown(), "First Splat");
    // The splat's 3.5 s runs from the click, not from the landing's start.
    scheduler.advance(3.4);
    EXPECT_EQ(shown(), "First Splat") << "the next banner gets its whole time";
    scheduler.advance(0.1);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(scheduler.pendingCount(), 0) << "the first banner's dismissal went with the click";
}

TEST_F(DesktopAchievementUnlockBannerTest, WithoutARouteAClickOnlyDismisses) {
    // With no route set, a press still moves on to the next item.
    controller->onTapRoute = nullptr;
    deliver({unlock("a.one"), unlock("a.two")});
    click(controller->bannerView());
    EXPECT_EQ(shown(), "Two");
    EXPECT_TRUE(routed.empty());
}

TEST_F(DesktopAchievementUnlockBannerTest, AGroupInterruptsASingleWhichComesBackInFull) {
    deliver({unlock("a.single")});
    scheduler.advance(3);
    // A four-item group arriving 3 s into a single replaces it on screen.
    deliver({unlock("b.one"), unlock("b.two"), unlock("b.three"), unlock("b.four")});
    EXPECT_EQ(shown(), "4 achievements unlocked");
    scheduler.advance(1);
    EXPECT_EQ(shown(), "4 achievements unlocked") << "the single's dismissal no longer applies";
    // A click on the group routes the interrupted item, the queue's current one.
    click(controller->bannerView());
    EXPECT_EQ(routed, (std::vector<std::optional<AchievementID>>{AchievementID{"a.single"}}));
    // After the click the single comes back for a full 3.5 s, reached at 3.4 + 0.1.
    EXPECT_EQ(shown(), "Single");
    scheduler.advance(3.4);
    EXPECT_EQ(shown(), "Single");
    scheduler.advance(0.1);
    EXPECT_EQ(shown(), "");

    // A group with nothing interrupted routes its first item.
    deliver({unlock("c.one"), unlock("c.two"), unlock("c.three"), unlock("c.four")});
    // No single was interrupted, so the click routes c.one and leaves nothing to show.
    click(controller->bannerView());
    EXPECT_EQ(routed.back(), AchievementID{"c.one"});
    EXPECT_EQ(shown(), "");
}

TEST_F(DesktopAchievementUnlockBannerTest, LongTitlesAreCutAndSpokenCut) {
    // A 73-character last segment: the title keeps the capital X and 70 more characters, 71 in
    // all, then the cut mark. The spoken text carries the same cut title.
    const std::string word(73, 'x');
    deliver({unlock("long." + word)});
    const std::string expected = "X" + std::string(70, 'x') + "\xE2\x80\xA6";
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(announced.back(), "Achievement unlocked. " + expected);
}

TEST_F(DesktopAchievementUnlockBannerTest, TitlesAreFixedForWellKnownAchievementsAndDerivedForOthers) {
    // "repeatedLanding" becomes "Repeated Landing": the last segment is split at its capitals and
    // each word is capitalised.
    EXPECT_EQ(Controller::title(AchievementID{"paratrooper.repeatedLanding"}), "Repeated Landing");
    EXPECT_EQ(Controller::title(AchievementCatalog::dididaTrexFledID), "T-Rex Fled");
    EXPECT_EQ(Controller::title(AchievementID{"circus.firstCannonFire"}), "First Cannon Fire");
    EXPECT_EQ(Controller::title(AchievementID{"pbj.firstCombination"}), "First Combination");
}

TEST_F(DesktopAchievementUnlockBannerTest, DisplayTimeFollowsTheAccessibilitySettingsAtEachBanner) {
    // Settings are read as each banner shows. Reduced motion gives the first 1.6 s. The screen
    // reader, turned on while the first banner is up, gives the second 6.0 s even with reduced
    // motion still on. With both off, the third gets 3.5 s.
    settings->reducedMotion = true;
    deliver({unlock("a.one"), unlock("a.two"), unlock("a.three")});
    settings->screenReader = true;
    scheduler.advance(1.6);
    EXPECT_EQ(shown(), "Two");
    settings->screenReader = false;
    settings->reducedMotion = false;
    scheduler.advance(6.0);
    EXPECT_EQ(shown(), "Three");
    EXPECT_EQ(scheduler.requested, (std::vector<double>{1.6, 6.0, 3.5}));
}

TEST_F(DesktopAchievementUnlockBannerTest, SitsSixteenPointsInFromTheBottomRightOfTheVisibleFrame) {
    deliver({unlock("a.one")});
    // The banner's y is the frame's y plus 16: x = 0 + 1280 - 16 - 280 = 984, y = 40 + 16 = 56.
    EXPECT_EQ(controller->panel().frame(), (DesktopRect{984, 56, 280, 56}));
    EXPECT_EQ(controller->bannerView().geometry(), QRect(0, 0, 280, 56));
    // With no visible frame a default applies: x 504 = 800 - 16 - 280, and y 16.
    EXPECT_EQ(Controller::placementFrame({280, 56}, std::nullopt), (DesktopRect{504, 16, 280, 56}));
    // A frame left of the origin: x = -1920 + 1920 - 16 - 280 = -296, and y = 100 + 16 = 116.
    EXPECT_EQ(Controller::placementFrame({280, 56}, DesktopRect{-1920, 100, 1920, 1080}), (DesktopRect{-296, 116, 280, 56}));
}

TEST_F(DesktopAchievementUnlockBannerTest, CancellingHidesAndForgetsWaitingItemsButRemembersWhatWasShown) {
    deliver({unlock("a.one"), unlock("a.two"), unlock("a.three"), unlock("a.four")});
    active = false;
    // With the app inactive, b.waiting stays pending behind the group on screen.
    deliver({unlock("b.waiting")});
    ASSERT_EQ(controller->queue().pending.size(), 1u);
    const auto remembered = controller->queue().presentedTransitionKeys;

    // Hides the group, drops the pending item and cancels the scheduled dismissal, but keeps the
    // presented keys.
    controller->cancelPresentation();
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(controller->isDraining());
    EXPECT_TRUE(controller->groupedItemsOnScreen().empty());
    EXPECT_TRUE(controller->queue().isEmpty());
    EXPECT_EQ(controller->queue().presentedTransitionKeys, remembered);
    EXPECT_EQ(scheduler.pendingCount(), 0);

    active = true;
    deliver({unlock("a.one")});
    EXPECT_EQ(shown(), "") << "an unlock already shown is not shown again";
    // The same id at time 200 is a new transition key, unlike the remembered one at 100.
    deliver({unlock("a.one", 200)});
    EXPECT_EQ(shown(), "One") << "the same achievement unlocked again is news";
}

TEST_F(DesktopAchievementUnlockBannerTest, StartsOnceAndStopsByClearingTheHandlerFirst) {
    // A second start leaves whatever handler is installed alone.
    bool replaced = false;
    // The controller is already started, so this start must not reinstall its handler over this
    // one.
    AchievementUnlockPresentationSink::handler.set([&](const std::vector<AchievementUnlock>&) { replaced = true; });
    controller->start();
    AchievementUnlockPresentationSink::handler.callIfSet({unlock("a.one")});
    EXPECT_TRUE(replaced);

    // A stop followed by a start reinstalls the controller's own handler.
    controller->stop();
    controller->start();
    deliver({unlock("a.one")});
    ASSERT_EQ(shown(), "One");
    const auto remembered = controller->queue().presentedTransitionKeys;

    // stop hides the banner, clears the handler and keeps the keys. A later delivery then finds no
    // handler and shows nothing.
    controller->stop();
    EXPECT_FALSE(AchievementUnlockPresentationSink::handler.isSet());
    EXPECT_FALSE(controller->isStarted());
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(controller->queue().presentedTransitionKeys, remembered);
    deliver({unlock("a.two")});
    EXPECT_EQ(shown(), "");
}

TEST_F(DesktopAchievementUnlockBannerTest, TheHandlerOnlyPostsFromAWorkerThreadAndAGoneControllerIgnoresTheBatch) {
    // The handler only posts the batch, so nothing is queued until this thread runs its events.
    std::thread worker([] { AchievementUnlockPresentationSink::handler.callIfSet({unlock("a.one")}); });
    worker.join();
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(controller->queue().isEmpty()) << "nothing is handled on the worker";
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), "One");

    std::thread late([] { AchievementUnlockPresentationSink::handler.callIfSet({unlock("a.two")}); });
    late.join();
    // Destroyed before events run: the batch posted for it must find no controller.
    controller.reset();  // the posted batch finds no controller
    QCoreApplication::processEvents();
    // No visible top-level window may still hold a banner view.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && window->findChild<DesktopAchievementUnlockBannerView*>());
    }
    // The handler stays set but leads nowhere.
    EXPECT_TRUE(AchievementUnlockPresentationSink::handler.isSet());
    // Delivering after the controller is gone must finish without effect.
    deliver({unlock("a.three")});
}

TEST(DesktopAchievementUnlockBannerView, SpeaksAsAButtonWithItsLabel) {
    ScopedTestApplication app;
    DesktopAchievementUnlockBannerView view(std::make_shared<FixedAccessibilitySettings>());
    // A new view shows a default title and an empty subtitle. Its label joins title and subtitle
    // with ". " even when the subtitle is empty, and it never takes focus.
    EXPECT_EQ(view.titleText(), "Achievement unlocked");
    EXPECT_EQ(view.subtitleText(), "");
    EXPECT_EQ(view.accessibilityLabel(), "Achievement unlocked. ");
    EXPECT_EQ(view.objectName(), "desktopAchievementUnlockBanner");
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);

    view.setTitleText("First Splat");
    view.setSubtitleText("Achievement unlocked");
    EXPECT_EQ(view.accessibilityLabel(), "First Splat. Achievement unlocked");
    // The view speaks as a button. Its name is the label until an announcement text replaces it,
    // as at the end of the block.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), "First Splat. Achievement unlocked");
    EXPECT_EQ(accessible->text(QAccessible::Description), "Opens Achievements");
    view.setAccessibilityAnnouncementText("Achievement unlocked. First Splat");
    EXPECT_EQ(accessible->text(QAccessible::Name), "Achievement unlocked. First Splat");

    int activations = 0;
    // This press comes before onActivate is set and counts nothing. The middle-button press
    // afterwards counts one.
    click(view);
    view.onActivate = [&] { ++activations; };
    click(view, Qt::MiddleButton);
    EXPECT_EQ(activations, 1);
}

TEST(DesktopAchievementUnlockBannerView, DrawsADarkRoundedCardOrAnOutlinedOpaqueOneForHigherContrast) {
    ScopedTestApplication app;
    auto settings = std::make_shared<FixedAccessibilitySettings>();
    DesktopAchievementUnlockBannerView view(settings);
    view.setTitleText("First Splat");
    auto draw = [&] {
        // Rendered at the banner's 280x56 size onto transparent pixels, so corners the card does
        // not paint keep alpha 0.
        QImage image(280, 56, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };
    // Light pixels (text) inside a band of rows.
    auto lightPixels = [](const QImage& image, int top, int bottom) {
        // Counts pixels brighter than grey 150 in x 14 to 265 over rows top to bottom - 1.
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 14; x < 266; ++x) count += qGray(image.pixel(x, y)) > 150 ? 1 : 0;
        }
        return count;
    };

    QImage normal = draw();
    EXPECT_EQ(qAlpha(normal.pixel(0, 0)), 0) << "rounded corner";
    // (6, 28) lies inside the card at mid-height. The normal fill is about 92% opaque with red
    // near 0.12.
    const QColor fill = normal.pixelColor(6, 28);
    EXPECT_NEAR(fill.alphaF(), 0.92, 0.01);
    EXPECT_NEAR(fill.redF(), 0.12, 0.01);
    EXPECT_GT(lightPixels(normal, 10, 28), 20) << "the title, 10 points below the top";
    EXPECT_EQ(lightPixels(normal, 30, 56), 0) << "no subtitle drawn while it is empty";
    view.setSubtitleText("Achievement unlocked");
    normal = draw();
    EXPECT_GT(lightPixels(normal, 30, 46), 20) << "the subtitle";
    EXPECT_EQ(lightPixels(normal, 0, 9) + lightPixels(normal, 47, 56), 0) << "nothing outside the two lines";

    // With higher contrast the fill at (6, 28) is fully opaque in the palette's window colour,
    // while the edge pixel at x 0 differs from it.
    settings->contrast = true;
    const QImage contrast = draw();
    const QColor window = view.palette().color(QPalette::Window);
    EXPECT_EQ(qAlpha(contrast.pixel(6, 28)), 255);
    EXPECT_EQ(contrast.pixelColor(6, 28).rgb(), window.rgb());
    const QColor edge = contrast.pixelColor(0, 28);
    EXPECT_NE(edge.rgb(), window.rgb()) << "an outline in the label colour";
}
