// Every prop drawn from pixel art on a virtual X display (Tests/EndToEnd/art_on_screen.sh): each kind and
// picture is put on the floor through the coordinator's placement step, its panel draws the sprite (not the
// stand-in), and the pixels the X server shows there hold none of the stand-in drawing's flat colours but
// the sprite's own. Skipped in the offscreen unit run.

#include "DesktopCoordinateSpace.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectDrawing.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectView.h"
#include "WorldObjects/GlimmetWorldObjectArt.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include "../../Characters/ShippedArtTestSupport.h"
#include "../Catalog/CatalogTestSupport.h"
#include "../Windowing/WindowingLaunchSupport.h"
#include "WorldObjectDeskTestSupport.h"
#include "X11OtherClient.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

QImage screenPixels(const QRect& area) {
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

std::map<QRgb, int> colourCounts(const QImage& image, bool opaqueOnly) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (opaqueOnly && qAlpha(pixel) != 255) continue;
            ++counts[pixel & 0xffffff];
        }
    }
    return counts;
}

// The flat fills of the stand-in drawing for a prop at that size: colours covering several pixels.
std::set<QRgb> standInColours(const GlimmetWorldObjectArt::Fallback& fallback, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        GlimmetWorldObjectDrawing::drawFallback(painter, QRectF(QPointF(), QSizeF(size)), fallback);
    }
    std::set<QRgb> flat;
    for (const auto& [colour, count] : colourCounts(image.convertToFormat(QImage::Format_ARGB32), true)) {
        if (count >= 6) flat.insert(colour);
    }
    return flat;
}

// Every kind's pictures: each variant up to one past the largest prop catalogue, repeats dropped.
std::vector<std::pair<K, int>> everyPicture() {
    std::vector<std::pair<K, int>> pictures;
    std::set<std::string> seen;
    for (const auto kind : GlimmetWorldObjectKinds::allCases) {
        for (int variant = 0; variant <= 32; ++variant) {
            if (seen.insert(GlimmetWorldObjectArt::spriteStem(kind, variant)).second) pictures.emplace_back(kind, variant);
        }
    }
    return pictures;
}

TEST(GlimmetArtOnScreenX11, EveryPropShowsItsPixelArtAndNoneOfItsStandInColours) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    WorldObjectDesk desk;
    GlimmetWindowController& owner = desk.creature("ruriro", {desk.visible().x + 20, desk.visible().y}, {24, 80});
    ASSERT_TRUE(spinUntil([&] { return isShown(owner); }));

    const auto pictures = everyPicture();
    ASSERT_GE(pictures.size(), 60u);
    std::ostringstream failures;
    int checked = 0;
    for (const auto& [kind, variant] : pictures) {
        const std::string stem = GlimmetWorldObjectArt::spriteStem(kind, variant);
        const QImage art = arttest::fileImage(stem);
        ASSERT_FALSE(art.isNull()) << stem << " is not in the bundle";
        // The panel at 2 points per art pixel, well clear of the owner, on the floor.
        const DesktopSize size{2.0 * art.width(), 2.0 * art.height()};
        const DesktopRect frame{desk.visible().x + 400, desk.visible().y, size.width, size.height};
        const QImage backdrop = screenPixels(qtRect(frame));

        const int id = desk.coordinator->storeObject(kind, "ruriro", GlimmetWorldObjectOrigin::user, frame, {}, 600,
                                                     variant);
        desk.coordinator->syncHost(owner);
        GlimmetWorldObjectView* view = desk.host().views().count(id) ? desk.host().views().at(id) : nullptr;
        ASSERT_NE(view, nullptr) << stem << " got no panel";
        const bool drawn = spinUntil([&] {
            view->refreshIfSpriteArrived();
            return view->paintCount() > 0 && !view->lastDrawUsedFallback() && view->lastSpriteStem() == stem;
        });
        EXPECT_TRUE(drawn) << stem << ": the panel still draws the stand-in";

        // What the server shows: none of the stand-in's fills (apart from colours already on the backdrop),
        // and the sprite's own colours over much of the panel.
        const std::set<QRgb> artColours = arttest::artColours({stem});
        std::set<QRgb> banned;
        const auto backdropColours = colourCounts(backdrop, false);
        for (QRgb colour : standInColours(GlimmetWorldObjectArt::fallback(kind, variant), qtRect(frame).size())) {
            if (!backdropColours.contains(colour) && !artColours.contains(colour)) banned.insert(colour);
        }
        int artPixels = 0;
        int standInPixels = 0;
        const bool shows = spinUntil([&] {
            artPixels = standInPixels = 0;
            for (const auto& [colour, count] : colourCounts(screenPixels(qtRect(frame)), false)) {
                if (artColours.contains(colour)) artPixels += count;
                if (banned.contains(colour)) standInPixels += count;
            }
            return standInPixels == 0 && artPixels * 5 >= qtRect(frame).width() * qtRect(frame).height();
        });
        if (!shows) {
            failures << "\n  " << stem << ": " << standInPixels << " stand-in pixels, " << artPixels << " art pixels";
        }
        ++checked;
        desk.coordinator->removeObject(id);
        desk.coordinator->syncHost(owner);
    }
    EXPECT_EQ(failures.str(), "") << "props not shown as their art:" << failures.str();
    EXPECT_EQ(checked, static_cast<int>(pictures.size()));
}

}  // namespace
}  // namespace glimmets
