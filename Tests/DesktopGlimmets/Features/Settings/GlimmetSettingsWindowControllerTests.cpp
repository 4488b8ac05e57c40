/*
 * Checks GlimmetSettingsWindowController against an in-memory preferences suite. It covers
 * controls writing settings and following changes made elsewhere, registering a login item through
 * XdgAutostartLoginItemService in a temporary directory, reset with and without a companion, wheel
 * scrolling over controls, ampersands in titles, the table of contents, and embedding the view in
 * a control centre. It also checks that each enabled button has some visible effect.
 * SettingsWindowFixture owns the test application and counts didChange notices on the default
 * notification center; make() builds a controller whose reset confirmation answers yes and whose
 * companion reset is optional.
 */
#include "AtomicFile.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Core/GlimmetLiteralAmpersands.h"
#include "ScopedTestApplication.h"
#include "TemporaryDirectory.h"
#include "XdgAutostartLoginItemService.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

class SettingsWindowFixture : public ::testing::Test {
protected:
    // Declared first, so the application exists before the other members are made.
    testsupport::ScopedTestApplication application;
    std::shared_ptr<InMemoryPreferencesSuite> suite = std::make_shared<InMemoryPreferencesSuite>();
    int settingsNotices = 0;
    // Counts every didChange posted on the default center while the fixture lives, whatever its
    // source.
    GlimmetNotificationCenter::ObserverToken token = GlimmetNotificationCenter::defaultCenter().addObserver(
        std::string(GlimmetSettings::didChange), [this](std::string_view, const void*) { ++settingsNotices; });

    // Removes the observer, whose lambda captures this, before the fixture is gone.
    ~SettingsWindowFixture() override { GlimmetNotificationCenter::defaultCenter().removeObserver(token); }

    std::unique_ptr<GlimmetSettingsWindowController> make(
        std::function<void(double, std::function<void(bool)>)> resetCompanion = {}) {
        GlimmetSettingsWindowController::Dependencies dependencies;
        dependencies.standardSuite = suite;
        // Makes a fresh GlimmetSettings over the suite on each call, so the controller reads the
        // current values.
        dependencies.settings = [this] { return GlimmetSettings(*suite); };
        dependencies.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
        dependencies.confirmReset = [] { return true; };
        // Left empty by default, so the controller then has no companion to reset.
        dependencies.resetCompanion = std::move(resetCompanion);
        return std::make_unique<GlimmetSettingsWindowController>(std::move(dependencies));
    }
};

TEST_F(SettingsWindowFixture, ControlsWriteTheirSettingAndFollowChangesMadeElsewhere) {
    auto controller = make();
    controller->showWindow();
    EXPECT_TRUE(controller->alwaysOnTopButton->isChecked());
    controller->alwaysOnTopButton->click();
    EXPECT_FALSE(GlimmetSettings(*suite).alwaysOnTop());
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would emit it; index 1 gives pixel scale 2.
    controller->pixelScalePopup->setCurrentIndex(1);
    emit controller->pixelScalePopup->activated(1);
    EXPECT_EQ(GlimmetSettings(*suite).pixelScale(), 2);

    GlimmetSettings elsewhere(*suite);
    // Written through another GlimmetSettings; the check box follows without the test touching it.
    elsewhere.setFreePlaceEnabled(true);
    EXPECT_TRUE(controller->freePlaceButton->isChecked());
    EXPECT_FALSE(controller->launchAtLoginButton->isEnabled()) << "not a packaged application";
}

