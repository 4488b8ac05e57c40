/*
 * Coordinates photo mode across all live creature hosts. start() subscribes to settings changes
 * and wires the panel's left-press hook and the shared menu actions, then applySettings either
 * turns everything on (panel, application-wide key filter, status, pose inspector) or calls
 * disable() to clear every host's flags. Focus is a weak pointer to one host. A host counts as
 * frozen by its own paused flag or by its id in a set. Settings are read from the preferences at
 * each use, and every change of focus or freeze ends in refreshStatus, which rewrites the panel's
 * label from the focused host.
 */
#include "PhotoModeSession.h"

#include "Foundation/GlimmetPhotoModeRules.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "PhotoModeHUDController.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPhotoModeActions.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace glimmets {

// Sees every key press of the application before any window does.
class PhotoModeSession::KeyFilter final : public QObject {
public:
    // Holds a reference, so the session must outlive it; the session owns it and removes it first
    // in its destructor.
    explicit KeyFilter(PhotoModeSession& session) : session_(session) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Anything but a key press goes to the base handler and is not taken.
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        // An open menu runs on its own keys (a creature's menu is walked with the arrows).
        if (QApplication::activePopupWidget()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // A press passed on travels from the window to its widgets, and the filter sees each step.
        if (key == last_ && key->timestamp() == lastTimestamp_) return lastTaken_;
        // Remembering the event's address and timestamp makes later sightings of the same press
        // return the first answer without calling handleKeyDown again. Without this, one Down
        // Arrow seen at the window and then at a widget would freeze and then unfreeze.
        last_ = key;
        lastTimestamp_ = key->timestamp();
        // Returning true stops the event, so no window sees a key that photo mode took.
        lastTaken_ = session_.handleKeyDown(key->key(), key->isAutoRepeat());
        return lastTaken_;
    }

private:
    PhotoModeSession& session_;
    const QKeyEvent* last_ = nullptr;
    quint64 lastTimestamp_ = 0;
    bool lastTaken_ = false;
};

// The session is created on first call. It stays null again after the post routine runs, so a
// later call would build a fresh one.
PhotoModeSession& PhotoModeSession::shared() {
    static PhotoModeSession* session = nullptr;
    if (!session) {
        Environment environment;
        environment.notifications = &GlimmetNotificationCenter::defaultCenter();
        // Roster participants that are not GlimmetWindowController are skipped by the
        // dynamic_cast.
        environment.allControllers = [] {
            std::vector<GlimmetWindowController*> hosts;
            for (const auto& participant : GlimmetRoster::shared().allControllers()) {
                if (auto* host = dynamic_cast<GlimmetWindowController*>(participant.get())) hosts.push_back(host);
            }
            return hosts;
        };
        // The preferences are left empty here, so both settings read as off until setPreferences
        // is called.
        session = new PhotoModeSession(std::move(environment));
        // Goes with the application object, before the window system does.
        qAddPostRoutine([] { delete std::exchange(session, nullptr); });
    }
    return *session;
}

PhotoModeSession::PhotoModeSession(Environment environment) : environment_(std::move(environment)) {}

// Undoes start(): the key filter, the settings observer, and the global hook and actions, which
// all capture this.
PhotoModeSession::~PhotoModeSession() {
    removeKeyFilter();
    // The observer is removed only if a notification centre is set; start stores 0 when there is
    // none.
    if (settingsObserver_ && environment_.notifications) environment_.notifications->removeObserver(*settingsObserver_);
    if (isStarted()) {
        GlimmetPanel::setLeftMouseDownHook(nullptr);
        GlimmetPhotoModeActions::shared() = {};
    }
}

void PhotoModeSession::setPreferences(std::shared_ptr<PreferencesSuite> defaults) {
    environment_.defaults = std::move(defaults);
}

// With no preferences the setting reads as off.
bool PhotoModeSession::photoModeEnabled() const {
    return environment_.defaults && GlimmetSettings(*environment_.defaults).photoModeEnabled();
}

bool PhotoModeSession::poseInspectorEnabled() const {
    return environment_.defaults && GlimmetSettings(*environment_.defaults).poseInspectorEnabled();
}

// Gives an empty list when no host source is set.
std::vector<GlimmetWindowController*> PhotoModeSession::liveHosts() const {
    return environment_.allControllers ? environment_.allControllers() : std::vector<GlimmetWindowController*>{};
}

