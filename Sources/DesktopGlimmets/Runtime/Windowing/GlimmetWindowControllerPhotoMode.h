#pragma once

namespace glimmets {

class GlimmetWindowController;

// Photo mode's state on one creature host: frozen (the host stops stepping and ignores drags) and
// focused (a yellow ring around the view). Photo mode itself lives above the hosts and reaches them
// through GlimmetPhotoModeActions; this keeps what it set and forwards the host's menu commands.
// Owned by the host. Main thread only.
class GlimmetWindowControllerPhotoMode {
public:
    explicit GlimmetWindowControllerPhotoMode(GlimmetWindowController& host) : host_(host) {}

    GlimmetWindowControllerPhotoMode(const GlimmetWindowControllerPhotoMode&) = delete;
    GlimmetWindowControllerPhotoMode& operator=(const GlimmetWindowControllerPhotoMode&) = delete;

    bool isPaused() const { return isPaused_; }
    void setPaused(bool paused) { isPaused_ = paused; }
    bool isFocused() const { return isFocused_; }
    void setFocused(bool focused) { isFocused_ = focused; }
    // A yellow ring around the view while focused; none otherwise.
    void updateFocusRing();

    // The menu commands that go to photo mode.
    void toggleFocusFromContextMenu();
    void toggleFreezeFromContextMenu();
    void unfreezeFromContextMenu();
    // The host leaves the desktop: a creature summoned later never comes back frozen or focused.
    void hostWillPutAway();

private:
    GlimmetWindowController& host_;
    bool isPaused_ = false;
    bool isFocused_ = false;
};

}  // namespace glimmets
