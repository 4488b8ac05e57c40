#pragma once

#include "Characters/Circus/ClownPresentation.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace glimmets {

// What a renderer needs to draw the Clown: the picture by name (one of the program's own names), his
// facing, his balloon and his hand.
struct ClownDrawPresentation {
    std::string_view assetName = "circus-clown-idle";
    double facing = 1;  // negative faces left
    ClownBalloonStatus balloonStatus = ClownBalloonStatus::held;
    ClownHandAnchor handAnchor = ClownHandAnchor::compactDefault;

    bool operator==(const ClownDrawPresentation&) const = default;
};

// Draws the Clown into a view's bounds (Qt coordinates, y down), mirrored when he faces left. Renderers
// leave the painter as they found it and draw nothing on an inactive painter.
class ClownRenderer {
public:
    virtual ~ClownRenderer() = default;
    virtual void draw(QPainter& painter, const ClownDrawPresentation& presentation, const QRectF& rect) const = 0;
};

// The stand-in while the art is missing: a pink rounded body, a red head and, while he holds it, a red
// balloon oval at his hand.
class PlaceholderClownRenderer final : public ClownRenderer {
public:
    static QColor pink() { return QColor(255, 45, 85); }
    static QColor red() { return QColor(255, 59, 48); }

    void draw(QPainter& painter, const ClownDrawPresentation& presentation, const QRectF& rect) const override;
    // The same figure in the painter's current orientation (a caller that mirrored already).
    void drawFacingAsIs(QPainter& painter, const ClownDrawPresentation& presentation, const QRectF& rect) const;
};

// The Clown's pixel art, drawn on its 1024 × 1024 design canvas standing on the bounds' bottom edge with
// hard pixel edges, his held balloon ("balloon-idle") at his hand. A picture that is not decoded yet
// falls back within his art, then to the placeholder. Which numbered frames exist is looked up once.
class PixelArtClownRenderer final : public ClownRenderer {
public:
    using HasFrame = std::function<bool(const std::string&)>;
    using ReadyImage = std::function<PixelArtImageRef(std::string_view stem)>;

    static constexpr double canvasSide = 1024;
    static constexpr std::string_view heldBalloonStem = "balloon-idle";
    static constexpr std::string_view grabbedStem = "circus-clown-grabbed";
    static constexpr std::string_view handGrabbedStem = "circus-clown-hand-grabbed";
    // A height of the panel's for the held balloon.
    static constexpr double heldBalloonHeightShare = 0.34;

    // The six pictures without which the placeholder is drawn instead.
    static const std::vector<std::string>& keyStems();
    // Every picture the renderer can ask for from a complete art folder.
    static std::vector<std::string> allStems();

    // Without a test the resource bundle is asked, and then every frame is queued for background
    // decoding; without a lookup the loader's decoded frames.
    explicit PixelArtClownRenderer(const HasFrame& hasFrame = {}, ReadyImage readyImage = {});

    // The picture drawn for a requested name, from what exists and is decoded.
    std::string_view resolvedName(std::string_view requested) const;
    void draw(QPainter& painter, const ClownDrawPresentation& presentation, const QRectF& rect) const override;

    const std::vector<std::string>& walkFrames() const { return walkFrames_; }
    const std::vector<std::string>& sadFrames() const { return sadFrames_; }
    const std::vector<std::string>& blinkFrames() const { return blinkFrames_; }
    bool handGrabbedAvailable() const { return handGrabbedAvailable_; }
    const PlaceholderClownRenderer& fallback() const { return fallback_; }
    // The frames queued for background decoding at creation (none with a given test).
    const std::vector<std::string>& queuedForDecoding() const { return queued_; }

private:
    bool isReady(std::string_view stem) const { return static_cast<bool>(readyImage_(stem)); }
    void drawHeldBalloon(QPainter& painter, const ClownDrawPresentation& presentation, const QRectF& rect) const;

    std::vector<std::string> walkFrames_;
    std::vector<std::string> sadFrames_;
    std::vector<std::string> blinkFrames_;
    bool handGrabbedAvailable_ = false;
    std::vector<std::string> queued_;
    PlaceholderClownRenderer fallback_;
    ReadyImage readyImage_;
};

// The renderer a new Clown view keeps: pixel art when all six key pictures exist (the loader's check
// without a test given), else the placeholder.
std::unique_ptr<ClownRenderer> makeClownRenderer(const std::function<bool(const std::vector<std::string>&)>& hasImages = {});

}  // namespace glimmets
