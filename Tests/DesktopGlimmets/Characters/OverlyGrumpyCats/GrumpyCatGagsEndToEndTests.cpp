// Grumpy-cat solo gags on a real display clock and panel under a virtual X display
// (Tests/EndToEnd/grumpy_cat_gags.sh), with short delays: Sir Hissington's slipping crown, Princess
// Displeasure's hand mirror and Grumbleton's fish plate show on the screen during their gags and are gone
// after them.

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpStandIn.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpView.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"

#include "../../Runtime/Windowing/WindowingLaunchSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../ShippedArtTestSupport.h"
#include "TemporaryDirectory.h"

#include <QRect>

#include <set>

namespace glimmets {
namespace {

using namespace testsupport;
using Identity = SpringLoadedGrumpIdentity;

// The first gag comes two seconds after it is scheduled, every later one far beyond the test.
std::function<double()> onceSoon() {
    // The counter lives in the mutable lambda, so its first call returns 2 seconds and every later
    // call returns 1000.
    return [count = 0]() mutable { return count++ == 0 ? 2.0 : 1000.0; };
}

// Takes colours by value and removes each colour found in others, returning the colours found in
// the first set alone.
std::set<QRgb> minus(std::set<QRgb> colours, const std::set<QRgb>& others) {
    for (QRgb colour : others) colours.erase(colour);
    return colours;
}

// One cat launched on the screen with its host's companions, its gags due soon.
struct GagLaunch {
    // Members are built in declaration order, so the folder exists before launch uses the
    // standard.json path inside it.
    TemporaryDirectory folder;
    HostLaunch launch{folder / "standard.json"};
    // Set in the constructor from the controller's model, and valid only while launch.controller
    // is alive.
    SpringLoadedGrumpModel* model = nullptr;

    // The model reads GlimmetViewPointer::uptime as its clock and uses the given delays.
    // Companions are attached and the saved position restored before the panel is shown.
    GagLaunch(Identity identity, SpringLoadedGrumpDelays delays) {
        launch.controller = GlimmetWindowController::make(
            std::make_unique<SpringLoadedGrumpModel>(identity, &GlimmetViewPointer::uptime, std::move(delays)),
            std::make_unique<SpringLoadedGrumpView>(), std::string(speciesID(identity)), 0, launch.environment);
        GlimmetSpeciesRegistrations::attachCompanions(*launch.controller);
        launch.controller->restoreSavedPosition();
        launch.controller->show();
        model = &launch.model<SpringLoadedGrumpModel>();
    }
    // Releases the controller first, before launch's other members and then the folder are
    // destroyed.
    ~GagLaunch() { launch.controller.reset(); }

    // With GLIMMETS_E2E_SCREENSHOT_DIR set, keeps the panel as it shows now for a look.
    void keep(const char* name) {
        // With the variable unset or empty, no file is written.
        const QByteArray folder = qgetenv("GLIMMETS_E2E_SCREENSHOT_DIR");
        if (!folder.isEmpty()) panelOnScreen().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }

