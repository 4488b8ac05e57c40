// Prop panels on a virtual X display (Tests/EndToEnd/world_object_panels.sh): one prop of every kind
// for a stand-in owner stands at its display frame directly below the owner in the server's stacking
// order, a click on a click-through prop reaches the window under it, the screen shows the stand-in
// drawings in their colours, an armed prop shows the red frame above its owner and takes the click,
// a mode change keeps the window, and an unchanged sync sends the server nothing. Skipped in the
// offscreen unit run. GLIMMETS_E2E_SCREENSHOT keeps the screen captures (two: plain and armed).

#include "DesktopCoordinateSpace.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectHost.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "WorldObjects/GlimmetPropCatalogs.h"

#include "../Catalog/CatalogTestSupport.h"
#include "../Windowing/WindowingLaunchSupport.h"
#include "WorldObjectDeskTestSupport.h"
#include "WorldObjectTestSupport.h"
#include "X11OtherClient.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

// The owner creature stands in as an opaque block.
class OwnerView : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(120, 40, 160)); }
};

// The core size of a prop: its kind's, else what its owner's tuning would give it.
DesktopSize coreSize(K kind) {
    if (const auto size = designSize(kind)) return *size;
    switch (kind) {
    case K::puddle: return {48, 24};
    case K::leaf: return {32, 24};
    case K::food: return {28, 24};
    case K::tea: return {32, 24};
    case K::gyoza: return {28, 20};
    case K::paperSlip: return {24, 24};
    case K::clueNote: return {24, 18};
    case K::digSite: return {56, 40};
    case K::coffeeMug: return {56, 64};
    case K::computerMouse: return {40, 32};
    case K::pencil: return {48, 16};
    case K::escKey: return {36, 28};
    case K::stapler: return {48, 28};
    case K::dovevaProp: return designSize(DovevaLibraryProp::openBook);
    case K::doreduProp: return designSize(DoreduMailProp::mailbox);
    case K::vidazProp: return designSize(VidazMechanicProp::toolboxClosed);
    default: return {40, 32};
    }
}

constexpr double scale = 2;

// One prop of every kind, in a grid of seven columns over the screen; ids 1 … 28 in kind order.
std::vector<GlimmetWorldObject> oneOfEveryKind() {
    std::vector<GlimmetWorldObject> objects;
    for (std::size_t i = 0; i < GlimmetWorldObjectKinds::allCases.size(); ++i) {
        const K kind = GlimmetWorldObjectKinds::allCases[i];
        const DesktopSize size = coreSize(kind);
        const double midX = 182.0 * static_cast<double>(i % 7) + 91;
        const double y = 24 + 190.0 * static_cast<double>(i / 7);
        objects.push_back(prop(static_cast<int>(i) + 1, kind, {midX - size.width / 2, y, size.width, size.height},
                               "stand-in"));
    }
    return objects;
}

// How many pixels of the screen inside a rectangle look like the colour: either as drawn, or as its
// premultiplied form, which a display without a compositing manager shows for a translucent one.
int pixelsLike(const QImage& screen, const QRect& area, const QColor& colour) {
    const auto close = [](QRgb pixel, double r, double g, double b) {
        return std::abs(qRed(pixel) - r) <= 10 && std::abs(qGreen(pixel) - g) <= 10 && std::abs(qBlue(pixel) - b) <= 10;
    };
    const double a = colour.alphaF();
    int count = 0;
    const QRect clipped = area.intersected(screen.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            if (close(pixel, colour.red(), colour.green(), colour.blue()) ||
                close(pixel, colour.red() * a, colour.green() * a, colour.blue() * a)) {
                ++count;
            }
        }
    }
    return count;
}

QImage grabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

void keep(const QImage& screen, const char* suffix) {
    const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT");
    if (path.isEmpty()) return;
    QString name = QString::fromUtf8(path);
    if (*suffix) name.replace(QStringLiteral(".png"), QString::fromLatin1(suffix) + QStringLiteral(".png"));
    screen.save(name);
}

bool click(QPoint at) {
    QProcess xdotool;
    xdotool.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    if (!xdotool.waitForStarted()) return false;
    return spinUntil([&] { return xdotool.state() == QProcess::NotRunning; }, 8000) && xdotool.exitCode() == 0;
}

struct Stage {
    GlimmetPanel owner{DesktopSize{104, 60}};
    GlimmetWorldObjectHost host;
    std::vector<GlimmetWorldObject> objects = oneOfEveryKind();

