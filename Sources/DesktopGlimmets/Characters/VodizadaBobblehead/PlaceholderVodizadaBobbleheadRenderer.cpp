/*
 * Draws the vector placeholder bobblehead. The body is a rounded rectangle inside the geometry's
 * body hit region, with a zigzag spring line when the species defines a spring. The head is an
 * ellipse in the layout's rest head rectangle, turned and moved the way the art head is. Colours
 * come from static helpers keyed on whether the species is Vaziver and, for the head, on the
 * expression. The layered renderer also calls `draw`, with a facing of 1 once it has mirrored the
 * painter itself.
 */
#include "PlaceholderVodizadaBobbleheadRenderer.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "Characters/Bobbleheads/BobbleheadLayerLayout.h"
#include "CollectibleToyDraw.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

constexpr double bodySideInset = 0.08;
constexpr double bodyCornerRadius = 6;
constexpr double outlineWidth = 1.5;
constexpr double mouthWidth = 2;

bool isVaziver(const BobbleheadDefinition& definition) {
    // Only this one species ID picks the grey-brown colours; every other ID gets green.
    return definition.speciesID == TinyKaijuBobbleheadIdentity::vaziverSpeciesID;
}

QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b), 1.0f); }

QPen outline(double width) {
    QPen pen(Qt::black);
    pen.setWidthF(width);
    return pen;
}

}  // namespace

QColor PlaceholderVodizadaBobbleheadRenderer::bodyColour(const BobbleheadDefinition& definition) {
    return isVaziver(definition) ? rgb(0.45, 0.42, 0.38) : rgb(0.25, 0.55, 0.28);
}

QColor PlaceholderVodizadaBobbleheadRenderer::headColour(const BobbleheadDefinition& definition,
                                                         VodizadaBobbleheadExpression expression) {
    const bool vaziver = isVaziver(definition);
    // Each expression has its own head shade, lighter for surprised and dizzy and darker for
    // sleeping. The Vaziver and green palettes follow the same pattern.
    switch (expression) {
        case VodizadaBobbleheadExpression::neutral: return vaziver ? rgb(0.55, 0.5, 0.44) : rgb(0.35, 0.72, 0.32);
        case VodizadaBobbleheadExpression::surprised: return vaziver ? rgb(0.62, 0.56, 0.48) : rgb(0.45, 0.78, 0.4);
        case VodizadaBobbleheadExpression::angry: return vaziver ? rgb(0.48, 0.4, 0.36) : rgb(0.3, 0.62, 0.28);
        case VodizadaBobbleheadExpression::dizzy: return vaziver ? rgb(0.58, 0.54, 0.5) : rgb(0.55, 0.7, 0.45);
        case VodizadaBobbleheadExpression::sleeping: return vaziver ? rgb(0.42, 0.4, 0.38) : rgb(0.22, 0.42, 0.24);
    }
    // This line is reached only for a value outside the listed cases, which then gets the green
    // neutral colour.
    return rgb(0.35, 0.72, 0.32);
}

QColor PlaceholderVodizadaBobbleheadRenderer::springColour() { return QColor::fromRgbF(0.72f, 0.72f, 0.72f, 1.0f); }

void PlaceholderVodizadaBobbleheadRenderer::draw(QPainter& painter, const BobbleheadDefinition& definition,
                                                 VodizadaBobbleheadExpression expression, double facing,
                                                 const BobbleheadGeometryDefinition& geometry,
                                                 const BobbleheadPose& pose,
                                                 const std::optional<BobbleheadPose>& looseHead,
                                                 const DesktopRect& in) const {
    if (!painter.isActive()) return;
    CollectibleToyDraw::beginToy(painter, facing, in);
    // The loose head replaces the pose when it is given. Unlike the layered renderer, here the
    // spring is laid out from that same pose.
    const BobbleheadPose headPose = definition.drawPose(BobbleheadMovingPart::head, looseHead.value_or(pose));
    const BobbleheadLayerLayout layout = BobbleheadLayerLayout::make(in, geometry, headPose);

    const DesktopRect hit = geometry.bodyHitRegion.rect(in);
    // The body is inset 8% of the hit width on each side. A hit region 50 wide gives a 4-point
    // inset and a body 42 wide.
    const double inset = hit.width * bodySideInset;
    QPainterPath body;
    body.addRoundedRect(QRectF(hit.x + inset, hit.y, hit.width - 2 * inset, hit.height), bodyCornerRadius,
                        bodyCornerRadius);
    painter.fillPath(body, bodyColour(definition));
    painter.strokePath(body, outline(outlineWidth));

    if (definition.springStem) {
        CollectibleToyDraw::strokeSpring(painter, layout.springStart, layout.springEnd, springColour());
    }

    painter.save();
    // The head turns by the head angle about its rest neck, and the neck is then moved to its live
    // place.
    painter.translate(layout.headNeck.x, layout.headNeck.y);
    painter.rotate(layout.headAngle * 180 / std::numbers::pi);
    painter.translate(-layout.restHeadNeck.x, -layout.restHeadNeck.y);
    const DesktopRect head = layout.restHeadRect;
    const double w = head.width;
    const double h = head.height;
    QPainterPath oval;
    oval.addEllipse(QRectF(head.x, head.y, w, h));
    painter.fillPath(oval, headColour(definition, expression));
    painter.strokePath(oval, outline(outlineWidth));
    // The eye radius is 4% of the head width but never less than 1.5. A width of 30 gives 1.5, and
    // a width of 60 gives 2.4.
    const double e = std::max(0.04 * w, 1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (double side : {-1.0, 1.0}) {
        // The eyes sit 18% of the width either side of the middle and 12% of the height above it,
        // since y runs up in this painter. The mouth sits the same distance below.
        painter.drawEllipse(QPointF(head.midX() + side * 0.18 * w, head.midY() + 0.12 * h), e, e);
    }
    painter.setPen(outline(mouthWidth));
    painter.drawLine(QPointF(head.midX() - 0.12 * w, head.midY() - 0.12 * h),
                     QPointF(head.midX() + 0.12 * w, head.midY() - 0.12 * h));
    // This restore undoes the head's turn. The final restore below matches the save made in
    // `beginToy`.
    painter.restore();

    painter.restore();
}

}  // namespace glimmets
