#pragma once

#include "Runtime/Windowing/GlimmetSpeechBubblePanelOverlay.h"

#include <QSizeF>

#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class SurvivorSpeechBubbleView;

// A survivor's speech bubble in a small panel of its own that lets every click through: sized to its
// line (wrapped at 220 points), centred 6 points above the survivor's panel and ordered directly above
// it. The panel is made with the overlay, which the host makes when the survivor first speaks.
class SurvivorSpeechBubbleOverlay final : public GlimmetSpeechBubblePanelOverlay {
public:
    static constexpr DesktopSize initialPanelSize{120, 48};
    static constexpr double gapAbove = 6;

    SurvivorSpeechBubbleOverlay();
    ~SurvivorSpeechBubbleOverlay() override;

    // The host companion that shows a survivor's solo line (a scout's lookout, a scrapper's bat check)
    // in this bubble while its panel shows.
    static std::unique_ptr<GlimmetHostCompanion> makeCompanion();

    // The bubble's size for text of this laid-out size: text width rounded up plus 20, text height
    // rounded up plus 14 and the 8-point tail.
    static DesktopSize bubbleSize(QSizeF text);
    // Where a bubble of that size goes above the survivor's panel frame.
    static DesktopRect bubbleFrame(DesktopSize bubble, const DesktopRect& above);

    void show(const std::string& text, const DesktopRect& above, GlimmetPanel& parent) override;

    SurvivorSpeechBubbleView& bubbleView();

private:
    static DesktopSize measure(const std::string& text);
};

}  // namespace glimmets
