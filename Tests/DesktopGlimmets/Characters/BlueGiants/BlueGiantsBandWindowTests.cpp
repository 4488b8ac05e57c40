// The Blue Giants band's art loader, its window's admission, frame and clock, and (on a virtual X display,
// Tests/EndToEnd/astronomer_at_the_telescope.sh) the whale and the diver on the screen at their times; with
// GLIMMETS_E2E_SCREENSHOT set, the screen with the whale is kept beside that path ("-band.png").

#include "Characters/BlueGiants/BlueGiantsBandWindow.h"

#include "../../Runtime/Catalog/CatalogTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "DesktopCoordinateSpace.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using catalogtest::ensureWidgetApplication;
using Sprites = BlueGiantsBandSprites;

// Paints only the pixels inside `opaque`, both edges included as QRect's right() and bottom() are;
// an empty QRect{} has right() and bottom() of −1, so it paints nothing and the image stays wholly
// transparent.
QImage body(int width, int height, QRect opaque, QColor colour = Qt::darkBlue) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = opaque.top(); y <= opaque.bottom(); ++y)
        for (int x = opaque.left(); x <= opaque.right(); ++x) image.setPixel(x, y, colour.rgba());
    return image;
}

// Art by stem; the counts of each list can be cut short.
struct FakeArt {
    // With these defaults the source serves a full set that load accepts; lowering a count makes
    // every stem at or past it come back empty.
    int seabeds = 2, whales = 6, divers = 8;
    bool blankDiver = false;
    Sprites::ImageSource source() const {
        // Capturing *this by copy lets the source outlive the FakeArt temporary it is made from,
        // as when FakeArt{}.source() is passed straight into load or a window.
        return [*this](const std::string& stem) -> std::optional<QImage> {
            auto index = [&](const char* prefix) {
                // The number after the prefix picks the frame, so a stem of the whale prefix
                // followed by 5 gives 5; a stem without the prefix gives −1 and falls through to
                // the next kind.
                return stem.starts_with(prefix) ? std::stoi(stem.substr(std::string(prefix).size())) : -1;
            };
            if (stem == Sprites::oceanStem || stem == Sprites::raysStem) return body(256, 160, {0, 0, 256, 160});
            if (int i = index(Sprites::seabedPrefix); i >= 0) {
                if (i < seabeds) return body(256, 30, {0, 10, 256, 20});
                return std::nullopt;
            }
            if (int i = index(Sprites::whalePrefix); i >= 0) {
                // The opaque box is 70 × 24 in an 80 × 30 image; that 24-row height is what
                // whaleTravelWidth is checked against below.
                if (i < whales) return body(80, 30, {4, 3, 70, 24});
                return std::nullopt;
            }
            if (int i = index(Sprites::diverPrefix); i >= 0) {
                if (i >= divers) return std::nullopt;
                // Only frame 7, the last of the default eight, is blank, and only when blankDiver
                // is set.
                if (blankDiver && i == 7) return body(44, 22, {});
                return body(44, 22, {2, 4, 40, 18});
            }
            return std::nullopt;
        };
    }
};

// A fixed 1000 × 700 screen at the origin, for windows whose screen never changes.
std::optional<DesktopRect> screen() { return DesktopRect{0, 0, 1000, 700}; }

}  // namespace