// Installed, the app is the packaged application: the check box is offered and registers the installed
// program, by its absolute path, as an autostart entry.
TEST_F(SettingsWindowFixture, TheInstalledAppRegistersItsProgramToStartAtLogin) {
    testsupport::TemporaryDirectory autostart;
    const std::string program = "/opt/glimmets/bin/DesktopGlimmets";
    // Entries go into the temporary directory, so the test can read the file it writes and see it
    // removed.
    auto loginItems = std::make_shared<XdgAutostartLoginItemService>(autostart.path(), "com.zentrova.DesktopGlimmets",
                                                                     "DesktopGlimmets", program);
    const GlimmetSettings::Services services{[] { return ManagedDeploymentConfiguration{}; }, loginItems};
    GlimmetSettingsWindowController::Dependencies dependencies;
    dependencies.standardSuite = suite;
    dependencies.settings = [this, services] { return GlimmetSettings(*suite, services); };
    dependencies.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
    // Marks the app as packaged, which enables the launch-at-login check box.
    dependencies.isPackagedAppBundle = true;
    GlimmetSettingsWindowController controller(std::move(dependencies));
    controller.showWindow();

    ASSERT_TRUE(controller.launchAtLoginButton->isEnabled());
    EXPECT_FALSE(controller.launchAtLoginButton->isChecked());
    controller.launchAtLoginButton->click();
    EXPECT_TRUE(controller.launchAtLoginButton->isChecked());
    const auto entry = AtomicFile::read(loginItems->entryFile());
    ASSERT_EQ(entry.status, AtomicFile::ReadStatus::ready);
    // The entry's Exec line names the program by its absolute path, in quotes.
    EXPECT_NE(entry.contents.find("\nExec=\"" + program + "\"\n"), std::string::npos) << entry.contents;
    controller.launchAtLoginButton->click();
    EXPECT_FALSE(controller.launchAtLoginButton->isChecked());
    // Unticking the box removes the entry file altogether.
    EXPECT_FALSE(std::filesystem::exists(loginItems->entryFile()));
}

TEST_F(SettingsWindowFixture, ResetWithSyncOffClaimsNoCloudUpdateAndTellsSettingsObservers) {
    auto controller = make();
    GlimmetSettings(*suite).setAlwaysOnTop(false);
    // Zeroed after the write above, so only the reset's notices are counted.
    settingsNotices = 0;
    controller->resetThisDeviceClicked();
    EXPECT_TRUE(GlimmetSettings(*suite).alwaysOnTop());
    EXPECT_TRUE(controller->alwaysOnTopButton->isChecked());
    EXPECT_GE(settingsNotices, 1);
    // Without a companion, the status says the companion could not be updated, and the reset
    // button stays usable.
    EXPECT_TRUE(controller->privacyDataStatus->text().contains("could not be updated"))
        << controller->privacyDataStatus->text().toStdString();
    EXPECT_TRUE(controller->resetThisDeviceButton->isEnabled());

    // This companion reset reports success at once, and the status then says the companion was
    // updated.
    auto withCloud = make([](double, std::function<void(bool)> done) { done(true); });
    withCloud->resetThisDeviceClicked();
    EXPECT_TRUE(withCloud->privacyDataStatus->text().contains("updated the private companion"));
}

// Turning the wheel to scroll the page must not change what the pointer passes over: over every kind of
// control on the page the wheel scrolls the page, and no setting is written.
TEST_F(SettingsWindowFixture, TheWheelOverAControlScrollsThePageAndChangesNothing) {
    // Set before the window is built and read again at the end, to show that the wheel changed no
    // combo box.
    GlimmetSettings(*suite).setActivityMode(GlimmetActivityMode::normal);
    auto controller = make();
    controller->showWindow();
    // Lets the window lay out, so the page's scroll bar has its range.
    QCoreApplication::processEvents();
    auto* page = controller->settingsContentView()->findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    QScrollBar* bar = page->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the page is taller than the window";

    std::vector<QWidget*> controls;
    for (auto* box : page->widget()->findChildren<QComboBox*>()) controls.push_back(box);
    for (auto* button : page->widget()->findChildren<QAbstractButton*>()) controls.push_back(button);
    ASSERT_GE(controls.size(), 10u);
    settingsNotices = 0;
    QWindow* window = controller->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    for (QWidget* control : controls) {
        SCOPED_TRACE(std::string(control->metaObject()->className()) + " at " + std::to_string(control->mapTo(page->widget(), QPoint()).y()));
        auto* box = qobject_cast<QComboBox*>(control);
        const int index = box ? box->currentIndex() : -1;
        // Scrolled so the control lies in view, so the wheel lands on this control and not on
        // another.
        page->ensureWidgetVisible(control);
        QCoreApplication::processEvents();
        const int before = bar->value();
        // Down while the page can go down, else up; through the window, as the window system delivers it.
        const int delta = before < bar->maximum() ? -120 : 120;
        const QPointF at = control->mapTo(controller->window(), QRectF(control->rect()).center());
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Marked spontaneous and sent to the QWindow, so Qt routes it as window-system input to
        // the widget under the point, as it would for a real wheel.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::sendEvent(window, &wheel);
        EXPECT_NE(bar->value(), before) << "the page scrolled";
        if (box) {
            // A combo box must keep its choice even though the wheel was over it.
            EXPECT_EQ(box->currentIndex(), index);
        }
    }
    EXPECT_EQ(settingsNotices, 0) << "no setting was written";
    EXPECT_EQ(GlimmetSettings(*suite).activityMode(), GlimmetActivityMode::normal);
    // The pixel scale is still 1, so no combo box took the wheel.
    EXPECT_EQ(GlimmetSettings(*suite).pixelScale(), 1);
}

