// The gag props and the fish plate of the grumpy cats, drawn offscreen: from fake prop images in a
// resource folder of the test's own, or from their stand-in shapes where the images are missing.

#include "Characters/OverlyGrumpyCats/SpringLoadedGagPropArt.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtStore.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QImage>
#include <QPainter>

#include <functional>

namespace glimmets {
namespace {

using namespace testsupport;

// Images are canvas × canvas pixels, one pixel per design point.
constexpr int canvas = 200;

// Turns 0–1 components into an opaque QRgb through QColor's float path, the same rounding a
// painter gets from QColor::fromRgbF.
QRgb opaque(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)).rgb(); }

// A resource folder holding only the given stems, each a solid square of its colour.
struct FakeArt {
    // As a member, the folder is destroyed only after the destructor body has already pointed art
    // loading back at the shipped bundle.
    TemporaryDirectory folder;
    explicit FakeArt(const std::vector<std::pair<std::string, QRgb>>& images) {
        for (const auto& [stem, colour] : images) {
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(colour);
            image.save(QString::fromStdString((folder / (stem + ".png")).string()));
        }
        ModulePNG::useBundleRoot(folder.path());
        // Evicting the shared store drops images cached by earlier tests, so the lookups below
        // load from this folder.
        PixelArtStore::shared().evictForMemoryPressure(true);
        // Each stem is loaded once up front, so the drawing calls find it in the store.
        for (const auto& image : images) PixelArt::image(image.first);
    }
    // Restores the shipped art so later tests do not see the fake folder.
    ~FakeArt() { arttest::useShippedBundle(); }
};

// Draws in design points, y up, one image pixel per point.
QImage draw(const std::function<void(QPainter&)>& paint) {
    QImage image(canvas, canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The translate and flip map design y to 200 − y, so design y 0 lands on the bottom row, 199.
    painter.translate(0, canvas);
    painter.scale(1, -1);
    paint(painter);
    painter.end();
    // The image is converted to unpremultiplied ARGB so pixel() returns straight colours for
    // comparison.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The box of the pixels of one colour, in design points (y up); empty when there are none.
QRectF box(const QImage& image, QRgb colour) {
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // RGB is compared with alpha forced on, and the pixel itself must be fully opaque, so
            // anti-aliased edges are left out of the box.
            if ((image.pixel(x, y) | 0xff000000) == (colour | 0xff000000) && qAlpha(image.pixel(x, y)) == 255) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    if (found.isEmpty()) return {};
    // Rows are turned back into design y, which counts up: a box whose bottom row is 199 starts at
    // y 0.
    return QRectF(found.left(), image.height() - 1 - found.bottom(), found.width(), found.height());
}

bool paintedAt(const QImage& image, DesktopPoint p, QRgb colour) {
    // The point is truncated to a pixel. For example, (112.5, 116.5) reads column 112 and row 199
    // − 116 = 83.
    const QRgb pixel = image.pixel(int(p.x), canvas - 1 - int(p.y));
    return qAlpha(pixel) == 255 && (pixel & 0xffffff) == (colour & 0xffffff);
}

const DesktopPoint anchor{100, 100};

TEST(SpringLoadedGagPropArt, EachImageFillsItsSquare) {
    catalogtest::ensureWidgetApplication();
    const QRgb feather = qRgb(10, 200, 30), open = qRgb(20, 30, 220), closed = qRgb(200, 200, 20),
               tuft = qRgb(120, 20, 120), crown = qRgb(250, 140, 0), plate = qRgb(0, 150, 150);
    FakeArt art({{"tiny-fury-feather", feather},
                 {"princess-displeasure-mirror-open", open},
                 {"princess-displeasure-mirror-closed", closed},
                 {"princess-displeasure-tuft", tuft},
                 {"sir-hissington-crown", crown},
                 {"grumbleton-fish-plate", plate}});

    QImage image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawFeather(p, MightyRoarFeather{{4, 14}, true, false}, anchor, {});
    });
    // The anchor plus offset is (104, 114); a 16 × 16 square centred there starts at (96, 106).
    EXPECT_EQ(box(image, feather), QRectF(96, 106, 16, 16)) << "16 × 16, centred on the anchor + offset";

    image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawBeautyProps(p, BeautyEmergencyProps{{16, 22}, true, true, DesktopPoint{2, 30}, true},
                                                anchor, {});
    });
    // The open mirror is 52 points square, centred on anchor + (16, 22) = (116, 122). The tuft is
    // 36 points square, centred on anchor + (2, 30) = (102, 130).
    EXPECT_EQ(box(image, open), QRectF(90, 96, 52, 52));
    EXPECT_EQ(box(image, tuft), QRectF(84, 112, 36, 36));
    image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawBeautyProps(p, BeautyEmergencyProps{{14, 18}, false, true, std::nullopt, true},
                                                anchor, {});
    });
    // The closed mirror is 44 points square, centred on (114, 118), and a nullopt tuft position
    // draws no tuft.
    EXPECT_EQ(box(image, closed), QRectF(92, 96, 44, 44));
    EXPECT_TRUE(box(image, tuft).isEmpty());

    image = draw([&](QPainter& p) { SpringLoadedGagPropArt::drawCrown(p, RoyalCrown{{0, 20}, false, 0}, anchor, {}); });
    // The crown is 48 points square, centred on anchor + (0, 20) = (100, 120).
    EXPECT_EQ(box(image, crown), QRectF(76, 96, 48, 48));

    const DesktopRect layout{0, 60, 160, 120};
    image = draw([&](QPainter& p) { SpringLoadedFishPlateArt::draw(p, 0, layout); });
    EXPECT_EQ(SpringLoadedFishPlateArt::square(0, layout), (DesktopRect{94, -21, 56, 56}));
    // The square runs from y −21 to 35, so only its top 35 points land on the canvas.
    EXPECT_EQ(box(image, plate), QRectF(94, 0, 56, 35)) << "the part above the bottom edge";
    // Phase 0.5 lowers the square by half of 54 + 56, which is 55 points.
    EXPECT_EQ(SpringLoadedFishPlateArt::square(0.5, layout).y, -21 - 0.5 * (54 + 56));
    image = draw([&](QPainter& p) { SpringLoadedFishPlateArt::draw(p, 1, layout); });
    // At phase 1 the square sits 110 points lower, reaching only to y −75, so nothing is drawn.
    EXPECT_TRUE(box(image, plate).isEmpty()) << "fallen out of view";
}