TEST(BlueGiantsBandSprites, ShortArtLeavesTheBandWithoutSpritesInsteadOfReadingPastItsLists) {
    const auto full = Sprites::load(FakeArt{}.source());
    ASSERT_TRUE(full);
    EXPECT_EQ(full->whale.size(), 6u);
    EXPECT_EQ(full->diver.size(), 8u);
    EXPECT_EQ(full->whale.front().opaque, QRect(4, 3, 70, 24));
    // 48 over the opaque height 24, times the image width 80, gives 160; the diver's line gives 36
    // / 18 × 44 = 88.
    EXPECT_DOUBLE_EQ(full->whaleTravelWidth, 48.0 / 24 * 80);
    EXPECT_DOUBLE_EQ(full->diverTravelWidth, 36.0 / 18 * 44);
    EXPECT_EQ(Sprites::load(FakeArt{.seabeds = 1}.source())->seabeds.size(), 1u);

    // Each case is short in one way: no seabed, five whales, seven divers, or a transparent eighth
    // diver; each must make load fail with exactly one logged line.
    for (const FakeArt& shortArt : {FakeArt{.seabeds = 0}, FakeArt{.whales = 5}, FakeArt{.divers = 7},
                                    FakeArt{.blankDiver = true}}) {
        catalogtest::LogCapture log;
        EXPECT_FALSE(Sprites::load(shortArt.source()));
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(BlueGiantsBandWindow, OneBandOnTheScreensBottomEdgeAdvancedOnlyWhileItShows) {
    ensureWidgetApplication();
    // The fractions matter: the frame checked below drops the origin's fractions (10.7, 20.2 → 10,
    // 20), takes 501 for the width 500.6, and is 160 high, not the screen's 300.
    std::optional<DesktopRect> current = DesktopRect{10.7, 20.2, 500.6, 300};
    // The screen provider reads `current` by reference, so reassigning it and then calling
    // displayDidChange moves the band.
    BlueGiantsBandWindow band([] { return false; }, [&] { return current; }, FakeArt{}.source());
    // Before show, a tick leaves the clock at 0 and a display change admits nothing.
    band.displayClockTick(1);
    EXPECT_EQ(band.elapsed(), 0);  // not showing
    band.displayDidChange();
    EXPECT_EQ(band.admission(), (BlueGiantsHostAdmission{false, 0}));

    band.show();
    // Showing twice still counts one instance.
    band.show();
    EXPECT_EQ(band.admission(), (BlueGiantsHostAdmission{true, 1}));
    ASSERT_NE(band.panel(), nullptr);
    EXPECT_TRUE(band.hasSprites());
    EXPECT_EQ(band.panel()->frame(), (DesktopRect{10, 20, 501, 160}));
    EXPECT_TRUE(band.panel()->ignoresMouseEvents());

    current = DesktopRect{0, 0, 1000, 700};
    // The new screen reframes the same band to its full width at the same 160 height.
    band.displayDidChange();
    EXPECT_EQ(band.admission().instanceCount, 1);
    EXPECT_EQ(band.panel()->frame(), (DesktopRect{0, 0, 1000, 160}));

    // 360 ticks of 0.05 s give the 18 s checked next.
    for (int i = 0; i < 18 * 20; ++i) band.displayClockTick(0.05);
    EXPECT_NEAR(band.elapsed(), 18, 1e-9);
    const double whaleWidth = 48.0 / 24 * 80;
    // With whaleWidth 160 this is 580 − 160 = 420: half of the 1160-point span from x = −160 to
    // 1000, counted from its left end.
    EXPECT_NEAR(band.snapshot().whale.originX, (1000 + whaleWidth) * 0.5 - whaleWidth, 1e-6);
    EXPECT_TRUE(band.snapshot().whale.onStage);

    band.hide();
    EXPECT_EQ(band.admission(), (BlueGiantsHostAdmission{false, 0}));
    // Once hidden, ticks no longer advance the clock, which stays at 18.
    band.displayClockTick(1);
    EXPECT_NEAR(band.elapsed(), 18, 1e-9);
}

TEST(BlueGiantsBandWindow, WithoutSpritesBothActorsStayOffStage) {
    ensureWidgetApplication();
    // Three whales are too few, so load fails and the window has no sprites.
    BlueGiantsBandWindow band([] { return false; }, screen, FakeArt{.whales = 3}.source());
    band.show();
    EXPECT_FALSE(band.hasSprites());
    // 200 ticks make 10 s, through which neither actor comes on stage.
    for (int i = 0; i < 200; ++i) band.displayClockTick(0.05);
    EXPECT_FALSE(band.snapshot().whale.onStage);
    EXPECT_FALSE(band.snapshot().diver.onStage);
    band.hide();
}

TEST(BlueGiantsBandArt, ShipsEnoughFramesForTheTimeline) {
    arttest::useShippedBundle();
    const auto sprites = Sprites::load();
    ASSERT_TRUE(sprites);
    EXPECT_EQ(sprites->ocean.width(), 256);
    EXPECT_EQ(sprites->rays.width(), 256);
    EXPECT_EQ(sprites->ocean.height(), 160);
    // Every frame of an actor is as high, so that the actor keeps its size as it swims.
    for (const auto& frame : sprites->whale) EXPECT_EQ(frame.opaque.height(), sprites->whale.front().opaque.height());
    for (const auto& frame : sprites->diver) EXPECT_EQ(frame.opaque.height(), sprites->diver.front().opaque.height());
}

// On a real X display: the band admitted and shown on the primary screen, the whale mid-crossing at 18 s and
// the diver in front at 8 s, each found by its own colours in the pixels the X server shows.
TEST(BlueGiantsBandX11, ShowsTheWhaleAndTheDiverAtTheirTimes) {
    ensureWidgetApplication();
    // Without an xcb DISPLAY the test skips, unless GLIMMETS_EXPECT_X11 is 1, in which case the
    // missing display is a failure instead.
    if (!qEnvironmentVariableIsSet("DISPLAY") || QGuiApplication::platformName() != "xcb") {
        if (qEnvironmentVariableIntValue("GLIMMETS_EXPECT_X11") == 1) FAIL() << "no X display";
        GTEST_SKIP() << "needs an X display";
    }
    arttest::useShippedBundle();
    BlueGiantsBandWindow band([] { return false; });
    band.show();
    band.show();
    ASSERT_EQ(band.admission().instanceCount, 1);
    ASSERT_TRUE(band.hasSprites());
    // The panel frame is in desktop coordinates; mapping it through the primary screen's geometry
    // gives the Qt rectangle that grabWindow takes.
    const QRect area =
        DesktopCoordinateSpace(QRectF(QGuiApplication::primaryScreen()->geometry())).toQt(band.panel()->frame()).toRect();
    ASSERT_GT(area.width(), 0);

    // Grabs the panel's area as it is now and counts the pixels whose colour, with alpha masked
    // off, is one of the given ones.
    auto countOf = [&](std::initializer_list<QRgb> colours) {
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const std::set<QRgb> wanted(colours);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) count += wanted.contains(shown.pixel(x, y) & 0xffffff);
        return count;
    };
    // Polls for up to 20 s, letting the event loop run 50 ms between grabs so the window can
    // paint, and returns the last count so a failure shows how many were found.
    auto waitFor = [&](std::initializer_list<QRgb> colours, int atLeast) {
        QElapsedTimer timer;
        timer.start();
        int count = 0;
        while (timer.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if ((count = countOf(colours)) >= atLeast) break;
        }
        return count;
    };
    const auto whale = {QRgb(0x4f6f99), QRgb(0x9fb3cc)};
    const auto diverTank = {QRgb(0xf2b705)};
    const auto ocean = {QRgb(0x3f8fc4), QRgb(0x2f78b0), QRgb(0x236399)};
    // At least 40 rows' worth of ocean-coloured pixels across the band.
    EXPECT_GE(waitFor(ocean, area.width() * 40), area.width() * 40) << "the ocean is not on the screen";

    for (int i = 0; i < 160; ++i) band.displayClockTick(0.05);  // 8 s: the diver a third across
    ASSERT_TRUE(band.snapshot().diver.onStage);
    EXPECT_GE(waitFor(diverTank, 40), 40) << "no diver on the screen";

    // 200 more ticks take the clock from 8 s to 18 s.
    for (int i = 0; i < 200; ++i) band.displayClockTick(0.05);  // 18 s: the whale halfway, the diver gone
    ASSERT_TRUE(band.snapshot().whale.onStage);
    ASSERT_FALSE(band.snapshot().diver.onStage);
    EXPECT_GE(waitFor(whale, 800), 800) << "no whale on the screen";
    if (const QString keep = qEnvironmentVariable("GLIMMETS_E2E_SCREENSHOT"); !keep.isEmpty()) {
        // QString::replace changes every ".png" in the path, so the full-screen grab is saved
        // under the given path with "-band.png" in its place.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString(keep).replace(".png", "-band.png"));
    }
    // A single grab is enough here, because the whale wait just before has already let the window
    // repaint since the diver left.
    EXPECT_EQ(countOf(diverTank), 0);
    band.hide();
}

}  // namespace glimmets
