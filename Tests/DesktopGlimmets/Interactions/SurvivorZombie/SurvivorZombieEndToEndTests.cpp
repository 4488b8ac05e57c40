// A scout and a rusher on a real display clock, roster and application delegate, their fight's draw
// set by the test and their aftermaths shortened. Set for the scout: the beaten rusher's mound is mapped
// directly above it in the mound's colours, and a click on it (sent by xdotool) makes the rusher rise.
// Set for the rusher: the downed scout turns, a rusher takes its place at its origin, and a click on that
// rusher's restore marker brings the scout back there. With the species' own tunings and the default
// settings, a scout in mid-air and a rusher on the floor meet and fight without anyone dragging them.
// Runs only under a virtual X display (Tests/EndToEnd/survivors_and_zombies.sh). Set
// GLIMMETS_E2E_SCREENSHOT to a PNG path to keep a screen capture with the mound.

#include "App/AppDelegate.h"
#include "App/GlimmetRosterWorldHooks.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"
#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"
#include "Characters/SurvivorZombie/SurvivorZombieView.h"
#include "Hosting/GlimmetSettings.h"
#include "Interactions/SurvivorZombie/SurvivorZombieInteractionCoordinator.h"
#include "Characters/SurvivorZombie/SurvivorZombieMarkers.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "../../Characters/ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/WorldObjects/X11OtherClient.h"
#include "TemporaryDirectory.h"

#include <QImage>
#include <QProcess>
#include <QScreen>

#include <cmath>

namespace glimmets {
namespace {

using namespace testsupport;

xcb_window_t idOf(const GlimmetPanel& panel) { return static_cast<xcb_window_t>(panel.windowNumber()); }

// A left click at a desktop point, as the user's pointer would send it.
bool clickAt(DesktopPoint point) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int x = screen.x() + qRound(point.x);
    const int y = screen.y() + screen.height() - qRound(point.y);
    return QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y), "click", "1"}) == 0;
}

// How many of the screen's pixels inside the panel have one of the colours.
int pixelsOf(const GlimmetPanel& panel, std::initializer_list<QRgb> colours) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const DesktopRect frame = panel.frame();
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, qRound(frame.x), screen.height() - qRound(frame.maxY()),
                                         qRound(frame.width), qRound(frame.height))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y) & 0xffffff;
            for (QRgb colour : colours) count += pixel == colour;
        }
    }
    return count;
}

struct Desktop {
    TemporaryDirectory folder;
    HostLaunch launch{folder / "standard.json"};
    std::unique_ptr<AppDelegate> delegate;
    double draw = 0;

    // `stock`: both creatures with their species' own tunings, as the catalogue makes them.
    explicit Desktop(bool stock = false) {
        // As the zombies' registration preloads it.
        PixelArt::preload({std::string(ZombieArtSheet::burialMoundAssetName)});
        connectToSharedWorld(launch.environment);
        SurvivorZombieInteractionCoordinator::installIn(
            GlimmetRoster::shared(), std::make_shared<SurvivorZombieInteractionCoordinator>([this] { return draw; }));
        AppDelegate::Dependencies deps;
        deps.defaults = launch.defaults;
        deps.environment = {{"GLIMMETS_SHOW_UNPUBLISHED", "1"}};
        deps.makeHost = GlimmetWindowControllerHost::maker(launch.environment);
        deps.definition = [stock](std::string_view id) -> std::optional<GlimmetDefinition> {
            GlimmetDefinition definition;
            definition.id = std::string(id);
            if (stock && id == "survivor-scout") {
                definition.makeBehavior = [] { return std::make_unique<SurvivorModel>(SurvivorProfile::scout); };
                definition.makeView = [] { return std::make_unique<SurvivorView>(); };
            } else if (stock && id == "zombie-rusher") {
                definition.makeBehavior = [] { return std::make_unique<ZombieModel>(ZombieProfile::rusher); };
                definition.makeView = [] { return std::make_unique<ZombieView>(); };
            } else if (id == "survivor-scout") {
                SurvivorTuning tuning = SurvivorTuning::scout();
                tuning.idleDuration = 600;  // stands where it is put
                tuning.turningDuration = 2;
                definition.makeBehavior = [tuning] {
                    return std::make_unique<SurvivorModel>(SurvivorProfile::scout, tuning, [] { return 1.0; });
                };
                definition.makeView = [] { return std::make_unique<SurvivorView>(); };
            } else if (id == "zombie-rusher") {
                ZombieTuning tuning = ZombieTuning::rusher();
                tuning.idleDuration = 600;
                definition.makeBehavior = [tuning] {
                    return std::make_unique<ZombieModel>(ZombieProfile::rusher, tuning, [] { return -1.0; });
                };
                definition.makeView = [] { return std::make_unique<ZombieView>(); };
            } else {
                return std::nullopt;
            }
            return definition;
        };
        deps.isContentReady = [](std::string_view) { return true; };
        deps.standardError = [](const std::string&) {};
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        fillRosterHostSlots(GlimmetRoster::shared(), delegate->presentationHost());
    }
    ~Desktop() {
        for (const char* id : {"survivor-scout", "zombie-rusher"}) {
            if (GlimmetWindowController* c = controller(id)) c->putAway();
        }
        GlimmetRoster::shared().dismissAllInteractions();
        arttest::waitForAllBackgroundDecodes();
    }

