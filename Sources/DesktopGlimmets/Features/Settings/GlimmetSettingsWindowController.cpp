/*
 * Builds the settings page, a table of contents beside a scrolling stack of section cards, and
 * keeps its controls in step with the stored settings and the account state. Dependencies are
 * injected, and defaults are filled in for the clock, URL opening, the clipboard and reset
 * confirmation. Each control writes through dependencies_.settings() and then re-reads everything
 * with refreshFromSettings, which also runs on every settings-change notice. Account actions and
 * the device reset finish asynchronously and use the alive_ weak token to drop late callbacks.
 * showWindow first offers the content view to the control centre and falls back to its own window.
 */
#include "GlimmetSettingsWindowController.h"

#include "Runtime/Core/GlimmetLiteralAmpersands.h"
#include "Runtime/Core/GlimmetLocalized.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Foundation/GlimmetsLocalReset.h"
#include "Foundation/Log.h"
#include "Foundation/ManagedDeploymentDiagnosticExport.h"
#include "Hosting/GlimmetSettings.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>

namespace glimmets {

namespace {

QString localized(const char* key, const char* english) { return glimmetLocalized(key, english); }

struct SectionText {
    const char* titleKey;
    const char* title;
    const char* helpKey;
    const char* help;
};

// Indexed by the integer value of SettingsSection, so the order must match the enum's. A null help
// key means the card shows no help line.
constexpr SectionText sectionTexts[] = {
    {"settings.account.section", "Account", nullptr, nullptr},
    {"settings.section.desktop", "Desktop", "settings.section.desktop.help", "How Glimmets behave on this computer."},
    {"settings.section.appearance", "Appearance", "settings.section.appearance.help",
     "Size and placement preferences for this computer."},
    {"settings.section.updates", "Updates", "settings.section.updates.help",
     "Update checks apply to the packaged DesktopGlimmets application."},
    {"settings.privacyData.section", "Privacy & Data", nullptr, nullptr},
};

struct ActivityText {
    const char* itemKey;
    const char* item;
    const char* explanationKey;
    const char* explanation;
};

// Entries line up with the popup's items and, by position, with GlimmetActivityModes::allCases.
// activityIndex and the activated handler both map between popup index and mode by position.
constexpr ActivityText activityTexts[] = {
    {"settings.activity.quiet", "Quiet", "settings.activity.quiet.explanation", "Fewer autonomous antics while you work."},
    {"settings.activity.normal", "Normal", "settings.activity.normal.explanation", "Balanced activity."},
    {"settings.activity.playful", "Playful", "settings.activity.playful.explanation",
     "More frequent optional antics and encounters."},
};

// Secondary text: wrapped, shown in the placeholder colour and at 85% of the default point size,
// so a 12-point font becomes 10.2.
QLabel* explanationLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* boldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The trailing stretch keeps the widgets packed at the left instead of spread across the row.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* container = new QWidget();
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (auto* widget : widgets) layout->addWidget(widget, 0, Qt::AlignVCenter);
    layout->addStretch();
    return container;
}

// A linear search of allCases. A mode that is not found maps to index 0 rather than failing.
int activityIndex(GlimmetActivityMode mode) {
    const auto& cases = GlimmetActivityModes::allCases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i] == mode) return static_cast<int>(i);
    }
    return 0;
}

// The localized format is passed to asprintf with three long long arguments. Any translation must
// therefore keep three %lld conversions, in the order scale, width, height.
QString sizeOption(long long scale, long long width, long long height) {
    QString format = localized("settings.glimmetSize.option", "%lld× (%lld×%lld)");
    return QString::asprintf(format.toUtf8().constData(), scale, width, height);
}

}  // namespace

std::optional<GlimmetSettingsWindowController::SettingsSection>
GlimmetSettingsWindowController::sectionFromRawValue(int rawValue) {
    // Only 0 to 4, the five sections, are valid. Any other value, such as a stray tag, gives no
    // section.
    if (rawValue < 0 || rawValue > 4) return std::nullopt;
    return static_cast<SettingsSection>(rawValue);
}

QString GlimmetSettingsWindowController::sectionTitle(SettingsSection section) const {
    const auto& text = sectionTexts[static_cast<int>(section)];
    return localized(text.titleKey, text.title);
}

