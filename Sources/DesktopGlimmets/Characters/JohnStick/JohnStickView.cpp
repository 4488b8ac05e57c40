/*
 * Paints JohnStick's placeholder figure, names the stems of its pixel art, and builds its view,
 * which joins the walker view to the user's own scale. The figure is stacked upward from the
 * bottom: body, then head, cap, badge and eyes. The view's sizes are tallDesignSize passed through
 * the user-size helpers.
 */
#include "Characters/JohnStick/JohnStickView.h"


#include <QPainter>

namespace glimmets {

void PlaceholderJohnStickRenderer::paintFigure(QPainter& painter, const WalkerPresentation& presentation,
                                               const QRectF& r) const {
    // Fixed point sizes about the bottom centre; y grows upward here.
    const double cx = r.center().x();
    // The body spans y 18 to 90 on a 36-wide box centred on cx.
    const QRectF bodyRect(cx - 18, 18, 36, 72);
    painter.setBrush(outline());
    // The outline is drawn 2 points larger first and the body over it, leaving a 2-point dark rim.
    painter.drawRoundedRect(bodyRect.adjusted(-2, -2, 2, 2), 6, 6);
    painter.setBrush(body());
    painter.drawRoundedRect(bodyRect, 5, 5);
    // The head starts 6 below the body's top (84), overlapping it, and reaches 124.
    const QRectF headRect(cx - 16, bodyRect.bottom() - 6, 32, 40);
    painter.setBrush(head());
    painter.drawRoundedRect(headRect, 4, 4);
    painter.setBrush(cap());
    // The 24-wide cap inset 4 is centred in the 32-wide head.
    painter.drawEllipse(QRectF(headRect.left() + 4, headRect.top() + 2, 24, 14));
    const QPointF mid = headRect.center();
    painter.setBrush(badge());
    painter.drawEllipse(QRectF(mid.x() - 3, mid.y() - 2, 8, 6));
    painter.setBrush(outline());
    // A landing draws shut eyes even when the presentation says they are open.
    if (presentation.eyesClosed || presentation.state == WalkerState::landing) {
        // The bars span −9..−3 and +3..+9 about the head's centre, mirror images.
        painter.drawRect(QRectF(mid.x() - 9, mid.y() + 6, 6, 2));
        painter.drawRect(QRectF(mid.x() + 3, mid.y() + 6, 6, 2));
    } else {
        painter.drawEllipse(QRectF(mid.x() - 9, mid.y() + 5, 5, 5));
        painter.drawEllipse(QRectF(mid.x() + 4, mid.y() + 5, 5, 5));
    }
}

// The walk frame count comes from the model's tuning, so the renderer asks for as many walk frames
// as the model steps through.
WalkerArtStems PixelArtJohnStickRenderer::artStems() {
    return {.idle = "john-stick-idle",
            .idleBlink = "john-stick-idle-blink",
            .grabbed = "john-stick-grabbed",
            .flying = "john-stick-flying",
            .landing = "john-stick-landing",
            .walkPrefix = "john-stick-walk",
            .walkFrameCount = JohnStickTuning::walkFrameCount,
            .layout = WalkerArtStems::Layout::poseCanvas,
            .flyingFallsBackToGrabbed = true,
            .idleAloneRequired = true};
}

// A null renderer is replaced by givenOrChosen; the preferences go to the resizable base under the
// species ID, which keys the user's size.
JohnStickView::JohnStickView(std::unique_ptr<JohnStickRenderer> renderer, std::shared_ptr<PreferencesSuite> defaults)
    : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle),
      GlimmetOwnScaleResizable(JohnStickModel::speciesID, resizeProfile(), std::move(defaults)) {}

// preferredSize and restorationSize both start from the same design size, through different
// user-size helpers.
DesktopSize JohnStickView::preferredSize() const { return userSized(tallDesignSize); }

DesktopSize JohnStickView::restorationSize() const { return userRestorationSize(tallDesignSize); }

}  // namespace glimmets
