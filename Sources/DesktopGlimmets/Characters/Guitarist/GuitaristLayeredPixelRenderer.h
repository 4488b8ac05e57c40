#pragma once

#include "Characters/Guitarist/FoundationGuitaristRenderer.h"
#include "Characters/Guitarist/GuitaristChoreographyContinuity.h"
#include "Characters/Guitarist/GuitaristChoreographyResolver.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <string>

namespace glimmets {

// Draws the Guitarist from its pose art: the resolver's pose for the frame, standing on the panel's
// floor with its feet where the base pose's are, scaled to fit, with a string-light layer over it when
// one is given. Without the art it draws its foundation figure, frame by frame. Main thread only.
class GuitaristLayeredPixelRenderer final : public GuitaristRenderer {
public:
    // Decoded frames without waiting; null for one not decoded yet.
    using ReadyImage = std::function<QImage(const std::string& stem)>;

    explicit GuitaristLayeredPixelRenderer(FoundationGuitaristRenderer fallback = {}, ReadyImage readyImage = {});

    void draw(QPainter& painter, const GuitaristPresentationState& presentation, const QRectF& rect) override;

    // What one frame draws; none when the art is missing (the foundation figure is drawn).
    struct Choice {
        GuitaristChoreographyResolver::Result resolved;
        double angleRadians = 0;
    };
    // Projects or resets the continuity as the frame does, probes the art and resolves the pose.
    std::optional<Choice> choose(const GuitaristPresentationState& presentation);

    // Where an image of `imageSize` for `stem` stands in `rect` (y down; bottom edge on the rectangle's
    // bottom, centred), before the registration shift.
    static QRectF placement(const std::string& stem, QSizeF imageSize, const QRectF& rect);
    // The light layer's opacity; none when it is not drawn.
    static std::optional<double> lightOpacity(GuitaristStringLightPreference preference);

    const FoundationGuitaristRenderer& fallback() const { return fallback_; }
    const GuitaristChoreographyContinuity& continuity() const { return continuity_; }

private:
    void drawLayer(QPainter& painter, const std::string& stem, const QImage& image, const QRectF& rect,
                   DesktopPoint canvasOffset, double angleRadians, double opacity);

    FoundationGuitaristRenderer fallback_;
    GuitaristChoreographyContinuity continuity_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