// Each unset dependency is replaced with a default before the UI is built. Later code can then
// call now, openURL, copyToClipboard and confirmReset without null checks.
GlimmetSettingsWindowController::GlimmetSettingsWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    if (!dependencies_.now) {
        // Seconds since the epoch as a double, keeping the fractional part.
        dependencies_.now = [] {
            return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
    }
    if (!dependencies_.openURL) {
        dependencies_.openURL = [](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); };
    }
    if (!dependencies_.copyToClipboard) {
        dependencies_.copyToClipboard = [](const std::string& text) {
            // Clearing first drops whatever the clipboard held before the new text is set.
            if (auto* clipboard = QGuiApplication::clipboard()) {
                clipboard->clear();
                clipboard->setText(QString::fromStdString(text));
            }
        };
    }
    if (!dependencies_.confirmReset) {
        // Returns true only when Reset Data is the clicked button. Cancel, or dismissing the box,
        // returns false.
        dependencies_.confirmReset = [this] {
            QMessageBox box(QMessageBox::Warning, localized("settings.privacyData.reset.confirm.title", "Reset this computer’s Glimmets data?"),
                            localized("settings.privacyData.reset.confirm.title", "Reset this computer’s Glimmets data?"), QMessageBox::NoButton,
                            window_);
            box.setInformativeText(localized("settings.privacyData.reset.confirm.body",
                                      "This clears the DesktopGlimmets preferences on this computer and asks your private "
                                      "cloud storage to tombstone the companion record. It does not delete your account "
                                      "or your sign-in session."));
            auto* reset = box.addButton(localized("settings.privacyData.reset.confirm.action", "Reset Data"), QMessageBox::AcceptRole);
            box.addButton(localized("settings.privacyData.reset.confirm.cancel", "Cancel"), QMessageBox::RejectRole);
            // exec blocks in a nested event loop until the box closes.
            box.exec();
            return box.clickedButton() == reset;
        };
    }

    // The window survives being closed and is deleted only by the destructor.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(localized("settings.window.title", "DesktopGlimmets Settings"));
    window->resize(420, 600);
    window->setMinimumSize(380, 520);
    window_ = window;

    settingsContentView_ = buildContent();
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsContentView_);

    auto& center = GlimmetNotificationCenter::defaultCenter();
    // Each observer checks a weak copy of alive_ and does nothing once that copy has expired.
    std::weak_ptr<bool> alive = alive_;
    settingsObserver_ = center.addObserver(std::string(GlimmetSettings::didChange), [this, alive](std::string_view, const void*) {
        // refreshFromSettings also refreshes the account chrome, so a settings notice updates
        // both.
        if (!alive.expired()) refreshFromSettings();
    });
    accountObserver_ = center.addObserver(dependencies_.account.didChangeNotification,
                                          [this, alive](std::string_view, const void*) {
                                              if (!alive.expired()) refreshAccountChrome();
                                          });
}

GlimmetSettingsWindowController::~GlimmetSettingsWindowController() {
    auto& center = GlimmetNotificationCenter::defaultCenter();
    // Observers are removed first, so no notification can reach a controller whose widgets are
    // being deleted.
    center.removeObserver(settingsObserver_);
    center.removeObserver(accountObserver_);
    // The view may be lent to the control centre; it is still this controller's to delete.
    if (settingsContentView_ && !(window_ && window_->isAncestorOf(settingsContentView_))) delete settingsContentView_.data();
    delete window_.data();
}

// The box writes one setting through write and then refreshes every control. Its shown state
// therefore follows the stored value rather than the click.
QCheckBox* GlimmetSettingsWindowController::checkbox(const QString& title,
                                                     std::function<void(GlimmetSettings&, bool)> write, bool isOn) {
    auto* box = new QCheckBox(title);
    box->setChecked(isOn);
    // `clicked` fires for the user's changes only, never for a refresh.
    connect(box, &QCheckBox::clicked, this, [this, box, write = std::move(write)](bool on) {
        auto settings = dependencies_.settings();
        write(settings, on);
        refreshFromSettings();
        (void)box;
    });
    return box;
}

// Needs both a packaged bundle and a managed-deployment policy that lets the user change launch at
// login.
bool GlimmetSettingsWindowController::launchAtLoginAvailable() const {
    return dependencies_.isPackagedAppBundle && dependencies_.managedDeployment().allowsUserLaunchAtLoginChanges();
}

