#include "ZevirizView.h"

#include "PenguinFigure.h"

#include "Characters/RezorErarovud/ZevirizWindowPeekArt.h"

#include <QPainter>

#include <array>

namespace glimmets {

namespace {

// Zeviriz's poses as the shared art reads them: each pose's asset stem and its clip frames.
const PersonalityPenguinPoseTable& artPoses() {
    static const auto definitions = [] {
        std::array<PersonalityPoseDefinition, ZevirizPersonalityPoses::allCases.size()> table;
        for (ZevirizPersonalityPose pose : ZevirizPersonalityPoses::allCases) {
            table[static_cast<std::size_t>(pose)] = PersonalityPoseDefinition(
                ZevirizPersonalityPoses::assetStem(pose), ZevirizPersonalityPoses::clipFrameCount(pose).value_or(0), 1,
                PersonalityPoseDefinition::Completion::idle);
        }
        return table;
    }();
    static const PersonalityPenguinPoseTable table{
        .definitions = definitions,
        .ambientRoster = ZevirizPersonalityPoses::ambientRoster,
        .firstPose = static_cast<int>(ZevirizPersonalityPose::happyIdle),
        .clickPose = static_cast<int>(ZevirizPersonalityPose::proudSalute)};
    return table;
}

}  // namespace

// MARK: Placeholder

PlaceholderZevirizRenderer::Palette PlaceholderZevirizRenderer::palette() {
    return {QColor::fromRgbF(0.14f, 0.14f, 0.14f), QColor::fromRgbF(0.96f, 0.96f, 0.96f), QColor(153, 102, 51),
            QColor(255, 59, 48), QColor(255, 149, 0), Qt::black};
}

void PlaceholderZevirizRenderer::draw(QPainter& painter, const PersonalityPenguinPresentation& p, const QRectF& r) const {
    if (!painter.isActive()) return;
    const Palette colours = palette();
    // Rocks about the feet while taxiing; no squash.
    PenguinFigure figure(painter, r, p.facing, walkTilt(p), 1, 22, 12);
    const QRectF& d = figure.body();
    const double midX = figure.midX();
    const double midY = figure.midY();
    figure.fillBody(colours.body);
    painter.setBrush(colours.belly);
    painter.drawEllipse(d.adjusted(10, 8, -10, -8));
    painter.setBrush(colours.cap);
    painter.drawRoundedRect(figure.at(d.left() + 3, d.height() - 17, d.width() - 6, 15), 5, 5);
    painter.setBrush(colours.scarf);
    painter.drawRect(figure.at(midX - 9, midY - 2, d.width() + 20, 6));
    figure.fillBeak(colours.beak, 2, 10, 7);
    if (p.eyesClosed) {
        figure.strokeShutEyes(colours.eyes, 13, 13);
    } else {
        painter.setBrush(colours.eyes);
        painter.drawEllipse(figure.at(midX - 13, midY + 10, 5, 5));
        painter.drawEllipse(figure.at(midX + 9, midY + 12, 5, 5));
    }
}

// MARK: View

const PersonalityPenguinArt& ZevirizView::art() {
    static const PersonalityPenguinArt zeviriz{
        .idle = "zeviriz-idle",
        .idleBlink = "zeviriz-idle-blink",
        .walk = "zeviriz-walk",
        .grabbed = "zeviriz-grabbed-hand",
        .flying = "zeviriz-flying",
        .landing = "zeviriz-landing",
        .poses = &artPoses(),
        .peekStem = [](WindowPeekPose pose, WindowPeekExpression expression) -> const std::string& {
            return ZevirizWindowPeekArt::stem(pose, expression);
        },
        .peekExpressions = true,
        .walkFrames = ZevirizModel::walkFrameCount,
        .grabbedAlternate = "zeviriz-grabbed",
    };
    return zeviriz;
}

std::unique_ptr<PersonalityPenguinRenderer> ZevirizView::chooseRenderer() {
    return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArtZevirizRenderer>(),
                                                  std::make_unique<PlaceholderZevirizRenderer>());
}

PersonalityPenguinState ZevirizView::shownState(ZevirizState state) {
    using S = PersonalityPenguinState;
    switch (state) {
    case ZevirizState::idle: return S::idle;
    case ZevirizState::taxiing: return S::walking;
    case ZevirizState::personality: return S::personality;
    case ZevirizState::gliding:
    case ZevirizState::flying: return S::flying;
    case ZevirizState::grabbed: return S::grabbed;
    case ZevirizState::landing: return S::landing;
    case ZevirizState::controlled: return S::controlled;
    }
    return S::idle;
}

ZevirizView::ZevirizView() : ZevirizView(chooseRenderer()) {}

ZevirizView::ZevirizView(std::unique_ptr<PersonalityPenguinRenderer> renderer, ReduceMotion reduceMotion,
                         GlimmetAmbientBlink blink)
    : PersonalityPenguinView(art(), std::move(renderer), std::move(blink), std::move(reduceMotion)) {}

std::optional<PersonalityPenguinPresentation> ZevirizView::ownPresentation(const GlimmetBehavior& behavior) const {
    const auto* model = dynamic_cast<const ZevirizModel*>(&behavior);
    if (!model) return std::nullopt;
    PersonalityPenguinPresentation next;
    next.state = shownState(model->state());
    next.facing = model->facing();
    next.walkFrame = model->walkFrame();
    next.personalityPose = static_cast<int>(model->personalityPose());
    next.personalityFrame = model->personalityFrame();
    next.windowPeek = model->windowPeek();
    return next;
}

}  // namespace glimmets
