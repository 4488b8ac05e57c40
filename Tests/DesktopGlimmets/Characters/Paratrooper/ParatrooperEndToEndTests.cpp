// The Paratrooper as the application makes it, on real panels and a real display clock: it stands on
// the floor, a hard upward throw opens its parachute and the screen shows it hanging under its canopy,
// it lands where the drift takes it, the landing is recorded in the desktop progress file, a drag and
// a put-away leave no figure behind, and the next launch finds it where it was left.
// Runs only from Tests/EndToEnd (a virtual X display, fresh data folders), since it records
// achievements in the data folder of the process.

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "Achievements/AchievementCatalog.h"
#include "Characters/Paratrooper/PlaceholderParatrooperRenderer.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressStore.h"
#include "../ShippedArtTestSupport.h"
#include "Characters/Paratrooper/PixelArtParatrooperRenderer.h"
#include "ParatrooperRendererTestSupport.h"
#include "Characters/Paratrooper/GlimmetView.h"
#include "Characters/Paratrooper/ParatrooperModel.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Rendering/PixelArtStore.h"
#include "TemporaryDirectory.h"

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Landings recorded in the desktop progress file so far.
std::int64_t recordedLandings() {
    AchievementDesktopRecording::waitUntilIdle();
    const auto read = AchievementProgressStore(AchievementDesktopRecording::progressFileURL()).read();
    if (!read.isReady()) return 0;
    const auto found = read.state.records.find(AchievementCatalog::repeatedLandingID);
    return found == read.state.records.end() ? 0 : found->second.count;
}

const std::vector<std::string> shippedFrames{"paratrooper-idle", "paratrooper-grabbed", "paratrooper-airborne",
                                             "paratrooper-landing", "parachute"};

// The colours the screen checks look for. The bare root window of the virtual display is black, so
// black counts as neither.
struct Palette {
    std::set<QRgb> art = arttest::artColours(shippedFrames);
    std::set<QRgb> canopy = arttest::artColours({"parachute"});
    std::set<QRgb> placeholder;

    Palette() {
        for (auto state : {ParatrooperState::idle, ParatrooperState::parachuting, ParatrooperState::grabbed}) {
            for (const auto& piece : PlaceholderParatrooperRenderer::pieces(state, 0)) {
                placeholder.insert(piece.colour.rgb() & 0xffffff);
            }
        }
        for (auto* colours : {&art, &canopy, &placeholder}) colours->erase(0x000000);
    }
};

// What the X server shows: the whole screen, and the panel's place on it.
struct ScreenCapture {
    QImage screen;
    QRect panel;
    int canopyStripHeight = 0;  // the panel's top strip above the body while the canopy is open

    explicit ScreenCapture(HostLaunch& launch) {
        const DesktopRect at = launch.frame();
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        panel = QRect(primary.x() + qRound(at.x), primary.bottom() + 1 - qRound(at.y + at.height), qRound(at.width),
                      qRound(at.height));
        canopyStripHeight = std::max(0, panel.height() - qRound(launch.controller->scaledSize({104, 80}).height));
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }

    arttest::ColourCount inPanel(const Palette& palette) const {
        return arttest::countColours(screen, panel, palette.art, palette.placeholder);
    }
    int canopyInStrip(const Palette& palette) const {
        return arttest::countColours(screen, QRect(panel.x(), panel.y(), panel.width(), canopyStripHeight), palette.canopy, {})
            .art;
    }
    // A figure left behind anywhere: art or placeholder colours outside the panel.
    int elsewhere(const Palette& palette) const {
        std::set<QRgb> any = palette.art;
        any.insert(palette.placeholder.begin(), palette.placeholder.end());
        return arttest::countColoursOutside(screen, panel, any);
    }
    // GLIMMETS_E2E_SCREENSHOT keeps the capture of each moment.
    void keep(const std::string& moment) const {
        if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
            QString name = QString::fromUtf8(path);
            screen.save(name.replace(".png", "-" + QString::fromStdString(moment).replace(' ', '-') + ".png"));
        }
    }
};

// The panel's place shows the art and none of the placeholder, and nothing of the creature shows
// anywhere else (no figure left where it was before). Frames decode in the background on first use:
// the check waits until the screen settles on the art.
void expectArtOnScreen(HostLaunch& launch, const std::string& moment) {
    const Palette palette;
    std::optional<ScreenCapture> shown;
    arttest::ColourCount seen;
    int elsewhere = 0;
    const bool settled = launch.runUntil([&] {
        shown.emplace(launch);
        seen = shown->inPanel(palette);
        elsewhere = shown->elsewhere(palette);
        return seen.banned == 0 && seen.art > 1000 && elsewhere == 0;
    });
    shown->keep(moment);
    EXPECT_TRUE(settled) << moment << ": art " << seen.art << " placeholder " << seen.banned
                         << " creature pixels outside the panel " << elsewhere;
}

// Under its canopy: the canopy's art in the strip above the body, no placeholder at the panel's place,
// and nothing left on the floor where it stood. Looked at only while it still hangs there.
void expectCanopyOnScreen(HostLaunch& launch) {
    const Palette palette;
    const auto& model = launch.model<ParatrooperModel>();
    std::optional<ScreenCapture> shown;
    arttest::ColourCount seen;
    int canopy = 0;
    int elsewhere = 0;
    bool parachuting = true;
    const bool settled = launch.runUntil([&] {
        parachuting = model.state() == ParatrooperState::parachuting;
        if (!parachuting) return true;
        shown.emplace(launch);
        seen = shown->inPanel(palette);
        canopy = shown->canopyInStrip(palette);
        elsewhere = shown->elsewhere(palette);
        return seen.banned == 0 && canopy > 500 && elsewhere == 0;
    }, 8000);
    ASSERT_TRUE(shown) << "it was no longer under its canopy";
    shown->keep("parachuting");
    EXPECT_TRUE(settled && parachuting) << (parachuting ? "" : "landed before the screen showed it: ") << "canopy "
                                        << canopy << " placeholder " << seen.banned
                                        << " creature pixels outside the panel " << elsewhere;
}

