#pragma once

#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace glimmets {

class GlimmetSettings;

// The settings view: a table of contents beside five cards (Account, Desktop, Appearance, Updates,
// Privacy & Data). Controls write their setting at once; the view re-reads everything whenever the
// settings or the account change. Built once; later openings refresh and show it.
class GlimmetSettingsWindowController final : public QObject {
public:
    enum class SettingsSection { account = 0, desktop = 1, appearance = 2, updates = 3, privacy = 4 };
    static constexpr std::array<SettingsSection, 5> allSections{SettingsSection::account, SettingsSection::desktop,
                                                                SettingsSection::appearance, SettingsSection::updates,
                                                                SettingsSection::privacy};
    static std::optional<SettingsSection> sectionFromRawValue(int rawValue);

    // The account feature as the settings see it.
    struct Account {
        std::function<std::string()> statusLabel;
        std::function<bool()> isSignedIn;  // authenticated or work device
        // Each calls back once, on the main thread, with the message to show.
        std::function<void(std::function<void(std::string)>)> signIn;
        std::function<void(std::function<void(std::string)>)> signOut;
        // Posted by the account feature when its state changes.
        std::string didChangeNotification = "DesktopGlimmets.accountDidChange";
    };

    struct Dependencies {
        std::shared_ptr<PreferencesSuite> standardSuite;  // what the settings and the reset work on
        std::function<GlimmetSettings()> settings;
        std::function<ManagedDeploymentConfiguration()> managedDeployment;
        bool isPackagedAppBundle = false;
        std::optional<std::string> privacyPolicyURL;  // decided once, at build time
        std::optional<std::string> identityBaseURL;
        Account account;
        // Tombstones the companion record; calls back with whether the record was written. None
        // when companion sync is off in this build: nothing reaches the cloud then.
        std::function<void(double deletedAt, std::function<void(bool written)>)> resetCompanion;
        std::function<bool()> confirmReset;             // default: a modal warning alert
        std::function<void(const std::string&)> openURL;  // default: the desktop's browser
        std::function<void(const std::string&)> copyToClipboard;
        std::function<void()> requestWindowRaisePermission;
        std::function<double()> now;                    // seconds since 1970
        // Offers the settings view to the control centre; true when it took the view into its Settings
        // pane and came to the front. None: there is no control centre.
        std::function<bool(QWidget* view)> presentInControlCentre;
        // Opens the control centre (it may then take the view).
        std::function<void()> openControlCentre;
    };

    explicit GlimmetSettingsWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~GlimmetSettingsWindowController() override;

    std::function<void()> onChromePresented;

    // Refreshes every control, then shows the view scrolled to the top: in the control centre when it
    // takes it, otherwise in the fallback window.
    void showWindow();
    void refreshFromSettings();
    void refreshAccountChrome();

    QWidget* window() const { return window_; }
    // Whether the view shows in the control centre rather than in the fallback window.
    bool isEmbeddedInControlCentre() const;
    QWidget* settingsContentView() const { return settingsContentView_; }
    SettingsSection selectedSettingsSection() const { return selectedSettingsSection_; }
    void scrollSettings(SettingsSection section);
    void scrollSettingsToTop();
    void settingsTOCClicked(int tag);

    // Controls, for the window's own use and its tests.
    QCheckBox* alwaysOnTopButton = nullptr;
    QCheckBox* soundButton = nullptr;
    QCheckBox* groundGravityButton = nullptr;
    QCheckBox* freePlaceButton = nullptr;
    QCheckBox* photoModeButton = nullptr;
    QCheckBox* windowInteractionsButton = nullptr;
    QPushButton* windowPeekAccessibilityButton = nullptr;
    QCheckBox* automaticallyCheckForUpdatesButton = nullptr;
    QCheckBox* rezorErarovudAutomaticJoyridesButton = nullptr;
    QComboBox* pixelScalePopup = nullptr;
    QComboBox* activityModePopup = nullptr;
    QLabel* activityModeNote = nullptr;
    QCheckBox* launchAtLoginButton = nullptr;
    QLabel* launchAtLoginUnavailableNote = nullptr;
    QLabel* managedStatusLine = nullptr;
    QLabel* accountStatusLabel = nullptr;
    QPushButton* signInButton = nullptr;
    QPushButton* signOutButton = nullptr;
    QLabel* accountActionStatus = nullptr;
    QPushButton* supportButton = nullptr;
    QPushButton* copyManagedDiagnosticButton = nullptr;
    QLabel* privacyDataStatus = nullptr;
    QPushButton* resetThisDeviceButton = nullptr;
    QPushButton* privacyPolicyButton = nullptr;
    std::map<SettingsSection, QWidget*> settingsSectionViews;
    std::map<SettingsSection, QAbstractButton*> settingsTOCButtons;

    // Actions.
    void signInClicked();
    void signOutClicked();
    void supportClicked();
    void copyManagedDiagnosticClicked();
    void resetThisDeviceClicked();
    void privacyPolicyClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* makeSettingsCard(SettingsSection section, const QString& help, const std::vector<QWidget*>& body);
    QAbstractButton* makeTOCButton(SettingsSection section);
    QCheckBox* checkbox(const QString& title, std::function<void(GlimmetSettings&, bool)> write, bool isOn);
    QString activityModeExplanation(int index) const;
    void highlightTOC(SettingsSection section);
    bool launchAtLoginAvailable() const;
    void runAccountAction(const std::function<void(std::function<void(std::string)>)>& action);
    QString sectionTitle(SettingsSection section) const;

    Dependencies dependencies_;
    QPointer<QWidget> window_;
    QPointer<QWidget> settingsContentView_;
    QScrollArea* settingsScrollView_ = nullptr;
    QWidget* documentView_ = nullptr;
    bool isAccountActionBusy_ = false;
    bool isPrivacyResetBusy_ = false;
    SettingsSection selectedSettingsSection_ = SettingsSection::account;
    GlimmetNotificationCenter::ObserverToken settingsObserver_ = 0;
    GlimmetNotificationCenter::ObserverToken accountObserver_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glimmets