// Creates every control, groups the controls into cards by section, stacks the cards in a scroll
// area and puts a table of contents beside it. The initial states come from one settings snapshot.
// The settingsSectionViews and settingsTOCButtons filled here are what scrollSettings and
// highlightTOC use later.
QWidget* GlimmetSettingsWindowController::buildContent() {
    auto settings = dependencies_.settings();
    // The deployment is read once here, for the status line. refreshFromSettings asks the
    // dependency again for the update and launch-at-login policies.
    const auto deployment = dependencies_.managedDeployment();

    // Account.
    accountStatusLabel = new QLabel();
    signInButton = new QPushButton(localized("settings.account.signIn", "Sign in"));
    signOutButton = new QPushButton(localized("settings.account.signOut", "Sign out"));
    // Both account buttons go through runAccountAction, which blocks a second action until the
    // first reports back.
    connect(signInButton, &QPushButton::clicked, this, &GlimmetSettingsWindowController::signInClicked);
    connect(signOutButton, &QPushButton::clicked, this, &GlimmetSettingsWindowController::signOutClicked);
    accountActionStatus = explanationLabel(
        localized("settings.account.hint", "Signing in is optional: DesktopGlimmets works fully without an account."));
    supportButton = new QPushButton(localized("settings.account.support", "Support"));
    connect(supportButton, &QPushButton::clicked, this, &GlimmetSettingsWindowController::supportClicked);

    // Desktop.
    alwaysOnTopButton = checkbox(localized("settings.alwaysOnTop.title", "Always on top"),
                                 [](GlimmetSettings& s, bool on) { s.setAlwaysOnTop(on); }, settings.alwaysOnTop());
    activityModePopup = new QComboBox();
    for (const auto& text : activityTexts) activityModePopup->addItem(localized(text.itemKey, text.item));
    const QString activityTitle = localized("settings.activity.title", "Activity");
    activityModePopup->setAccessibleName(activityTitle);
    activityModePopup->setCurrentIndex(activityIndex(settings.activityMode()));
    // activated fires only for user choices, so setCurrentIndex during a refresh writes nothing
    // back. Out-of-range indices are ignored.
    connect(activityModePopup, &QComboBox::activated, this, [this](int index) {
        const auto& cases = GlimmetActivityModes::allCases;
        if (index < 0 || index >= static_cast<int>(cases.size())) return;
        dependencies_.settings().setActivityMode(cases[static_cast<std::size_t>(index)]);
        refreshFromSettings();
    });
    // Takes the explanation from the index just set, so the note matches the stored mode.
    activityModeNote = explanationLabel(activityModeExplanation(activityModePopup->currentIndex()));
    soundButton = checkbox(localized("settings.sound.title", "Optional sound"),
                           [](GlimmetSettings& s, bool on) { s.setSoundEnabled(on); }, settings.soundEnabled());
    groundGravityButton =
        checkbox(localized("settings.groundGravity.title", "Ground gravity"),
                 [](GlimmetSettings& s, bool on) { s.setGroundGravityEnabled(on); }, settings.groundGravityEnabled());
    freePlaceButton = checkbox(localized("settings.freePlace.title", "Free Place"),
                               [](GlimmetSettings& s, bool on) { s.setFreePlaceEnabled(on); }, settings.freePlaceEnabled());
    photoModeButton = checkbox(localized("settings.photoMode.title", "Photo Mode"),
                               [](GlimmetSettings& s, bool on) { s.setPhotoModeEnabled(on); }, settings.photoModeEnabled());
    windowInteractionsButton =
        checkbox(localized("settings.windowInteractions.title", "Window peek"),
                 [](GlimmetSettings& s, bool on) { s.setWindowInteractionsEnabled(on); },
                 settings.windowInteractionsEnabled());
    windowPeekAccessibilityButton =
        new QPushButton(localized("settings.windowInteractions.accessibility", "Allow raising one window"));
    // In builds without the permission-request dependency the button does nothing.
    connect(windowPeekAccessibilityButton, &QPushButton::clicked, this, [this] {
        if (dependencies_.requestWindowRaisePermission) dependencies_.requestWindowRaisePermission();
    });
    rezorErarovudAutomaticJoyridesButton = checkbox(
        localized("settings.pack.rezorErarovud.automaticJoyrides.title", "Automatic Joyrides"),
        [](GlimmetSettings& s, bool on) { s.setRezorErarovudAutomaticJoyridesEnabled(on); },
        settings.rezorErarovudAutomaticJoyridesEnabled());

    // Appearance.
    pixelScalePopup = new QComboBox();
    pixelScalePopup->addItem(sizeOption(1, 104, 80));
    pixelScalePopup->addItem(sizeOption(2, 140, 168));
    // A stored scale of 2 selects the second item. Every other stored scale shows as the 1× item.
    pixelScalePopup->setCurrentIndex(settings.pixelScale() == 2 ? 1 : 0);
    connect(pixelScalePopup, &QComboBox::activated, this, [this](int index) {
        // Index 1 stores 2 and anything else stores 1, the same mapping used when reading.
        dependencies_.settings().setPixelScale(index == 1 ? 2 : 1);
        refreshFromSettings();
    });
    launchAtLoginButton = new QCheckBox(localized("settings.launchAtLogin.title", "Launch at login"));
    connect(launchAtLoginButton, &QCheckBox::clicked, this, [this](bool on) {
        auto settings = dependencies_.settings();
        settings.setLaunchAtLogin(on);
        // A refused change leaves the box at the real state.
        launchAtLoginButton->setChecked(settings.launchAtLogin());
    });
    launchAtLoginUnavailableNote = explanationLabel(
        localized("settings.launchAtLogin.unavailableExplanation",
           "Launch at login needs DesktopGlimmets to run as an installed application. Install the package and "
           "start it from there; the control stays off while the program runs from a build folder."));
    // The note's visibility is decided once, at build time. refreshFromSettings only updates the
    // checkbox's enabled state.
    launchAtLoginUnavailableNote->setVisible(!launchAtLoginAvailable());

    // Updates.
    managedStatusLine = explanationLabel(
        deployment.isManaged() ? QString::fromStdString(ManagedDeploymentDiagnosticExport::safeStatusLine(deployment)) : QString());
    managedStatusLine->setVisible(deployment.isManaged());
    copyManagedDiagnosticButton = new QPushButton(QStringLiteral("Copy managed diagnostic"));
    copyManagedDiagnosticButton->setToolTip(QStringLiteral(
        "Copies the update authority, the launch-at-login policy and the network category names. Tokens, "
        "keyring items and pairing codes are left out."));
    connect(copyManagedDiagnosticButton, &QPushButton::clicked, this,
            &GlimmetSettingsWindowController::copyManagedDiagnosticClicked);
    automaticallyCheckForUpdatesButton = new QCheckBox(
        localized("settings.automaticallyCheckForUpdates.title", "Automatically check for updates"));
    // Reads the value back after writing, as launch at login does, so the box shows what was
    // actually stored.
    connect(automaticallyCheckForUpdatesButton, &QCheckBox::clicked, this, [this](bool on) {
        auto settings = dependencies_.settings();
        settings.setAutomaticallyCheckForUpdates(on);
        automaticallyCheckForUpdatesButton->setChecked(settings.automaticallyCheckForUpdates());
    });

    // Privacy & Data.
    resetThisDeviceButton = new QPushButton(localized("settings.privacyData.resetThisDevice", "Reset this computer’s Glimmets data…"));
    connect(resetThisDeviceButton, &QPushButton::clicked, this, &GlimmetSettingsWindowController::resetThisDeviceClicked);
    privacyDataStatus = explanationLabel(
        localized("settings.privacyData.status.idle", "Your sign-in stays intact after a gameplay reset."));
    QWidget* privacyPolicyControl = nullptr;
    // With a configured policy URL the card gets a button. Without one, a note takes its place.
    if (dependencies_.privacyPolicyURL) {
        privacyPolicyButton = new QPushButton(localized("settings.privacyData.privacyPolicy", "Open Privacy Policy"));
        connect(privacyPolicyButton, &QPushButton::clicked, this, &GlimmetSettingsWindowController::privacyPolicyClicked);
        privacyPolicyControl = row({privacyPolicyButton});
    } else {
        privacyPolicyControl = explanationLabel(localized(
            "settings.privacyData.privacyPolicy.missing",
            "Privacy Policy link appears when GlimmetsPrivacyPolicyURL is configured for this build (owner release gate)."));
    }

    // An empty help argument makes each card use its section's help text from the table, if it has
    // any.
    settingsSectionViews[SettingsSection::account] = makeSettingsCard(
        SettingsSection::account, {},
        {accountStatusLabel, row({signInButton, signOutButton}), accountActionStatus, row({supportButton})});
    // The desktop card places each checkbox above its explanation in display order. The bold
    // heading starts the pack's own group.
    settingsSectionViews[SettingsSection::desktop] = makeSettingsCard(
        SettingsSection::desktop, {},
        {alwaysOnTopButton, row({new QLabel(activityTitle), activityModePopup}), activityModeNote, soundButton,
         groundGravityButton,
         explanationLabel(localized("settings.groundGravity.explanation",
                             "When on, grounded Glimmets roam along the bottom of the screen. When off, Survivors and "
                             "Zombies can wander anywhere on screen.")),
         freePlaceButton,
         explanationLabel(localized("settings.freePlace.explanation",
                             "When on, drag-release soft-places (no throw or fall) and Glimmets stay where you put them "
                             "instead of snapping to the floor. Also available from the right-click menu.")),
         photoModeButton,
         explanationLabel(localized(
             "settings.photoMode.explanation",
             "Play as usual. Right-click Focus, then Freeze or ↓ — frozen Glimmets stay as they appear on the desktop "
             "(no white backdrop or filename). Focus clears after freeze so you can Focus another Glimmet and freeze "
             "more. Unfreeze from the menu (or Focus a frozen Glimmet and press ↓). Esc clears the selection. Sheet QA "
             "with a light backdrop and asset filename is under Developer → Pose Inspector (DEBUG builds).")),
         windowInteractionsButton,
         explanationLabel(localized("settings.windowInteractions.explanation",
                             "Off unless you turn it on. While on, eligible Glimmets can peek from the edge of another "
                             "app window. Window titles are not watched.")),
         row({windowPeekAccessibilityButton}), boldLabel(localized("settings.pack.rezorErarovud.section", "Rezor Erarovud")),
         rezorErarovudAutomaticJoyridesButton,
         explanationLabel(localized("settings.pack.rezorErarovud.automaticJoyrides.explanation",
                             "When on, Dedaz may start edge wander or seek a passenger on its own, and Zeviriz may taxi "
                             "off-screen into a plane Joyride (~30% at an edge, with cooldown). When off, only "
                             "right-click Joyride and dropping into Dedaz still start those gags."))});
    settingsSectionViews[SettingsSection::appearance] = makeSettingsCard(
        SettingsSection::appearance, {},
        {row({new QLabel(localized("settings.glimmetSize.title", "Glimmet size")), pixelScalePopup}), launchAtLoginButton,
         launchAtLoginUnavailableNote});
    // The managed status line comes first in the updates card and stays hidden on unmanaged
    // installs.
    settingsSectionViews[SettingsSection::updates] = makeSettingsCard(
        SettingsSection::updates, {},
        {managedStatusLine, row({copyManagedDiagnosticButton}), automaticallyCheckForUpdatesButton,
         explanationLabel(localized("settings.automaticallyCheckForUpdates.explanation",
                             "When on, DesktopGlimmets checks for updates in the background after launch. You still "
                             "choose Install Update or Remind Me Later—nothing installs silently. Manual Check for "
                             "Updates… always works in a configured packaged app."))});
    // privacyPolicyControl is either the button row or the note chosen above.
    settingsSectionViews[SettingsSection::privacy] = makeSettingsCard(
        SettingsSection::privacy, {},
        {explanationLabel(localized("settings.privacyData.explanation",
                             "Most preferences stay on this computer. The optional companion sync uses your private "
                             "cloud database, not servers of ours. Reset clears this computer's preferences and, on a "
                             "best-effort basis, tombstones the private companion record. It does not delete your "
                             "account or your sign-in session.")),
         row({resetThisDeviceButton}), privacyDataStatus, privacyPolicyControl});

    documentView_ = new QWidget();
    auto* stack = new QVBoxLayout(documentView_);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(14);
    // Cards are stacked in allSections order, the same order the table-of-contents buttons follow.
    for (auto section : allSections) stack->addWidget(settingsSectionViews[section]);
    stack->addStretch();
    // 360 + 32 leaves 360 pixels between the 16-pixel margins on each side.
    documentView_->setMinimumWidth(360 + 32);

    settingsScrollView_ = new QScrollArea();
    settingsScrollView_->setWidget(documentView_);
    // Resizable, so the document widens with the viewport. Horizontal scrolling is off, so the
    // controls must fit the width.
    settingsScrollView_->setWidgetResizable(true);
    settingsScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    settingsScrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    settingsScrollView_->setFrameShape(QFrame::NoFrame);

    auto* toc = new QWidget();
    auto* tocLayout = new QVBoxLayout(toc);
    tocLayout->setContentsMargins(0, 0, 0, 0);
    tocLayout->setSpacing(4);
    // Each button is stored by section, so highlightTOC can check one and uncheck the rest.
    for (auto section : allSections) {
        auto* button = makeTOCButton(section);
        settingsTOCButtons[section] = button;
        tocLayout->addWidget(button);
    }
    tocLayout->addStretch();
    // The table of contents stays at 132 pixels. The scroll view is added with stretch factor 1,
    // so all extra width goes to the cards.
    toc->setFixedWidth(132);
    // Account starts highlighted, matching a page opened at its top.
    highlightTOC(SettingsSection::account);

    auto* root = new QWidget();
    auto* rootLayout = new QHBoxLayout(root);
    rootLayout->setContentsMargins(12, 16, 0, 0);
    rootLayout->setSpacing(8);
    rootLayout->addWidget(toc);
    rootLayout->addWidget(settingsScrollView_, 1);

    // A wheel turned to scroll the page must not change a selector the pointer passes over: a control
    // takes the wheel only once it has keyboard focus, selectors never take focus from the wheel, and
    // the page scrolls instead.
    for (QWidget* control : documentView_->findChildren<QWidget*>()) {
        // Selectors get StrongFocus, which takes focus from tab and click but not from the wheel.
        // Buttons keep their focus policy but are still filtered, so a wheel over them scrolls the
        // page.
        const bool selector = qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSlider*>(control) ||
                              qobject_cast<QAbstractSpinBox*>(control);
        if (!selector && !qobject_cast<QAbstractButton*>(control)) continue;
        if (selector) control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }
    // The titles are set once, here; "Privacy & Data" keeps its ampersand.
    glimmetShowAmpersandsLiterally(*root);
    return root;
}

