// The cats' and goats' group gags with the application's roster, display clock, catalogue and real
// hosts: Crankles and Tiny Fury take their hiss poses in turn and none once Crankles' switch is off;
// a click that faints Tippy topples the two goats beside it, 0.48 s apart. Offscreen in the unit run;
// on a virtual X display from Tests/EndToEnd/group_gags.sh.

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/SillyBillies/SillyBillyFloorGoat.h"
#include "Characters/SillyBillies/SillyBillyPreparedClips.h"
#include "Hosting/GlimmetStandStillControlling.h"

#include "CatalogueDeskTestSupport.h"
#include "ViewEventTestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <optional>

namespace glimmets {
namespace {

using namespace testsupport;

SpringLoadedGrumpModel& grump(GlimmetWindowController& host) { return dynamic_cast<SpringLoadedGrumpModel&>(host.behavior()); }
bool fainting(GlimmetWindowController& host) { return SillyBillyFloorGoat::of(host)->isFainting(); }

// A press and a release in place on the creature's view.
void click(GlimmetWindowController& host) {
    QWidget& view = *host.glimmetContentView();
    const QPointF centre = view.mapToGlobal(QPointF(view.width() / 2.0, view.height() / 2.0));
    viewtest::send(view, QEvent::MouseButtonPress, centre);
    viewtest::send(view, QEvent::MouseButtonRelease, centre);
}

// The goats' clips are prepared on a worker; one still running when the test program exits would
// decode into freed state.
void waitForGoatClips(CatalogueDesk& desk) {
    desk.runUntil([] { return !SillyBillyPreparedClips::shared().isPreparingAny(); }, 20000);
    EXPECT_FALSE(SillyBillyPreparedClips::shared().isPreparingAny());
}

}  // namespace

TEST(GroupGagsEndToEnd, CranklesAndTinyFuryHissInTurnUntilCranklesSwitchIsOff) {
    ensureWidgetApplication();
    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    GlimmetWindowController& crankles = desk.spawn("crankles", {visible.x + 100, visible.y});
    GlimmetWindowController& tiny = desk.spawn("tiny-fury", {visible.x + 450, visible.y});

    ASSERT_TRUE(desk.runUntil([&] { return grump(crankles).hissPose().has_value(); }, 8000)) << "Crankles hisses";
    EXPECT_TRUE(desk.runUntil([&] { return grump(tiny).hissPose().has_value(); }, 6000)) << "Tiny Fury hisses back";

    ASSERT_TRUE(desk.defaults.set("glimmet.crankles.hiss-battle", false));
    EXPECT_TRUE(desk.runUntil([&] { return !grump(crankles).hissPose() && !grump(tiny).hissPose(); }, 3000));
    // From then on no pose at all, in any frame.
    bool posed = false;
    desk.runUntil([&] {
        posed = posed || grump(crankles).hissPose() || grump(tiny).hissPose();
        return false;
    }, 2500);
    EXPECT_FALSE(posed);
}

TEST(GroupGagsEndToEnd, AClickThatFaintsTippyTopplesTheTwoGoatsBesideItAFewTenthsApart) {
    ensureWidgetApplication();
    CatalogueDesk desk;
    const DesktopRect visible = desk.visible();
    const double x = visible.x + 200;
    GlimmetWindowController& tippy = desk.spawn("sb-tippy", {x, visible.y});
    GlimmetWindowController& earl = desk.spawn("sb-earl", {x + 140, visible.y});
    GlimmetWindowController& nibbles = desk.spawn("sb-nibbles", {x + 300, visible.y});
    // Standing still, so that they are where the chain expects them.
    for (auto* goat : {&tippy, &earl, &nibbles}) {
        dynamic_cast<GlimmetStandStillControlling&>(goat->behavior()).setStandStillEnabled(true);
    }
    ASSERT_TRUE(desk.runUntil([&] {
        return SillyBillyFloorGoat::of(tippy)->isIdle() && SillyBillyFloorGoat::of(earl)->isIdle() &&
               SillyBillyFloorGoat::of(nibbles)->isIdle();
    }, 8000)) << "the three stand on the floor";

    click(tippy);
    ASSERT_TRUE(fainting(tippy));
    QElapsedTimer timer;
    timer.start();
    std::optional<qint64> earlAt, nibblesAt;
    desk.runUntil([&] {
        if (!earlAt && fainting(earl)) earlAt = timer.elapsed();
        if (!nibblesAt && fainting(nibbles)) nibblesAt = timer.elapsed();
        return earlAt && nibblesAt;
    }, 6000);
    ASSERT_TRUE(earlAt) << "the nearer goat falls";
    ASSERT_TRUE(nibblesAt) << "then the next";
    // 0.48 s a link, counted in frames of the display clock: generous bounds for a loaded machine.
    EXPECT_GE(*earlAt, 380);
    EXPECT_LE(*earlAt, 1500);
    EXPECT_GE(*nibblesAt - *earlAt, 380);
    EXPECT_LE(*nibblesAt - *earlAt, 1500);
    waitForGoatClips(desk);
}

}  // namespace glimmets
