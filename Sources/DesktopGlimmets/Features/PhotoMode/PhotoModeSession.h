#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace glimmets {

class GlimmetNotificationCenter;
class GlimmetWindowController;
class PhotoModeHUDController;
class PreferencesSuite;
struct PhotoModeHUDWindowDelegate;

// Photo mode: while the setting is on, the user focuses one creature at a time (a click, a menu item)
// and freezes creatures as they look (a menu item, Down Arrow); a small panel says what comes next.
// With the pose inspector on, a frozen focused creature shows its poses and Left and Right step them.
// The per-creature flags live on the hosts, which honour them every frame. Main thread only.
class PhotoModeSession {
public:
    struct Environment {
        // Where the two settings are read at every use; none: both off.
        std::shared_ptr<PreferencesSuite> defaults;
        // Where the settings' changes are posted.
        GlimmetNotificationCenter* notifications = nullptr;
        // The hosts of all live creatures.
        std::function<std::vector<GlimmetWindowController*>()> allControllers;
        // Makes the panel's controller (tests place it on a screen of their own).
        std::function<std::unique_ptr<PhotoModeHUDController>()> makeHUD;
    };

    // The application's session, over the roster's creatures and the default notification centre; the
    // preferences are set with setPreferences(). Made on first use.
    static PhotoModeSession& shared();

    explicit PhotoModeSession(Environment environment);
    ~PhotoModeSession();
    PhotoModeSession(const PhotoModeSession&) = delete;
    PhotoModeSession& operator=(const PhotoModeSession&) = delete;

    void setPreferences(std::shared_ptr<PreferencesSuite> defaults);
    // Called with true whenever the panel is shown or raised, with false when photo mode goes off.
    std::function<void(bool shown)> onChromeChanged;

    // Once: follows the settings from now on (and applies them now), takes the creatures' clicks, menu
    // items and put-aways. Later calls do nothing.
    void start();
    bool isStarted() const { return settingsObserver_.has_value(); }

    // A left press on a creature while photo mode is on: the panel comes forward and the creature gets
    // the focus (it keeps it when it has it).
    void focus(GlimmetWindowController& host);
    // These answer whether photo mode was on; nothing happens while it is off.
    bool toggleFocus(GlimmetWindowController& host);
    bool toggleFreeze(GlimmetWindowController& host);
    // Whatever the setting: false, and nothing changes, when the creature is not frozen.
    bool unfreeze(GlimmetWindowController& host);
    // A key pressed anywhere in the application (Qt key code); true when photo mode takes it.
    bool handleKeyDown(int key, bool isRepeat);

    GlimmetWindowController* focusedController() const;
    bool isFrozen(const GlimmetWindowController& host) const;
    // None before the panel was first needed; kept, hidden, while photo mode is off.
    PhotoModeHUDController* hud() const { return hud_.get(); }
    bool isKeyFilterInstalled() const { return keyFilter_ != nullptr; }

private:
    class KeyFilter;

    bool photoModeEnabled() const;
    bool poseInspectorEnabled() const;
    std::vector<GlimmetWindowController*> liveHosts() const;
    void applySettings();
    void presentHUD();
    void bringPhotoUIToFront();
    void userClosedHUD();
    void disable();
    void clearFocus();
    void syncPoseInspector();
    bool stepPoseInspection(bool forward);
    void refreshStatus();
    void installKeyFilter();
    void removeKeyFilter();
    void hostWillPutAway(GlimmetWindowController& host);

    Environment environment_;
    std::unique_ptr<PhotoModeHUDController> hud_;
    std::shared_ptr<PhotoModeHUDWindowDelegate> hudDelegate_;
    std::unique_ptr<KeyFilter> keyFilter_;
    std::optional<std::uint64_t> settingsObserver_;
    std::weak_ptr<GlimmetWindowController> focused_;
    // Host ids are never reused, so a creature made later never counts as frozen through an old entry.
    std::set<std::uint64_t> pausedControllerIds_;
};

}  // namespace glimmets