bool GlimmetSettingsWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !settingsScrollView_) return false;
    const auto* control = qobject_cast<QWidget*>(watched);
    // A focused control keeps the wheel. Otherwise the event is resent to the page's vertical
    // scroll bar and consumed.
    if (!control || control->hasFocus()) return false;
    QCoreApplication::sendEvent(settingsScrollView_->verticalScrollBar(), event);
    return true;
}

QWidget* GlimmetSettingsWindowController::makeSettingsCard(SettingsSection section, const QString& help,
                                                           const std::vector<QWidget*>& body) {
    auto* card = new QFrame();
    // The object name carries the section's raw value, for example settings.section.2 for raw
    // value 2.
    card->setObjectName(QStringLiteral("settings.section.%1").arg(static_cast<int>(section)));
    card->setFrameShape(QFrame::StyledPanel);
    card->setMinimumWidth(340);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);
    layout->addWidget(boldLabel(sectionTitle(section)));
    const auto& text = sectionTexts[static_cast<int>(section)];
    // An explicit help string wins. Otherwise the section's help key is used when there is one,
    // and empty help adds no label.
    const QString helpText = help.isEmpty() && text.helpKey ? localized(text.helpKey, text.help) : help;
    if (!helpText.isEmpty()) layout->addWidget(explanationLabel(helpText));
    for (auto* view : body) layout->addWidget(view);
    return card;
}

