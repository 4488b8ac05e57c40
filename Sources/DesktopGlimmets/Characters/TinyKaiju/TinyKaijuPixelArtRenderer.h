#pragma once

#include "TinyKaijuArt.h"
#include "TinyKaijuRenderer.h"

#include <QSizeF>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace glimmets {

// The drawing template of the tiny kaiju pixel art: the frame for the shown state, action and frame,
// taken only when decoded (else the idle frame, else the placeholder), drawn with hard pixel edges into
// the art rectangle (3 points off the left, right and top), mirrored for a left-facing kaiju. Members
// decide how a found frame is laid out: pinned by its feet so the body fills the art rectangle's
// height, or fitted.
class TinyKaijuPixelArtRenderer : public TinyKaijuRenderer {
public:
    // A member's stems: "<prefix>-idle", "-idle-blink", "-walk-NN", "-grabbed", "-flying",
    // "-landing", and the action table's frames.
    struct Stems {
        std::string prefix;
        int walkFrameCount = 1;
        const TinyKaijuActionTable* actions = nullptr;
    };

    static constexpr double artInset = 3;
    // Visible pixels for a cropped fit.
    static constexpr std::uint8_t cropMinimumAlpha = 13;

    TinyKaijuPixelArtRenderer(Stems stems, std::unique_ptr<TinyKaijuRenderer> fallback, const TinyKaijuArt& art);
    ~TinyKaijuPixelArtRenderer() override;

    void draw(QPainter& painter, const TinyKaijuPresentation& presentation, const QRectF& rect) const override;

    // The stem of the frame a presentation shows.
    std::string stem(const TinyKaijuPresentation& presentation) const;
    std::string idleStem() const { return stems_.prefix + "-idle"; }
    std::vector<std::string> walkStems() const;
    const Stems& stems() const { return stems_; }
    const TinyKaijuRenderer& fallback() const { return *fallback_; }
    const TinyKaijuArt& art() const { return art_; }

    // Geometry, in widget coordinates (y down).
    static QRectF artRect(const QRectF& rect);
    // The image scaled to fit, standing centred on the target's bottom edge.
    static QRectF fittedRect(QSizeF image, const QRectF& target);
    // The whole canvas placed so that a body of `bodyHeight` rows fills the target's height, its soles
    // (`soleGap` empty rows above the canvas bottom) on the target's bottom edge, centred.
    static QRectF pinnedRect(QSizeF canvas, double bodyHeight, double soleGap, const QRectF& target);

protected:
    // Lays a found frame out. `rect` is the whole rectangle, `art` its art rectangle.
    virtual void layOut(QPainter& painter, const PixelArtImageRef& frame, const TinyKaijuPresentation& presentation,
                        const QRectF& rect, const QRectF& art) const = 0;
    // Vodizada turns smoothing off before anything else, its fallback included.
    virtual bool turnsSmoothingOffFirst() const { return false; }

    // What members lay frames out with.
    static void drawFitted(QPainter& painter, const QImage& image, const QRectF& target);
    // Pinned with this body height and sole gap; false (nothing drawn) when the height is not positive.
    static bool drawPinned(QPainter& painter, const QImage& image, double bodyHeight, double soleGap,
                           const QRectF& target);
    // The frame cut to its visible pixels and fitted into `art`; the whole frame fitted into
    // `wholeTarget` when nothing is visible.
    static void drawCroppedFit(QPainter& painter, const PixelArtImageRef& frame, const QRectF& art,
                               const QRectF& wholeTarget);

private:
    Stems stems_;
    std::unique_ptr<TinyKaijuRenderer> fallback_;
    const TinyKaijuArt& art_;
};

// Members that pin their frames by the feet: with a shared layout where the member names one (its walk
// cycle, an action's frames), else with the frame's own body; a frame without a body is fitted cropped.
// A member may lay some presentations out otherwise, and may move where a pinned frame goes.
class TinyKaijuPinningPixelArtRenderer : public TinyKaijuPixelArtRenderer {
public:
    // How a presentation's frame is laid out: pinned as above, fitted whole into the art rectangle, or
    // cut to its visible pixels and fitted.
    enum class Layout : std::uint8_t { pinned, fittedWhole, croppedFit };

    using TinyKaijuPixelArtRenderer::TinyKaijuPixelArtRenderer;

    // The frames whose shared layout pins the presentation's frame; none: its own body.
    virtual std::optional<std::vector<std::string>> sharedLayoutStems(const TinyKaijuPresentation&) const {
        return std::nullopt;
    }

protected:
    virtual Layout layoutFor(const TinyKaijuPresentation&) const { return Layout::pinned; }
    // Where a frame pinned with a body of `bodyHeight` rows goes; none: it is not pinned that way.
    virtual std::optional<QRectF> pinTarget(const PixelArtImageRef&, double, const QRectF& art) const { return art; }
    // Where a cropped fit puts a frame with nothing visible, fitted whole.
    virtual QRectF croppedFitWholeTarget(const QRectF&, const QRectF& art) const { return art; }

    void layOut(QPainter& painter, const PixelArtImageRef& frame, const TinyKaijuPresentation& presentation,
                const QRectF& rect, const QRectF& art) const final;

private:
    bool drawPinnedAt(QPainter& painter, const PixelArtImageRef& frame, double bodyHeight, double soleGap,
                      const QRectF& art) const;
};

}  // namespace glimmets
