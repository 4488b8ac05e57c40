#pragma once

#include "Characters/WindowWasher/WindowWasherModel.h"
#include "Runtime/Rendering/PixelArtImage.h"

#include <QRectF>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace glimmets {

// What the Window Washer's view draws: the model's state and the values his pose follows.
struct WindowWasherDrawing {
    WindowWasherState state = WindowWasherState::descending;
    double wipeStroke = 0;    // [-1, 1], the squeegee arm
    bool showsLadder = false;
    double facing = 1;        // +1 right, -1 left (0 counts as right)
    double climbed = 0;       // pt up the ladder
    double ladderHeight = 0;  // pt

    bool operator==(const WindowWasherDrawing&) const = default;
};

// Draws the Window Washer into a rectangle of his view (widget coordinates, y down): his body in the
// bottom 80 points (times the display's k), raised by the height climbed while his ladder stands.
// Renderers leave the painter as they found it and draw nothing on an inactive painter.
class WindowWasherRenderer {
public:
    virtual ~WindowWasherRenderer() = default;
    virtual void draw(QPainter& painter, const WindowWasherDrawing& drawing, const QRectF& rect) const = 0;

    // The display's enlargement of the design: 2.1 in an enlarged panel, else 1.
    static double enlargement(const WindowWasherDrawing& drawing, const QRectF& rect);
    // Two wooden rails and rungs every 14 points, from the bottom of the rectangle up `height` points
    // (at least 40).
    static void drawLadder(QPainter& painter, const QRectF& rect, double height);
};

// The placeholder: a washer in blue overalls and a yellow hard hat on his plank, ropes up to the top of
// the view while he rides, the squeegee in his right hand following the stroke.
class PlaceholderWindowWasherRenderer final : public WindowWasherRenderer {
public:
    void draw(QPainter& painter, const WindowWasherDrawing& drawing, const QRectF& rect) const override;
};

// His pictures by state, each falling back to "washer-idle" ("washer-cleaning" first to
// "washer-descending"), mirrored by his facing, fitted into his body's rectangle and tilted by the
// stroke while he cleans; the placeholder while none is ready.
class PixelArtWindowWasherRenderer final : public WindowWasherRenderer {
public:
    using ReadyImage = std::function<PixelArtImageRef(const std::string& stem)>;

    static constexpr const char* splashStem = "washer-splash";
    // The pictures the view needs before it takes this renderer.
    static std::vector<std::string> requiredStems();
    // Every picture the washer and his splash ask for.
    static std::vector<std::string> allStems();

    // Without a lookup the images come from the application's pixel-art loader.
    explicit PixelArtWindowWasherRenderer(ReadyImage readyImage = {});

    void draw(QPainter& painter, const WindowWasherDrawing& drawing, const QRectF& rect) const override;
    PixelArtImageRef image(WindowWasherState state) const;

    const PlaceholderWindowWasherRenderer& fallback() const { return fallback_; }

private:
    PlaceholderWindowWasherRenderer fallback_;
    ReadyImage readyImage_;
};

}  // namespace glimmets