    Stage() {
        owner.setContentView(new OwnerView);
        owner.setFrame({1150, 730, 104, 60});
    }
    ~Stage() {
        host.dismiss();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    GlimmetPanel& panel(K kind) { return *host.panel(static_cast<int>(kind) + 1); }
    QRect onScreen(K kind) { return qtRect(panel(kind).frame()); }
    void sync() { host.sync(objects, "stand-in", scale, owner); }
};

TEST(GlimmetWorldObjectPanelsX11, EveryKindStandsBelowItsOwnerAndClicksFallThroughToTheWindowUnderIt) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(GlimmetPanelWindowSystem::shared().isX11());
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    Stage stage;

    // Another application's window under the puddle, there before the owner and its props.
    const QRect puddleArea = qtRect(GlimmetWorldObject::displayFrame(stage.objects[0].frame, scale));
    const xcb_window_t below = other.makeWindow(puddleArea.x() - 20, puddleArea.y() - 20, puddleArea.width() + 40,
                                                puddleArea.height() + 40);
    stage.owner.orderFront();
    stage.sync();

    ASSERT_EQ(stage.host.views().size(), 28u);
    const xcb_window_t owner = idOf(stage.owner);
    std::vector<xcb_window_t> props;
    for (const GlimmetWorldObject& object : stage.objects) props.push_back(idOf(*stage.host.panel(object.id())));
    ASSERT_TRUE(spinUntil([&] {
        return other.isMapped(owner) && std::all_of(props.begin(), props.end(), [&](xcb_window_t w) { return other.isMapped(w); });
    }));

    // At their display frames on the server.
    for (const GlimmetWorldObject& object : stage.objects) {
        const auto server = GlimmetPanelWindowSystem::shared().serverGeometry(stage.host.panel(object.id()));
        ASSERT_TRUE(server);
        EXPECT_EQ(*server, qtRect(GlimmetWorldObject::displayFrame(object.frame, scale))) << rawValue(object.kind());
    }

    // Directly below the owner, all 28 together.
    const auto directlyBelow = [&] {
        std::set<int> levels;
        for (xcb_window_t prop : props) levels.insert(other.level(prop));
        const int top = other.level(owner);
        return static_cast<int>(levels.size()) == 28 && *levels.begin() == top - 28 && *levels.rbegin() == top - 1;
    };
    EXPECT_TRUE(spinUntil(directlyBelow));
    EXPECT_GT(other.level(props[0]), other.level(below));

    // The puddle lets every click through; a pebble, which the user may drag, takes them.
    const GlimmetPanel& puddle = stage.panel(K::puddle);
    ASSERT_TRUE(spinUntil([&] {
        const auto pebble = GlimmetPanelWindowSystem::shared().serverInputShape(&stage.panel(K::pebble));
        return pebble && !pebble->empty();
    }));
    const auto puddleShape = GlimmetPanelWindowSystem::shared().serverInputShape(&stage.panel(K::puddle));
    ASSERT_TRUE(puddleShape);
    EXPECT_TRUE(puddleShape->empty());
    ASSERT_TRUE(click(qtRect(puddle.frame()).center()));
    const auto heard = other.presses([](const std::vector<xcb_window_t>& h) { return !h.empty(); }, 4000);
    EXPECT_EQ(heard, std::vector<xcb_window_t>{below});

    // Nothing changed: a sync costs no request and no repaint.
    ASSERT_TRUE(spinUntil([&] { return !stage.panel(K::puddle).silhouette().empty(); }));
    // A prop whose art ships repaints once, at the first sync after its sprite arrives; let the
    // sprites arrive and that sync pass first.
    ASSERT_TRUE(spinUntil([&] {
        return std::all_of(stage.host.views().begin(), stage.host.views().end(), [](const auto& entry) {
            const std::string& stem = entry.second->lastSpriteStem();
            return !ModulePNG::url(stem) || PixelArt::readyImage(stem);
        });
    }));
    stage.sync();
    for (int i = 0; i < 10; ++i) nap();
    std::map<int, int> paints;
    const auto notePaints = [&] {
        for (const auto& [id, view] : stage.host.views()) paints[id] = view->paintCount();
    };
    // A prop drawn as its stand-in before its sprite was decoded is redrawn once, at the first sync
    // after the sprite arrives; wait until a sync redraws nothing.
    ASSERT_TRUE(spinUntil([&] {
        notePaints();
        stage.sync();
        for (int i = 0; i < 3; ++i) nap();
        return std::all_of(stage.host.views().begin(), stage.host.views().end(),
                           [&](const auto& entry) { return entry.second->paintCount() == paints[entry.first]; });
    }));
    notePaints();
    const unsigned sent = requestsSentDuring([&] {
        for (int i = 0; i < 10; ++i) stage.sync();
    });
    EXPECT_EQ(sent, 0u);
    for (int i = 0; i < 10; ++i) nap();
    for (const auto& [id, view] : stage.host.views()) EXPECT_EQ(view->paintCount(), paints[id]) << "prop " << id;
}

