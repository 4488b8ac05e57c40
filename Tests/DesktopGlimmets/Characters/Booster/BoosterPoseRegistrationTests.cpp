// Rirarez's measured pose layout over images made here: what counts as opaque and as head, the
// degenerate and fallback cases, every pose scaled to the idle head and stood on its feet line, the
// canvas around them, the placement of a stem in a view, and one scan per stem.

#include "Characters/Booster/BoosterPoseRegistration.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace glimmets {
namespace {

namespace Poses = BoosterPoseRegistration;
using Metrics = Poses::Metrics;

const QColor headBlue(0x8c, 0xd8, 0xf5);
const QColor suit(0xe8, 0x74, 0x3c);

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void fill(QImage& image, QRect area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) image.setPixelColor(x, y, colour);
    }
}

// A figure: a head `head` pixels across on a body, the lowest painted row `feet` rows above the bottom.
QImage figure(int width, int height, int left, int head, int feet, int bodyHeight = 10) {
    QImage image = canvas(width, height);
    const int bottom = height - 1 - feet;
    fill(image, QRect(left, bottom - bodyHeight + 1, head, bodyHeight), suit);
    fill(image, QRect(left, bottom - bodyHeight - head + 1, head, head), headBlue);
    return image;
}

TEST(BoosterPoseRegistration, HeadPixelsAreTheLightBlueOnPremultipliedBytes) {
    struct Case {
        int r, g, b;
        bool head;
    };
    for (const Case c : {Case{140, 216, 245, true}, Case{169, 191, 245, true}, Case{170, 216, 245, false},
                         Case{140, 190, 245, false}, Case{140, 216, 210, false}, Case{160, 216, 220, false},
                         Case{108, 195, 232, true}}) {
        EXPECT_EQ(Poses::isHeadPixel(c.r, c.g, c.b), c.head) << c.r << "," << c.g << "," << c.b;
    }
    // Half-covered light blue is opaque (alpha 200) but, premultiplied, too dark to be head.
    QImage image = canvas(10, 10);
    fill(image, QRect(2, 2, 6, 3), QColor(0x8c, 0xd8, 0xf5, 200));
    fill(image, QRect(4, 5, 2, 2), QColor(0x8c, 0xd8, 0xf5, 127));  // below 128: not opaque
    const Metrics m = Poses::measure(image);
    EXPECT_EQ(m.headDiameter, 3) << "no head: the opaque box's height";
    EXPECT_EQ(m.feetFromBottom, 5);
    EXPECT_EQ(m.centerX, 4.5);
}

TEST(BoosterPoseRegistration, MeasuresTheWidestHeadRowTheCentreAndTheFeet) {
    const QImage image = figure(40, 40, 10, 12, 3);
    EXPECT_EQ(Poses::measure(image), (Metrics{40, 40, 12, 15.5, 3}));
    QImage wider = image;
    fill(wider, QRect(8, 20, 1, 1), headBlue);  // one row's head runs from 8 to 21
    EXPECT_EQ(Poses::measure(wider).headDiameter, 14);
}

TEST(BoosterPoseRegistration, DegenerateAndEmptyImagesMeasureAsSet) {
    EXPECT_EQ(Poses::measure(QImage()), (Metrics{1, 1, 1, 0.5, 0}));
    EXPECT_EQ(Poses::measure(canvas(30, 20)), (Metrics{30, 20, 20, 15, 0}));
}

struct Images {
    std::map<std::string, QImage> byStem;
    Poses::ImageLookup lookup() const {
        return [this](const std::string& stem) {
            const auto found = byStem.find(stem);
            return found == byStem.end() ? QImage() : found->second;
        };
    }
};

TEST(BoosterPoseRegistration, WithoutAUsableIdleTheLayoutIsTheFallbackBox) {
    Poses::MetricCache cache;
    Images none;
    none.byStem["booster-walk-00"] = figure(40, 40, 10, 12, 0);
    const BoosterPoseLayout fallback = Poses::buildLayout(none.lookup(), cache);
    EXPECT_EQ(fallback.canvasSize, (DesktopSize{104, 80}));
    EXPECT_EQ(fallback.rects, (decltype(fallback.rects){{"booster-idle", DesktopRect{0, 0, 104, 80}}}));
    Images dot;
    dot.byStem["booster-idle"] = canvas(1, 1);
    EXPECT_EQ(Poses::buildLayout(dot.lookup(), cache), fallback);
}

