#pragma once

#include "Characters/RezorErarovud/RaridozOvaModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>

#include <functional>
#include <string>

class QPainter;

namespace glimmets {

// Draws the Raridoz Ova into a rectangle of its view (widget coordinates, y down), mirrored about the
// rectangle's centre line when the kart faces left. Renderers leave the painter as they found it and
// draw nothing on an inactive painter.
class RaridozOvaRenderer {
public:
    virtual ~RaridozOvaRenderer() = default;
    virtual void draw(QPainter& painter, RaridozOvaState state, double facing, bool showsRideComposite,
                      const QRectF& rect) const = 0;
};

// The kart from shapes while its sprites are missing or not ready: a brown rounded body squashed by
// state about the bottom edge, two dark wheels and, with a passenger, a dark head in the cockpit.
class PlaceholderRaridozOvaRenderer final : public RaridozOvaRenderer {
public:
    struct Palette {
        QColor body;
        QColor wheels;
        QColor passengerHead;
    };
    static Palette palette();
    static double squash(RaridozOvaState state);

    void draw(QPainter& painter, RaridozOvaState state, double facing, bool showsRideComposite,
              const QRectF& rect) const override;
};

// The kart's sprites: one per state and the ride composite (the kart with Vuzi in it), fitted whole
// into the rectangle, centred and standing on its bottom edge, with hard pixel edges. Images come from
// the loader's non-blocking lookup: a composite or state image that is not ready gives way to the idle
// image, and without that the placeholder draws.
class PixelArtRaridozOvaRenderer final : public RaridozOvaRenderer {
public:
    static constexpr const char* idleStem = "raridoz-ova-idle";
    static constexpr const char* grabbedStem = "raridoz-ova-grabbed";
    static constexpr const char* flyingStem = "raridoz-ova-flying";
    static constexpr const char* landingStem = "raridoz-ova-landing";
    static constexpr const char* rideStem = "raridoz-ova-ride";
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    // Without a lookup the loader's.
    explicit PixelArtRaridozOvaRenderer(ReadyImage readyImage = {});

    static const char* stateStem(RaridozOvaState state);
    // Where an image of that size is drawn in the rectangle: the largest whole fit, centred, on the
    // bottom edge; the rectangle itself for an image without size.
    static QRectF fittedRect(QSizeF image, const QRectF& rect);

    const PlaceholderRaridozOvaRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, RaridozOvaState state, double facing, bool showsRideComposite,
              const QRectF& rect) const override;

private:
    ReadyImage readyImage_;
    PlaceholderRaridozOvaRenderer fallback_;
};

}  // namespace glimmets
