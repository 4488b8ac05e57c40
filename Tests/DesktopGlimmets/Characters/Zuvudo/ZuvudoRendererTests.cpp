// Zuvudo's renderers: the frame each figure shows and its fallbacks, how a frame is laid out in short
// and tall views, and the placeholder figure.

#include "Characters/Zuvudo/PixelArtZuvudoRenderer.h"
#include "ZuvudoTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace zuvudotest;
using State = ZuvudoState;

// The box of the pixels that are mostly opaque.
QRect solidBox(const QImage& image) {
    // Starts empty; uniting each pixel of alpha 128 or more grows it to their bounding box, and it
    // stays QRect() when none qualify.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= 128) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Paints a figure into a transparent premultiplied image of the view size, 104 x 80 by default,
// and returns it as straight ARGB32 so pixelColor reads unpremultiplied colours.
QImage draw(const ZuvudoRenderer& renderer, const ZuvudoFigure& figure, QSize size = {104, 80}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.draw(painter, figure, QRectF(QPointF(0, 0), QSizeF(size)));
    // The painter must end before the image is converted and read.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(PixelArtZuvudoRenderer, ShowsTheFrameOfTheFirstMatchingRow) {
    struct Case {
        ZuvudoFigure figure;
        std::string stem;
    };
    // Worked rows: carrying with walk frame 9 gives bone-05, and frame -2 without the bone gives
    // walk-00, so the frame is held within 0 to 5; carrying wins over grabbed and over the blink,
    // and petting with the third field set shows the blink.
    const Case cases[] = {
        {{State::walking, 1, false, 3, true}, "zuvudo-walk-bone-03"},
        {{State::walking, 1, false, 9, true}, "zuvudo-walk-bone-05"},
        {{State::idle, 1, true, 0, true}, "zuvudo-fetch-mouth"},
        {{State::grabbed, 1, false, 0, true}, "zuvudo-fetch-mouth"},
        {{State::grabbed, 1, false, 0, false}, "zuvudo-grabbed"},
        {{State::flying, -1, false, 0, false}, "zuvudo-flying"},
        {{State::landing, 1, false, 0, false}, "zuvudo-landing"},
        {{State::walking, 1, false, -2, false}, "zuvudo-walk-00"},
        {{State::walking, 1, false, 4, false}, "zuvudo-walk-04"},
        {{State::petting, 1, true, 0, false}, "zuvudo-idle-blink"},
        {{State::idle, 1, true, 0, false}, "zuvudo-idle-blink"},
        {{State::idle, 1, false, 0, false}, "zuvudo-idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        EXPECT_EQ(PixelArtZuvudoRenderer::frameStem(c.figure), c.stem);
    }
    // poseNames lists twelve stems in this order; the bone walk stems are not among them.
    EXPECT_EQ(PixelArtZuvudoRenderer::poseNames(),
              (std::vector<std::string>{"zuvudo-idle", "zuvudo-idle-blink", "zuvudo-grabbed", "zuvudo-flying",
                                        "zuvudo-landing", "zuvudo-fetch-mouth", "zuvudo-walk-00", "zuvudo-walk-01",
                                        "zuvudo-walk-02", "zuvudo-walk-03", "zuvudo-walk-04", "zuvudo-walk-05"}));
}

TEST(PixelArtZuvudoRenderer, AMissingFrameFallsBackToTheBoneFrameThenIdleThenThePlaceholder) {
    // FakeFrames records every stem it is asked for and returns only frames put in its map.
    FakeFrames fake;
    const PixelArtZuvudoRenderer renderer(fake.lookup(), QSizeF(52, 40));
    const ZuvudoFigure carrying{State::walking, 1, false, 2, true};
    QImage image = draw(renderer, carrying);
    // With the map empty the lookups go bone walk frame, then fetch-mouth, then idle.
    EXPECT_EQ(fake.asked, (std::vector<std::string>{"zuvudo-walk-bone-02", "zuvudo-fetch-mouth", "zuvudo-idle"}));
    // Nothing decoded: the placeholder, with the bone bar across her middle.
    EXPECT_EQ(image.pixelColor(52, 35).rgb(), PlaceholderZuvudoRenderer::boneColour().rgb());

    fake.asked.clear();
    // With only idle present all three stems are still asked for, and idle's green fills the view.
    fake.frames["zuvudo-idle"] = frame({52, 40}, QRect(0, 0, 52, 40), QColor(10, 200, 10));
    image = draw(renderer, carrying);
    EXPECT_EQ(fake.asked.size(), 3u);
    EXPECT_EQ(image.pixelColor(52, 40), QColor(10, 200, 10));
    // Once fetch-mouth exists the search stops there and idle is not asked for.
    fake.frames["zuvudo-fetch-mouth"] = frame({52, 40}, QRect(0, 0, 52, 40), QColor(200, 10, 10));
    fake.asked.clear();
    image = draw(renderer, carrying);
    EXPECT_EQ(fake.asked, (std::vector<std::string>{"zuvudo-walk-bone-02", "zuvudo-fetch-mouth"}));
    EXPECT_EQ(image.pixelColor(52, 40), QColor(200, 10, 10));

    fake.asked.clear();
    draw(renderer, {State::flying, 1, false, 0, false});
    EXPECT_EQ(fake.asked, (std::vector<std::string>{"zuvudo-flying", "zuvudo-idle"})) << "no bone: straight to idle";
}

TEST(PixelArtZuvudoRenderer, ShortViewsFitTheFigureCutToItsPixelsTallViewsKeepTheCanvasScale) {
    FakeFrames fake;
    // A 52 x 40 frame whose figure is 26 x 10 pixels, with a see-through pixel of alpha 12 beside it.
    QImage image(52, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 25; y < 35; ++y) {
        for (int x = 13; x < 39; ++x) image.setPixelColor(x, y, QColor(20, 60, 220));
    }
    image.setPixelColor(2, 2, QColor(255, 0, 0, 12));
    // PixelArtImage::make wraps the raw image so the fake lookup can return it as the idle frame.
    fake.frames["zuvudo-idle"] = PixelArtImage::make(image);
    const PixelArtZuvudoRenderer renderer(fake.lookup(), QSizeF(52, 40));
    const ZuvudoFigure idle{State::idle, 1, false, 0, false};

    // 104 x 80: the 26 x 10 figure at 4x, on the bottom edge.
    EXPECT_EQ(paintedBox(draw(renderer, idle)), QRect(0, 40, 104, 40));
    // Just under the threshold the figure is still cut out and fitted: 140 x 167 at 140 / 26.
    const QRect fitted = paintedBox(draw(renderer, idle, {140, 167}));
    // A width of 140 over the 26-pixel figure is a scale of about 5.38, so its 10 rows become
    // about 53.8.
    EXPECT_EQ(fitted.width(), 140);
    EXPECT_NEAR(fitted.height(), 140.0 / 26 * 10, 1);
    // Row 166 is the last of the 167-row view: the fitted figure sits on the bottom edge.
    EXPECT_EQ(fitted.bottom(), 166);
    // From 167.5 points every pose keeps the canvas's scale: 168 / 40 = 4.2 against 140 / 52 = 2.69,
    // so the whole canvas is drawn 140 wide, on the bottom edge, the figure in its place within it.
    const double s = 140.0 / 52;
    // solidBox counts only pixels of alpha 128 or more, so the faint pixel at (2, 2) does not
    // widen the box.
    const QRect locked = solidBox(draw(renderer, idle, {140, 168}));
    // In the canvas the figure is 13 pixels in and 5 above the bottom (rows 25 to 34 of 40); at s
    // = 2.69 that gives left about 35, width about 70 and bottom about 154.5.
    EXPECT_NEAR(locked.left(), 13 * s, 1);
    EXPECT_NEAR(locked.width(), 26 * s, 1);
    EXPECT_NEAR(locked.bottom(), 168 - 5 * s, 1);
    EXPECT_NEAR(locked.height(), 10 * s, 1);

    // Edge cases: a zero-width target gives an empty rect, a zero-width source returns the target
    // unchanged, and a source of the canvas size fills the 104 x 80 target exactly.
    EXPECT_EQ(PixelArtZuvudoRenderer::fittedRect({52, 40}, QRectF(0, 0, 0, 80)).size(), QSizeF(0, 0));
    EXPECT_EQ(PixelArtZuvudoRenderer::fittedRect({0, 40}, QRectF(0, 0, 104, 80)), QRectF(0, 0, 104, 80));
    EXPECT_EQ(PixelArtZuvudoRenderer::canvasLockedRect({52, 40}, {52, 40}, QRectF(0, 0, 104, 80)),
              QRectF(0, 0, 104, 80));
}

// Every pixel has alpha 10, so no figure can be cut out and the whole 52 x 40 frame is scaled 2x
// to fill 104 x 80.
TEST(PixelArtZuvudoRenderer, AFrameOfNothingButSeeThroughPixelsIsFittedWhole) {
    FakeFrames fake;
    QImage image(52, 40, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 10));
    fake.frames["zuvudo-idle"] = PixelArtImage::make(image);
    const PixelArtZuvudoRenderer renderer(fake.lookup(), QSizeF(52, 40));
    EXPECT_EQ(paintedBox(draw(renderer, {State::idle, 1, false, 0, false})), QRect(0, 0, 104, 80));
}

TEST(PixelArtZuvudoRenderer, AFigureFacingLeftIsMirrored) {
    FakeFrames fake;
    // A frame whose left half is red and right half blue.
    QImage strip(52, 40, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 52; ++x) strip.setPixelColor(x, y, x < 26 ? QColor(250, 0, 0) : QColor(0, 0, 250));
    }
    fake.frames["zuvudo-flying"] = PixelArtImage::make(strip);
    const PixelArtZuvudoRenderer renderer(fake.lookup(), QSizeF(52, 40));
    QImage right = draw(renderer, {State::flying, 1, false, 0, false});
    QImage left = draw(renderer, {State::flying, -1, false, 0, false});
    // Column 10 of row 40 lies in the left half after a 2x draw; mirrored, the right half's blue
    // is drawn there.
    EXPECT_EQ(right.pixelColor(10, 40), QColor(250, 0, 0));
    EXPECT_EQ(left.pixelColor(10, 40), QColor(0, 0, 250));
}