    // The panel's pixels on the screen as the X server shows them.
    QImage panelOnScreen() {
        // Frame y counts up from the screen's bottom. On a 1080-high screen, a frame at y 100 and
        // 80 high starts at row 1080 - 180 = 900.
        const QRect primary = QGuiApplication::primaryScreen()->geometry();
        const DesktopRect frame = launch.frame();
        const QRect panel(primary.x() + qRound(frame.x), primary.bottom() + 1 - qRound(frame.y + frame.height),
                          qRound(frame.width), qRound(frame.height));
        // grabWindow(0) grabs the whole screen, and the panel's rectangle is cut out of that grab.
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(panel).convertToFormat(QImage::Format_ARGB32);
    }
    // How many pixels of the panel on screen have one of the colours, and their box in the panel.
    int count(const std::set<QRgb>& colours, QRect* box = nullptr) {
        const QImage image = panelOnScreen();
        int found = 0;
        QRect where;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Masks off the alpha byte, so a pixel matches on its RGB value alone.
                if (colours.contains(image.pixel(x, y) & 0xffffff)) {
                    ++found;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        // The box stays empty when no pixel matched.
        if (box) *box = where;
        return found;
    }
};

// Requires the xcb platform, and requires each listed stem to load from the shipped bundle.
void prepare(const std::vector<std::string>& stems) {
    ensureWidgetApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    arttest::useShippedBundle();
    for (const auto& stem : stems) ASSERT_TRUE(PixelArt::image(stem)) << stem;
}

TEST(GrumpyCatGagsEndToEndX11, SirHissingtonsCrownSlipsDuringHisCatastropheAndIsBackAfterIt) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    prepare({"sir-hissington-crown-slip", "sir-hissington-crown-nudge", "sir-hissington-front", "ogc-spring",
             "ogc-lower-pad"});
    // The slipped crown's underside shows in no other pose of his.
    const std::set<QRgb> slipped =
        minus(arttest::artColours({"sir-hissington-crown-slip", "sir-hissington-crown-nudge"}),
              arttest::artColours({"sir-hissington-front", "sir-hissington-blink", "sir-hissington-happy",
                                   "sir-hissington-curious", "sir-hissington-surprised", "sir-hissington-angry",
                                   "sir-hissington-sleepy", "ogc-spring", "ogc-lower-pad"}));
    // The set must be non-empty, or a count of zero could not tell the crown apart from his other
    // poses.
    ASSERT_FALSE(slipped.empty());
    const auto standIn = SpringLoadedGrumpStandIn::palette(Identity::sirHissington);
    const std::set<QRgb> standInColours{standIn.body.rgb() & 0xffffff, standIn.accent.rgb() & 0xffffff};

    SpringLoadedGrumpDelays delays;
    // Only the royal catastrophe is made due soon; the other gags keep their own delays.
    delays.royalCatastrophe = onceSoon();
    GagLaunch sir(Identity::sirHissington, std::move(delays));
    SpringLoadedGrumpModel& model = *sir.model;
    EXPECT_EQ(sir.count(slipped), 0) << "the crown sits on his head before the gag";

    ASSERT_TRUE(sir.launch.runUntil([&] { return model.isRoyalCatastrophePlaying(); }, 10000));
    int seen = 0;
    // seen keeps the latest count from each poll, so the expectation below reports it even if the
    // wait times out.
    sir.launch.runUntil([&] { return (seen = sir.count(slipped)) > 20; }, 6000);
    sir.keep("sir-hissington-catastrophe");
    EXPECT_GT(seen, 20) << "the slipping crown on screen";
    EXPECT_TRUE(model.isRoyalCatastrophePlaying());
    EXPECT_EQ(sir.count(standInColours), 0) << "drawn from the art, not the stand-in";

    ASSERT_TRUE(sir.launch.runUntil([&] { return !model.isRoyalCatastrophePlaying(); }, 8000));
    // Three more frames let the screen catch up before the crown's colours are counted.
    ASSERT_TRUE(sir.launch.runFrames(3));
    EXPECT_EQ(sir.count(slipped), 0) << "the crown is back on his head";
    // The next catastrophe comes from the 1000 second delay, far beyond 100 seconds from now.
    EXPECT_GT(*model.nextRoyalCatastropheAt(), GlimmetViewPointer::uptime() + 100);
}

TEST(GrumpyCatGagsEndToEndX11, PrincessDispleasuresMirrorShowsDuringHerBeautyEmergencyOnly) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    prepare({"princess-displeasure-mirror-open", "princess-displeasure-mirror-closed", "princess-displeasure-tuft",
             "princess-displeasure-idle", "ogc-spring", "ogc-lower-pad"});
    // Colours of the two mirror images that appear in none of her other poses, her spring or her
    // pad.
    const std::set<QRgb> mirror =
        minus(arttest::artColours({"princess-displeasure-mirror-open", "princess-displeasure-mirror-closed"}),
              arttest::artColours({"princess-displeasure-idle", "princess-displeasure-blink", "princess-displeasure-happy",
                                   "princess-displeasure-curious", "princess-displeasure-surprised",
                                   "princess-displeasure-angry", "princess-displeasure-sleepy", "ogc-spring",
                                   "ogc-lower-pad"}));
    // The set must be non-empty, or a count of zero could not tell the mirror apart from her other
    // poses.
    ASSERT_FALSE(mirror.empty());