// Qt reads a lone "&" in a button as a mnemonic: "Privacy & Data" would show as "Privacy _Data".
TEST_F(SettingsWindowFixture, EveryTitleShowsItsAmpersandAsWritten) {
    auto controller = make();
    const auto* privacy = controller->settingsTOCButtons.at(GlimmetSettingsWindowController::SettingsSection::privacy);
    // The title is escaped as && so Qt draws one ampersand, while the accessible name keeps a
    // single one.
    EXPECT_EQ(privacy->text(), "Privacy && Data");
    EXPECT_EQ(privacy->accessibleName(), "Privacy & Data");
    for (const auto* button : controller->settingsContentView()->findChildren<QAbstractButton*>())
        EXPECT_FALSE(glimmetHasMnemonic(button->text())) << button->text().toStdString();
    for (const auto* label : controller->settingsContentView()->findChildren<QLabel*>()) {
        // Only labels with a buddy take a mnemonic, so only those labels are checked.
        if (label->buddy()) {
            EXPECT_FALSE(glimmetHasMnemonic(label->text())) << label->text().toStdString();
        }
    }
}

TEST_F(SettingsWindowFixture, TableOfContentsHighlightsOneSectionAndIgnoresUnknownTags) {
    auto controller = make();
    // Tag 3 selects updates; tag 7 matches no section and leaves the selection as it was;
    // showWindow then selects account.
    controller->settingsTOCClicked(3);
    EXPECT_EQ(controller->selectedSettingsSection(), GlimmetSettingsWindowController::SettingsSection::updates);
    for (auto& [section, button] : controller->settingsTOCButtons)
        EXPECT_EQ(button->isChecked(), section == GlimmetSettingsWindowController::SettingsSection::updates);
    controller->settingsTOCClicked(7);
    EXPECT_EQ(controller->selectedSettingsSection(), GlimmetSettingsWindowController::SettingsSection::updates);
    controller->showWindow();
    EXPECT_EQ(controller->selectedSettingsSection(), GlimmetSettingsWindowController::SettingsSection::account);
}

TEST_F(SettingsWindowFixture, TheViewGoesToTheControlCentreWhenItTakesItElseToTheFallbackWindow) {
    auto controller = make();
    int opened = 0;
    bool centreOpen = false;
    bool centreCanOpen = true;
    QWidget pane;
    // Builds dependencies for a control centre that opens only while centreCanOpen is true, and
    // that takes the view, by reparenting it into pane, only while it is open.
    auto dependencies = [&] {
        GlimmetSettingsWindowController::Dependencies d;
        d.standardSuite = suite;
        d.settings = [this] { return GlimmetSettings(*suite); };
        d.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
        d.openControlCentre = [&] {
            ++opened;
            centreOpen = centreCanOpen;
        };
        d.presentInControlCentre = [&](QWidget* view) {
            if (!centreOpen) return false;
            view->setParent(&pane);
            return true;
        };
        return d;
    };
    GlimmetSettingsWindowController embedded(dependencies());
    int presented = 0;
    embedded.onChromePresented = [&] { ++presented; };
    // First show: the closed centre refuses, is opened once, then takes the view; the fallback
    // window stays hidden and onChromePresented is not called.
    embedded.showWindow();
    EXPECT_EQ(opened, 1) << "a closed control centre is opened, then offered the view again";
    EXPECT_TRUE(embedded.isEmbeddedInControlCentre());
    EXPECT_EQ(embedded.settingsContentView()->parentWidget(), &pane);
    EXPECT_FALSE(embedded.window()->isVisible());
    EXPECT_EQ(presented, 0);

    // The control centre can no longer take it: the view comes back into the fallback window.
    centreOpen = false;
    centreCanOpen = false;
    // The centre refuses and cannot open: after one more open attempt the view returns to the
    // fallback window, which is shown and reported.
    embedded.showWindow();
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(embedded.isEmbeddedInControlCentre());
    EXPECT_EQ(embedded.settingsContentView()->window(), embedded.window());
    EXPECT_TRUE(embedded.window()->isVisible());
    EXPECT_EQ(presented, 1);

    // Without a control centre at all the fallback window is used at once.
    controller->showWindow();
    EXPECT_TRUE(controller->window()->isVisible());
    EXPECT_FALSE(controller->isEmbeddedInControlCentre());
}

