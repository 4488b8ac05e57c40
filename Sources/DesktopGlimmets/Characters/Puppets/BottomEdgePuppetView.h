#pragma once

#include "BottomEdgePuppetLook.h"
#include "BottomEdgePuppetRenderer.h"
#include "Characters/Puppets/CaptainCrayonModel.h"
#include "Characters/Puppets/GhostieModel.h"
#include "Characters/Puppets/PrincessDazovovModel.h"
#include "Characters/Puppets/ProfessorScribblesModel.h"
#include "Characters/Puppets/RexTapeModel.h"
#include "Characters/Puppets/SirLudwigModel.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>
#include <string>

namespace glimmets {

class GlimmetWindowController;

// The view every bottom-edge puppet shares: the model's state, facing, gag frame and bob and sway
// copied after every step and repainted only when they changed; the eyes blink while the puppet rests
// without a gag. While a gag shows, the panel grows about its bottom centre to the gag art's size. A
// press tells a running micro-scene, a drag from 4 points moves and throws, a still release is a click
// for the host. Each species' view class (BottomEdgePuppetSpeciesView) works only with its own model.
// Main thread only.
class BottomEdgePuppetView : public GlimmetPointerContentView, public GlimmetAnimationTicking {
public:
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};
    // Padding around the character on each axis (both sides together).
    static constexpr DesktopSize motionPads{8, 12};

    // What was last drawn.
    struct Presentation {
        BottomEdgePuppetState state = BottomEdgePuppetState::edgeIdle;
        double facing = 1;
        bool eyesClosed = false;
        bool clickReacting = false;
        int clickReactionFrame = 0;
        double bobOffset = 0;
        double swayOffset = 0;
        bool operator==(const Presentation&) const = default;
    };

    ~BottomEdgePuppetView() override;

    // The art renderer when the idle, grabbed, flying and landing images ship, else the placeholder.
    static std::unique_ptr<BottomEdgePuppetRenderer> chooseRenderer(const BottomEdgePuppetLook& look);
    // The character size the gag art asks for (blocking): its reference image against the idle image,
    // never smaller than the 112 × 168 character; the look's fallback without either image.
    static DesktopSize reactionCharacterSize(const BottomEdgePuppetLook& look);

    // 120 × 180, or while a gag that grows the panel shows, its character size plus the pads.
    DesktopSize preferredSize() const override;
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool usesUniformPixelScale() const override { return true; }
    // 1.35 at the large pixel-scale setting, else 1.
    std::optional<double> uniformPixelScaleOverride() const override;

    bool advanceAnimation(double deltaTime) override;
    // Decodes the gag's images ahead, so the gag's first frame and size are there when clicked.
    void prepareAnimationForHostShow() override;

    const BottomEdgePuppetLook& look() const { return *look_; }
    const Presentation& presentation() const { return presentation_; }
    const BottomEdgePuppetRenderer& renderer() const { return *renderer_; }
    bool eyesClosed() const { return presentation_.eyesClosed; }
    // How often applyBehavior or the blink asked for a redraw.
    int presentationRedraws() const { return presentationRedraws_; }

protected:
    BottomEdgePuppetView(const BottomEdgePuppetLook& look, std::unique_ptr<BottomEdgePuppetRenderer> renderer,
                         GlimmetAmbientBlink blink);

    // The behaviour as this species' model; null for anything else.
    virtual const BottomEdgePuppetModel* ownModel(const GlimmetBehavior& behavior) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    GlimmetWindowController* controller() const;
    void present(const Presentation& next);

    const BottomEdgePuppetLook* look_;
    std::unique_ptr<BottomEdgePuppetRenderer> renderer_;
    GlimmetAmbientBlink blink_;
    Presentation presentation_;
    DesktopSize appliedPreferredSize_;
    // Measured as a gag starts, so the frames of a gag never size the panel anew.
    DesktopSize reactionSize_;
    int presentationRedraws_ = 0;
};

// A species' own view class.
template <class Model>
class BottomEdgePuppetSpeciesView final : public BottomEdgePuppetView {
public:
    // Without a renderer, the one chosen from the shipped art; without a blink, the shared random source's.
    explicit BottomEdgePuppetSpeciesView(std::unique_ptr<BottomEdgePuppetRenderer> renderer = nullptr,
                                         GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : BottomEdgePuppetView(speciesLook(), renderer ? std::move(renderer) : chooseRenderer(speciesLook()),
                               std::move(blink)) {}

    static const BottomEdgePuppetLook& speciesLook() {
        return *BottomEdgePuppetLooks::of(Model::speciesGag().speciesID);
    }

protected:
    const BottomEdgePuppetModel* ownModel(const GlimmetBehavior& behavior) const override {
        // Exactly this species' class: another puppet's model is not ours.
        return dynamic_cast<const Model*>(&behavior);
    }
};

using CaptainCrayonView = BottomEdgePuppetSpeciesView<CaptainCrayonModel>;
using GhostieView = BottomEdgePuppetSpeciesView<GhostieModel>;
using PrincessDazovovView = BottomEdgePuppetSpeciesView<PrincessDazovovModel>;
using ProfessorScribblesView = BottomEdgePuppetSpeciesView<ProfessorScribblesModel>;
using RexTapeView = BottomEdgePuppetSpeciesView<RexTapeModel>;
using SirLudwigView = BottomEdgePuppetSpeciesView<SirLudwigModel>;

}  // namespace glimmets
