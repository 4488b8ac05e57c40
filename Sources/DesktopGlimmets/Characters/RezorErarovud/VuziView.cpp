#include "VuziView.h"

#include "Characters/RezorErarovud/VuziWindowPeekArt.h"

#include <QPainter>

namespace glimmets {

// MARK: Placeholder

PlaceholderVuziRenderer::Palette PlaceholderVuziRenderer::palette() {
    return {QColor::fromRgbF(0.35f, 0.35f, 0.35f), QColor::fromRgbF(0.15f, 0.15f, 0.15f), Qt::white,
            QColor(255, 149, 0), Qt::black};
}

void PlaceholderVuziRenderer::draw(QPainter& painter, const PersonalityPenguinPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    mirrorForFacing(painter, p.facing, r);
    tiltAndSquash(painter, p, r);

    const QRectF d = r.adjusted(18, 10, -18, -10);
    const double midX = d.center().x();
    const double midY = d.height() / 2;  // heights are measured up from d's bottom edge
    const auto at = [&](double x, double up, double width, double height) {
        return QRectF(x, d.bottom() - up - height, width, height);
    };

    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.head);
    painter.drawRect(at(midX - 0.32 * d.width(), d.height() - 0.42 * d.height(), 0.64 * d.width(), 0.38 * d.height()));
    painter.setBrush(colours.body);
    painter.drawEllipse(d);
    painter.setBrush(colours.belly);
    painter.drawEllipse(at(midX - 0.28 * d.width(), 6, 0.56 * d.width(), 0.55 * d.height()));
    painter.setBrush(colours.beak);
    painter.drawEllipse(at(midX - 5, midY + 2, 10, 8));
    if (p.eyesClosed) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colours.eyes, 2));
        const double y = d.bottom() - (midY + 14);
        painter.drawLine(QPointF(midX - 14, y), QPointF(midX - 6, y));
        painter.drawLine(QPointF(midX + 6, y), QPointF(midX + 14, y));
    } else {
        painter.setBrush(colours.eyes);
        painter.drawEllipse(at(midX - 14, midY + 10, 6, 6));
        painter.drawEllipse(at(midX + 8, midY + 10, 6, 6));
    }
    painter.restore();
}

// MARK: Pixel art

PixelArtVuziRenderer::PixelArtVuziRenderer(PersonalityImages personalityImages, bool usesInjectedLoader)
    : PixelArtPersonalityPenguinRenderer(VuziView::art(), std::make_unique<PlaceholderVuziRenderer>(),
                                         std::move(personalityImages), usesInjectedLoader) {}

// MARK: View

const PersonalityPenguinArt& VuziView::art() {
    static const PersonalityPenguinArt vuzi = PersonalityPenguinArt::named(
        "vuzi", VuziPersonalityPoses::poseTable(),
        [](WindowPeekPose pose, WindowPeekExpression expression) -> const std::string& {
            return VuziWindowPeekArt::stem(pose, expression);
        },
        true);
    return vuzi;
}

std::unique_ptr<PersonalityPenguinRenderer> VuziView::chooseRenderer() {
    return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArtVuziRenderer>(),
                                                  std::make_unique<PlaceholderVuziRenderer>());
}

VuziView::VuziView() : VuziView(chooseRenderer()) {}

VuziView::VuziView(std::unique_ptr<PersonalityPenguinRenderer> renderer, ReduceMotion reduceMotion,
                   GlimmetAmbientBlink blink)
    : PersonalityPenguinView(art(), std::move(renderer), std::move(blink), std::move(reduceMotion)) {}

}  // namespace glimmets
