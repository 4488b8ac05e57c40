#pragma once

#include "Characters/Sleeper/SleeperModel.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"

#include <QColor>
#include <QRectF>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the Sleeper into a rectangle of its view (widget coordinates, y down). Renderers leave the
// painter as they found it and draw nothing on an inactive painter. The Sleeper is never mirrored.
class SleeperRenderer {
public:
    virtual ~SleeperRenderer() = default;
    virtual void draw(QPainter& painter, SleeperState state, const QRectF& rect) const = 0;
};

// The placeholder: a sleeper tucked under a white blanket with puffs, its head on the right, eyes shut,
// squashed a little while drowsy, held or flying.
class PlaceholderSleeperRenderer final : public SleeperRenderer {
public:
    static QColor skin() { return QColor::fromRgbF(0.96f, 0.78f, 0.68f); }
    static QColor blanket() { return QColor::fromRgbF(0.96f, 0.96f, 0.96f); }
    static double squash(SleeperState state);

    void draw(QPainter& painter, SleeperState state, const QRectF& rect) const override;
};

// The Sleeper's four pictures ("sleeper-sleeping" the fallback of the others), fitted into the grounded
// body area of the panel, standing on its bottom edge, with hard pixel edges; the placeholder while no
// picture is ready.
class PixelArtSleeperRenderer final : public SleeperRenderer {
public:
    using ReadyImage = PixelArtStatePictures::ReadyImage;

    static constexpr const char* sleepingStem = "sleeper-sleeping";
    static std::string stem(SleeperState state);
    static std::vector<std::string> allStems();

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtSleeperRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, SleeperState state, const QRectF& rect) const override;
    PixelArtImageRef image(SleeperState state) const;
    // Where a picture is fitted in the rectangle: the whole of a compact panel, the lower 70/97 of the
    // enlarged body height in a larger one.
    static QRectF groundedArea(const QRectF& rect);

    const PlaceholderSleeperRenderer& fallback() const { return fallback_; }

private:
    PlaceholderSleeperRenderer fallback_;
    PixelArtStatePictures pictures_;
};

}  // namespace glimmets
