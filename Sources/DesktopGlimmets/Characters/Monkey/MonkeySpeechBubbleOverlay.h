#pragma once

#include "Characters/Monkey/MonkeyHunt.h"
#include "Characters/Zuvudo/ZuvudoSpeechBubbleView.h"
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include <QSizeF>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetOverlayPanel;

// The Monkey sulks in the same slate bubble Zuvudo speaks in: 12-point medium type, wrapped at 240 points,
// a near-white body with its tail down in the middle.
using MonkeySpeechBubbleView = ZuvudoSpeechBubbleView;

// The Monkey's "My Buhnana!" in a small panel of its own that ignores the mouse, beside its perch: on the
// inner side of the panel (left of it in the top-right corner, right of it in the top-left), 8 points
// away, its bottom 6 points above the panel's top unless that would leave less than 8 points to the top
// of the screen, and kept 8 points inside the screen's sides (the right margin wins). Ordered directly
// above the Monkey's panel. Showing it again in the same place lays nothing out and sends nothing.
class MonkeySpeechBubbleOverlay final : public GlimmetSpeechBubbleOverlay {
public:
    static constexpr DesktopSize initialPanelSize{120, 48};
    static constexpr double sideGap = 8;
    static constexpr double screenMargin = 8;
    static constexpr double lift = 6;

    // Where the Monkey is: the visible frame of its panel's screen (else the main screen's, else zero) and
    // the corner it perches in.
    struct Surroundings {
        DesktopRect visibleFrame;
        MonkeyPerchCorner corner = MonkeyPerchCorner::topLeft;
    };
    using SurroundingsSource = std::function<Surroundings(const GlimmetPanel& parent)>;

    // Without a source the parent's host says where the screens are and which corner the Monkey took.
    explicit MonkeySpeechBubbleOverlay(SurroundingsSource surroundings = {});
    ~MonkeySpeechBubbleOverlay() override;

    // The host companion that shows the bubble while the Monkey sulks in a corner with its panel shown.
    static std::unique_ptr<GlimmetHostCompanion> makeCompanion();

    // The bubble's size for text of this laid-out size: width rounded up plus 20, height rounded up plus
    // 14 and the 8-point tail.
    static DesktopSize bubbleSize(QSizeF text);
    // Where a bubble of that size goes beside the Monkey's panel frame perched in the corner.
    static DesktopRect bubbleFrame(DesktopSize bubble, const DesktopRect& monkey, MonkeyPerchCorner corner,
                                   const DesktopRect& visible);

    void show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) override;
    GlimmetPanel& panel() override;

    GlimmetOverlayPanel& overlayPanel() { return *panel_; }
    MonkeySpeechBubbleView& bubbleView() { return *view_; }

private:
    static Surroundings surroundingsFromHost(const GlimmetPanel& parent);

    SurroundingsSource surroundings_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    MonkeySpeechBubbleView* view_ = nullptr;
    // The text last laid out and its bubble size.
    std::optional<std::string> measuredText_;
    DesktopSize measuredSize_;
};

}  // namespace glimmets
