// The shipped sprites of Doveva, Radov, Doredu, Duvived and Didida (Art/<turtle>, rendered by the
// build): every frame their renderers can ask for is there on one canvas and survives the loader
// untouched, the poses differ, the blink changes only the eye, the figure stands on the bottom across
// the middle, and the view the app makes draws the art's colours rather than the placeholder's.

#include "Characters/SillyTurtles/DididaView.h"
#include "Characters/SillyTurtles/DoreduView.h"
#include "Characters/SillyTurtles/DovevaView.h"
#include "Characters/SillyTurtles/DuvivedView.h"
#include "Characters/SillyTurtles/RadovView.h"
#include "Runtime/Rendering/PixelArt.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

namespace glimmets {
namespace {

using namespace arttest;

struct Turtle {
    const char* id;
    const SillyTurtleLook& (*look)();
    // Frames the model names beside the look's own (Didida's body frame).
    std::vector<std::string> bodyStems;
};

const Turtle turtles[] = {
    {"doveva", &SillyTurtleLooks::doveva, {}},
    {"radov", &SillyTurtleLooks::radov, {}},
    {"doredu", &SillyTurtleLooks::doredu, {}},
    {"duvived", &SillyTurtleLooks::duvived, {}},
    {"didida", &SillyTurtleLooks::didida, {"didida-surprised"}},
};

// The turtle's own 52 x 40 frames: core, walk, every action's frames and body frames (not the thought).
std::vector<std::string> bodyFrames(const Turtle& turtle) {
    const SillyTurtleLook& look = turtle.look();
    const SillyTurtleStems& s = look.stems;
    std::vector<std::string> stems{s.idle, s.idleBlink, s.grabbedHand, s.flying, s.landing};
    for (const std::string& stem : look.preloadStems()) stems.push_back(stem);
    for (const std::string& stem : look.actionStems) stems.push_back(stem);
    for (const std::string& stem : turtle.bodyStems) stems.push_back(stem);
    std::erase_if(stems, [&](const std::string& stem) { return stem.empty() || stem == look.thoughtStem; });
    std::ranges::sort(stems);
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

TEST(SillyTurtleArt, EveryFrameTheirRenderersAskForShipsOnOneCanvasAndDecodesIntact) {
    useShippedBundle();
    for (const Turtle& turtle : turtles) {
        const std::vector<std::string> stems = bodyFrames(turtle);
        EXPECT_GE(stems.size(), 18u) << turtle.id;
        for (const std::string& stem : stems) {
            expectDecodesIntact(stem);
            const QSize size = fileImage(stem).size();
            if (stem == turtle.look().stems.grabbedHand && turtle.look().grabbedFillsBounds) {
                // Held, the panel grows with this frame's height: a 40-row frame would widen it.
                EXPECT_EQ(size.width(), 52) << stem;
                EXPECT_EQ(DuvivedView::grabbedDesignSize(size).width, SillyTurtleView::designSize.width) << stem;
                continue;
            }
            EXPECT_EQ(size, QSize(52, 40)) << stem;
        }
        if (!turtle.look().thoughtStem.empty()) expectDecodesIntact(turtle.look().thoughtStem);
        expectDecodesIntact(std::string(turtle.id) + "-collection-icon");
    }
}

TEST(SillyTurtleArt, PosesHaveTheirOwnSilhouettesAndTheBlinkChangesOnlyTheEye) {
    useShippedBundle();
    for (const Turtle& turtle : turtles) {
        const SillyTurtleStems& s = turtle.look().stems;
        std::vector<std::string> poses;
        std::vector<Silhouette> shapes;
        for (const std::string& stem : bodyFrames(turtle)) {
            if (stem == s.idleBlink) continue;
            poses.push_back(stem);
            shapes.push_back(silhouette(fileImage(stem)));
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            for (std::size_t j = i + 1; j < shapes.size(); ++j) EXPECT_NE(shapes[i], shapes[j]) << poses[i] << " / " << poses[j];
        }
        const QImage open = fileImage(s.idle), closed = fileImage(s.idleBlink);
        EXPECT_EQ(silhouette(open), silhouette(closed)) << turtle.id;
        QRect changed;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 52; ++x) {
                if (open.pixel(x, y) != closed.pixel(x, y)) changed |= QRect(x, y, 1, 1);
            }
        }
        EXPECT_FALSE(changed.isEmpty()) << turtle.id;
        EXPECT_LE(changed.height(), 3) << turtle.id;
        EXPECT_GT(changed.left(), 30) << turtle.id << ": the head is on the right";
        // Standing on the bottom of the canvas, across its middle.
        const QRect idle = paintedBox(open);
        EXPECT_EQ(idle.bottom(), 39) << turtle.id;
        EXPECT_LE(std::abs(idle.center().x() - 26), 3) << turtle.id;
    }
}

TEST(SillyTurtleArt, TheAppPicksThePixelArtAndDrawsItInTheirColours) {
    testsupport::ensureWidgetApplication();
    useShippedBundle();
    using State = SillyTurtleState;
    for (const Turtle& turtle : turtles) {
        const SillyTurtleLook& look = turtle.look();
        SillyTurtleView view(look);
        EXPECT_NE(dynamic_cast<const PixelArtSillyTurtleRenderer*>(&view.renderer()), nullptr) << turtle.id;
        const std::vector<std::string> stems = bodyFrames(turtle);
        PixelArt::preload(stems);
        const std::set<QRgb> art = artColours(stems);
        std::set<QRgb> placeholder;
        for (const SillyTurtleShape& shape : look.shapes) placeholder.insert(shape.colour.toQColor().rgb() & 0xffffff);
        for (QRgb colour : placeholder) EXPECT_FALSE(art.contains(colour)) << turtle.id << " " << std::hex << colour;

        const PixelArtSillyTurtleRenderer renderer(look);
        std::vector<SillyTurtlePresentation> presentations{{State::idle}, {State::grabbed}, {State::flying}, {State::landing}};
        for (int frame = 0; frame < 6; ++frame) presentations.push_back({State::walking, {}, false, 1, false, frame});
        const int actions = int(std::max(look.actionStems.size(), look.actionFrameStems.size()));
        for (int action = 0; action < actions; ++action) {
            if (look.actionFrames(action).empty()) continue;
            presentations.push_back({State::action, SillyTurtleShownAction(action), true});
        }
        for (const SillyTurtlePresentation& p : presentations) {
            // Held, a turtle whose grabbed frame fills its panel has the panel grown for it.
            QSize panel(104, 80);
            if (p.state == State::grabbed && look.grabbedFillsBounds) {
                const DesktopSize held = DuvivedView::grabbedDesignSize(fileImage(look.stems.grabbedHand).size());
                panel = QSize(int(held.width), int(held.height));
            }
            QImage image(panel, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.draw(painter, p, QRectF(QPointF(), QSizeF(panel)));
            painter.end();
            const ColourCount seen = countColours(argb(image), image.rect(), art, placeholder);
            EXPECT_GT(seen.art, 1500) << turtle.id << " action " << p.action.index << " in state " << static_cast<int>(p.state);
            EXPECT_EQ(seen.banned, 0) << turtle.id;
        }
    }
    waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
