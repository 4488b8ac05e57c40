#pragma once

#include "Characters/Ghost/GhostRenderers.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Ghost's content view in a 104 × 128 panel (the body in the lower 80 points, room above for the
// flying sheet): the model's state, hover phase and progresses, drawn in the look the host sets. A press
// becomes a drag after 4 points, starting from the press point and time; a release before that is a click,
// which the view hands to the model's poke() itself and shows at once. It repaints only when what it draws
// changed; while the Ghost hovers that is every model step, since the bob moves.
class GhostView final : public GlimmetPointerContentView, public GlimmetAppearanceContentView {
public:
    struct Presentation {
        GhostState state = GhostState::sheetedIdle;
        double hoverPhase = 0;
        double authoredProgress = 0;
        double sheetDetachedProgress = 0;
        GlimmetArtVariant artVariant = GlimmetArtVariant::original;
        bool operator==(const Presentation&) const = default;
    };

    static constexpr const char* accessibilityName = "Ghost";
    static constexpr const char* accessibilityHelp =
        "Shy Halloween Ghost. Click to lift the sheet. Right-click Alternate Look for the felt puppet.";

    // Without a renderer the view chooses one from the art that exists.
    explicit GhostView(std::unique_ptr<GhostRenderer> renderer = {});
    ~GhostView() override;

    DesktopSize preferredSize() const override { return GhostDetachedSheetLayout::panelDesign; }
    // The 48 points above the body and 13.6 more at the top, 0.22 of the width at the sides.
    GlimmetEdgeInsets contactFrameInsets() const override { return {61.6, 22.88, 0, 22.88}; }
    // A Ghost model is shown (and kept for clicks); any other behaviour shows as flying, hovering or held.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the presentation changed (and a repaint is scheduled).
    bool apply(const Presentation& next);
    const Presentation& presentation() const { return presentation_; }

    GlimmetArtVariant artVariant() const override { return artVariant_; }
    // Always repaints, even for the look already shown.
    void setArtVariant(GlimmetArtVariant variant) override;

    const GhostRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void poke();

    std::unique_ptr<GhostRenderer> renderer_;
    Presentation presentation_;
    GlimmetArtVariant artVariant_ = GlimmetArtVariant::original;
    // The model last applied; its host owns it for as long as this view is its content.
    GhostModel* model_ = nullptr;
};

}  // namespace glimmets
