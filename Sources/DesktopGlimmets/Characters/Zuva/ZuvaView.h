#pragma once

#include "Characters/Zuva/ZuvaModel.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Runtime/Core/GlimmetAnimationTicking.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Rendering/PixelArtGeometry.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What Zuva's view draws; compared field by field so that only visible changes repaint.
struct ZuvaPresentation {
    ZuvaState state = ZuvaState::idle;
    double facing = 1;
    bool isSmug = false;
    bool eyesClosed = false;
    int walkFrame = 0;
    int glimmifyFrame = 0;

    bool operator==(const ZuvaPresentation&) const = default;
};

// Draws Zuva into `rect` (design points, y down); the painter is left as it was. Both renderers
// mirror a left-facing Zuva.
class ZuvaRenderer {
public:
    virtual ~ZuvaRenderer() = default;
    virtual void draw(QPainter& painter, const ZuvaPresentation& presentation, const QRectF& rect) const = 0;
};

// A vector alien while the sprites are missing: a green head, a dark suit, a purple ray gun and two
// eyes that are left out while they are shut. State, smugness and frames do not change it.
class PlaceholderZuvaRenderer : public ZuvaRenderer {
public:
    struct Palette {
        QColor head;
        QColor suit;
        QColor rayGun;
        QColor eyes;
    };
    static Palette palette();

    void draw(QPainter& painter, const ZuvaPresentation& presentation, const QRectF& rect) const override;
    // The figure alone, in a painter already mirrored.
    void drawFigure(QPainter& painter, const ZuvaPresentation& presentation, const QRectF& rect) const;
};

// Zuva's sprites, taken only when ready: "zuva-smug" over any pose but a shot, the state's image (a
// cell of the 5 × 5 walk sheet, a ray-gun frame), else "zuva-idle", else the placeholder figure.
// Walk cells share one body height and foot line once all 21 are ready; ray frames use their own size
// as canvas, the other poses one shared canvas.
class PixelArtZuvaRenderer : public ZuvaRenderer {
public:
    static constexpr const char* walkSheetStem = "zuva-walk-sheet";
    // The share of the panel the figure occupies.
    static constexpr double enlargedOccupancy = 70.0 / 97.0;
    // Below this art height the sprite is cropped to its opaque pixels and fitted.
    static constexpr double largePanelHeight = 168;
    static constexpr std::uint8_t cropMinimumAlpha = 13;
    static constexpr std::uint8_t bodyMinimumAlpha = 250;

    // The image a presentation asks for, before the fall-back to "zuva-idle"; the walk sheet's cell
    // is in `cell`.
    struct Lookup {
        std::string stem;
        std::optional<int> cell;

        bool operator==(const Lookup&) const = default;
    };
    static Lookup lookup(const ZuvaPresentation& presentation);
    // The image drawn for the presentation, or none (the placeholder figure then).
    static PixelArtImageRef image(const ZuvaPresentation& presentation);
    // The canvas shared by the still poses, measured once (decoding the first pose there is).
    static QSizeF sharedPoseCanvas();
    // The walk cells' common body height and sole gap, once all 21 cells are ready.
    static std::optional<PixelArt::SharedBodyLayout> walkLayout();
    // Where the art goes in a y-down rectangle: grounded on its bottom, 70/97 of the panel.
    static QRectF artBounds(const QRectF& rect);
    // A walk cell with the walk sheet's body height and foot line; none until the layout is known.
    static std::optional<QRectF> pinnedWalkRect(const PixelArtImage& cell, const QRectF& art);
    // Where `image` is drawn for the state in the art bounds `art`.
    static QRectF destination(const PixelArtImage& image, ZuvaState state, const QRectF& art);

    const PlaceholderZuvaRenderer& fallback() const { return fallback_; }
    void draw(QPainter& painter, const ZuvaPresentation& presentation, const QRectF& rect) const override;

private:
    PlaceholderZuvaRenderer fallback_;
};

// Zuva's view: 104 × 80 points, an ambient blink while it idles without its smug pose, and a drag only
// after 4 points of travel (a press alone is a click, which the host turns into the smug pose). Its
// menu is the shared one. It repaints only when what it draws changed.
class ZuvaView : public GlimmetContentView, public GlimmetAnimationTicking {
public:
    static constexpr DesktopSize designSize{104, 80};
    static constexpr GlimmetAmbientBlinkTuning blinkTuning{2.8, 6.5, 0.14};

    // The four sprites whose presence picks the pixel art.
    static std::vector<std::string> stateStems();
    static std::unique_ptr<ZuvaRenderer> chooseRenderer();

    ZuvaView();
    explicit ZuvaView(std::unique_ptr<ZuvaRenderer> renderer,
                      GlimmetAmbientBlink blink = GlimmetAmbientBlink(blinkTuning));
    ~ZuvaView() override;

    DesktopSize preferredSize() const override { return designSize; }
    void applyBehavior(const GlimmetBehavior& behavior) override;
    bool advanceAnimation(double deltaTime) override;

    const ZuvaPresentation& presentation() const { return presentation_; }
    const ZuvaRenderer& renderer() const { return *renderer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void present(const ZuvaPresentation& next);

    std::unique_ptr<ZuvaRenderer> renderer_;
    GlimmetAmbientBlink blink_;
    ZuvaPresentation presentation_;
    ZuvaPresentation stored_;
    GlimmetViewPointer pointer_{GlimmetPointerGesture::Mode::gated};
};

}  // namespace glimmets
