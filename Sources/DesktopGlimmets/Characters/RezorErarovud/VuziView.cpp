#include "VuziView.h"

#include "PenguinFigure.h"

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
    PenguinFigure figure(painter, r, p.facing, walkTilt(p), squash(p.state), 18, 10);
    const QRectF& d = figure.body();
    painter.setBrush(colours.head);
    painter.drawRect(figure.at(figure.midX() - 0.32 * d.width(), d.height() - 0.42 * d.height(), 0.64 * d.width(),
                               0.38 * d.height()));
    figure.fillBody(colours.body);
    figure.fillBelly(colours.belly, 6);
    figure.fillBeak(colours.beak, 2, 10, 8);
    if (p.eyesClosed) {
        figure.strokeShutEyes(colours.eyes, 14, 14);
    } else {
        figure.fillEyes(colours.eyes, 10, 14, 6);
    }
}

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