TEST(SpringLoadedGagPropArt, MissingImagesDrawTheStandInShapes) {
    catalogtest::ensureWidgetApplication();
    FakeArt none({});
    const QRgb vane = opaque(0.96, 0.94, 0.88), quill = opaque(0.45, 0.38, 0.32), squeak = opaque(0.15, 0.12, 0.14);
    QImage image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawFeather(p, MightyRoarFeather{{4, 14}, true, true}, anchor, {});
    });
    EXPECT_EQ(box(image, vane), QRectF(101, 114, 7, 7));
    EXPECT_EQ(box(image, quill), QRectF(104, 111, 1, 4)) << "the quill under the vane";
    EXPECT_TRUE(paintedAt(image, {112.5, 116.5}, squeak));
    EXPECT_TRUE(paintedAt(image, {115.5, 124.5}, squeak));

    const QRgb frame = opaque(0.72, 0.28, 0.45), glass = opaque(0.90, 0.94, 0.96), handle = opaque(0.93, 0.45, 0.62),
               fur = opaque(0.96, 0.95, 0.93);
    image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawBeautyProps(p, BeautyEmergencyProps{{16, 22}, true, true, DesktopPoint{-16, 28}, true},
                                                anchor, {});
    });
    EXPECT_EQ(box(image, glass), QRectF(118, 124, 6, 8));
    EXPECT_EQ(box(image, handle), QRectF(124, 126, 2, 4));
    EXPECT_FALSE(box(image, frame).isEmpty());
    EXPECT_EQ(box(image, fur), QRectF(82, 128, 6, 6));
    image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawBeautyProps(p, BeautyEmergencyProps{{0, 0}, false, false, std::nullopt, true},
                                                anchor, {});
    });
    EXPECT_TRUE(box(image, handle).isEmpty()) << "a hidden mirror draws nothing";

    const QRgb gold = opaque(0.93, 0.76, 0.22), jewel = opaque(0.72, 0.16, 0.18);
    image = draw([&](QPainter& p) { SpringLoadedGagPropArt::drawCrown(p, RoyalCrown{{0, 20}, false, 0}, anchor, {}); });
    EXPECT_EQ(box(image, gold), QRectF(92, 120, 16, 9));
    EXPECT_EQ(box(image, jewel), QRectF(99, 121, 2, 2));

    const QRgb plateRim = opaque(0.72, 0.62, 0.48), fish = opaque(0.93, 0.45, 0.18);
    const DesktopRect layout{0, 0, 160, 160};
    image = draw([&](QPainter& p) { SpringLoadedFishPlateArt::draw(p, 0, layout); });
    EXPECT_FALSE(box(image, plateRim).isEmpty());
    const QRectF body = box(image, fish);
    // The plate square starts at x 94 and is 56 wide, so its middle is about 121.
    EXPECT_NEAR(body.center().x(), 94 + 28 - 1, 1.5) << "the fish lies on the plate's middle";

    const QRgb tailFur = opaque(0.93, 0.45, 0.16), hiss = opaque(0.15, 0.10, 0.08);
    image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawTail(p, BetrayalTail{{0, 0}, true, 0, true, false}, anchor, {3, -2});
    });
    // Tail state with the bonk flag on draws only the hiss mark; with the spring offset (3, −2) it
    // lands at (113, 100).
    EXPECT_TRUE(box(image, tailFur).isEmpty()) << "the bonk shows only the hiss";
    EXPECT_EQ(box(image, hiss), QRectF(113, 100, 10, 6));
    image = draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawTail(p, BetrayalTail{{0, 0}, false, 1, false, true}, anchor, {3, -2});
    });
    EXPECT_EQ(box(image, tailFur), QRectF(98, 100, 8, 12)) << "body and flicked tip";
}

