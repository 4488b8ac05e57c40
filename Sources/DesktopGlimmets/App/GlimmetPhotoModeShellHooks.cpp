/*
 * Connects photo mode and the pose inspector grid to the shell's list of the application's own
 * windows. Each setter replaces its session's onChromeChanged handler with one that registers the
 * shown window with GlimmetChromeWindows and then runs the shell's callback. The handlers hold
 * their session by reference, so each session must outlive the handler installed on it.
 */
#include "GlimmetPhotoModeShellHooks.h"

#include "Features/PhotoMode/PhotoModeHUDController.h"
#include "Features/PhotoMode/PhotoModeSession.h"
#include "Features/PoseInspector/PoseInspectGridSession.h"
#include "Features/PoseInspector/PoseInspectGridWindowController.h"
#include "GlimmetChromeWindows.h"

namespace glimmets {

GlimmetPhotoModeShellHooks::GlimmetPhotoModeShellHooks(PhotoModeSession& photoMode,
                                                       PoseInspectGridSession& poseInspectGrid)
    : photoMode_(photoMode), poseInspectGrid_(poseInspectGrid) {}

void GlimmetPhotoModeShellHooks::setPhotoModeChromeCallback(ChromeChanged callback) {
    PhotoModeSession& session = photoMode_;
    // Only a HUD that is being shown, and that exists, is registered; a hide passes null so the
    // raise below is skipped.
    session.onChromeChanged = [&session, callback = std::move(callback)](bool shown) {
        QWidget* hud = shown && session.hud() ? &session.hud()->window() : nullptr;
        // Registration comes before the callback, so the shell's callback already finds the panel
        // counted among the chrome windows.
        if (hud) GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::photoModeHud, hud);
        // An empty callback is allowed: the window is still registered and raised.
        if (callback) callback(shown);
        // Activating the application brings its other windows forward; the panel stays in front of them
        // and keeps the keys.
        if (hud && hud->isVisible()) {
            // The window is raised and activated after the callback, so whatever the callback
            // brought forward ends up behind the panel.
            hud->raise();
            hud->activateWindow();
        }
    };
}

void GlimmetPhotoModeShellHooks::startPhotoMode() { photoMode_.start(); }

void GlimmetPhotoModeShellHooks::setPoseInspectorChromeCallback(ChromeChanged callback) {
    PoseInspectGridSession& session = poseInspectGrid_;
    // Unlike the HUD, the grid window is only registered and is never raised or activated here.
    session.onChromeChanged = [&session, callback = std::move(callback)](bool shown) {
        if (shown && session.controller()) {
            GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::poseInspectorGrid,
                                                          &session.controller()->window());
        }
        if (callback) callback(shown);
    };
}

}  // namespace glimmets
