#pragma once

#include "Characters/Circus/ClownAnimationPresenter.h"
#include "Characters/Circus/ClownRenderers.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// The Clown's content view in a 104 × 80 panel: his presenter's picture, facing and held balloon drawn by
// the renderer chosen when the view is made, redrawn only when that presentation changes. A press becomes a
// drag once the pointer travels 4 points; a shorter press is a click, offered to the model first: only a
// click he takes (letting the balloon go) reaches the host, and the sad pose shows at once. The model is the
// host's; the view keeps it to advance his clips and hand him clicks. Its context menu is the shared one.
class ClownView final : public GlimmetPointerContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr const char* accessibilityName = "Clown";
    static constexpr const char* accessibilityHelp = "Circus Clown. Click to release the balloon when calm; drag to move.";

    struct Presentation {
        ClownPresentation stage;
        ClownDrawPresentation draw;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer the view chooses one from the art that exists.
    explicit ClownView(std::unique_ptr<ClownRenderer> renderer = {});
    ~ClownView() override;

    DesktopSize preferredSize() const override { return designSize; }
    DesktopSize restorationSize() const override { return designSize; }
    GlimmetEdgeInsets contactFrameInsets() const override;
    // A Clown's presentation through his presenter; another model shows his landing, flight or rest.
    void applyBehavior(const GlimmetBehavior& behavior) override;

    // GlimmetAnimationTicking: true when the drawn presentation or the clip's frame changed.
    bool advanceAnimation(double deltaTime) override;
    void prepareAnimationForHostShow() override;

    const Presentation& presentation() const { return stored_; }
    const ClownAnimationPresenter& presenter() const { return presenter_; }
    const ClownRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Presentation presentationOf(const ClownModel& model) const;
    void clicked();

    std::unique_ptr<ClownRenderer> renderer_;
    ClownModel* model_ = nullptr;  // the host's, set by every applyBehavior
    ClownAnimationPresenter presenter_;
    Presentation stored_;
};

}  // namespace glimmets
