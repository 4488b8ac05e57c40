#include "Characters/Spriggle/SpriggleView.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

SpriggleView::SpriggleView(std::shared_ptr<PreferencesSuite> defaults)
    : renderer_(chooseRenderer()),
      userScale_(SpriggleModel::speciesID, resizeProfile(),
                 defaults ? std::move(defaults) : GlimmetCreatureServices::standardPreferences()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
}

SpriggleView::~SpriggleView() = default;

std::unique_ptr<SpriggleRenderer> SpriggleView::chooseRenderer() {
    return makeArtOrPlaceholder<ClaySpriggleRenderer, PlaceholderSpriggleRenderer>({std::string(ClaySpriggleRenderer::stems.front())});
}

DesktopSize SpriggleView::referencePanel() const {
    return GlimmetCharacterPanel::displaySize(designSize, GlimmetSettings(userScale_.defaults()).pixelScale());
}

DesktopSize SpriggleView::preferredSize() const { return referencePanel() * userScale_.scale(); }

DesktopSize SpriggleView::restorationSize() const {
    return GlimmetViewRules::userResizableRestorationSize(designSize, userScale_.scale());
}

void SpriggleView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const SpriggleModel*>(&behavior);
    if (!model) return;
    GlimmetViewDirty::apply(*this, Presentation{model->state(), model->facing(), model->eyesClosed()}, presentation_);
}

void SpriggleView::setUserDisplayScale(double scale) { userScale_.set(scale, *this); }

void SpriggleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.eyesClosed, QRectF(rect()));
}

void SpriggleView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void SpriggleView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void SpriggleView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