QAbstractButton* GlimmetSettingsWindowController::makeTOCButton(SettingsSection section) {
    auto* button = new QToolButton();
    const QString title = sectionTitle(section);
    button->setText(title);
    button->setAccessibleName(title);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("text-align: left"));
    const int tag = static_cast<int>(section);
    // The tag is the section's raw value and is mapped back through sectionFromRawValue on click.
    connect(button, &QToolButton::clicked, this, [this, tag] { settingsTOCClicked(tag); });
    return button;
}

QString GlimmetSettingsWindowController::activityModeExplanation(int index) const {
    // Out-of-range indices, such as -1 for no selection, fall back to the middle (Normal)
    // explanation.
    if (index < 0 || index >= 3) index = 1;
    const auto& text = activityTexts[index];
    return localized(text.explanationKey, text.explanation);
}

void GlimmetSettingsWindowController::highlightTOC(SettingsSection section) {
    // Afterwards only the button for section is checked.
    selectedSettingsSection_ = section;
    for (auto& [each, button] : settingsTOCButtons) button->setChecked(each == section);
}

void GlimmetSettingsWindowController::settingsTOCClicked(int tag) {
    if (const auto section = sectionFromRawValue(tag)) scrollSettings(*section);
}

void GlimmetSettingsWindowController::scrollSettings(SettingsSection section) {
    // The highlight changes even when the section has no card or the scroll view does not exist
    // yet.
    highlightTOC(section);
    const auto found = settingsSectionViews.find(section);
    if (!settingsScrollView_ || found == settingsSectionViews.end()) return;
    // Layouts are settled first, so mapTo returns the card's final position even right after the
    // content was built or reparented. The scroll value is the card's top minus 8 pixels, never
    // below 0; a card at y 412 scrolls the page to 404.
    documentView_->adjustSize();
    settingsContentView_->layout()->activate();
    const int top = found->second->mapTo(documentView_, QPoint(0, 0)).y();
    settingsScrollView_->verticalScrollBar()->setValue(std::max(0, top - 8));
}