TEST(SpringLoadedGagPropArt, TheMothBeatsItsWingsAndPropsRideOnlyWhenTheySaySo) {
    catalogtest::ensureWidgetApplication();
    FakeArt none({});
    const QRgb wing = opaque(0.96, 0.90, 0.62), body = opaque(0.18, 0.14, 0.16);
    // The spring offset of (10, 6) is added only to props that ride.
    const DesktopPoint spring{10, 6};
    const auto moth = [&](double flutter, bool rides) {
        return draw([&](QPainter& p) {
            SpringLoadedGagPropArt::drawMoth(p, UnblinkingMoth{{4, 8}, rides, flutter}, anchor, spring);
        });
    };
    QImage image = moth(0.6, true);
    EXPECT_EQ(box(image, body), QRectF(113, 114, 2, 2));
    // Flutter 0.6 puts the wings at y 116; flutter 0.4 puts them at 114.
    EXPECT_EQ(box(image, wing), QRectF(109, 116, 10, 2)) << "wings 2 points up at flutter 0.6";
    image = moth(0.4, true);
    EXPECT_EQ(box(image, wing), QRectF(109, 114, 10, 2));
    image = moth(0.6, false);
    // Without riding, the body sits at (103, 108), exactly the spring offset below the riding
    // (113, 114).
    EXPECT_EQ(box(image, body), QRectF(103, 108, 2, 2)) << "left on the seat";

    const QRgb vane = opaque(0.96, 0.94, 0.88);
    const QRectF riding = box(draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawFeather(p, MightyRoarFeather{{4, 14}, true, false}, anchor, spring);
    }), vane);
    const QRectF fixed = box(draw([&](QPainter& p) {
        SpringLoadedGagPropArt::drawFeather(p, MightyRoarFeather{{4, 14}, false, false}, anchor, spring);
    }), vane);
    // A riding feather is shifted by exactly the spring offset from a fixed one.
    EXPECT_EQ(riding.topLeft() - fixed.topLeft(), QPointF(10, 6));
}

TEST(SpringLoadedGagPropArt, TheViewDrawsThePlateWhileTheTreatRunsAndThePropsTheModelHolds) {
    catalogtest::ensureWidgetApplication();
    const QRgb plate = qRgb(0, 150, 150), mirror = qRgb(20, 30, 220);
    FakeArt art({{"grumbleton-fish-plate", plate}, {"princess-displeasure-mirror-open", mirror}});
    // Both models read this shared clock, and run() advances it in step with each model step.
    double time = 50;
    SpringLoadedGrumpDelays delays;
    // A one-second delay makes the idle surprise and the beauty emergency due after a second of
    // stepping.
    delays.idleSurprise = delays.beautyEmergency = [] { return 1.0; };
    SpringLoadedGrumpModel grumbleton(SpringLoadedGrumpIdentity::grumbleton, [&] { return time; }, delays);
    SpringLoadedGrumpModel princess(SpringLoadedGrumpIdentity::princessDispleasure, [&] { return time; }, delays);
    // Grumbleton's fish plate comes with the idle surprise, so the switch is turned on.
    grumbleton.setIdleSurpriseEnabled(true);
    SpringLoadedGrumpView view;
    view.applyBehavior(grumbleton);
    const DesktopSize size = view.preferredSize();  // the stand-in's: no cat art here
    view.resize(qRound(size.width), qRound(size.height));
    const auto render = [&] {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        view.render(&image);
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    const auto run = [&](SpringLoadedGrumpModel& model, double seconds) {
        // Steps are 1/60 s; each one moves the shared clock by the same amount before the model
        // steps.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            time += 1.0 / 60;
            model.step(1.0 / 60);
        }
    };
    EXPECT_TRUE(box(render(), plate).isEmpty());
    // 1.5 seconds passes the one-second delay, so the treat, and with it the plate, is showing.
    run(grumbleton, 1.5);
    ASSERT_TRUE(grumbleton.showsFishPlate());
    const QRectF shown = box(render(), plate);
    // The plate starts 14 points right of the view's centre and is cut at the view's right edge;
    // it is 35 points high, as in the layout test.
    EXPECT_EQ(shown, QRectF(size.width / 2 + 14, 0, size.width / 2 - 14, 35)) << "beside the pad, cut by the view";
    run(grumbleton, 4);
    ASSERT_FALSE(grumbleton.showsFishPlate());
    EXPECT_TRUE(box(render(), plate).isEmpty());

    // The same view is switched to Princess Displeasure's model, and her mirror then shows while
    // the emergency plays.
    view.applyBehavior(princess);
    run(princess, 1.5);
    ASSERT_TRUE(princess.isBeautyEmergencyPlaying());
    EXPECT_FALSE(box(render(), mirror).isEmpty());
    run(princess, 4.8);  // over, and the next one not yet due
    ASSERT_FALSE(princess.isBeautyEmergencyPlaying());
    EXPECT_TRUE(box(render(), mirror).isEmpty());
}

}  // namespace
}  // namespace glimmets
