#pragma once

#include "Characters/Walker/WalkerPixelArtRenderer.h"

#include <QColor>

namespace glimmets {

using BeakerRenderer = WalkerRenderer;

// Beaker's placeholder: a green oval body with a red mouth and two eyes (lines when shut), squashed
// toward the floor by the state. Laid out symmetric; drawn for the left-facing art, so mirrored when
// facing right.
class PlaceholderBeakerRenderer : public WalkerPlaceholderRenderer {
public:
    static QColor beakerBody() { return QColor::fromRgbF(0.3f, 0.62f, 0.35f); }
    static QColor mouth() { return QColor::fromRgbF(0.75f, 0.15f, 0.15f); }
    // The vertical squash about the bottom edge, by state.
    static double squash(WalkerState state);

    PlaceholderBeakerRenderer() : PlaceholderBeakerRenderer(beakerBody()) {}

protected:
    explicit PlaceholderBeakerRenderer(QColor body) : body_(body) {}
    bool mirrors(double facing) const override { return facing > 0; }
    void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const override;

private:
    QColor body_;
};

// Beaker's frames: idle (and a blink), grabbed, flying, landing, drawn facing left; no walk cycle.
class PixelArtBeakerRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtBeakerRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderBeakerRenderer>(), art) {}
};

}  // namespace glimmets
