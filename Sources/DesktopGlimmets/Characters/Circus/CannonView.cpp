/*
 * The cannon's content view. It keeps one CannonPresentation, updates it from the attached
 * behavior and paints it with its renderer. A CannonModel supplies the whole presentation; any
 * other behavior keeps the last one and changes only its placement state. The pointer accepts
 * clicks only while a CannonModel shows a loaded payload.
 */
#include "Characters/Circus/CannonView.h"

#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

namespace glimmets {

// chooseRenderer with its default lookup decides between the pixel-art renderer and the
// placeholder.
CannonView::CannonView() : CannonView(chooseRenderer()) {}

CannonView::CannonView(std::unique_ptr<CannonRenderer> renderer)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated, GlimmetPointerGesture::AnchorTime::dragBegin,
                                throwTuning),
      renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderCannonRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromLatin1(accessibilityHelp));
    // The click gate casts the view back to CannonView; it is installed on this view's own
    // pointer.
    pointer().setAcceptsClick([](const GlimmetContentView& view) { return static_cast<const CannonView&>(view).acceptsClick(); });
}

CannonView::~CannonView() = default;

std::unique_ptr<CannonRenderer> CannonView::chooseRenderer(const HasImages& hasImages) {
    const std::vector<std::string> stems = PixelArtCannonRenderer::allStems();
    return makeArtOrPlaceholder<PixelArtCannonRenderer, PlaceholderCannonRenderer>(stems, hasImages);
}

void CannonView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* cannon = dynamic_cast<const CannonModel*>(&behavior)) {
        showsCannonModel_ = true;
        showPresentation(cannon->stagePresentation());
        return;
    }
    // Any other behavior clears showsCannonModel_, which closes the click gate.
    showsCannonModel_ = false;
    CannonPresentation next = presentation_;
    // Landing takes precedence: a landing behavior shows landing even while airborne.
    if (behavior.presentation().landing) {
        next.placementState = CannonState::landing;
    } else {
        next.placementState = behavior.isAirborne() ? CannonState::flying : CannonState::idle;
    }
    showPresentation(next);
}

bool CannonView::acceptsClick() const {
    return showsCannonModel_ && presentation_.payloadPresent && presentation_.semanticState == CannonSemanticState::loaded;
}

void CannonView::showPresentation(const CannonPresentation& next) {
    // An equal presentation skips the store and the repaint.
    if (next == presentation_) return;
    presentation_ = next;
    update();
}

void CannonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

}  // namespace glimmets
