#pragma once

#include "Characters/RezorErarovud/DedazModel.h"
#include "Characters/RezorErarovud/VehicleView.h"

#include <QColor>
#include <QRectF>

#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// Draws the truck into `rect` (design points, y down); the painter is left as it was.
class DedazRenderer {
public:
    virtual ~DedazRenderer() = default;
    virtual void draw(QPainter& painter, DedazState state, double facing, bool showsRideComposite,
                      const QRectF& rect) const = 0;

    // Mirrors about the rectangle's mid x for a left-facing truck.
    static void mirrorForFacing(QPainter& painter, double facing, const QRectF& rect);
};

// The truck from filled shapes while its sprites are missing: a blue body squashed by state, a white
// cab window, a yellow stripe and, while carrying, the passenger as a dark oval.
class PlaceholderDedazRenderer : public DedazRenderer {
public:
    struct Palette {
        QColor body;
        QColor window;
        QColor stripe;
        QColor passenger;
    };
    static Palette palette();
    // The vertical squash about the bottom edge: 1 idle, 0.92 grabbed, 0.94 flying, 0.82 landing.
    static double squash(DedazState state);

    void draw(QPainter& painter, DedazState state, double facing, bool showsRideComposite,
              const QRectF& rect) const override;
};

// The truck's sprites: "dedaz-ride" in every state while it carries (or drives) Viraze, else the
// state's own, else "dedaz-idle", else the placeholder; only images that are ready, fitted whole and
// standing on the bottom edge.
class PixelArtDedazRenderer : public DedazRenderer {
public:
    static constexpr const char* rideStem = "dedaz-ride";
    // The stem a state asks for first.
    static std::string stem(DedazState state, bool showsRideComposite);
    const PlaceholderDedazRenderer& fallback() const { return fallback_; }

    void draw(QPainter& painter, DedazState state, double facing, bool showsRideComposite,
              const QRectF& rect) const override;

private:
    PlaceholderDedazRenderer fallback_;
};

using DedazPresentation = VehiclePresentation<DedazState>;

// Dedaz's view: 196 × 96 points, drawn at 35/26 of that at a large pixel-scale setting. Every press
// starts a drag at once, so a click is a drag of no length released at zero velocity.
class DedazView : public VehicleView<DedazModel, DedazRenderer> {
public:
    static constexpr DesktopSize designSize{196, 96};

    // The four state sprites whose presence picks the pixel art.
    static std::vector<std::string> stateStems();
    // The pixel-art renderer when the state sprites exist, else the placeholder; decided once.
    static std::unique_ptr<DedazRenderer> chooseRenderer();

    DedazView();
    explicit DedazView(std::unique_ptr<DedazRenderer> renderer);
    ~DedazView() override;

    DesktopSize preferredSize() const override { return designSize; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace glimmets
