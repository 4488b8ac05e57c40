// The clickable markers: their sizes at each pixel scale, tooltips, drawings (the mound's stand-in and
// picture, the first-aid box at fixed point sizes), clicks and hovering, and how a creature's host shows
// them over its panel.

#include "Characters/SurvivorZombie/SurvivorZombieMarkers.h"

#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Characters/SurvivorZombie/SurvivorZombieView.h"
#include "Hosting/GlimmetSettings.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace glimmets {
namespace {

using namespace testsupport;

// Resizes first so the widget is drawn at the given size, and clears to transparent so any pixel
// left unpainted has alpha 0 for halfOpaqueBox.
QImage render(QWidget& view, QSize size) {
    view.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Only DrawChildren is passed and DrawWindowBackground is not, so no background fill shows up
    // as painted pixels.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The box around every pixel that is at least half opaque.
QRect halfOpaqueBox(const QImage& image) {
    // A null QRect united with a 1 × 1 rect becomes that rect, so the box grows from empty; if no
    // pixel qualifies the result stays null.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= 128) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Takes channel fractions the same way the drawing code does, so expected colours can be written
// as fractions.
QColor rgb(double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); }

// Equal at 8 bits a channel, give or take the rounding of the fraction.
::testing::AssertionResult sameColour(QColor drawn, QColor expected) {
    // Each channel may differ by 1 to allow for rounding fractions to 8 bits, but alpha must be
    // exactly 255, so a pixel with any transparency fails.
    const bool near = std::abs(drawn.red() - expected.red()) <= 1 && std::abs(drawn.green() - expected.green()) <= 1 &&
                      std::abs(drawn.blue() - expected.blue()) <= 1 && drawn.alpha() == 255;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << drawn.name(QColor::HexArgb).toStdString() << " instead of "
                                         << expected.name().toStdString();
}

// A left-button press at (10, 10), which lies inside every marker size used here.
void press(QWidget& view) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}
// An enter event for inside and a plain Leave event for outside, sent directly so no real pointer
// is needed.
void hover(QWidget& view, bool inside) {
    if (inside) {
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&view, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&view, &event);
    }
}

TEST(SurvivorZombieMarkers, SizesFollowThePixelScaleAndTooltipsSayWhatAClickDoes) {
    // At scale 1 the mound and save markers take the full 104 × 80 creature size.
    EXPECT_EQ(SurvivorZombieMarkerSizes::moundOrSave(1), (DesktopSize{104, 80}));
    EXPECT_EQ(SurvivorZombieMarkerSizes::moundOrSave(2), GlimmetCharacterPanel::displaySize({104, 80}, 2));
    // The restore marker scales linearly: 48 × 28 at 1 becomes 96 × 56 at 2.
    EXPECT_EQ(SurvivorZombieMarkerSizes::restore(1), (DesktopSize{48, 28}));
    EXPECT_EQ(SurvivorZombieMarkerSizes::restore(2), (DesktopSize{96, 56}));

    EXPECT_EQ(SurvivorZombieRescueMarker::tooltip(SurvivorZombieRescueMode::saveFromInfection()), "Click to save");
    // An unknown species id falls back to the generic name "Survivor".
    EXPECT_EQ(SurvivorZombieRescueMarker::tooltip(SurvivorZombieRescueMode::restoreFromConversion("no-such-creature")),
              "Click to restore Survivor");
    const std::string scout =
        SurvivorZombieRescueMarker::tooltip(SurvivorZombieRescueMode::restoreFromConversion("survivor-scout"));
    // rfind with a start position of 0 equals 0 only when the tooltip begins with the prefix.
    EXPECT_EQ(scout.rfind("Click to restore ", 0), 0u);
    EXPECT_NE(scout, "Click to restore Survivor") << "the catalogue's name of the scout";
    // Needed before any widget is built; the earlier calls are static and need no application.
    ensureWidgetApplication();
    EXPECT_EQ(SurvivorZombieBurialMound().toolTip(), "Click to wake");
}