    SpringLoadedGrumpDelays delays;
    // Only the beauty emergency is made due soon.
    delays.beautyEmergency = onceSoon();
    GagLaunch princess(Identity::princessDispleasure, std::move(delays));
    SpringLoadedGrumpModel& model = *princess.model;
    EXPECT_EQ(princess.count(mirror), 0);

    ASSERT_TRUE(princess.launch.runUntil([&] { return model.isBeautyEmergencyPlaying(); }, 10000));
    int seen = 0;
    princess.launch.runUntil([&] { return (seen = princess.count(mirror)) > 100; }, 4000);
    princess.keep("princess-displeasure-beauty-emergency");
    EXPECT_GT(seen, 100) << "the hand mirror on screen";
    // While the mirror is on screen, the gag is in some phase other than disgust.
    EXPECT_NE(model.beautyEmergencyPhase(), BeautyEmergencyPhase::disgust);

    ASSERT_TRUE(princess.launch.runUntil([&] { return !model.isBeautyEmergencyPlaying(); }, 8000));
    ASSERT_TRUE(princess.launch.runFrames(3));
    // Three frames after the gag ends, no mirror colour may remain on screen.
    EXPECT_EQ(princess.count(mirror), 0) << "put away after the gag";
}

TEST(GrumpyCatGagsEndToEndX11, GrumbletonsFishPlateShowsBesideItsPadThenDropsOutOfView) {
    if (!expectX11()) GTEST_SKIP() << "runs under a virtual X display";
    prepare({"grumbleton-fish-plate", "grumbleton-idle", "grumbleton-curious", "grumbleton-reaching", "ogc-spring",
             "ogc-lower-pad"});
    // Colours of the fish plate that appear in none of his other poses, his spring or his pad.
    const std::set<QRgb> plate =
        minus(arttest::artColours({"grumbleton-fish-plate"}),
              arttest::artColours({"grumbleton-idle", "grumbleton-blink", "grumbleton-happy", "grumbleton-curious",
                                   "grumbleton-surprised", "grumbleton-angry", "grumbleton-sleepy", "grumbleton-reaching",
                                   "ogc-spring", "ogc-lower-pad"}));
    ASSERT_FALSE(plate.empty());

    SpringLoadedGrumpDelays delays;
    // The fish plate comes with the idle surprise, so that delay is the one made due soon.
    delays.idleSurprise = onceSoon();
    GagLaunch grumbleton(Identity::grumbleton, std::move(delays));
    SpringLoadedGrumpModel& model = *grumbleton.model;
    EXPECT_EQ(grumbleton.count(plate), 0);

    // The fish treat needs the idle-surprise switch, which reads on while no preference is stored.
    ASSERT_TRUE(grumbleton.launch.runUntil([&] { return model.showsFishPlate(); }, 10000));
    EXPECT_TRUE(model.isIdleSurpriseEnabled());
    int seen = 0;
    QRect box;
    // box grows to cover every plate pixel, in panel coordinates with rows counting down from the
    // top.
    grumbleton.launch.runUntil([&] { return (seen = grumbleton.count(plate, &box)) > 200; }, 3000);
    grumbleton.keep("grumbleton-fish-treat");
    EXPECT_GT(seen, 200) << "the plate on screen";
    const DesktopRect frame = grumbleton.launch.frame();
    // The plate's left edge lies right of the panel's middle.
    EXPECT_GT(box.left(), frame.width / 2) << "right of the pad's middle";
    // On an 80-high panel, the plate must reach below row 68.
    EXPECT_GT(box.bottom(), frame.height * 0.85) << "down by the pad";

    // The plate must enter its falling phase before it stops showing.
    ASSERT_TRUE(grumbleton.launch.runUntil(
        [&] { return model.fishTreatPhase() == GrumbletonFishTreatPhase::plateFalling; }, 4000));
    ASSERT_TRUE(grumbleton.launch.runUntil([&] { return !model.showsFishPlate(); }, 4000));
    ASSERT_TRUE(grumbleton.launch.runFrames(3));
    // Three frames after the plate stops showing, none of its colours remain on screen.
    EXPECT_EQ(grumbleton.count(plate), 0) << "fallen out of view";
}

}  // namespace
}  // namespace glimmets