void GlimmetSettingsWindowController::scrollSettingsToTop() {
    highlightTOC(SettingsSection::account);
    if (settingsScrollView_) settingsScrollView_->verticalScrollBar()->setValue(0);
}

bool GlimmetSettingsWindowController::isEmbeddedInControlCentre() const {
    // Embedded whenever the content view's top-level window is something other than window_.
    return settingsContentView_ && settingsContentView_->window() != window_.data();
}

void GlimmetSettingsWindowController::showWindow() {
    refreshFromSettings();
    refreshAccountChrome();
    // offer is false when there is no presentInControlCentre dependency or when it declines the
    // view.
    const auto offer = [this] {
        return dependencies_.presentInControlCentre && dependencies_.presentInControlCentre(settingsContentView_);
    };
    bool embedded = offer();
    // If the first offer fails, the control centre is opened and the view is offered once more.
    // Only a second refusal falls back to the controller's own window.
    if (!embedded && dependencies_.openControlCentre && dependencies_.presentInControlCentre) {
        dependencies_.openControlCentre();
        embedded = offer();
    }
    if (embedded) {
        if (window_) window_->hide();
        // Each showing scrolls back to the top and highlights Account, in either host.
        scrollSettingsToTop();
        return;
    }
    // The view has one parent at a time: take it back from the control centre when it was there.
    if (settingsContentView_->parentWidget() != window_.data()) {
        settingsContentView_->setParent(window_);
        window_->layout()->addWidget(settingsContentView_);
    }
    settingsContentView_->show();
    window_->show();
    window_->raise();
    window_->activateWindow();
    scrollSettingsToTop();
    // onChromePresented fires only when the controller's own window is shown, not when the view is
    // embedded.
    if (onChromePresented) onChromePresented();
}