void PhotoModeSession::start() {
    if (isStarted()) return;
    // The optional is filled even without a notification centre (value 0), so isStarted() turns
    // true and later start() calls do nothing.
    settingsObserver_ = environment_.notifications ? environment_.notifications->addObserver(
                                                         std::string(GlimmetSettings::didChange),
                                                         [this](std::string_view, const void*) { applySettings(); })
                                                   : 0;
    // From here on, a left press on any creature panel routes to focus().
    GlimmetPanel::setLeftMouseDownHook([this](GlimmetWindowController& host) { focus(host); });
    GlimmetPhotoModeActions& actions = GlimmetPhotoModeActions::shared();
    actions.toggleFocus = [this](GlimmetWindowController& host) { return toggleFocus(host); };
    actions.toggleFreeze = [this](GlimmetWindowController& host) { return toggleFreeze(host); };
    actions.unfreeze = [this](GlimmetWindowController& host) { return unfreeze(host); };
    actions.hostWillPutAway = [this](GlimmetWindowController& host) { hostWillPutAway(host); };
    // Applies the current settings at once, since the observer only reacts to later changes.
    applySettings();
}

// Runs on every settings change, so toggling only the pose inspector also shows and re-raises the
// panel. The panel comes first so that refreshStatus has a label to write to.
void PhotoModeSession::applySettings() {
    if (!photoModeEnabled()) {
        disable();
        return;
    }
    presentHUD();
    installKeyFilter();
    refreshStatus();
    if (onChromeChanged) onChromeChanged(true);
    syncPoseInspector();
}

// The controller and delegate are made once and reused. The session keeps the delegate alive and
// shares it with the controller.
void PhotoModeSession::presentHUD() {
    if (!hud_) {
        hud_ = environment_.makeHUD ? environment_.makeHUD() : std::make_unique<PhotoModeHUDController>();
        hud_->onChromePresented = [this] {
            if (onChromeChanged) onChromeChanged(true);
        };
        hudDelegate_ = std::make_shared<PhotoModeHUDWindowDelegate>();
        hudDelegate_->onClose = [this] { userClosedHUD(); };
        hud_->setDelegate(hudDelegate_);
    }
    hud_->showWindow();
}

void PhotoModeSession::bringPhotoUIToFront() {
    // Showing the panel raises it and makes it the active window, which activates the application.
    presentHUD();
    if (onChromeChanged) onChromeChanged(true);
}

// Closing the panel writes the photo-mode setting as off and posts the change. The direct
// applySettings call then switches photo mode off even without a notification centre.
void PhotoModeSession::userClosedHUD() {
    if (environment_.defaults) {
        environment_.defaults->set(GlimmetsPersistPrefixes::macKey(GlimmetSettings::photoModeEnabledKey), false);
    }
    if (environment_.notifications) environment_.notifications->post(GlimmetSettings::didChange, this);
    applySettings();
}

// Resets focus, pause and inspection on every live host and forgets the frozen ids. The panel is
// hidden, not destroyed, so it can be shown again.
void PhotoModeSession::disable() {
    for (GlimmetWindowController* host : liveHosts()) {
        host->setPhotoFocused(false);
        host->updatePhotoFocusRing();
        host->setPhotoPaused(false);
        host->clearPoseInspection();
    }
    focused_.reset();
    pausedControllerIds_.clear();
    removeKeyFilter();
    if (hud_) hud_->window().hide();
    if (onChromeChanged) onChromeChanged(false);
}

// Null once the focused host has been destroyed, because focus is only a weak pointer.
GlimmetWindowController* PhotoModeSession::focusedController() const { return focused_.lock().get(); }

// Either flag counts as frozen.
bool PhotoModeSession::isFrozen(const GlimmetWindowController& host) const {
    return host.isPhotoPaused() || pausedControllerIds_.contains(host.hostId());
}

void PhotoModeSession::clearFocus() {
    if (GlimmetWindowController* focused = focusedController()) {
        focused->setPhotoFocused(false);
        focused->updatePhotoFocusRing();
    }
    focused_.reset();
}

// Clicking the already focused host only refreshes the label. Otherwise the old focus ring is
// removed before the new host is marked.
void PhotoModeSession::focus(GlimmetWindowController& host) {
    if (!photoModeEnabled()) return;
    bringPhotoUIToFront();
    if (focusedController() == &host) {
        refreshStatus();
        return;
    }
    clearFocus();
    focused_ = host.weak_from_this();
    host.setPhotoFocused(true);
    host.updatePhotoFocusRing();
    // Pose inspection starts on focus only for a host that is already frozen.
    if (poseInspectorEnabled() && isFrozen(host)) host.beginPoseInspection();
    refreshStatus();
}