TEST(PlaceholderZuvudoRenderer, ATealBodyWithAPatchAPawOddEyesAndTheBoneWhileCarrying) {
    const PlaceholderZuvudoRenderer renderer;
    // The body is the view inset by 22 and 12: (22, 12, 60, 56) in a 104 x 80 view.
    EXPECT_EQ(PlaceholderZuvudoRenderer::bodyRect(QRectF(0, 0, 104, 80)), QRectF(22, 12, 60, 56));
    const QColor body = PlaceholderZuvudoRenderer::bodyColour();
    EXPECT_EQ(body, QColor::fromRgbF(0.15f, 0.55f, 0.58f));

    QImage open = draw(renderer, {State::idle, 1, false, 0, false});
    // Sample points in the 104 x 80 view: (30, 20) lies in the body away from the patch, paw and
    // eyes.
    EXPECT_EQ(open.pixelColor(30, 20).rgb(), body.rgb());
    EXPECT_EQ(open.pixelColor(50, 40).rgb(), PlaceholderZuvudoRenderer::patchColour().rgb()) << "patch at the middle";
    EXPECT_EQ(open.pixelColor(35, 58).rgb(), PlaceholderZuvudoRenderer::pawColour().rgb()) << "paw low on the left";
    // Eyes 5 x 5, 28 points below the body's top edge counted from its bottom: rows 35 to 39.
    EXPECT_EQ(open.pixelColor(44, 37).rgb(), PlaceholderZuvudoRenderer::blueEyeColour().rgb());
    EXPECT_EQ(open.pixelColor(58, 37).rgb(), PlaceholderZuvudoRenderer::brownEyeColour().rgb());
    EXPECT_EQ(open.pixelColor(52, 31).rgb(), body.rgb()) << "no bone while her mouth is empty";
    EXPECT_EQ(qAlpha(open.pixel(10, 40)), 0) << "nothing outside the body";

    QImage closed = draw(renderer, {State::walking, 1, true, 3, true});
    // Row 38 is inside the open blue eye, rows 35 to 39, but with the third field set the eyes are
    // left out and the body shows; carrying puts the bone colour at (52, 31).
    EXPECT_EQ(open.pixelColor(44, 38).rgb(), PlaceholderZuvudoRenderer::blueEyeColour().rgb());
    EXPECT_EQ(closed.pixelColor(44, 38).rgb(), body.rgb()) << "closed eyes are not drawn";
    EXPECT_EQ(closed.pixelColor(52, 31).rgb(), PlaceholderZuvudoRenderer::boneColour().rgb());

    QImage left = draw(renderer, {State::idle, -1, false, 0, false});
    // Mirroring maps column x to 103 - x: the paw sampled at 35 moves to 68 and the blue eye at 44
    // to 59.
    EXPECT_EQ(left.pixelColor(104 - 1 - 35, 58).rgb(), PlaceholderZuvudoRenderer::pawColour().rgb())
        << "mirrored: the paw on the right";
    EXPECT_EQ(left.pixelColor(104 - 1 - 44, 37).rgb(), PlaceholderZuvudoRenderer::blueEyeColour().rgb());

    // A QPainter with no device is inactive; drawing through it must return without painting.
    QPainter inactive;
    renderer.draw(inactive, {State::idle, 1, false, 0, false}, QRectF(0, 0, 10, 10));  // no crash, nothing drawn
}

}  // namespace
}  // namespace glimmets