TEST(SurvivorZombieMarkers, TheMoundIsABrownEllipseUntilItsPictureIsDecoded) {
    ensureWidgetApplication();
    // picture starts as a null ref; the loader captures it by reference, so the later assignment
    // changes what the mound gets.
    PixelArtImageRef picture;
    std::vector<std::string> asked;
    SurvivorZombieBurialMound mound([&](const std::string& stem) {
        asked.push_back(stem);
        return picture;
    });
    QImage drawn = render(mound, {104, 80});
    // Drawing once asks for exactly one stem.
    EXPECT_EQ(asked, std::vector<std::string>{"zombie-dirt-mound"});
    EXPECT_EQ(halfOpaqueBox(drawn), QRect(18, 54, 68, 22).adjusted(-1, -1, 1, 1)) << "68 × 22, 4 above the bottom";
    // (52, 65) is near the middle of the ellipse, so it is fully covered by the brown fill.
    EXPECT_TRUE(sameColour(drawn.pixelColor(52, 65), rgb(0.36, 0.24, 0.12)));

    // While the stand-in shows, each showing asks for another drawing.
    EXPECT_FALSE(mound.drewPicture());
    mound.redrawUntilPictureShows();
    EXPECT_EQ(mound.repaintRequests(), 1);

    // Decoded later: the next drawing shows the picture, scaled to fit and resting on the bottom edge.
    QImage sprite(52, 16, QImage::Format_ARGB32);
    sprite.fill(QColor(200, 10, 10));
    // The loader now returns this sprite, as if it had just been decoded.
    picture = PixelArtImage::make(sprite);
    drawn = render(mound, {104, 80});
    mound.redrawUntilPictureShows();
    // The count stays at 1 because, once the picture has been drawn, the call asks for no further
    // repaint.
    EXPECT_EQ(mound.repaintRequests(), 1) << "the picture stays until something changes";
    // A 52 × 16 sprite fitted to 104 × 80 uses scale min(104/52, 80/16) = 2, giving 104 × 32, and
    // resting on the bottom puts it at y = 80 − 32 = 48.
    EXPECT_EQ(halfOpaqueBox(drawn), QRect(0, 48, 104, 32));
    EXPECT_TRUE(sameColour(drawn.pixelColor(52, 60), QColor(200, 10, 10)));
    // For 52 × 16 in 140 × 168 the width limits the scale to 140 / 52, so the height is 16 × 140 /
    // 52 ≈ 43.077, with the bottom at 168.
    EXPECT_EQ(SurvivorZombieBurialMound::imageRect({52, 16}, QRectF(0, 0, 140, 168)), QRectF(0, 168 - 43.0769230769, 140, 43.0769230769));
    // A source with no width fills the whole rectangle.
    EXPECT_EQ(SurvivorZombieBurialMound::imageRect({0, 16}, QRectF(0, 0, 140, 168)), QRectF(0, 0, 140, 168));
    // A target with no width gives an empty rect.
    EXPECT_EQ(SurvivorZombieBurialMound::imageRect({52, 16}, QRectF(0, 0, 0, 168)), QRectF());
}

TEST(SurvivorZombieMarkers, TheFirstAidBoxKeepsItsPointSizeAtAnyScaleAndOutlinesOnHover) {
    ensureWidgetApplication();
    SurvivorZombieRescueMarker marker;
    for (const QSize size : {QSize(104, 80), QSize(140, 168), QSize(96, 56)}) {
        const QImage drawn = render(marker, size);
        // The 28 × 18 box is centred and 4 above the bottom; at 104 × 80 that puts it at (38, 58),
        // and the size is the same at every view size.
        const QRect box(size.width() / 2 - 14, size.height() - 4 - 18, 28, 18);
        EXPECT_EQ(halfOpaqueBox(drawn), box) << size.width() << "×" << size.height();
        // The checks look at the body just above the bottom edge, the darker lid just under the
        // top, and the cross at the centre 6 up from the bottom.
        EXPECT_TRUE(sameColour(drawn.pixelColor(box.left() + 2, box.bottom() - 1), rgb(0.55, 0.38, 0.22)));
        EXPECT_TRUE(sameColour(drawn.pixelColor(box.left() + 2, box.top() + 1), rgb(0.42, 0.28, 0.14))) << "the lid";
        EXPECT_TRUE(sameColour(drawn.pixelColor(box.center().x(), box.bottom() - 6), rgb(0.82, 0.18, 0.16))) << "the cross";
    }
    hover(marker, true);
    EXPECT_TRUE(marker.isHovered());
    const QImage hovered = render(marker, {104, 80});
    // Hovering adds an outline 3 points wide around the box, giving (35, 55, 34, 24).
    EXPECT_EQ(halfOpaqueBox(hovered), QRect(52 - 14, 80 - 22, 28, 18).adjusted(-3, -3, 3, 3));
    hover(marker, false);
    EXPECT_FALSE(marker.isHovered());
}

