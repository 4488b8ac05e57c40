/*
 * Spriggle's content view chooses its renderer once, at construction. It sizes itself from the 104
 * × 80 design through the user's pixel scale and the user's own size choice. applyBehavior copies
 * the state, facing and eyes from a SpriggleModel into the stored Presentation through
 * GlimmetViewDirty. paintEvent hands that stored presentation to the renderer.
 */
#include "Characters/Spriggle/SpriggleView.h"

#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

namespace glimmets {

SpriggleView::SpriggleView(std::shared_ptr<PreferencesSuite> defaults)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      GlimmetOwnScaleResizable(SpriggleModel::speciesID, resizeProfile(), std::move(defaults)),
      renderer_(chooseRenderer()) {
    // A translucent background with no auto-fill leaves only the drawn pose visible on the panel.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
}

SpriggleView::~SpriggleView() = default;

std::unique_ptr<SpriggleRenderer> SpriggleView::chooseRenderer() {
    // Only the first stem, "spriggle-idle", decides between the clay art and the oval.
    return makeArtOrPlaceholder<ClaySpriggleRenderer, PlaceholderSpriggleRenderer>({std::string(ClaySpriggleRenderer::stems.front())});
}

DesktopSize SpriggleView::referencePanel() const { return atPixelScale(designSize); }

DesktopSize SpriggleView::preferredSize() const { return userSized(designSize); }

DesktopSize SpriggleView::restorationSize() const { return userRestorationSize(designSize); }

void SpriggleView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const SpriggleModel*>(&behavior);
    // Other models leave the last presentation as it was.
    if (!model) return;
    GlimmetViewDirty::apply(*this, Presentation{model->state(), model->facing(), model->eyesClosed()}, presentation_);
}

void SpriggleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The squishy renderers behind both Spriggle renderers check whether the painter is active, so
    // no check is made here.
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.eyesClosed, QRectF(rect()));
}

}  // namespace glimmets
