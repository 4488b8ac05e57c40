#pragma once

#include "Characters/SquishyDeskPets/SquishyDeskPetModel.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws a squishy pet in a rectangle of the painter (y down), mirrored when it faces left.
class SquishyDeskPetRenderer {
public:
    virtual ~SquishyDeskPetRenderer() = default;
    virtual void draw(QPainter& painter, SquishyDeskPetState state, double facing, bool eyesClosed,
                      const QRectF& rect) const = 0;
};

// A plain oval, whatever the state and the eyes: what shows while the art is missing or not ready.
class PlaceholderSquishyDeskPetRenderer : public SquishyDeskPetRenderer {
public:
    // The orange every squishy pet shares.
    static QColor orange() { return QColor::fromRgbF(0.92f, 0.55f, 0.22f, 1.0f); }
    static constexpr double horizontalInset = 18;
    static constexpr double verticalInset = 12;

    explicit PlaceholderSquishyDeskPetRenderer(QColor colour = orange()) : colour_(colour) {}
    void draw(QPainter& painter, SquishyDeskPetState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;
    QColor colour() const { return colour_; }

private:
    QColor colour_;
};

// The pose images by stem ("<prefix>-idle", …), looked up without waiting while drawing, standing on
// the rectangle's bottom edge at the scale of the species' shared canvas, with hard pixel edges (or
// smoothly scaled, for art that is no pixel art). A frame whose pose (and idle) image is not decoded
// yet shows the placeholder.
class PixelArtSquishyDeskPetRenderer final : public SquishyDeskPetRenderer {
public:
    static constexpr std::array<std::string_view, 6> poseSuffixes{"-idle",   "-idle-blink", "-grabbed",
                                                                  "-flying", "-landing",    "-squeeze"};

    explicit PixelArtSquishyDeskPetRenderer(std::string stemPrefix,
                                            PlaceholderSquishyDeskPetRenderer fallback = PlaceholderSquishyDeskPetRenderer(),
                                            PixelArt::Interpolation interpolation = PixelArt::Interpolation::none)
        : stemPrefix_(std::move(stemPrefix)), fallback_(fallback), interpolation_(interpolation) {}

    void draw(QPainter& painter, SquishyDeskPetState state, double facing, bool eyesClosed,
              const QRectF& rect) const override;

    // The stems of a pose in the order they are tried.
    static std::vector<std::string> poseStems(const std::string& prefix, SquishyDeskPetState state, bool eyesClosed);
    // Every stem the renderer may ask for.
    static std::vector<std::string> allStems(const std::string& prefix);
    // The canvas every pose of the species is scaled by: the idle image's size, else the first pose
    // that has an image, else 104 × 80. Computed per species (blocking) and kept while the installed
    // packs stay the same.
    static QSizeF sharedPoseCanvas(const std::string& prefix);
    // The same canvas from the art as it is now (blocking; cheap once the images are decoded).
    static QSizeF currentPoseCanvas(const std::string& prefix);

    const std::string& stemPrefix() const { return stemPrefix_; }
    PixelArt::Interpolation interpolation() const { return interpolation_; }

private:
    std::string stemPrefix_;
    PlaceholderSquishyDeskPetRenderer fallback_;
    PixelArt::Interpolation interpolation_;
};

// The members' renderer names.
using DumplingRenderer = SquishyDeskPetRenderer;
using PudgeRenderer = SquishyDeskPetRenderer;
using SquishyBiscuitRenderer = SquishyDeskPetRenderer;
using TaterRenderer = SquishyDeskPetRenderer;
using WafflesRenderer = SquishyDeskPetRenderer;
using BeanRenderer = SquishyDeskPetRenderer;

}  // namespace glimmets
