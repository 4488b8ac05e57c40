#pragma once

#include "Characters/SquishyDeskPets/SquishyDeskPetSpecies.h"
#include "SquishyDeskPetRenderer.h"
#include "SquishyPressGesture.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetOwnScaleResizable.h"

#include <memory>
#include <string>

namespace glimmets {

// The view every squishy pet shares: its pose drawn by a renderer chosen once, when the view is made
// (the pixel art when the species' idle image ships, else the placeholder oval), standing on the
// panel's floor and mirrored when the pet faces left. A held press squishes the pet; a drag from
// 4 points moves and throws it. The user's size choice is kept per species and scales the 104 × 80
// reference panel. It redraws only when the state, the facing or the eyes changed. Each species' view
// class (SquishyDeskPetSpeciesView) works only with its species' model. Main thread only.
class SquishyDeskPetView : public GlimmetContentView, public GlimmetOwnScaleResizable {
public:
    static constexpr DesktopSize designSize{104, 80};

    // What was last drawn.
    struct Presentation {
        SquishyDeskPetState state = SquishyDeskPetState::idle;
        double facing = 1;
        bool eyesClosed = false;
        bool operator==(const Presentation&) const = default;
    };

    ~SquishyDeskPetView() override;

    // The pixel-art renderer when "<prefix>-idle" has a file, else the placeholder.
    static std::unique_ptr<SquishyDeskPetRenderer> chooseRenderer(const std::string& stemPrefix);
    static GlimmetResizeProfile resizeProfile() { return GlimmetResizeProfile::standard(); }

    // The 104 × 80 design at the user's pixel scale (140 × 168 at the large setting), before the
    // user's own scale.
    DesktopSize referencePanel() const;
    DesktopSize preferredSize() const override;
    DesktopSize restorationSize() const override;
    bool usesUniformPixelScale() const override { return true; }
    std::optional<double> uniformPixelScaleOverride() const override { return 1.0; }
    void applyBehavior(const GlimmetBehavior& behavior) override;

    const std::string& speciesID() const { return speciesID_; }
    const Presentation& presentation() const { return presentation_; }
    const SquishyDeskPetRenderer& renderer() const { return *renderer_; }
    // How often applyBehavior asked for a redraw.
    int presentationRedraws() const { return presentationRedraws_; }

protected:
    // `defaults` holds the user's choices (the pixel scale, the size of each species).
    SquishyDeskPetView(std::string speciesID, std::unique_ptr<SquishyDeskPetRenderer> renderer,
                       std::shared_ptr<PreferencesSuite> defaults);

    // The behaviour as this species' model; null for anything else.
    virtual SquishyDeskPetModel* ownModel(const GlimmetBehavior& behavior) const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The host's model when it is this species' model.
    SquishyDeskPetModel* hostModel() const;

    std::string speciesID_;
    std::unique_ptr<SquishyDeskPetRenderer> renderer_;
    Presentation presentation_;
    int presentationRedraws_ = 0;
    SquishyPressGesture press_;
};

// A species' own view class.
template <SquishyDeskPetKind Kind>
class SquishyDeskPetSpeciesView final : public SquishyDeskPetView {
public:
    using Model = SquishyDeskPetSpeciesModel<Kind>;

    explicit SquishyDeskPetSpeciesView(std::shared_ptr<PreferencesSuite> defaults = nullptr)
        : SquishyDeskPetView(std::string(Model::speciesID), chooseRenderer(std::string(Model::speciesID)),
                             std::move(defaults)) {}

    GlimmetEdgeInsets contactFrameInsets() const override {
        if (!squishyDeskPetMember(Kind).contactInsetsFromDesign) return SquishyDeskPetView::contactFrameInsets();
        return GlimmetViewRules::defaultContactFrameInsets(designSize * userDisplayScale());
    }

protected:
    SquishyDeskPetModel* ownModel(const GlimmetBehavior& behavior) const override {
        // Exactly this species' class: another squishy pet's model is not ours.
        return dynamic_cast<Model*>(const_cast<GlimmetBehavior*>(&behavior));
    }
};

using DumplingView = SquishyDeskPetSpeciesView<SquishyDeskPetKind::dumpling>;
using PudgeView = SquishyDeskPetSpeciesView<SquishyDeskPetKind::pudge>;
using SquishyBiscuitView = SquishyDeskPetSpeciesView<SquishyDeskPetKind::biscuit>;
using TaterView = SquishyDeskPetSpeciesView<SquishyDeskPetKind::tater>;
using WafflesView = SquishyDeskPetSpeciesView<SquishyDeskPetKind::waffles>;
using BeanView = SquishyDeskPetSpeciesView<SquishyDeskPetKind::bean>;

}  // namespace glimmets