TEST(GlimmetWorldObjectPanelsX11, TheScreenShowsTheStandInsAndAnArmedPropsRedFrameAboveItsOwner) {
    catalogtest::ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    X11OtherClient other;
    ASSERT_TRUE(other.connected());
    Stage stage;
    stage.owner.orderFront();
    stage.sync();
    const xcb_window_t owner = idOf(stage.owner);
    const xcb_window_t puddle = idOf(stage.panel(K::puddle));

    // The puddle and the bottle in their art's colours, once the server has drawn them. The other props
    // here have art of their own now; art_on_screen finds it, and none of their stand-ins, on the screen.
    struct Colour { K kind; QColor colour; int atLeast; };
    const std::vector<Colour> colours = {
        {K::puddle, QColor(0x7f, 0xb8, 0xdc), 600},
        {K::beerBottle, rgba(0x3f / 255.0, 0x8a / 255.0, 0x3c / 255.0), 150},
    };
    QImage screen;
    const auto allShown = [&] {
        screen = grabScreen();
        return std::all_of(colours.begin(), colours.end(), [&](const Colour& c) {
            return pixelsLike(screen, stage.onScreen(c.kind), c.colour) >= c.atLeast;
        });
    };
    spinUntil(allShown);
    keep(screen, "");
    for (const Colour& c : colours) {
        EXPECT_GE(pixelsLike(screen, stage.onScreen(c.kind), c.colour), c.atLeast) << rawValue(c.kind);
    }

    // Armed for removal: translucent, above the owner, red frame and cross on screen; the window is
    // the same one and now takes the click.
    std::vector<int> removed;
    ASSERT_TRUE(stage.host.beginRemovalMode("stand-in", [&](int id) { removed.push_back(id); }, [] {}));
    EXPECT_NEAR(stage.panel(K::puddle).windowOpacity(), 0.88, 0.5 / 255);
    stage.sync();
    EXPECT_EQ(idOf(stage.panel(K::puddle)), puddle) << "a mode change keeps the window";
    EXPECT_TRUE(spinUntil([&] { return other.level(puddle) > other.level(owner); }));
    // Every armed prop shows at least half its frame in red (a frame two pixels wide).
    const QColor red = rgba(1.0, 0.231, 0.188, 0.9);
    const auto redFrames = [&] {
        int framed = 0;
        for (K kind : GlimmetWorldObjectKinds::allCases) {
            const QRect area = stage.onScreen(kind);
            if (pixelsLike(screen, area, red) >= area.width() + area.height()) ++framed;
        }
        return framed;
    };
    spinUntil([&] {
        screen = grabScreen();
        return redFrames() == 28;
    });
    keep(screen, "-armed");
    EXPECT_EQ(redFrames(), 28);
    ASSERT_TRUE(spinUntil([&] {
        const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&stage.panel(K::puddle));
        return shape && !shape->empty();
    }));
    // On the frame's left edge, clear of the cross.
    const QRect puddleArea = stage.onScreen(K::puddle);
    ASSERT_TRUE(click({puddleArea.left() + 1, puddleArea.center().y()}));
    EXPECT_TRUE(spinUntil([&] { return !removed.empty(); }));
    EXPECT_EQ(removed, std::vector<int>{1});

    // Out of removal mode the next sync puts them below the owner again, click-through as before.
    stage.host.endRemovalMode();
    stage.sync();
    EXPECT_TRUE(spinUntil([&] { return other.level(puddle) < other.level(owner); }));
    EXPECT_EQ(idOf(stage.panel(K::puddle)), puddle);
    EXPECT_TRUE(spinUntil([&] {
        const auto shape = GlimmetPanelWindowSystem::shared().serverInputShape(&stage.panel(K::puddle));
        return shape && shape->empty();
    }));
}

}  // namespace
}  // namespace glimmets