// Nothing the user can press is silent: each enabled button of the window, clicked, writes a setting,
// calls out (browser, clipboard, account, permission), moves the table of contents or changes a text.
TEST_F(SettingsWindowFixture, EveryEnabledButtonDoesSomething) {
    std::vector<std::string> calls;
    bool signedIn = false;
    GlimmetSettingsWindowController::Dependencies dependencies;
    dependencies.standardSuite = suite;
    dependencies.settings = [this] { return GlimmetSettings(*suite); };
    dependencies.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
    dependencies.privacyPolicyURL = "https://example.invalid/privacy";
    dependencies.identityBaseURL = "https://example.invalid";
    dependencies.account.statusLabel = [&] { return std::string(signedIn ? "Signed in" : "Not signed in"); };
    dependencies.account.isSignedIn = [&] { return signedIn; };
    dependencies.account.signIn = [&](std::function<void(std::string)> done) {
        calls.push_back("sign in");
        done("");
    };
    dependencies.account.signOut = [&](std::function<void(std::string)> done) {
        calls.push_back("sign out");
        done("");
    };
    dependencies.confirmReset = [&] {
        calls.push_back("confirm reset");
        return true;
    };
    dependencies.openURL = [&](const std::string& url) { calls.push_back("open " + url); };
    dependencies.copyToClipboard = [&](const std::string&) { calls.push_back("copy"); };
    dependencies.requestWindowRaisePermission = [&] { calls.push_back("raise permission"); };
    dependencies.now = [] { return 1.8e9; };
    GlimmetSettingsWindowController controller(std::move(dependencies));
    controller.showWindow();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);

    // Folds the call count, the notices, the selected section, the number of stored preferences,
    // every label's text and every button's checked state into one string, so any effect of a
    // click changes it.
    const auto look = [&] {
        std::string seen = std::to_string(calls.size()) + "|" + std::to_string(settingsNotices) + "|" +
                           std::to_string(static_cast<int>(controller.selectedSettingsSection())) + "|" +
                           std::to_string(suite->dictionaryRepresentation().size());
        for (const QLabel* label : window->findChildren<QLabel*>()) seen += "|" + label->text().toStdString();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            seen += button->isChecked() ? "1" : "0";
        }
        return seen;
    };
    // The table of contents starts on its first section, so its buttons are pressed from the last.
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Keeps only buttons the user could press: those that are enabled and visible within the
        // window.
        if (button->isEnabled() && button->isVisibleTo(window)) buttons.push_back(button);
    }
    std::reverse(buttons.begin(), buttons.end());
    ASSERT_GE(buttons.size(), 10u);
    for (QAbstractButton* button : buttons) {
        const std::string before = look();
        const int noticesBefore = settingsNotices;
        const auto preferencesBefore = suite->dictionaryRepresentation();
        button->click();
        const std::string after = look();
        EXPECT_NE(before, after) << "\"" << button->text().toStdString() << "\" did nothing";
        // A check box must write its setting, not only tick itself.
        if (qobject_cast<QCheckBox*>(button) && button != controller.launchAtLoginButton) {
            EXPECT_TRUE(settingsNotices != noticesBefore || suite->dictionaryRepresentation() != preferencesBefore)
                << "\"" << button->text().toStdString() << "\" wrote nothing";
        }
    }
}

}  // namespace
}  // namespace glimmets
