#pragma once

#include "Characters/PetsMarmalade/PetAnimationPresenter.h"
#include "Characters/PetsMarmalade/PetModel.h"
#include "Motion/GlimmetFacing.h"
#include "Runtime/Animation/GlimmetAsyncAnimationImageStore.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QColor>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace glimmets {

// Draws Marmalade's body for a state, unmirrored, into a rectangle of her view (widget coordinates, y
// down); the caller mirrors. Renderers leave the painter as they found it and draw nothing on an inactive
// painter.
class PetRenderer {
public:
    virtual ~PetRenderer() = default;
    virtual void drawUnflipped(QPainter& painter, PetState state, const QRectF& rect) const = 0;
};

// The vector cat drawn while no art image is available at all: an orange striped oval with ears, a tail,
// a cream belly and eyes whose pupils widen when she is held or thrown; squashed a little by state.
class PlaceholderPetRenderer final : public PetRenderer {
public:
    static QColor orange() { return QColor::fromRgbF(0.93f, 0.55f, 0.18f); }
    static QColor stripe() { return QColor::fromRgbF(0.72f, 0.32f, 0.08f); }
    static QColor cream() { return QColor::fromRgbF(0.98f, 0.90f, 0.78f); }
    static QColor pink() { return QColor::fromRgbF(0.96f, 0.62f, 0.68f); }
    static double squash(PetState state);

    void drawUnflipped(QPainter& painter, PetState state, const QRectF& rect) const override;
};

// The static body: the picture for the state (sitting: the idle frame, loaded at once when needed;
// walking: the first walk frame, else idle; held and thrown: their pictures, else idle) fitted into the
// grounded draw bounds, standing on their bottom edge, with hard pixel edges; the placeholder without one.
class PixelArtPetRenderer final : public PetRenderer {
public:
    using ImageLookup = std::function<PixelArtImageRef(const std::string& stem)>;

    // Without lookups the images come from the application's pixel-art loader: `readyImage` never
    // blocks, `image` decodes at once when needed.
    explicit PixelArtPetRenderer(ImageLookup readyImage = {}, ImageLookup image = {});

    void drawUnflipped(QPainter& painter, PetState state, const QRectF& rect) const override;
    // The body picture for the state, or none.
    PixelArtImageRef body(PetState state) const;
    // A picture fitted into the grounded bounds of `rect` (70/97 of an enlarged panel's body height).
    static void drawGrounded(QPainter& painter, const PixelArtImage& picture, const QRectF& rect);

    const ImageLookup& readyImage() const { return readyImage_; }

private:
    ImageLookup readyImage_;
    ImageLookup image_;
    PlaceholderPetRenderer placeholder_;
};

// Draws what the presenter shows: clip frames from an image store that decodes them off the main thread
// (each frame standing on its family's shared canvas), static pictures from the pixel-art loader, and the
// static body while a frame is not decoded yet. Walk art faces right as drawn and every other picture
// faces left; the drawing is mirrored to the cat's facing, fallbacks included.
class PixelArtPetAnimatedRenderer {
public:
    using Presentation = PetAnimationPresenter::Presentation;
    // A decoded frame costs width × height × 4 bytes.
    static constexpr std::int64_t imageCacheMaxCost = 16'777'216;

    struct Options {
        GlimmetAsyncAnimationImageStore::Decode decode = {};
        std::shared_ptr<GlimmetAnimationDecodeQueue> queue = {};
        std::unique_ptr<PixelArtPetRenderer> staticRenderer = {};
    };

    // Starts decoding the idle, walk, blink and land frames; the personality poses wait for first use.
    PixelArtPetAnimatedRenderer();
    explicit PixelArtPetAnimatedRenderer(Options options);

    void draw(QPainter& painter, const Presentation& presentation, PetState state, double facing,
              const QRectF& bounds);
    // Called on the main thread after each frame finishes decoding.
    void setOnFrameReady(std::function<void()> onFrameReady);

    // Every picture the cat can show: each clip's frames and the held and thrown pictures.
    static std::vector<std::string> allStems();
    static GlimmetArtNativeFacing nativeFacing(const Presentation& presentation);
    // The shared canvas of a frame's family, in image pixels; none for a name that is no clip frame.
    static std::optional<DesktopSize> canvas(std::string_view frameID);

    GlimmetAsyncAnimationImageStore& store() { return store_; }
    const PixelArtPetRenderer& staticRenderer() const { return *staticRenderer_; }

private:
    void drawAnimated(QPainter& painter, std::string_view frameID, PetState state, const QRectF& bounds);
    void drawFallback(QPainter& painter, PetState state, const QRectF& bounds) const;

    GlimmetAsyncAnimationImageStore store_;
    std::unique_ptr<PixelArtPetRenderer> staticRenderer_;
};

}  // namespace glimmets
