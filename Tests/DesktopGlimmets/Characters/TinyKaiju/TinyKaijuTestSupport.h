#pragma once

#include "Characters/TinyKaiju/TinyKaijuArt.h"
#include "Characters/TinyKaiju/TinyKaijuRenderer.h"

#include "../RenderedImageTestSupport.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <map>
#include <set>
#include <string>

namespace glimmets::kaijutest {

// Frames a test paints itself: each a transparent canvas with one opaque block. Stems listed in
// `notReady` are not decoded yet (only the blocking lookup finds them); blocking lookups are counted.
class FakeKaijuArt {
public:
    FakeKaijuArt()
        : art([this](const std::string& stem) { return notReady.contains(stem) ? nullptr : find(stem); },
              [this](const std::string& stem) {
                  ++blockingLoads[stem];
                  return find(stem);
              },
              [this](const std::string& stem) { return frames.contains(stem); }) {}
    FakeKaijuArt(const FakeKaijuArt&) = delete;

    // A canvas of `canvas` pixels with the block `body` (x, y from the top-left) painted in `colour`.
    void add(const std::string& stem, QSize canvas, QRect body, QColor colour) {
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(body, colour);
        painter.end();
        frames[stem] = PixelArtImage::make(image);
    }
    void addImage(const std::string& stem, const QImage& image) { frames[stem] = PixelArtImage::make(image); }

    std::map<std::string, PixelArtImageRef> frames;
    std::set<std::string> notReady;
    std::map<std::string, int> blockingLoads;
    TinyKaijuArt art;

    int totalBlockingLoads() const {
        int total = 0;
        for (const auto& [stem, count] : blockingLoads) total += count;
        return total;
    }

private:
    PixelArtImageRef find(const std::string& stem) const {
        const auto found = frames.find(stem);
        return found == frames.end() ? nullptr : found->second;
    }
};

inline QImage render(const TinyKaijuRenderer& renderer, const TinyKaijuPresentation& presentation, QSize size = {104, 104}) {
    return rendertest::render(renderer, presentation, size);
}

using rendertest::boxOf;
using rendertest::paintedBox;

inline TinyKaijuPresentation shown(TinyKaijuState state, double facing = 1, bool eyesClosed = false, int walkFrame = 0,
                                   int action = 0, int actionFrame = 0) {
    return {state, facing, eyesClosed, walkFrame, action, actionFrame};
}

}  // namespace glimmets::kaijutest
