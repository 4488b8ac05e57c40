#pragma once

#include "Foundation/DesktopGeometry.h"
#include "SillyTurtleEffectOverlay.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"

namespace glimmets {

class GlimmetOverlayPanel;
class GlimmetPanel;
class GlimmetScreenSource;

// Draws the saucer and its green beam for the tractor beam's progress: faded in and out at the ends,
// the saucer bobbing under the top edge, its sprite (else the vector saucer) over the beams.
class DuvivedUFOEffectView final : public SillyTurtleEffectView {
public:
    static constexpr const char* saucerStem = "duvived-ufo-actor";

    double progress() const { return progress_; }
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double progress_ = 0;
};

// The saucer's window over Duvived while he is beamed up: shown with the runtime's admission, placed
// centred over his panel inside the visible frame and stacked directly above it; it never takes the
// mouse. Main thread only.
class DuvivedUFOEffect final : public SillyTurtleEffectOverlay {
public:
    explicit DuvivedUFOEffect(const GlimmetScreenSource& screens,
                              GlimmetOverlayResources& resources = GlimmetOverlayResources::shared());
    ~DuvivedUFOEffect();

    // Shows and places the overlay while `active` and the parent is shown; otherwise dismisses it.
    void sync(bool active, double progress, const DesktopRect& parentFrame, GlimmetPanel& parent);
    // Hides the overlay, gives its lease back and lets the next appearance ask again.
    void dismiss();

    DuvivedUFOEffectView& view() const { return static_cast<DuvivedUFOEffectView&>(effectView()); }
};

// The host's side of the saucer: synced after every view sync and frame write of a Duvived, dismissed
// on put-away, suppression and release, and for any other model.
class DuvivedUFOEffectCompanion final : public GlimmetHostCompanion {
public:
    explicit DuvivedUFOEffectCompanion(const GlimmetScreenSource& screens,
                                       GlimmetOverlayResources& resources = GlimmetOverlayResources::shared())
        : effect_(screens, resources) {}

    void sync(GlimmetWindowController& host);
    DuvivedUFOEffect& effect() { return effect_; }

    void hostDidSyncView(GlimmetWindowController& host) override { sync(host); }
    void hostDidApplyFrame(GlimmetWindowController& host) override { sync(host); }
    void hostDidPutAway(GlimmetWindowController&) override { effect_.dismiss(); }
    void hostDidSuppress(GlimmetWindowController&) override { effect_.dismiss(); }

private:
    DuvivedUFOEffect effect_;
};

}  // namespace glimmets
