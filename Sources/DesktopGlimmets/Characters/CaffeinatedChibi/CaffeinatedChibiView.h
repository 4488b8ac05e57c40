#pragma once

#include "Characters/CaffeinatedChibi/CaffeinatedChibiModel.h"
#include "Characters/Walker/WalkerPixelArtRenderer.h"
#include "Characters/Walker/WalkerView.h"

#include <QColor>

namespace glimmets {

using CaffeinatedChibiRenderer = WalkerRenderer;

// The Chibi's placeholder: a dark rounded body holding a pale cup, with coffee in it only while sipping;
// drawn facing right.
class PlaceholderCaffeinatedChibiRenderer final : public WalkerPlaceholderRenderer {
public:
    static QColor body() { return QColor::fromRgbF(0.12f, 0.12f, 0.12f); }
    static QColor cup() { return QColor::fromRgbF(0.93f, 0.9f, 0.84f); }
    static QColor coffee() { return QColor::fromRgbF(0.35f, 0.2f, 0.1f); }

protected:
    bool mirrors(double facing) const override { return facing < 0; }
    void paintFigure(QPainter& painter, const WalkerPresentation& presentation, const QRectF& r) const override;
};

// The Chibi's frames: the four states, the sip and a six-frame walk, drawn facing right.
class PixelArtCaffeinatedChibiRenderer final : public WalkerPixelArtRenderer {
public:
    static WalkerArtStems artStems();
    explicit PixelArtCaffeinatedChibiRenderer(const WalkerArt& art = WalkerArt::shared())
        : WalkerPixelArtRenderer(artStems(), std::make_unique<PlaceholderCaffeinatedChibiRenderer>(), art) {}
};

// The Chibi's view: the gated press, no ambient blink; shows the sip and the walk frame.
class CaffeinatedChibiView final
    : public WalkerViewOf<WalkerView, CaffeinatedChibiModel, PixelArtCaffeinatedChibiRenderer,
                          PlaceholderCaffeinatedChibiRenderer> {
public:
    static constexpr WalkerViewStyle viewStyle{.foreignKeepsWalkFrame = true};

    explicit CaffeinatedChibiView(std::unique_ptr<CaffeinatedChibiRenderer> renderer = nullptr)
        : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle) {}
};

}  // namespace glimmets
