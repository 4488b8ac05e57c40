#pragma once

#include "ZuzoroRozavRenderer.h"

#include <QColor>

#include <vector>

namespace glimmets {

// The creature drawn from a few filled shapes, for when its sprites are not installed or not ready.
// Each species brings its own table of shapes; eyes are shapes that show only while open.
class ZuzoroRozavPlaceholderRenderer : public ZuzoroRozavRenderer {
public:
    // One filled shape, placed from the body rectangle b (the destination inset by the table's
    // insets) in y-up coordinates: x from b's min, mid or max x, y from b's min (feet), mid or max y.
    struct Shape {
        enum class Kind { body, rectangle, oval };
        enum class FromX { minX, midX, maxX };
        enum class FromY { minY, midY, maxY };

        Kind kind = Kind::rectangle;
        FromX fromX = FromX::midX;
        double dx = 0;
        FromY fromY = FromY::minY;
        double dy = 0;
        double width = 0;  // the body fills b: no offsets or size
        double height = 0;
        QColor colour;
        bool onlyWithOpenEyes = false;
        double cornerRadius = 0;  // a rectangle's rounded corners
    };

    struct Shapes {
        double horizontalInset = 28;
        double verticalInset = 10;
        double bodyCornerRadius = 8;
        std::vector<Shape> shapes;  // painted in order
    };

    explicit ZuzoroRozavPlaceholderRenderer(Shapes shapes) : shapes_(std::move(shapes)) {}

    void draw(QPainter& painter, const ZuzoroRozavPresentation& presentation, const QRectF& rect) const override;

    const Shapes& shapes() const { return shapes_; }
    // Every colour the table paints, in order, each once.
    std::vector<QColor> colours() const;

private:
    Shapes shapes_;
};

}  // namespace glimmets
