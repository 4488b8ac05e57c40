#include "GlimmetPhotoModeShellHooks.h"

#include "Features/PoseInspector/PoseInspectGridSession.h"
#include "Features/PoseInspector/PoseInspectGridWindowController.h"
#include "GlimmetChromeWindows.h"

namespace glimmets {

GlimmetPhotoModeShellHooks::GlimmetPhotoModeShellHooks(PoseInspectGridSession& poseInspectGrid)
    : poseInspectGrid_(poseInspectGrid) {}

void GlimmetPhotoModeShellHooks::setPoseInspectorChromeCallback(ChromeChanged callback) {
    PoseInspectGridSession& session = poseInspectGrid_;
    session.onChromeChanged = [&session, callback = std::move(callback)](bool shown) {
        if (shown && session.controller()) {
            GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::poseInspectorGrid,
                                                          &session.controller()->window());
        }
        if (callback) callback(shown);
    };
}

}  // namespace glimmets
