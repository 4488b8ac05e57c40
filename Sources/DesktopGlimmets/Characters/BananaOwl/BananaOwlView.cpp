#include "Characters/BananaOwl/BananaOwlView.h"

#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QMouseEvent>
#include <QPainter>

namespace glimmets {

BananaOwlView::BananaOwlView(std::unique_ptr<BananaOwlRenderer> renderer)
    : renderer_(renderer ? std::move(renderer) : makeBananaOwlRenderer()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

BananaOwlView::~BananaOwlView() = default;

void BananaOwlView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* owl = dynamic_cast<const BananaOwlModel*>(&behavior);
    if (!owl) return;
    // The host hands its own model over as read-only; the click reaction is the one change the view makes.
    model_ = const_cast<BananaOwlModel*>(owl);
    apply({owl->state(), owl->facing(), owl->walkFrame(), owl->cakePiece()});
}

bool BananaOwlView::apply(const Presentation& next) { return GlimmetViewDirty::apply(*this, next, presentation_); }

void BananaOwlView::poke() {
    if (model_ && model_->poke()) applyBehavior(*model_);
}

void BananaOwlView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    renderer_->draw(painter, presentation_.state, presentation_.facing, presentation_.walkFrame, presentation_.cakePiece,
                    QRectF(rect()));
}

namespace {

DesktopPoint locationOf(const QMouseEvent& event) { return GlimmetPointerSource::desktopPoint(event.globalPosition()); }

}  // namespace

// Drags go to the host as in every creature view; a click is the owl's own (the host's click reaction is
// not used).
void BananaOwlView::deliver(const std::vector<GlimmetPointerReport>& reports) {
    for (const GlimmetPointerReport& report : reports) {
        if (report.kind == GlimmetPointerReport::Kind::clicked) {
            poke();
            continue;
        }
        GlimmetViewDelegate* host = glimmetDelegate();
        if (!host) continue;
        if (report.kind == GlimmetPointerReport::Kind::dragBegan) host->glimmetViewDidBeginDrag(*this, report.point);
        else if (report.kind == GlimmetPointerReport::Kind::draggedTo) host->glimmetViewDidDragTo(*this, report.point);
        else host->glimmetViewDidRelease(*this, report.point, report.velocity);
    }
}

void BananaOwlView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return GlimmetContentView::mousePressEvent(event);
    deliver(gesture_.press(locationOf(*event), GlimmetViewPointer::uptime()));
}

void BananaOwlView::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return GlimmetContentView::mouseMoveEvent(event);
    deliver(gesture_.drag(locationOf(*event), GlimmetViewPointer::uptime()));
}

void BananaOwlView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return GlimmetContentView::mouseReleaseEvent(event);
    deliver(gesture_.release(locationOf(*event), GlimmetViewPointer::uptime()));
}

}  // namespace glimmets
