/*
 * Implements the shared squishy pet view. The constructor wires a press gesture whose squeeze
 * callbacks reach the host's model and then push the model's new state back through applyBehavior.
 * applyBehavior copies state, facing and eyes into presentation_, and counts only the calls that
 * changed it. paintEvent hands presentation_ to the renderer fixed at construction. Left-button
 * mouse events go to the press gesture as desktop points with uptime timestamps, and every other
 * button falls through to the base view.
 */
#include "SquishyDeskPetView.h"

#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

namespace {

// Takes the global position, so every press, drag and release report handed to the gesture shares
// one desktop coordinate space, whatever the view's own origin.
DesktopPoint pointerOf(const QMouseEvent& event) { return GlimmetPointerSource::desktopPoint(event.globalPosition()); }

}  // namespace

SquishyDeskPetView::SquishyDeskPetView(std::string speciesID, std::unique_ptr<SquishyDeskPetRenderer> renderer,
                                       std::shared_ptr<PreferencesSuite> defaults)
    : GlimmetOwnScaleResizable(speciesID, resizeProfile(), std::move(defaults)),
      speciesID_(std::move(speciesID)),
      renderer_(std::move(renderer)),
      press_({.begin =
                  [this] {
                      // A squeeze starts only when the host holds this species' model and
                      // beginSqueezeHold accepts it; only then is the new state pushed into the
                      // presentation.
                      SquishyDeskPetModel* model = hostModel();
                      if (model && model->beginSqueezeHold()) applyBehavior(*model);
                  },
              .end =
                  [this] {
                      // endSqueezeHold runs whenever a model is present, whether or not the
                      // matching begin was accepted.
                      if (SquishyDeskPetModel* model = hostModel()) {
                          model->endSqueezeHold();
                          applyBehavior(*model);
                      }
                  }}) {
    // Together with the disabled auto-fill, this leaves whatever the renderer does not paint
    // transparent, instead of filling it with a window background.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

SquishyDeskPetView::~SquishyDeskPetView() = default;

// Probes only the idle stem; the other poses are not checked here, and the pixel renderer shows
// its placeholder for any frame whose image is not ready.
std::unique_ptr<SquishyDeskPetRenderer> SquishyDeskPetView::chooseRenderer(const std::string& stemPrefix) {
    if (PixelArt::hasImages({stemPrefix + "-idle"})) return std::make_unique<PixelArtSquishyDeskPetRenderer>(stemPrefix);
    return std::make_unique<PlaceholderSquishyDeskPetRenderer>();
}

DesktopSize SquishyDeskPetView::referencePanel() const { return atPixelScale(designSize); }

DesktopSize SquishyDeskPetView::preferredSize() const { return userSized(designSize); }

DesktopSize SquishyDeskPetView::restorationSize() const { return userRestorationSize(designSize); }

void SquishyDeskPetView::applyBehavior(const GlimmetBehavior& behavior) {
    const SquishyDeskPetModel* model = ownModel(behavior);
    if (!model) return;
    // The counter rises only on calls where apply reports a change against the stored
    // presentation. For example, a blink that toggles eyesClosed while state and facing stay the
    // same counts once.
    if (GlimmetViewDirty::apply(*this, Presentation{model->state(), model->facing(), model->eyesClosed()}, presentation_)) {
        ++presentationRedraws_;
    }
}

SquishyDeskPetModel* SquishyDeskPetView::hostModel() const {
    // Any delegate that is not a window controller, or no delegate at all, yields null, so the
    // squeeze callbacks then do nothing.
    auto* host = dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
    return host ? ownModel(host->behavior()) : nullptr;
}

void SquishyDeskPetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Draws from the cached presentation rather than the model, so a paint between behaviour
    // updates shows what was last applied.
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.eyesClosed, QRectF(rect()));
}

void SquishyDeskPetView::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the base class unchanged; returning its void call ends the handler.
    if (event->button() != Qt::LeftButton) return GlimmetContentView::mousePressEvent(event);
    press_.press(*this, pointerOf(*event), GlimmetViewPointer::uptime());
}

void SquishyDeskPetView::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button held, such as hovering, are not part of the gesture.
    if (!event->buttons().testFlag(Qt::LeftButton)) return GlimmetContentView::mouseMoveEvent(event);
    press_.drag(*this, pointerOf(*event), GlimmetViewPointer::uptime());
}

void SquishyDeskPetView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return GlimmetContentView::mouseReleaseEvent(event);
    press_.release(*this, pointerOf(*event), GlimmetViewPointer::uptime());
}

}  // namespace glimmets
