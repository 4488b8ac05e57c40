/*
 * Turns text sprite sources into ARGB images. `frameImage` lays down base frames, each drawn
 * recursively by the species that owns it, then paints the frame's rows through this species'
 * palette, then applies the frame's offset. `bake` builds every frame and rejects one with no
 * painted pixel or with a fit that would need a fractional scale. It then builds each scaled entry
 * by enlarging an image already in the result, optionally placing it on a larger canvas. Every
 * error is thrown as `SpriteSourceError` with the source file and a line number.
 */
#include "SpriteBaker.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace glimmets {

namespace {

[[noreturn]] void fail(const SpriteFrameSource& frame, const std::string& message) {
    throw SpriteSourceError(frame.file.string() + ":" + std::to_string(std::max(frame.firstRowLine, 1)) + ": " + message);
}

QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Nearest-neighbour enlargement: each output pixel copies source pixel (x / factor, y / factor).
// With a factor of 3, output columns 0 to 2 all come from source column 0.
QImage scaledUp(const QImage& source, int factor) {
    QImage out = blank(source.size() * factor);
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y / factor));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) to[x] = from[x / factor];
    }
    return out;
}

// The scaled frame on its output canvas: on the bottom row, centred.
QImage onCanvas(const QImage& scaled, QSize canvas) {
    QImage out = blank(canvas);
    // The scaled frame is centred horizontally and sits on the bottom edge. For example, a 48-wide
    // frame on a 64-wide canvas starts at column 8, and a 40-high frame on a 64-high canvas starts
    // at row 24.
    const int left = (canvas.width() - scaled.width()) / 2;
    const int top = canvas.height() - scaled.height();
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(top + y));
        std::copy(from, from + scaled.width(), to + left);
    }
    return out;
}

std::string formatScale(double scale) {
    std::ostringstream out;
    // Four significant digits, so a scale of 4/3 prints as "1.333".
    out.precision(4);
    out << scale;
    return out.str();
}

}  // namespace

// Any pixel with nonzero alpha counts as painted. A fully transparent image returns an empty
// `QRect`. The corner-point constructor is inclusive, so a single pixel gives a 1x1 box.
QRect SpriteBaker::opaqueBox(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Takes the smaller of the two ratios so the box fits both ways. A 16x12 box in 64x64 scales by
// min(4, 5.33) = 4. An empty box returns 0.
double SpriteBaker::fittedScale(QSize box, QSize fit) {
    if (box.isEmpty()) return 0;
    return std::min(double(fit.width()) / box.width(), double(fit.height()) / box.height());
}

QImage SpriteBaker::frameImage(const SpriteSpecies& species, const SpriteFrameSource& frame) {
    QImage image = blank(frame.size);
    // Bases are drawn in list order, and only their non-transparent pixels are copied, so a later
    // base covers an earlier one only where it is painted.
    for (const auto& layer : frame.bases) {
        // Without an origin a base sits top-left (a smaller one pads an icon onto a larger canvas); with
        // one, the canvas is a window onto it (an icon cut from a pose).
        // A borrowed frame is drawn by its own folder, in that folder's colours.
        const SpriteSpecies& owner = *species.baseOwner(layer.stem);
        const QImage base = frameImage(owner, *owner.frame(layer.stem));
        const QPoint origin = layer.origin.value_or(QPoint(0, 0));
        for (int y = 0; y < base.height(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(base.constScanLine(y));
            // Base pixel (x, y) lands at (x - origin.x, y - origin.y). Anything left of or above
            // the canvas, or beyond it, is dropped.
            const int ty = y - origin.y();
            if (ty < 0 || ty >= image.height()) continue;
            auto* to = reinterpret_cast<QRgb*>(image.scanLine(ty));
            for (int x = 0; x < base.width(); ++x) {
                const int tx = x - origin.x();
                if (tx >= 0 && tx < image.width() && qAlpha(from[x]) != 0) to[tx] = from[x];
            }
        }
    }
    // The rows are painted over the bases. The empty key leaves what is underneath, and the erase
    // key clears it to transparent, cutting holes in a base.
    for (int y = 0; y < static_cast<int>(frame.rows.size()); ++y) {
        const std::string& row = frame.rows[static_cast<std::size_t>(y)];
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char key = row[static_cast<std::size_t>(x)];
            if (key == SpriteSource::emptyKey) continue;
            if (key == SpriteSource::eraseKey) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // A shared frame is checked against its own folder's palette; painted here, it needs ours.
            const auto colour = species.palette.find(key);
            if (colour == species.palette.end()) {
                throw SpriteSourceError(frame.file.string() + ":" + std::to_string(frame.firstRowLine + y) + ": '" +
                                        std::string(1, key) + "' is not in the palette of " + species.name +
                                        ", which lays this frame under its own");
            }
            line[x] = colour->second.colour;
        }
    }
    // With an offset, every painted pixel moves by it. If even one pixel would land off the
    // canvas, the whole frame fails rather than being clipped.
    if (frame.offsetX == 0 && frame.offsetY == 0) return image;
    QImage shifted = blank(frame.size);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0) continue;
            const int tx = x + frame.offsetX, ty = y + frame.offsetY;
            if (!shifted.rect().contains(tx, ty)) fail(frame, "the offset moves painted pixels off the canvas");
            shifted.setPixel(tx, ty, pixel);
        }
    }
    return shifted;
}

std::map<std::string, QImage> SpriteBaker::bake(const SpriteSpecies& species) {
    std::map<std::string, QImage> out;
    for (const auto& frame : species.frames) {
        QImage image = frameImage(species, frame);
        const QRect box = opaqueBox(image);
        // An empty box means neither the bases nor the rows left a visible pixel.
        if (box.isEmpty()) fail(frame, "nothing is painted");
        if (frame.fit) {
            const double scale = fittedScale(box.size(), *frame.fit);
            // A tolerance of 1e-9 allows for floating-point division. A 20x12 box fitted into
            // 64x64 gives 3.2 and fails.
            if (std::abs(scale - std::round(scale)) > 1e-9) {
                fail(frame, "its painted box is " + std::to_string(box.width()) + "x" + std::to_string(box.height()) +
                                "; fitted into " + std::to_string(frame.fit->width()) + "x" +
                                std::to_string(frame.fit->height()) + " it would be scaled by " + formatScale(scale) +
                                ", not a whole number");
            }
        }
        // The frame is stored unscaled. `fit` only checks that a whole-number scale exists.
        out.emplace(frame.stem, std::move(image));
    }
    // Scaled entries are built after all frames, and `out.at` throws if the source stem is not
    // already in the result.
    for (const auto& scaled : species.scaled) {
        QImage image = scaledUp(out.at(scaled.source), scaled.factor);
        if (scaled.canvas) image = onCanvas(image, *scaled.canvas);
        out.emplace(scaled.stem, std::move(image));
    }
    return out;
}

}  // namespace glimmets
