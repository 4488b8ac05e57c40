// Every bobblehead desk toy in its layered art on a virtual X display (Tests/EndToEnd/art_on_screen.sh):
// each of the forty species is spawned by id from the application's catalogue, and the pixels the X
// server shows in its panel hold many colours of its art and blends (the flat placeholder shows about two
// dozen) and none of the placeholder's body colour. Skipped in the offscreen unit run. Set
// GLIMMETS_E2E_SCREENSHOT to a PNG path to keep the screen of the last toy that failed.

#include "Characters/VodizadaBobblehead/PlaceholderVodizadaBobbleheadRenderer.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QScreen>

#include <map>
#include <sstream>

namespace glimmets {
namespace {

using namespace testsupport;

// Where the panel is on the screen, in the screen grab's pixels.
QRect onScreen(const DesktopRect& frame) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    return {primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height), qRound(frame.width),
            qRound(frame.height)};
}

struct ToyOnScreen {
    int colours = 0;      // colours that each cover 12 pixels or more
    int placeholder = 0;  // pixels of the placeholder's body colour
};

ToyOnScreen look(const QImage& screen, QRect panel, QRgb placeholderBody) {
    std::map<QRgb, int> counts;
    panel &= screen.rect();
    for (int y = panel.top(); y <= panel.bottom(); ++y) {
        for (int x = panel.left(); x <= panel.right(); ++x) ++counts[screen.pixel(x, y) & 0xffffff];
    }
    ToyOnScreen seen;
    for (const auto& [colour, count] : counts) {
        if (count >= 12) ++seen.colours;
        if (colour == placeholderBody) seen.placeholder += count;
    }
    return seen;
}

TEST(GlimmetArtOnScreenX11, EveryBobbleheadShowsItsLayeredArt) {
    ensureWidgetApplication();
    if (!expectX11()) GTEST_SKIP() << "needs a virtual X display";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    const auto& toys = BobbleheadDefinition::allDesktop();
    ASSERT_EQ(toys.size(), 40u);
    std::ostringstream failures;
    for (const auto& d : toys) {
        SCOPED_TRACE(d.speciesID);
        TemporaryDirectory folder;
        HostLaunch launch(folder / "standard.json");
        launch.spawn(GlimmetCatalog::shared(), d.speciesID);
        ASSERT_TRUE(launch.controller);
        const QRgb body = PlaceholderVodizadaBobbleheadRenderer::bodyColour(d).rgb() & 0xffffff;
        QImage screen;
        ToyOnScreen seen;
        // The art decodes in the background: the panel draws the placeholder until it is there.
        const bool shown = launch.runUntil(
            [&] {
                screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                seen = look(screen, onScreen(launch.frame()), body);
                return seen.colours >= 40 && seen.placeholder == 0;
            },
            8000);
        if (!shown) {
            failures << "\n  " << d.speciesID << ": " << seen.colours << " colours, " << seen.placeholder
                     << " placeholder pixels";
            if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
                screen.save(QString::fromUtf8(path));
            }
        }
        launch.controller->putAway();
        launch.runFrames(2);
    }
    EXPECT_EQ(failures.str(), "") << "bobbleheads not shown in their art:" << failures.str();
}

}  // namespace
}  // namespace glimmets