TEST(BoosterPoseRegistration, EveryPoseGetsTheIdleHeadSizeCentreAndFeetLine) {
    Poses::MetricCache cache;
    Images images;
    images.byStem["booster-idle"] = figure(40, 40, 10, 12, 0);       // idle: 2 pt per pixel
    images.byStem["booster-flying"] = figure(60, 60, 30, 24, 10);    // head twice as many pixels
    images.byStem["booster-walk-03"] = canvas(40, 40);               // nothing painted: its own size as the head
    images.byStem["booster-grabbed"] = QImage();                     // missing: no entry
    const BoosterPoseLayout layout = Poses::buildLayout(images.lookup(), cache);

    const DesktopRect idle = layout.rects.at("booster-idle");
    EXPECT_DOUBLE_EQ(idle.width, 80);
    EXPECT_DOUBLE_EQ(idle.height, 80);
    const DesktopRect flying = layout.rects.at("booster-flying");
    // Head 24 px must be 24 pt (the idle's 12 px at 2 pt): the 60 px image is 60 pt high.
    EXPECT_DOUBLE_EQ(flying.height, 60);
    EXPECT_DOUBLE_EQ(flying.width, 60);
    // Centre columns on one anchor: idle 15.5/40 of 80 pt, flying 41.5/60 of 60 pt.
    EXPECT_DOUBLE_EQ(idle.minX() + 80 * 15.5 / 40, flying.minX() + 60 * 41.5 / 60);
    // Feet on the idle's feet line: 10 rows of 60 above the flying rect's bottom.
    EXPECT_DOUBLE_EQ(flying.minY() + 10, idle.minY());
    EXPECT_FALSE(layout.rects.contains("booster-grabbed"));
    EXPECT_TRUE(layout.rects.contains("booster-walk-03"));

    // The canvas: the union widened by 2 on each side, from the feet line − 2 to the top + 2.
    double minX = 1e9, maxX = -1e9, maxY = -1e9;
    for (const auto& [stem, rect] : layout.rects) {
        minX = std::min(minX, rect.minX());
        maxX = std::max(maxX, rect.maxX());
        maxY = std::max(maxY, rect.maxY());
    }
    EXPECT_DOUBLE_EQ(minX, 2);
    EXPECT_DOUBLE_EQ(layout.canvasSize.width, maxX + 2);
    EXPECT_DOUBLE_EQ(layout.canvasSize.height, maxY + 2);
    EXPECT_DOUBLE_EQ(idle.minY(), 2);
}

TEST(BoosterPoseRegistration, AWideIdleFillsTheBoxWidth) {
    Poses::MetricCache cache;
    Images images;
    images.byStem["booster-idle"] = figure(80, 40, 10, 12, 0);
    const BoosterPoseLayout layout = Poses::buildLayout(images.lookup(), cache);
    EXPECT_DOUBLE_EQ(layout.rects.at("booster-idle").width, 104);
    EXPECT_DOUBLE_EQ(layout.rects.at("booster-idle").height, 52);
    EXPECT_EQ(layout.canvasSize, (DesktopSize{108, 56}));
}

TEST(BoosterPoseRegistration, EachStemIsMeasuredOnce) {
    Poses::MetricCache cache;
    Images images;
    images.byStem["booster-idle"] = figure(40, 40, 10, 12, 0);
    images.byStem["booster-landing"] = figure(40, 40, 12, 12, 0);
    Poses::buildLayout(images.lookup(), cache);
    EXPECT_EQ(cache.measuredCount(), 2);
    images.byStem["booster-idle"] = figure(40, 40, 0, 30, 0);  // a later image of a stem is not measured again
    const BoosterPoseLayout again = Poses::buildLayout(images.lookup(), cache);
    EXPECT_EQ(cache.measuredCount(), 2);
    EXPECT_DOUBLE_EQ(again.rects.at("booster-idle").width, 80);
}

TEST(BoosterPoseRegistration, AStemIsPlacedScaledCentredAndOnTheBottom) {
    const BoosterPoseLayout layout{{{"booster-idle", {10, 0, 40, 80}}, {"booster-flying", {0, 10, 60, 40}}},
                                   DesktopSize{60, 80}};
    // Twice the canvas, in a wider view: scale 2, centred across.
    const DesktopRect bounds{0, 0, 200, 160};
    EXPECT_EQ(Poses::dest("booster-flying", layout, bounds), (DesktopRect{40, 20, 120, 80}));
    EXPECT_EQ(Poses::dest("booster-idle", layout, bounds), (DesktopRect{60, 0, 80, 160}));
    EXPECT_EQ(Poses::dest("booster-grabbed", layout, bounds), Poses::dest("booster-idle", layout, bounds))
        << "a stem without an entry takes the idle's place";
    const BoosterPoseLayout bare{{}, DesktopSize{60, 80}};
    EXPECT_EQ(Poses::dest("booster-grabbed", bare, bounds), (DesktopRect{40, 0, 120, 160}));
    EXPECT_EQ(Poses::dest("booster-idle", layout, DesktopRect{0, 0, 1, 50}), (DesktopRect{0, 0, 1, 50}));
}

}  // namespace
}  // namespace glimmets
