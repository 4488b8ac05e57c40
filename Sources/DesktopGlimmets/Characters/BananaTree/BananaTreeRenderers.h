#pragma once

#include "Characters/BananaTree/BananaTreeModel.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Banana Tree into a rectangle of its view (widget coordinates, y down). Renderers leave the
// painter as they found it and draw nothing on an inactive painter.
class BananaTreeRenderer {
public:
    virtual ~BananaTreeRenderer() = default;
    virtual void draw(QPainter& painter, BananaTreeState state, const BananaTreePickupPhase& pickupPhase,
                      const QRectF& rect) const = 0;
};

// The placeholder: a green trunk-and-crown block (inset 30 left and right, 10 top and bottom) with a
// yellow oval, the banana, on it (inset 36). The same in every state and phase.
class PlaceholderBananaTreeRenderer final : public BananaTreeRenderer {
public:
    static QColor green() { return QColor(52, 199, 89); }
    static QColor yellow() { return QColor(255, 204, 0); }

    void draw(QPainter& painter, BananaTreeState state, const BananaTreePickupPhase& pickupPhase,
              const QRectF& rect) const override;
};

// "banana-tree-pick" while a Monkey picks, "banana-tree-idle" otherwise (and while the pick frame is not
// ready), fitted into the rectangle on its bottom edge with hard pixel edges; the placeholder while no
// frame is ready.
class PixelArtBananaTreeRenderer final : public BananaTreeRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* idleStem = "banana-tree-idle";
    static constexpr const char* pickStem = "banana-tree-pick";
    static constexpr const char* collectionIconStem = "banana-tree-collection-icon";
    static std::vector<std::string> allStems() { return {idleStem, pickStem}; }

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtBananaTreeRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, BananaTreeState state, const BananaTreePickupPhase& pickupPhase,
              const QRectF& rect) const override;

private:
    PlaceholderBananaTreeRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
