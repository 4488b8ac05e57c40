/*
 * Tests the registry of the application's own chrome windows. A fixture registers four plain
 * widgets under the four roles and points the registry at an in-memory preferences suite. Each
 * test then shows, activates, minimizes or closes those widgets and checks what the registry
 * reports or does. Visibility depends on the shown window, whether it is minimized and the
 * photo-mode preference. The static key-window helpers act only on the active registered window,
 * the close callback fires only on accepted closes of windows still registered, and
 * applicationWindows keeps creation order but leaves popups out. Activation arrives
 * asynchronously, so tests pump the event loop until a condition holds.
 */
#include "App/GlimmetChromeWindows.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace glimmets {
namespace {

using Role = GlimmetChromeWindows::Role;

// Pumps events in 5 ms slices until the condition holds or the budget runs out, then evaluates it
// once more so the answer reflects the state after the last pump; with the default 2000 ms, a
// window that never activates yields false after about two seconds instead of hanging.
bool spinUntilActive(const std::function<bool()>& condition, int milliseconds = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

// The window must be shown before activateWindow can make it active; ASSERT_TRUE inside a void
// helper returns only from this helper, so the calling test carries on after a failed activation.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(spinUntilActive([&] { return QApplication::activeWindow() == &window; }));
}

// A window that refuses to close while asked to.
class StubbornWindow : public QWidget {
public:
    // Starts true, so a new window rejects every close until the test clears the flag.
    bool refuse = true;

protected:
    // Ignoring the event keeps the window on screen, which lets the test tell a refused close
    // apart from a window that was merely hidden.
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
};

// Member order matters: the application is declared first so it exists before any widget is built,
// and because members are destroyed in reverse order the widgets go before both the registry and
// the application, so the registry sees registered windows destroyed.
class ChromeWindowsFixture : public ::testing::Test {
protected:
    testsupport::ScopedTestApplication application;
    std::shared_ptr<InMemoryPreferencesSuite> suite = std::make_shared<InMemoryPreferencesSuite>();
    GlimmetChromeWindows chrome;
    std::unique_ptr<QWidget> controlCenter = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> settings = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> hud = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> grid = std::make_unique<QWidget>();
    // Stands for a creature panel; it is never registered, so it must never count as chrome or
    // become the key window.
    std::unique_ptr<GlimmetPanel> panel = std::make_unique<GlimmetPanel>(DesktopSize{40, 40});

    // The photo-mode preference that the visibility check reads comes from this suite, which the
    // cases below write through GlimmetSettings.
    void SetUp() override {
        chrome.setPreferences(suite);
        chrome.registerWindow(Role::controlCenter, controlCenter.get());
        chrome.registerWindow(Role::settings, settings.get());
        chrome.registerWindow(Role::photoModeHud, hud.get());
        chrome.registerWindow(Role::poseInspectorGrid, grid.get());
    }
};

TEST_F(ChromeWindowsFixture, OnlyTheApplicationsOwnWindowsOnScreenCountAsChrome) {
    struct Case {
        const char* name;
        QWidget* shown;  // none: only a creature panel is out
        bool photoModeOn;
        bool minimized;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"only a creature panel", nullptr, true, false, false},
        {"control centre", controlCenter.get(), false, false, true},
        {"control centre minimized", controlCenter.get(), false, true, false},
        {"settings", settings.get(), false, false, true},
        {"photo display, photo mode off", hud.get(), false, false, false},
        {"photo display, photo mode on", hud.get(), true, false, true},
        {"pose grid", grid.get(), false, false, true},
    };
    // The panel is put in front once, so every case runs with a creature panel on screen and only
    // the chrome window decides the result.
    panel->orderFront();
    for (const Case& c : cases) {
        // The preference is rewritten for each case; the HUD counts only while photo mode is on,
        // so the same hud row expects false with it off and true with it on.
        GlimmetSettings(*suite).setPhotoModeEnabled(c.photoModeOn);
        // A minimized window does not count as on screen: the minimized control-centre row expects
        // false.
        if (c.shown && c.minimized) c.shown->showMinimized();
        else if (c.shown) c.shown->show();
        EXPECT_EQ(chrome.isAnyChromeVisible(), c.expected) << c.name;
        // Each case hides its window again so the next one starts with only the panel out, which
        // the check after the loop confirms.
        if (c.shown) c.shown->hide();
    }
    EXPECT_FALSE(chrome.isAnyChromeVisible());

    // Held weakly: a window destroyed while registered simply stops counting.
    settings->show();
    // Destroying the shown settings widget must empty its registry slot rather than leave a
    // dangling pointer behind.
    settings.reset();
    EXPECT_EQ(chrome.window(Role::settings), nullptr);
    EXPECT_FALSE(chrome.isAnyChromeVisible());
}