bool PhotoModeSession::toggleFocus(GlimmetWindowController& host) {
    if (!photoModeEnabled()) return false;
    if (focusedController() == &host) {
        clearFocus();
        refreshStatus();
    } else {
        focus(host);
    }
    return true;
}

// Example, inspector off: freezing host A clears its inspection and drops the focus, so the next
// click focuses host B. With the inspector on, A keeps focus and shows its poses.
bool PhotoModeSession::toggleFreeze(GlimmetWindowController& host) {
    if (!photoModeEnabled()) return false;
    if (isFrozen(host)) {
        pausedControllerIds_.erase(host.hostId());
        host.setPhotoPaused(false);
        host.clearPoseInspection();
    } else {
        pausedControllerIds_.insert(host.hostId());
        host.setPhotoPaused(true);
        if (poseInspectorEnabled()) {
            host.beginPoseInspection();
        } else {
            host.clearPoseInspection();
            // The focus moves on, so that the next creature can be picked and frozen.
            clearFocus();
        }
    }
    refreshStatus();
    return true;
}

// Unlike the toggles, this does not check the setting, so menu unfreezes work while photo mode is
// off.
bool PhotoModeSession::unfreeze(GlimmetWindowController& host) {
    if (!isFrozen(host)) return false;
    pausedControllerIds_.erase(host.hostId());
    host.setPhotoPaused(false);
    host.clearPoseInspection();
    refreshStatus();
    return true;
}

// Drops the host's id so it is no longer counted frozen through the set; the label is refreshed
// only while photo mode is on.
void PhotoModeSession::hostWillPutAway(GlimmetWindowController& host) {
    pausedControllerIds_.erase(host.hostId());
    host.clearPoseInspection();
    if (focusedController() == &host) clearFocus();
    if (photoModeEnabled()) refreshStatus();
}

// With the inspector off every host's inspection is cleared. With it on, only a focused, frozen
// host without a stem starts one.
void PhotoModeSession::syncPoseInspector() {
    const bool inspecting = poseInspectorEnabled();
    GlimmetWindowController* focused = focusedController();
    for (GlimmetWindowController* host : liveHosts()) {
        if (!inspecting) {
            host->clearPoseInspection();
        } else if (host == focused && isFrozen(*host) && !host->poseInspectorStem()) {
            host->beginPoseInspection();
        }
    }
    refreshStatus();
}

// Gives true when a step happened or the host still has a stem, so the arrow is taken while poses
// are showing. Otherwise it returns false and the key passes on.
bool PhotoModeSession::stepPoseInspection(bool forward) {
    GlimmetWindowController* host = focusedController();
    if (!poseInspectorEnabled() || !host || !isFrozen(*host)) return false;
    if (!host->poseInspectorStem()) host->beginPoseInspection();
    const bool stepped = host->cyclePoseInspector(forward);
    refreshStatus();
    return stepped || host->poseInspectorStem().has_value();
}

// A key the rules reject is still taken (true), so it neither acts nor reaches other windows. Down
// Arrow is taken even with nothing focused.
bool PhotoModeSession::handleKeyDown(int key, bool isRepeat) {
    if (!photoModeEnabled()) return false;
    if (!GlimmetPhotoModeRules::shouldHandlePhotoModeKeyDown(isRepeat)) return true;
    switch (key) {
    case Qt::Key_Down:
        if (GlimmetWindowController* host = focusedController()) toggleFreeze(*host);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return stepPoseInspection(key == Qt::Key_Right);
    case Qt::Key_Escape:
        clearFocus();
        refreshStatus();
        return true;
    default:
        return false;
    }
}

// Before the panel exists there is no label to update.
void PhotoModeSession::refreshStatus() {
    if (!hud_) return;
    GlimmetWindowController* host = focusedController();
    if (!host) {
        hud_->updateStatus(std::nullopt, false, std::nullopt);
        return;
    }
    hud_->updateStatus(host->poseInspectorDisplayName(), isFrozen(*host), host->poseInspectorStatusFragment());
}

// The filter is installed at most once, and only while an application object exists.
void PhotoModeSession::installKeyFilter() {
    if (keyFilter_ || !QCoreApplication::instance()) return;
    keyFilter_ = std::make_unique<KeyFilter>(*this);
    QCoreApplication::instance()->installEventFilter(keyFilter_.get());
}

void PhotoModeSession::removeKeyFilter() {
    if (!keyFilter_) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(keyFilter_.get());
    keyFilter_.reset();
}

}  // namespace glimmets
