#include "RaridozOvaView.h"

#include "Hosting/GlimmetSettings.h"
#include "Hosting/GlimmetViewRules.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

RaridozOvaView::RaridozOvaView() : RaridozOvaView(makeRenderer()) {}

RaridozOvaView::RaridozOvaView(std::unique_ptr<RaridozOvaRenderer> renderer)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<PlaceholderRaridozOvaRenderer>()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // The drag begins at the press: a running micro-scene lets the kart go first.
    pointer_.setWillBeginDrag([](GlimmetContentView& view) {
        auto* host = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
        if (!host) return;
        if (GlimmetInteractionCoordinator* scenes =
                GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
            scenes->participantBeganDirectManipulation(*host);
        }
    });
}

RaridozOvaView::~RaridozOvaView() = default;

std::unique_ptr<RaridozOvaRenderer> RaridozOvaView::makeRenderer(const HasImages& hasImages) {
    using Art = PixelArtRaridozOvaRenderer;
    const auto stems = {std::string(Art::idleStem), std::string(Art::grabbedStem), std::string(Art::flyingStem),
                        std::string(Art::landingStem)};
    return makeArtOrPlaceholder<PixelArtRaridozOvaRenderer, PlaceholderRaridozOvaRenderer>(stems, hasImages);
}

std::optional<double> RaridozOvaView::uniformPixelScaleOverride() const {
    const auto* host = dynamic_cast<const GlimmetWindowController*>(glimmetDelegate());
    return GlimmetViewRules::vehiclePixelScaleOverride(host ? host->environment().settings().pixelScale() : 1);
}

void RaridozOvaView::applyBehavior(const GlimmetBehavior& behavior) {
    if (const auto* kart = dynamic_cast<const RaridozOvaModel*>(&behavior)) {
        apply(kart->state(), kart->facing(), kart->isCarryingPassenger());
        return;
    }
    RaridozOvaState state = RaridozOvaState::idle;
    if (behavior.presentation().landing && !behavior.isAirborne()) {
        state = RaridozOvaState::landing;
    } else if (behavior.isAirborne()) {
        state = RaridozOvaState::flying;
    }
    apply(state, presentation_.facing, false);
}

void RaridozOvaView::apply(RaridozOvaState state, double facing, bool showsRideComposite) {
    if (GlimmetViewDirty::apply(*this, RaridozOvaPresentation{state, facing, showsRideComposite}, stored_)) {
        presentation_ = stored_;
    }
}

void RaridozOvaView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.showsRideComposite,
                    QRectF(rect()));
}

void RaridozOvaView::mousePressEvent(QMouseEvent* event) {
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void RaridozOvaView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void RaridozOvaView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

}  // namespace glimmets