// Put away: nothing of the creature anywhere on the screen.
void expectNothingOnScreen(HostLaunch& launch, const std::string& moment) {
    const Palette palette;
    std::optional<ScreenCapture> shown;
    int anywhere = 0;
    const bool settled = launch.runUntil([&] {
        shown.emplace(launch);
        anywhere = shown->elsewhere(palette) + shown->inPanel(palette).art + shown->inPanel(palette).banned;
        return anywhere == 0;
    });
    shown->keep(moment);
    EXPECT_TRUE(settled) << moment << ": creature pixels on the screen " << anywhere;
}

}  // namespace

TEST(ParatrooperEndToEndX11, StandsParachutesDownLandsAndComesBackWhereItWasLeft) {
    if (!expectX11()) GTEST_SKIP() << "runs on a virtual X display from Tests/EndToEnd";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // As the application does at launch.
    GlimmetCreatureServices::setAchievementSink(AchievementDesktopRecording::sink());
    TemporaryDirectory folder;
    const auto file = folder / "standard.json";
    const auto onTheFloor = [](HostLaunch& launch) {
        return launch.model<ParatrooperModel>().state() == ParatrooperState::idle && launch.frame().y == launch.floor();
    };

    double leftAtX = 0;
    {
        HostLaunch launch(file);
        launch.spawn(GlimmetCatalog::shared(), "paratrooper");
        auto& model = launch.model<ParatrooperModel>();
        // A first spawn stands a little above the floor; let go there, it drops onto it.
        EXPECT_GT(launch.frame().y, launch.floor());
        model.leaveSupport();
        ASSERT_TRUE(launch.runUntil([&] { return onTheFloor(launch); }));
        ASSERT_TRUE(launch.runFrames(12));
        EXPECT_TRUE(onTheFloor(launch)) << "it stays on the floor";
        EXPECT_TRUE(launch.runUntil([&] { return serverAgrees(launch.controller->panel()); }));
        expectServerAgrees(launch.controller->panel());

        // The view draws the shipped art: its colours on the screen where the panel is, none of the
        // placeholder's.
        auto* view = dynamic_cast<GlimmetView*>(launch.controller->glimmetContentView());
        ASSERT_NE(view, nullptr);
        EXPECT_NE(dynamic_cast<const PixelArtParatrooperRenderer*>(&view->renderer()), nullptr);
        expectArtOnScreen(launch, "standing");

        // From a cold cache, as after memory pressure: the canopy's frame is still decoding when the
        // creature first hangs under it, so that first drawing is a stand-in its arrival must replace.
        PixelArtStore::shared().evictForMemoryPressure(true);
        const std::int64_t landingsBefore = recordedLandings();
        const double startX = launch.frame().x;
        model.grab();
        model.release({150, 900});
        ASSERT_TRUE(launch.runUntil([&] { return model.state() == ParatrooperState::parachuting; }));
        const double canopyHeight = launch.controller->scaledSize({104, 144}).height;
        EXPECT_TRUE(launch.runUntil([&] { return launch.frame().height == canopyHeight; })) << "the canopy shows";
        expectCanopyOnScreen(launch);
        ASSERT_TRUE(launch.runUntil([&] { return onTheFloor(launch); }, 10000));
        EXPECT_EQ(launch.frame().height, launch.controller->scaledSize({104, 80}).height);
        EXPECT_GT(launch.frame().x, startX + 50) << "it drifted with the throw";
        EXPECT_EQ(recordedLandings(), landingsBefore + 1);
        expectArtOnScreen(launch, "landed");

        // Dragged along the floor and let go: it stands at its new place and nowhere else.
        const DesktopRect landed = launch.frame();
        const DesktopPoint hand{landed.x + landed.width / 2, landed.y + 30};
        launch.controller->glimmetViewDidBeginDrag(*view, hand);
        for (int step = 1; step <= 10; ++step) {
            launch.controller->glimmetViewDidDragTo(*view, {hand.x - 30 * step, hand.y});
            ASSERT_TRUE(launch.runFrames(1));
        }
        launch.controller->glimmetViewDidRelease(*view, {hand.x - 300, hand.y}, {0, 0});
        ASSERT_TRUE(launch.runUntil([&] { return onTheFloor(launch); }));
        EXPECT_EQ(launch.frame().x, landed.x - 300);
        expectArtOnScreen(launch, "dragged");

        leftAtX = launch.frame().x;
        launch.controller->persistPosition();
        launch.controller->putAway();
        EXPECT_FALSE(launch.controller->panel().isPanelVisible());
        expectNothingOnScreen(launch, "put away");
        launch.controller.reset();
    }

    HostLaunch relaunch(file);
    relaunch.spawn(GlimmetCatalog::shared(), "paratrooper");
    ASSERT_TRUE(relaunch.runUntil([&] { return onTheFloor(relaunch); }));
    EXPECT_EQ(relaunch.frame().x, leftAtX);
    expectServerAgrees(relaunch.controller->panel());
    expectArtOnScreen(relaunch, "relaunched");
}
