#pragma once

#include "Foundation/DesktopGeometry.h"
#include "GlimmetHostCompanion.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetBehavior;
class GlimmetPanel;

// A speech bubble of a creature, in an overlay panel of its own (a GlimmetOverlayPanel that ignores
// the mouse). The creature's code draws and sizes it.
class GlimmetSpeechBubbleOverlay {
public:
    virtual ~GlimmetSpeechBubbleOverlay() = default;
    // Sets the text, sizes and places the bubble by the creature's frame `above` and shows it directly
    // above the creature's panel. Showing the same text above the same frame again sends nothing.
    virtual void show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) = 0;
    virtual GlimmetPanel& panel() = 0;
};

// One row of the speech-bubble rule, given by the creature's code: which models have the bubble, when
// it shows and with what text, and how its overlay is made.
struct GlimmetSpeechBubbleRow {
    // The model is of the row's kind.
    std::function<bool(const GlimmetBehavior&)> isOfKind;
    // The line while the row's condition holds; none hides the bubble. Asked only while the creature's
    // panel is visible.
    std::function<std::optional<std::string>(const GlimmetWindowController&)> text;
    std::function<std::unique_ptr<GlimmetSpeechBubbleOverlay>()> makeOverlay;
    // Hidden while an interaction presents the creature itself (the walking bubble).
    bool hidesWhileSuppressed = false;
};

// The speech-bubble rule, the same for every row. The bubble shows while the creature's panel is
// visible and the row's condition holds; otherwise it is ordered out and kept for the next line. When
// the model is no longer of the row's kind the bubble is ordered out and dropped. The rule runs after
// every view sync and, for a bubble that exists, after every frame write, so a bubble follows its
// creature on the same frame. Putting the creature away orders the bubble out; so does suppressing
// its presentation, for rows that ask for it. The overlay is made on first need, once.
class GlimmetSpeechBubbleCompanion final : public GlimmetHostCompanion {
public:
    explicit GlimmetSpeechBubbleCompanion(GlimmetSpeechBubbleRow row);
    ~GlimmetSpeechBubbleCompanion() override;

    // Runs the rule now.
    void sync(GlimmetWindowController& host);
    // None before the first showing and after a drop.
    GlimmetSpeechBubbleOverlay* overlay() const { return overlay_.get(); }

    void hostDidSyncView(GlimmetWindowController& host) override { sync(host); }
    void hostDidApplyFrame(GlimmetWindowController& host) override {
        if (overlay_) sync(host);
    }
    void hostDidPutAway(GlimmetWindowController&) override { orderOut(); }
    void hostDidSuppress(GlimmetWindowController&) override {
        if (row_.hidesWhileSuppressed) orderOut();
    }

private:
    void orderOut();

    GlimmetSpeechBubbleRow row_;
    std::unique_ptr<GlimmetSpeechBubbleOverlay> overlay_;
};

namespace GlimmetSpeechBubbleRows {

// The bubble of a model that speaks while it walks (GlimmetWalkingSpeechProviding): its current line,
// while it is not hidden for an interaction; the creature's code supplies the bubble.
GlimmetSpeechBubbleRow walkingSpeech(std::function<std::unique_ptr<GlimmetSpeechBubbleOverlay>()> makeOverlay);

}  // namespace GlimmetSpeechBubbleRows

}  // namespace glimmets
