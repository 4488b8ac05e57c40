/*
 * Shared helpers for the keyboard stage tests. FakeStageArt is an art source whose frames the test
 * paints itself. keyIntent and lit build a one-key intent and a lit snapshot. blended, near,
 * countNear and countIf predict colours and count pixels. The callbacks that art() returns capture
 * the FakeStageArt itself, so it must outlive whatever holds them.
 */
#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckStageArt.h"
#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardLightStateEngine.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace glimmets::stagetest {

// Frames the test paints itself; every preload is recorded.
struct FakeStageArt {
    // Each painted frame is stored under its stem; adding a stem again replaces its frame.
    std::map<std::string, PixelArtImageRef> frames;
    // Records each preload request's stem list, in call order.
    std::vector<std::vector<std::string>> preloads;

    void add(const std::string& stem, QSize canvas, QRect body, QColor colour) {
        QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
        // The canvas starts transparent, so only the body rectangle is opaque.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(body, colour);
        painter.end();
        frames[stem] = PixelArtImage::make(image);
    }

    KeyboardDuckStageArt art() {
        // Looking up an unknown stem returns nullptr rather than inserting an entry.
        return {[this](const std::string& stem) -> PixelArtImageRef {
                    const auto found = frames.find(stem);
                    return found == frames.end() ? nullptr : found->second;
                },
                [this](const std::vector<std::string>& stems) { preloads.push_back(stems); }};
    }
};

// One exact key struck in a generation.
inline KeyboardInputPresentationIntent keyIntent(const KeyboardKeyID& key, std::uint64_t generation = 0,
                                                 KeyboardSemanticModifierFlags modifiers = {}) {
    KeyboardInputPresentationIntent intent;
    intent.pressedKeyIDs = {key};
    // The struck key is both the only pressed key and the latest exact target.
    intent.latestExactTargetKeyID = key;
    intent.modifiers = modifiers;
    intent.intensityTier = KeyboardSemanticActivityIntensityTier::singleTap;
    intent.generation = KeyboardSemanticInputGeneration{generation};
    intent.sourceMode = KeyboardSemanticInputSourceMode::exact;
    return intent;
}

// Keys lit at one intensity, with a board glow.
inline KeyboardPresentationSnapshot lit(std::initializer_list<const char*> keys, double intensity = 1,
                                        double board = 0) {
    KeyboardPresentationSnapshot snapshot;
    // Every listed key gets a pressed highlight at the same intensity; an empty list leaves only
    // the board glow.
    for (const char* key : keys) snapshot.set(KeyboardHighlight(intensity, KeyboardHighlightPhase::pressed), KeyboardKeyID(key));
    snapshot.boardIntensity = board;
    return snapshot;
}

// The pixel `over` shows where `colour` is laid on it at `alpha`.
inline QRgb blended(QColor over, QColor colour, double alpha) {
    // Each channel is a linear mix, rounded to the nearest integer; for example, a channel of 90
    // under 0 at alpha 0.5 gives lround(45) = 45. Alpha 0 returns the pixel below unchanged.
    const auto mix = [&](int below, int above) {
        return static_cast<int>(std::lround(below * (1 - alpha) + above * alpha));
    };
    return qRgb(mix(over.red(), colour.red()), mix(over.green(), colour.green()), mix(over.blue(), colour.blue()));
}

// Compares red, green and blue only, ignoring alpha; each channel may differ by at most the
// tolerance.
inline bool near(QRgb a, QRgb b, int tolerance = 3) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline int countNear(const QImage& image, const QRect& area, QRgb colour, int tolerance = 3) {
    int count = 0;
    // The area is clipped to the image first, and the loops use QRect's inclusive bottom and right
    // edges.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (near(image.pixel(x, y), colour, tolerance)) ++count;
        }
    }
    return count;
}

inline int countIf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

}  // namespace glimmets::stagetest
