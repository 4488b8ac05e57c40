#include "GlimmetInteractiveEyePixelBuilder.h"

#include "PixelArtBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace glimmets {

namespace {

using namespace GlimmetInteractiveEyePixelBuilder;

constexpr int neighbourhoodRadius = 2;  // the 5 x 5 block around a pixel

// Rows top to bottom, four premultiplied bytes per pixel, red first.
struct Bitmap {
    QImage image;

    int width() const { return image.width(); }
    int height() const { return image.height(); }
    const std::uint8_t* pixel(int column, int row) const { return image.constScanLine(row) + column * 4; }
    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < width() && row < height(); }

    bool isPupil(int column, int row) const {
        const std::uint8_t* p = pixel(column, row);
        return p[3] > opaqueAlphaAbove && p[0] <= pupilChannelMaximum && p[1] <= pupilChannelMaximum &&
               p[2] <= pupilChannelMaximum;
    }
    bool isWhite(int column, int row) const {
        const std::uint8_t* p = pixel(column, row);
        return p[3] > opaqueAlphaAbove && p[0] > whiteChannelAbove && p[1] > whiteChannelAbove &&
               p[2] > whiteChannelAbove;
    }
};

std::optional<Bitmap> bitmap(const QImage& image) {
    QImage working = PixelArt::workingBitmap(image);
    if (working.isNull()) return std::nullopt;
    return Bitmap{std::move(working)};
}

struct Point {
    int column = 0;
    int row = 0;
};

struct Move {
    Point source;
    Point target;
};

// The white pixel that fills a vacated pupil pixel: in the first row of its 5 x 5 block that holds
// any white, the rightmost white pixel.
std::optional<Point> fillSource(const Bitmap& input, Point at) {
    for (int dy = -neighbourhoodRadius; dy <= neighbourhoodRadius; ++dy) {
        std::optional<Point> found;
        for (int dx = -neighbourhoodRadius; dx <= neighbourhoodRadius; ++dx) {
            const Point p{at.column + dx, at.row + dy};
            if (input.contains(p.column, p.row) && input.isWhite(p.column, p.row)) found = p;
        }
        if (found) return found;
    }
    return std::nullopt;
}

// Moves by (dx, dy) in image rows, which run from the top.
std::optional<QImage> shiftPupils(const Bitmap& input, const std::vector<GlimmetInteractiveEyeSocket>& sockets, int dx,
                                  int dy) {
    std::vector<Move> moves;
    for (const auto& socket : sockets) {
        if (socket.x0 < 0 || socket.y0 < 0 || socket.x1 >= input.width() || socket.y1 >= input.height()) continue;
        const int top = input.height() - 1 - socket.y1;
        const int bottom = input.height() - 1 - socket.y0;
        for (int row = top; row <= bottom; ++row) {
            for (int column = socket.x0; column <= socket.x1; ++column) {
                if (!input.isPupil(column, row) || !fillSource(input, {column, row})) continue;
                const Point target{column + dx, row + dy};
                if (target.column < socket.x0 || target.column > socket.x1 || target.row < top || target.row > bottom) {
                    continue;
                }
                moves.push_back({{column, row}, target});
            }
        }
    }
    if (moves.empty()) return std::nullopt;

    QImage copy = input.image.copy();
    if (copy.isNull()) return std::nullopt;
    auto write = [&copy](Point at, const std::uint8_t* bytes) { std::memcpy(copy.scanLine(at.row) + at.column * 4, bytes, 4); };
    // Every erase before any paint, so that a pupil pixel moving onto another's old place keeps
    // the pupil colour there.
    for (const auto& move : moves) {
        const Point fill = *fillSource(input, move.source);
        write(move.source, input.pixel(fill.column, fill.row));
    }
    for (const auto& move : moves) write(move.target, input.pixel(move.source.column, move.source.row));
    return copy;
}

}  // namespace

std::map<GlimmetInteractiveEyeGaze, QImage> GlimmetInteractiveEyePixelBuilder::variants(
    const QImage& image, const std::vector<GlimmetInteractiveEyeSocket>& sockets, int pixelStep) {
    std::map<GlimmetInteractiveEyeGaze, QImage> result{{GlimmetInteractiveEyeGaze::center, image}};
    if (sockets.empty()) return result;
    const auto input = bitmap(image);
    if (!input) return result;
    // A step beyond the image moves nothing, whatever its size; clamping also keeps sums in range.
    const long long magnitude = std::llabs(static_cast<long long>(pixelStep));
    const int step = static_cast<int>(std::clamp<long long>(magnitude, 1, std::max(input->width(), input->height())));
    // Rows count from the top: looking up moves the pupils toward row 0.
    const struct {
        GlimmetInteractiveEyeGaze gaze;
        int dx;
        int dy;
    } directions[] = {
        {GlimmetInteractiveEyeGaze::left, -step, 0},
        {GlimmetInteractiveEyeGaze::right, step, 0},
        {GlimmetInteractiveEyeGaze::up, 0, -step},
        {GlimmetInteractiveEyeGaze::down, 0, step},
    };
    for (const auto& direction : directions) {
        if (auto shifted = shiftPupils(*input, sockets, direction.dx, direction.dy)) {
            result.emplace(direction.gaze, std::move(*shifted));
        }
    }
    return result;
}

}  // namespace glimmets