// Re-reads every control from a fresh settings snapshot. setChecked and setCurrentIndex here do
// not trigger the clicked or activated handlers, so nothing is written back.
void GlimmetSettingsWindowController::refreshFromSettings() {
    auto settings = dependencies_.settings();
    alwaysOnTopButton->setChecked(settings.alwaysOnTop());
    soundButton->setChecked(settings.soundEnabled());
    groundGravityButton->setChecked(settings.groundGravityEnabled());
    freePlaceButton->setChecked(settings.freePlaceEnabled());
    photoModeButton->setChecked(settings.photoModeEnabled());
    windowInteractionsButton->setChecked(settings.windowInteractionsEnabled());
    automaticallyCheckForUpdatesButton->setChecked(settings.automaticallyCheckForUpdates());
    // The box is enabled only when the managed deployment allows in-app updates. It still shows
    // the stored value.
    automaticallyCheckForUpdatesButton->setEnabled(dependencies_.managedDeployment().allowsInAppUpdates());
    rezorErarovudAutomaticJoyridesButton->setChecked(settings.rezorErarovudAutomaticJoyridesEnabled());
    pixelScalePopup->setCurrentIndex(settings.pixelScale() == 2 ? 1 : 0);
    const int activity = activityIndex(settings.activityMode());
    activityModePopup->setCurrentIndex(activity);
    activityModeNote->setText(activityModeExplanation(activity));
    // Enabled only when launch at login is available. The checked state still follows the stored
    // setting.
    launchAtLoginButton->setEnabled(launchAtLoginAvailable());
    launchAtLoginButton->setChecked(settings.launchAtLogin());
    refreshAccountChrome();
}

void GlimmetSettingsWindowController::refreshAccountChrome() {
    const auto& account = dependencies_.account;
    // Missing account hooks give an empty status and count as signed out.
    accountStatusLabel->setText(account.statusLabel ? QString::fromStdString(account.statusLabel()) : QString());
    const bool signedIn = account.isSignedIn && account.isSignedIn();
    // A build without the account feature has no actions to offer.
    signInButton->setEnabled(!signedIn && !isAccountActionBusy_ && bool(account.signIn));
    signOutButton->setEnabled(signedIn && !isAccountActionBusy_ && bool(account.signOut));
    // Support stays usable whether signed in or out. Only a running account action disables it.
    supportButton->setEnabled(!isAccountActionBusy_);
}