TEST_F(ChromeWindowsFixture, CloseAndMinimizeActOnTheActiveWindowOnly) {
    settings->show();
    activate(*controlCenter);
    // A static call: it targets whatever window is active, so with the control centre active only
    // it is minimized and the shown settings window is left alone.
    GlimmetChromeWindows::miniaturizeKeyWindow();
    EXPECT_TRUE(controlCenter->isMinimized());
    EXPECT_FALSE(settings->isMinimized());

    activate(*settings);
    // Now settings is active, so only settings closes and the minimized control centre stays
    // visible.
    GlimmetChromeWindows::closeKeyWindow();
    EXPECT_FALSE(settings->isVisible());
    EXPECT_TRUE(controlCenter->isVisible());
}

TEST_F(ChromeWindowsFixture, WithoutAKeyWindowCloseAndMinimizeDoNothing) {
    grid->show();
    // The active window is a creature panel (which never counts), then nothing at all.
    QApplication::setActiveWindow(panel.get());
    // Both passes run the same checks, first with the unregistered panel active and then with no
    // active window at all.
    for (bool panelOut : {true, false}) {
        if (!panelOut) QApplication::setActiveWindow(nullptr);
        // With no chrome window active, keyWindow is null and close and minimize must leave the
        // grid shown and unminimized.
        EXPECT_EQ(GlimmetChromeWindows::keyWindow(), nullptr);
        GlimmetChromeWindows::closeKeyWindow();
        GlimmetChromeWindows::miniaturizeKeyWindow();
        EXPECT_TRUE(grid->isVisible());
        EXPECT_FALSE(grid->isMinimized());
    }
}

TEST_F(ChromeWindowsFixture, AClosingChromeWindowTellsTheCallbackAndARefusedCloseDoesNot) {
    std::vector<std::pair<Role, QWidget*>> closed;
    // Records role and widget for each notification so both the order and the identity of closes
    // can be compared.
    chrome.setWindowWillClose([&](Role role, QWidget* window) { closed.emplace_back(role, window); });
    StubbornWindow stubborn;
    // The stubborn window is registered under the settings role, so its closes must be reported
    // with that role.
    chrome.registerWindow(Role::settings, &stubborn);

    stubborn.show();
    stubborn.close();
    // Pumps events so any queued close handling has run before checking that the refused window is
    // still up and nothing was reported.
    QCoreApplication::processEvents();
    EXPECT_TRUE(stubborn.isVisible());
    stubborn.hide();  // taken down without a close: not a close
    EXPECT_TRUE(closed.empty());

    stubborn.refuse = false;
    stubborn.show();
    // Accepted closes are reported straight away, in call order, with no event pump: first the
    // stubborn window, then the control centre.
    stubborn.close();
    controlCenter->show();
    controlCenter->close();
    EXPECT_EQ(closed, (std::vector<std::pair<Role, QWidget*>>{{Role::settings, &stubborn},
                                                              {Role::controlCenter, controlCenter.get()}}));

    // A window no longer registered is not watched any more.
    chrome.registerWindow(Role::controlCenter, nullptr);
    controlCenter->show();
    controlCenter->close();
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(ChromeWindowsFixture, BringAllToFrontLeavesTheActiveWindowActiveAndTheCreaturePanelsOut) {
    panel->orderFront();
    controlCenter->show();
    activate(*settings);
    // With settings already key, bringing everything forward must not move activation; the pump
    // lets any activation change take effect before the check.
    GlimmetChromeWindows::bringAllToFront();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), settings.get());

    // With no key window the front window becomes active, never a creature panel.
    settings->hide();
    // With settings hidden and nothing active, the only registered window left on screen is the
    // control centre, so it must become active; the panel never may, and activation is awaited
    // because it is asynchronous.
    QApplication::setActiveWindow(nullptr);
    GlimmetChromeWindows::bringAllToFront();
    EXPECT_TRUE(spinUntilActive([&] { return QApplication::activeWindow() == controlCenter.get(); }));
}

TEST_F(ChromeWindowsFixture, ApplicationWindowsComeInTheOrderTheyWereMadeWithoutMenus) {
    grid->show();
    hud->show();
    controlCenter->show();
    // A top-level Qt::Popup stands for a menu, which must be left out of the list.
    QWidget popup(nullptr, Qt::Popup);
    popup.show();
    const std::vector<QWidget*> windows = GlimmetChromeWindows::applicationWindows();
    // Returns the window's index, or windows.size() when it is absent, because std::find yields
    // end(); so the popup must sit at size, while the unregistered panel must still be listed.
    auto position = [&](QWidget* w) { return std::find(windows.begin(), windows.end(), w) - windows.begin(); };
    EXPECT_LT(position(grid.get()), position(hud.get()));
    EXPECT_LT(position(hud.get()), position(controlCenter.get()));
    EXPECT_EQ(position(&popup), static_cast<long>(windows.size()));
    EXPECT_LT(position(panel.get()), static_cast<long>(windows.size()));
}

}  // namespace
}  // namespace glimmets
