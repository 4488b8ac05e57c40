#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieRenderer.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Windowing/GlimmetPointerContentView.h"

#include <memory>

namespace glimmets {

// A survivor's or zombie's content view in a 104 × 80 panel: its profile, state and facing from the
// model, drawn in the look the host sets. A press starts the drag at once (there is no click), and the
// release throws with the pointer's velocity. It repaints only when what it draws changed.
template <class Kind>
class SurvivorZombieView final : public GlimmetPointerContentView, public GlimmetAppearanceContentView {
public:
    using Profile = typename Kind::Profile;
    using State = typename Kind::State;
    using Renderer = SurvivorZombieRenderer<Kind>;

    struct Presentation {
        Profile profile = Kind::firstProfile;
        State state = State::idle;
        double facing = 1;
        bool operator==(const Presentation&) const = default;
    };

    // Without a renderer it draws pixel art (the placeholder standing in for frames not ready).
    explicit SurvivorZombieView(std::unique_ptr<Renderer> renderer = {});
    ~SurvivorZombieView() override;

    DesktopSize preferredSize() const override { return {104, 80}; }
    // Only the view's own kind of model is shown; any other behaviour is ignored.
    void applyBehavior(const GlimmetBehavior& behavior) override;
    // True when the view was marked for a repaint.
    bool apply(const Presentation& next);
    const Presentation& presentation() const { return presentation_; }

    GlimmetArtVariant artVariant() const override { return artVariant_; }
    void setArtVariant(GlimmetArtVariant variant) override;

    const Renderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Renderer> renderer_;
    Presentation presentation_;
    GlimmetArtVariant artVariant_ = GlimmetArtVariant::original;
};

extern template class SurvivorZombieView<SurvivorKind>;
extern template class SurvivorZombieView<ZombieKind>;

using SurvivorView = SurvivorZombieView<SurvivorKind>;
using ZombieView = SurvivorZombieView<ZombieKind>;

}  // namespace glimmets