// Marks the controller busy, which disables all three account buttons, and runs action with a
// completion. A click while busy, or a missing action, is ignored. The completion shows its
// message, clears busy and re-enables the buttons, and is dropped if this controller has been
// destroyed.
void GlimmetSettingsWindowController::runAccountAction(
    const std::function<void(std::function<void(std::string)>)>& action) {
    if (isAccountActionBusy_ || !action) return;
    isAccountActionBusy_ = true;
    refreshAccountChrome();
    std::weak_ptr<bool> alive = alive_;
    // action must call this completion for the buttons to come back. It may call it later or
    // before returning.
    action([this, alive](std::string message) {
        if (alive.expired()) return;
        accountActionStatus->setText(QString::fromStdString(message));
        isAccountActionBusy_ = false;
        refreshAccountChrome();
    });
}

void GlimmetSettingsWindowController::signInClicked() { runAccountAction(dependencies_.account.signIn); }
void GlimmetSettingsWindowController::signOutClicked() { runAccountAction(dependencies_.account.signOut); }

void GlimmetSettingsWindowController::supportClicked() {
    const std::string reminder = "Never paste account tokens or authorization codes into chat or email.";
    QString text;
    // Without an identity base URL, the reminder follows a fixed lead-in. With one, a trailing
    // slash is added when missing, so "account/support" joins onto the base as a path.
    if (!dependencies_.identityBaseURL) {
        text = localized("settings.account.support.guidance", ("Support for DesktopGlimmets: " + reminder).c_str());
    } else {
        std::string base = *dependencies_.identityBaseURL;
        if (!base.ends_with('/')) base += '/';
        const std::string english = "Support for DesktopGlimmets:  See " + base + "account/support" +
                                    " when signed in for your support reference. " + reminder;
        text = localized("settings.account.support.guidance.withURL", english.c_str());
    }
    accountActionStatus->setText(text);
}

void GlimmetSettingsWindowController::copyManagedDiagnosticClicked() {
    dependencies_.copyToClipboard(ManagedDeploymentDiagnosticExport::render(dependencies_.managedDeployment()));
}

void GlimmetSettingsWindowController::resetThisDeviceClicked() {
    // A reset already running, or a declined confirmation, leaves everything untouched.
    if (isPrivacyResetBusy_) return;
    if (!dependencies_.confirmReset()) return;
    isPrivacyResetBusy_ = true;
    resetThisDeviceButton->setEnabled(false);
    // The button stays disabled until finish runs.
    privacyDataStatus->setText(localized("settings.privacyData.status.working", "Resetting…"));

    // The local reset is started before the cloud step, whether or not a companion reset exists.
    GlimmetsLocalReset::resetDeviceLocalData(
        GlimmetsLocalResetTarget::desktop, GlimmetsLocalResetConfiguration::productionDesktop(dependencies_.standardSuite));

    std::weak_ptr<bool> alive = alive_;
    // Both paths share finish. It refreshes the page, clears the busy flag, re-enables the button
    // and picks the status text from whether the cloud record was written.
    auto finish = [this, alive](bool cloudRecordWritten) {
        if (alive.expired()) return;
        // Everything that reads settings (window observation among them) re-reads the cleared store;
        // this window refreshes through the same notice.
        dependencies_.settings().notifyChanged();
        refreshFromSettings();
        isPrivacyResetBusy_ = false;
        resetThisDeviceButton->setEnabled(true);
        const QString status =
            cloudRecordWritten
                ? localized("settings.privacyData.status.doneWithCloud",
                     "Reset this computer’s Glimmets data and updated the private companion cloud record.")
                : localized("settings.privacyData.status.doneLocalOnly",
                     "Reset this computer’s Glimmets data. Private companion cloud could not be updated (signed out, "
                     "offline, or sync off).");
        privacyDataStatus->setText(status);
        // The log line carries the same status text shown to the user.
        logLine("GlimmetSettings", "device reset finished: " + status.toStdString());
    };
    // With companion sync off nothing reaches the cloud, so the done text must not claim it did.
    if (!dependencies_.resetCompanion) {
        finish(false);
        return;
    }
    // resetCompanion receives the current time in seconds and calls finish with the cloud result.
    dependencies_.resetCompanion(dependencies_.now(), finish);
}

void GlimmetSettingsWindowController::privacyPolicyClicked() {
    // Opens through the openURL dependency. Without a URL, the missing-link note appears in the
    // status line instead.
    if (dependencies_.privacyPolicyURL) {
        dependencies_.openURL(*dependencies_.privacyPolicyURL);
        return;
    }
    privacyDataStatus->setText(localized(
        "settings.privacyData.privacyPolicy.missing",
        "Privacy Policy link appears when GlimmetsPrivacyPolicyURL is configured for this build (owner release gate)."));
}

}  // namespace glimmets
