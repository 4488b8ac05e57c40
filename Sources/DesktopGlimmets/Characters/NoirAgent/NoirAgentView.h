#pragma once

#include "Characters/NoirAgent/NoirAgentModel.h"
#include "Characters/Walker/WalkerPixelArtRenderer.h"
#include "Characters/Walker/WalkerView.h"

#include <QColor>
#include <memory>

namespace glimmets {

using NoirAgentRenderer = WalkerRenderer;

// The Noir Agent's placeholder: a near-black rounded coat with a white shirt front and two red eyes
// (none while shut); the state and walk frame do not change it. Drawn facing right.
class PlaceholderNoirAgentRenderer final : public WalkerPlaceholderRenderer {
public:
    static QColor coat() { return QColor::fromRgbF(0.08f, 0.08f, 0.08f); }
    static QColor shirt() { return QColor(Qt::white); }
    static QColor eyes() { return QColor(255, 59, 48); }

protected:
    bool mirrors(double facing) const override { return facing < 0; }
    void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const override;
};

// The Noir Agent's five stills, facing right, fitted into the grounded draw bounds (the lower 70/97 of
// the 168-point panel). There is no walk cycle: a walking agent shows his idle picture.
class PixelArtNoirAgentRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtNoirAgentRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderNoirAgentRenderer>(), art) {}
};

// The Noir Agent's view: a 112 × 168 panel, the drag at the press (a running micro-scene hears of it
// then), his own ambient blink while idle, and the model's walk frame copied so that a new frame still
// repaints although the art has no walk cycle.
class NoirAgentView final : public WalkerViewOf<BlinkingWalkerView, NoirAgentModel, PixelArtNoirAgentRenderer,
                                                PlaceholderNoirAgentRenderer> {
public:
    static constexpr DesktopSize agentDesignSize{112, 168};
    static constexpr WalkerViewStyle viewStyle{.press = WalkerViewStyle::Press::immediate};

    explicit NoirAgentView(std::unique_ptr<NoirAgentRenderer> renderer = nullptr,
                           GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning))
        : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle, std::move(blink)) {}

    DesktopSize preferredSize() const override { return agentDesignSize; }
};

}  // namespace glimmets