TEST(SurvivorZombieMarkers, AClickCallsTheActionWhenOneIsSetAndAnUnchangedMarkerAsksForNoRepaint) {
    ensureWidgetApplication();
    SurvivorZombieRescueMarker marker;
    // With no onRescue set, the press must not crash or call anything.
    press(marker);  // no action: nothing happens
    int rescues = 0;
    marker.onRescue = [&] { ++rescues; };
    press(marker);
    EXPECT_EQ(rescues, 1);

    const int before = marker.repaintRequests();
    // Setting the mode it already has asks for no repaint, which shows the marker starts in the
    // save mode.
    marker.setMode(SurvivorZombieRescueMode::saveFromInfection());
    EXPECT_EQ(marker.repaintRequests(), before);
    // A real change of mode asks for one repaint and also changes the tooltip.
    marker.setMode(SurvivorZombieRescueMode::restoreFromConversion("survivor-scrapper"));
    EXPECT_EQ(marker.repaintRequests(), before + 1);
    EXPECT_TRUE(marker.toolTip().startsWith("Click to restore "));

    SurvivorZombieBurialMound mound([](const std::string&) { return PixelArtImageRef(); });
    int wakes = 0;
    // Pressed before onWake is set, so only the second press is counted.
    press(mound);
    mound.onWake = [&] { ++wakes; };
    press(mound);
    EXPECT_EQ(wakes, 1);
    // Entering changes the hover state and asks for one repaint; a second enter changes nothing
    // and asks for none.
    hover(mound, true);
    EXPECT_EQ(mound.repaintRequests(), 1);
    hover(mound, true);
    EXPECT_EQ(mound.repaintRequests(), 1);
}

// A zombie's host: the markers sit on its panel's origin, follow it, and while the mound or save marker
// shows the zombie's own panel lets clicks through to it.
TEST(SurvivorZombieMarkers, TheHostShowsEachMarkerOverItsPanelAndFollowsIt) {
    HostFixture f;
    // The scale is stored in the shared defaults, which is where the host reads the marker size
    // from.
    GlimmetSettings(f.defaults).setPixelScale(2);
    auto zombie = GlimmetWindowController::make(std::make_unique<ZombieModel>(ZombieProfile::rusher),
                                                std::make_unique<ZombieView>(), std::string("zombie-rusher"), 0,
                                                f.environment);
    // The zombie's frame is placed at (300, 40) with its size at scale 2, so the marker frames
    // below can be checked against it.
    zombie->applyFrame({300, 40}, GlimmetCharacterPanel::displaySize({104, 80}, 2));
    zombie->show();
    SurvivorZombieHostCompanion& marks = SurvivorZombieHostCompanion::of(*zombie);
    int wakes = 0;
    // The actions are static and shared by every host, so they are cleared again at the end of the
    // test.
    SurvivorZombieHostCompanion::setMarkerActions(
        {.wakeBuriedZombie = [&](GlimmetWindowController&) { ++wakes; }, .rescueInfectedSurvivor = {}, .restoreSurvivor = {}});

    marks.setBurialMoundVisible(*zombie, true);
    ASSERT_NE(marks.burialMoundOverlay(), nullptr);
    GlimmetOverlayPanel& mound = marks.burialMoundOverlay()->panel();
    EXPECT_TRUE(mound.isPanelVisible());
    const DesktopSize scaled = GlimmetCharacterPanel::displaySize({104, 80}, 2);
    // The mound overlay takes the zombie's whole frame.
    EXPECT_EQ(mound.frame(), (DesktopRect{300, 40, scaled.width, scaled.height}));
    // The zombie's panel lets clicks through while the mound shows, so the press reaches the
    // mound.
    EXPECT_TRUE(zombie->panel().ignoresMouseEvents());
    press(marks.burialMoundOverlay()->moundView());
    EXPECT_EQ(wakes, 1);

    // Moving the zombie moves the mound with it.
    zombie->applyFrame({340, 40}, scaled);
    EXPECT_EQ(mound.frame().origin(), (DesktopPoint{340, 40})) << "it follows the panel";

    // The restore marker waits for the mound to go.
    marks.setConvertedFromSurvivorSpeciesId("survivor-scout");
    marks.setSurvivorRestoreVisible(*zombie, true);
    // The request is dropped while the mound shows; it is not held back, since it has to be made
    // again after the mound goes.
    EXPECT_FALSE(marks.survivorRestoreVisible());
    marks.setBurialMoundVisible(*zombie, false);
    EXPECT_FALSE(mound.isPanelVisible());
    // Hiding the mound gives the mouse back to the zombie's panel.
    EXPECT_FALSE(zombie->panel().ignoresMouseEvents());
    marks.setSurvivorRestoreVisible(*zombie, true);
    ASSERT_NE(marks.rescueOverlay(), nullptr);
    // The restore marker sits at the panel's origin with restore(2), 96 × 56.
    EXPECT_EQ(marks.rescueOverlay()->panel().frame(), (DesktopRect{340, 40, 96, 56}));
    EXPECT_TRUE(marks.rescueOverlay()->markerView().mode().isRestore());
    EXPECT_FALSE(zombie->panel().ignoresMouseEvents()) << "the restore marker leaves the zombie to the mouse";

    // Putting the zombie away also hides its restore marker.
    zombie->putAway();
    EXPECT_FALSE(marks.rescueOverlay()->panel().isPanelVisible());
    // Cleared so that other tests do not see this test's wake counter.
    SurvivorZombieHostCompanion::setMarkerActions({});
}

}  // namespace
}  // namespace glimmets