    GlimmetWindowController* controller(const std::string& id) const {
        const auto found = delegate->controllers().find(id);
        return found == delegate->controllers().end() ? nullptr : found->second->windowController();
    }
    // Its panel's origin at x, `height` points above the floor. A new creature drops in: off the floor
    // it is put only once it has landed, so that it stays there.
    GlimmetWindowController& spawn(const std::string& id, double x, double height = 0) {
        delegate->spawnAtOnce(id);
        GlimmetWindowController& made = *controller(id);
        if (height > 0) launch.runUntil([&] { return !made.behavior().isAirborne(); }, 5000);
        made.applyFrame({x, launch.floor() + height}, {104, 80});
        return made;
    }
    SurvivorZombieInteractionCoordinator& coordinator() const {
        return *SurvivorZombieInteractionCoordinator::installed(GlimmetRoster::shared());
    }
};

TEST(SurvivorZombieFightEndToEndX11, AScoutAndARusherFightAndTheMarkersTurnTheOutcomeAround) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    X11OtherClient server;
    ASSERT_TRUE(server.connected());
    Desktop desktop;
    GlimmetWindowController& scout = desktop.spawn("survivor-scout", 300);
    GlimmetWindowController& rusher = desktop.spawn("zombie-rusher", 500);
    auto& scoutModel = dynamic_cast<SurvivorModel&>(scout.behavior());
    auto& rusherModel = dynamic_cast<ZombieModel&>(rusher.behavior());

    // The draw set for the scout: the beaten rusher lies under its mound, which is mapped directly above
    // it in the mound's colours and takes the click that makes it rise.
    desktop.draw = 0;
    ASSERT_TRUE(desktop.launch.runUntil([&] { return rusherModel.state() == ZombieState::buried; }, 30000))
        << "no fight was won by the scout";
    auto* marks = rusher.companion<SurvivorZombieHostCompanion>();
    ASSERT_TRUE(marks && marks->burialMoundOverlay());
    GlimmetOverlayPanel& mound = marks->burialMoundOverlay()->panel();
    ASSERT_TRUE(desktop.launch.runUntil(
        [&] {
            return server.isMapped(idOf(mound)) && server.level(idOf(mound)) == server.level(idOf(rusher.panel())) + 1 &&
                   serverAgrees(mound);
        },
        5000))
        << "the mound's window is the next one up from the rusher's";
    EXPECT_EQ(mound.frame(), rusher.panelFrame());
    EXPECT_TRUE(rusher.panel().ignoresMouseEvents());
    // Earth and stones of the picture, which the stand-in ellipse does not have.
    ASSERT_TRUE(desktop.launch.runUntil([&] { return pixelsOf(mound, {0x7a5230, 0x9c6d40}) >= 800; }, 8000))
        << "the mound's picture is not on the screen";
    EXPECT_GE(pixelsOf(mound, {0x8e8c86, 0xbdbab2}), 40) << "its stones";
    if (const QByteArray path = qgetenv("GLIMMETS_E2E_SCREENSHOT"); !path.isEmpty()) {
        QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QString::fromUtf8(path));
    }
    const DesktopRect frame = mound.frame();
    ASSERT_TRUE(clickAt({frame.midX(), frame.minY() + 8}));
    ASSERT_TRUE(desktop.launch.runUntil([&] { return rusherModel.state() != ZombieState::buried; }, 5000))
        << "the click did not wake the rusher";
    EXPECT_EQ(rusherModel.state(), ZombieState::rising);
    EXPECT_TRUE(desktop.launch.runUntil([&] { return !server.isMapped(idOf(mound)); }, 3000));
    ASSERT_TRUE(desktop.launch.runUntil([&] { return desktop.coordinator().liveOutcomes().empty(); }, 5000));
    EXPECT_FALSE(rusher.panel().ignoresMouseEvents());

    // The draw set for the rusher: the scout is downed, turns and is replaced by a rusher at its origin.
    desktop.draw = 0.99;
    ASSERT_TRUE(desktop.launch.runUntil([&] { return scoutModel.state() == SurvivorState::turning; }, 40000))
        << "no fight was won by the rusher";
    const DesktopPoint scoutOrigin = scout.panelFrame().origin();
    ASSERT_TRUE(desktop.launch.runUntil([&] { return !scout.isPanelVisible(); }, 8000)) << "the scout was not converted";
    GlimmetWindowController* converted = desktop.controller("zombie-rusher");
    ASSERT_NE(converted, nullptr);
    EXPECT_TRUE(converted->isPanelVisible());
    EXPECT_EQ(converted->panelFrame().origin(), scoutOrigin);
    auto* convertedMarks = converted->companion<SurvivorZombieHostCompanion>();
    ASSERT_NE(convertedMarks, nullptr);
    EXPECT_EQ(convertedMarks->convertedFromSurvivorSpeciesId(), "survivor-scout");
    ASSERT_TRUE(desktop.launch.runUntil(
        [&] {
            auto* overlay = convertedMarks->rescueOverlay();
            return overlay && server.isMapped(idOf(overlay->panel())) && serverAgrees(overlay->panel());
        },
        5000))
        << "the restore marker is not mapped";
    GlimmetOverlayPanel& restore = convertedMarks->rescueOverlay()->panel();
    EXPECT_EQ(restore.frame().size(), (DesktopSize{48, 28}));
    EXPECT_EQ(restore.frame().origin(), converted->panelFrame().origin());
    const DesktopRect box = restore.frame();
    ASSERT_TRUE(clickAt({box.midX(), box.minY() + 13}));
    ASSERT_TRUE(desktop.launch.runUntil([&] { return scout.isPanelVisible() && !converted->isPanelVisible(); }, 5000))
        << "the restore marker did not bring the scout back";
    EXPECT_NEAR(scout.panelFrame().x, converted->panelFrame().x, 0.5);
    EXPECT_FALSE(server.isMapped(idOf(restore)));
}

