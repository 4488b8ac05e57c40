/*
 * Implements the survivor and zombie view for both kinds. It keeps the model's profile, state and
 * facing as a Presentation and repaints only when that changes. Painting is handed to its
 * renderer, which defaults to the pixel-art one.
 */
#include "Characters/SurvivorZombie/SurvivorZombieView.h"

#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

template <class Kind>
SurvivorZombieView<Kind>::SurvivorZombieView(std::unique_ptr<Renderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::immediate),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PixelArtSurvivorZombieRenderer<Kind>>()) {
    // A translucent background lets the desktop show around the figure, and a press can give the
    // view focus.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

template <class Kind>
SurvivorZombieView<Kind>::~SurvivorZombieView() = default;

template <class Kind>
void SurvivorZombieView<Kind>::applyBehavior(const GlimmetBehavior& behavior) {
    // A behaviour of any other type is ignored and causes no repaint.
    const auto* model = dynamic_cast<const typename Kind::Model*>(&behavior);
    if (!model) return;
    apply({model->profile(), model->state(), model->facing()});
}

template <class Kind>
bool SurvivorZombieView<Kind>::apply(const Presentation& next) {
    // The next presentation is compared with the stored one, and the view is marked for repaint
    // only when they differ.
    return GlimmetViewDirty::apply(*this, next, presentation_);
}

template <class Kind>
void SurvivorZombieView<Kind>::setArtVariant(GlimmetArtVariant variant) {
    // A look change always repaints, even when the look is the same as before.
    artVariant_ = variant;
    update();
}

template <class Kind>
void SurvivorZombieView<Kind>::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Draws into the whole widget rect; the renderer itself does nothing when the painter is
    // inactive.
    renderer_->draw(painter, presentation_.profile, artVariant_, presentation_.state, presentation_.facing,
                    QRectF(rect()));
}

template class SurvivorZombieView<SurvivorKind>;
template class SurvivorZombieView<ZombieKind>;

}  // namespace glimmets
