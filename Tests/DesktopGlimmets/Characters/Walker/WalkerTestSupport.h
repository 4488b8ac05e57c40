/*
 * Test helpers for walker views. FakeWalkerArt gives a WalkerArt whose lookups read frames painted
 * in memory; the render helper and countOf inspect what a renderer drew, and shown builds the
 * presentation a test expects. A test fills frames (and, if it wants, notReady) before it hands
 * art to a renderer chooser, because the lookups read both at call time.
 */
#pragma once

#include "Characters/Walker/WalkerArt.h"
#include "Characters/Walker/WalkerRenderer.h"

#include "../RenderedImageTestSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace glimmets::walkertest {

// Frames a test paints itself, each a transparent canvas with one opaque block; `notReady` stems are
// not decoded yet (only the blocking lookup finds them).
class FakeWalkerArt {
public:
    // Each lookup captures this and reads frames and notReady when called. The first returns null
    // for a notReady stem. The second ignores notReady and counts every call in blockingLoads. The
    // third reports only whether the stem is in frames.
    FakeWalkerArt()
        : art([this](const std::string& stem) { return notReady.contains(stem) ? nullptr : find(stem); },
              [this](const std::string& stem) {
                  ++blockingLoads;
                  return find(stem);
              },
              [this](const std::string& stem) { return frames.contains(stem); }) {}
    // Copying is deleted because the lookups capture this: a copy's art would still read the
    // original's frames.
    FakeWalkerArt(const FakeWalkerArt&) = delete;

    void add(const std::string& stem, QSize canvas, QRect block, QColor colour) {
        QImage image(canvas, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(block, colour);
        // The painter is ended before the image is wrapped, so the block is fully painted. A later
        // add with the same stem replaces the frame.
        painter.end();
        frames[stem] = PixelArtImage::make(image);
    }
    void addImage(const std::string& stem, const QImage& image) { frames[stem] = PixelArtImage::make(image); }
    // Every stem with its own colour (the n-th stem (n, 0, 0)) on a 52 x 40 canvas, block on the left.
    void addAll(const std::vector<std::string>& stems) {
        // The colours run from 1: the first stem gets (1, 0, 0) and the second (2, 0, 0). Each
        // block covers x 4 to 23 of the 52-wide canvas.
        int n = 1;
        for (const auto& stem : stems) add(stem, {52, 40}, {4, 0, 20, 40}, QColor(n++, 0, 0));
    }
    // Uses the same numbering as addAll: index i gives red i + 1, so in {"a", "b"} the stem "b" is
    // (2, 0, 0). A stem that is not in the list gives a default, invalid QColor.
    static QColor colourOf(const std::vector<std::string>& stems, const std::string& stem) {
        for (std::size_t i = 0; i < stems.size(); ++i) {
            if (stems[i] == stem) return QColor(static_cast<int>(i) + 1, 0, 0);
        }
        return {};
    }

    std::map<std::string, PixelArtImageRef> frames;
    std::set<std::string> notReady;
    int blockingLoads = 0;
    WalkerArt art;

private:
    PixelArtImageRef find(const std::string& stem) const {
        const auto found = frames.find(stem);
        return found == frames.end() ? nullptr : found->second;
    }
};

// The default 104 x 80 is twice the 52 x 40 canvas that addAll paints.
inline QImage render(const WalkerRenderer& renderer, const WalkerPresentation& presentation, QSize size = {104, 80}) {
    return rendertest::render(renderer, presentation, size);
}

using rendertest::boxOf;

inline int countOf(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Compares the full ARGB value, alpha included, so blended edge pixels do not count.
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour.rgba() ? 1 : 0;
    }
    return count;
}

inline WalkerPresentation shown(WalkerState state, double facing = 1, bool eyesClosed = false, int walkFrame = 0,
                                bool sipping = false) {
    return {state, facing, eyesClosed, walkFrame, sipping};
}

}  // namespace glimmets::walkertest
