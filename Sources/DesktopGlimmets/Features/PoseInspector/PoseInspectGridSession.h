#pragma once

#include "Runtime/Windowing/GlimmetScreens.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetNotificationCenter;
class PoseInspectGridWindowController;
class PreferencesSuite;
struct PoseInspectGridWindowDelegate;

// The pose inspector's one grid window: a creature's stems all at once, filling a screen's visible
// area. The window is made at the first presentation and reused; presenting another creature replaces
// its stems and title. It hides when the developer setting goes off. Main thread only.
class PoseInspectGridSession {
public:
    struct Environment {
        // The standard preferences the developer setting is read from at every use; none: off.
        std::shared_ptr<PreferencesSuite> defaults;
        // Where the settings' changes are posted.
        GlimmetNotificationCenter* notifications = nullptr;
        // The screen used when a presentation names none.
        std::function<std::optional<GlimmetScreen>()> mainScreen;
        // Decodes the stems into the pixel-art cache, blocking.
        std::function<void(const std::vector<std::string>& stems)> preload;
    };

    // The application's session, over the default notification centre, Qt's primary screen and the
    // pixel-art cache; the preferences are set with setPreferences(). Made on first use.
    static PoseInspectGridSession& shared();
    // Qt's primary screen in desktop space; none without one.
    static std::optional<GlimmetScreen> primaryScreen();

    explicit PoseInspectGridSession(Environment environment);
    ~PoseInspectGridSession();
    PoseInspectGridSession(const PoseInspectGridSession&) = delete;
    PoseInspectGridSession& operator=(const PoseInspectGridSession&) = delete;

    void setPreferences(std::shared_ptr<PreferencesSuite> defaults);
    // Called with true after the grid is shown, with false when it is closed or dismissed.
    std::function<void(bool shown)> onChromeChanged;

    // Nothing (and no callback) while the setting is off or without stems. Otherwise decodes every stem
    // now, so that the grid draws complete, and shows the window over the screen's visible frame (the
    // main screen when none is given; with neither the window keeps its frame).
    void present(const std::vector<std::string>& stems, const std::string& displayName,
                 const GlimmetScreen* screen);
    // Hides a shown grid without closing it.
    void dismiss();

    // None before the first presentation.
    PoseInspectGridWindowController* controller() const { return controller_.get(); }

private:
    void settingsDidChange();
    bool isEnabled() const;

    Environment environment_;
    std::unique_ptr<PoseInspectGridWindowController> controller_;
    std::shared_ptr<PoseInspectGridWindowDelegate> delegate_;
    std::optional<std::uint64_t> settingsObserver_;
};

}  // namespace glimmets