// With the default settings (no ground gravity) a scout may stand in mid-air. Shown there with a rusher
// on the floor, nobody dragged, the rusher comes up to it and they play their fight through.
TEST(SurvivorZombieMeetingX11, AScoutInMidAirAndARusherOnTheFloorMeetAndFight) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    SurvivorZombieActivityLog::reset();
    Desktop desktop(/*stock=*/true);
    ASSERT_FALSE(GlimmetSettings(*desktop.launch.defaults).groundGravityEnabled());
    GlimmetWindowController& scout = desktop.spawn("survivor-scout", 300, 360);
    GlimmetWindowController& rusher = desktop.spawn("zombie-rusher", 600);
    const double scoutHeight = scout.panelFrame().y;
    ASSERT_GT(scoutHeight - rusher.panelFrame().y, 300) << "the scout stands well above the rusher";
    desktop.draw = 0;

    // The rusher climbs at 54 points a second, then sprints at 126 within 248 points; the first fight
    // may start 1.5 s after the pair formed.
    ASSERT_TRUE(desktop.launch.runUntil([&] { return desktop.coordinator().encounterSurvivor() == &scout; }, 15000))
        << "they never met: scout at " << scout.panelFrame().x << ", " << scout.panelFrame().y << ", rusher at "
        << rusher.panelFrame().x << ", " << rusher.panelFrame().y;
    EXPECT_EQ(scout.panelFrame().y, scoutHeight) << "the scout stayed where it stood";
    EXPECT_TRUE(desktop.launch.runUntil(
        [&] { return std::abs(rusher.panelFrame().midY() - scout.panelFrame().midY()) < 1; }, 3000))
        << "the rusher did not come up to the scout's height as they squared off";
    ASSERT_TRUE(desktop.launch.runUntil([&] { return !SurvivorZombieActivityLog::recordedEvents().empty(); }, 10000))
        << "the fight was not played through";
    EXPECT_EQ(SurvivorZombieActivityLog::recordedEvents(),
              std::vector<SurvivorZombieActivityEvent>{
                  SurvivorZombieActivityEvent::encounterResolved(SurvivorZombieEncounterWinner::survivor)});
    EXPECT_EQ(dynamic_cast<SurvivorModel&>(scout.behavior()).state(), SurvivorState::victory);
}

}  // namespace
}  // namespace glimmets
