/*
 * Test helpers for the duck view. FakeDuckArt paints one opaque block per frame into a transparent
 * image and serves the frames through the two lookups of a KeyboardDuckArt, while noArt serves
 * none. grab renders a widget into an image, and countColour counts its fully opaque pixels of one
 * colour, so tests can check what was drawn.
 */
#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckGlimmetView.h"
#include "Runtime/Rendering/PixelArtImage.h"
#include "../RenderedImageTestSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <map>
#include <set>
#include <string>

namespace glimmets::ducktest {

// Frames a test paints itself, each a canvas with one opaque block; stems in `notReady` exist but are
// not decoded yet.
struct FakeDuckArt {
    // Frames are keyed by stem; calling add again with the same stem replaces the earlier frame.
    std::map<std::string, PixelArtImageRef> frames;
    std::set<std::string> notReady;

    // The canvas starts transparent and only the `body` rectangle is filled, so for example a 4×3
    // body leaves twelve opaque pixels.
    void add(const std::string& stem, QSize canvas, QRect body, QColor colour) {
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(body, colour);
        painter.end();
        frames[stem] = PixelArtImage::make(image);
    }

    // Both lambdas capture `this`, so this FakeDuckArt must outlive the returned art. The first
    // lookup returns null for stems in `notReady` or unknown stems. The second checks `frames`
    // only, so a not-ready stem still reports as present.
    KeyboardDuckArt art() {
        return {[this](const std::string& stem) -> PixelArtImageRef {
                    if (notReady.contains(stem)) return nullptr;
                    const auto found = frames.find(stem);
                    return found == frames.end() ? nullptr : found->second;
                },
                [this](std::string_view stem) { return frames.contains(std::string(stem)); }};
    }
};

// No frames at all.
inline KeyboardDuckArt noArt() {
    return {[](const std::string&) { return PixelArtImageRef(); }, [](std::string_view) { return false; }};
}

// The view drawn into an image of its size.
inline QImage grab(QWidget& view) {
    // The view is painted onto a transparent premultiplied canvas and then converted to plain
    // ARGB32, so `pixel()` values compare directly with unpremultiplied colours.
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

using rendertest::paintedBox;

inline int countColour(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only pixels with alpha 255 whose RGB matches, with alpha masked off both sides, are
            // counted. Partly transparent edge pixels never count.
            if ((image.pixel(x, y) & 0xffffff) == (colour.rgb() & 0xffffff) && qAlpha(image.pixel(x, y)) == 255) ++count;
        }
    }
    return count;
}

}  // namespace glimmets::ducktest
