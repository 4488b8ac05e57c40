// The hero-versus-boss presentation: nothing moves before a start or once a fighter is gone; mid-fight it
// walks the creatures and shows the bars with the boss at 68 %; its art falls back to "idle" and clamps
// effect frames; dismissing gives the creatures' panels their opacity back and takes its panels down.

#include "MicroSceneTestStarter.h"

#include "../../Characters/CatalogueDeskTestSupport.h"
#include "../../Characters/ShippedArtTestSupport.h"
#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../Shared/InteractionTestHosts.h"

#include <gtest/gtest.h>

#include <set>

namespace glimmets {
namespace {

using Creature = sandaltest::Creature;
using Impact = HeroBossMicroSceneImpact;
using Pose = HeroBossMicroScenePose;

std::shared_ptr<Creature> fighter(const char* id, double x) {
    // Each fighter is a 104×80 creature with a FallingModel, its bottom at y 100 and its left edge
    // at x.
    return std::make_shared<Creature>(id, std::make_unique<testsupport::FallingModel>(), DesktopRect{x, 100, 104, 80});
}

// The scene rectangle passed to every start; the effect point and the bar rendering below depend
// on its width and height.
constexpr DesktopRect area{278, 46, 588, 188};

TEST(HeroBossMicroScenePresentation, AnUpdateBeforeAStartOrWithoutTheBossChangesNothing) {
    testsupport::ensureWidgetApplication();
    HeroBossMicroScenePresentation fight;
    auto hero = fighter("stick-black", 400);
    auto boss = fighter("stick-red", 640);
    fight.update(0.5);
    EXPECT_TRUE(fight.overlay().heroView().image().isNull());
    EXPECT_FALSE(fight.overlay().heroPanel().isPanelVisible());

    MicroSceneTestStarter::startHeroBoss(fight, hero, boss, area);
    // The test drops its pointer to the boss, and after that an update leaves the hero, the images
    // and the boss bar as they were.
    boss.reset();
    fight.update(0.5);
    EXPECT_EQ(hero->frame, (DesktopRect{400, 100, 104, 80})) << "the hero stays where it is";
    EXPECT_TRUE(fight.overlay().heroView().image().isNull());
    EXPECT_DOUBLE_EQ(fight.overlay().effectView().bossHealth(), 1);
}

TEST(HeroBossMicroScenePresentation, HalfwayTheFightersStandInTheCounterAndTheBossBarShows68Percent) {
    testsupport::ensureWidgetApplication();
    HeroBossMicroScenePresentation fight;
    auto hero = fighter("stick-black", 400);
    auto boss = fighter("stick-red", 640);
    MicroSceneTestStarter::startHeroBoss(fight, hero, boss, area);
    fight.update(0.5);

    const HeroBossMicroSceneSample s = HeroBossMicroSceneTimeline::sample(0.5);
    // At 0.5 the hero has stepped 88 points right, and the boss has stepped left by the timeline's
    // bossTowardOffset for that time.
    EXPECT_DOUBLE_EQ(hero->frame.x, 400 + 88);
    EXPECT_DOUBLE_EQ(boss->frame.x, 640 - s.bossTowardOffset);
    EXPECT_EQ(fight.overlay().heroPanel().frame(), hero->frame) << "the hero's panel covers the creature";
    EXPECT_EQ(fight.overlay().bossPanel().frame(), boss->frame);
    EXPECT_EQ(fight.overlay().heroView().image().cacheKey(), fight.art().heroImage(Pose::brace).cacheKey());
    EXPECT_EQ(fight.overlay().bossView().image().cacheKey(), fight.art().bossImage(Pose::counter).cacheKey());
    EXPECT_DOUBLE_EQ(fight.overlay().bossView().facing(), -1);

    HeroBossEffectView& effects = fight.overlay().effectView();
    EXPECT_DOUBLE_EQ(effects.heroHealth(), 1);
    EXPECT_DOUBLE_EQ(effects.bossHealth(), 0.68);
    EXPECT_TRUE(effects.effectImage().isNull()) << "no hit halfway";
    // The effect point is half the scene's width across and 58 up.
    EXPECT_EQ(effects.effectPoint(), (DesktopPoint{area.width / 2, 58}));

    // The boss's level fills 68 % of the bar's inside: light up to there, the dark backing past it.
    effects.resize(int(area.width), int(area.height));
    QImage drawn(effects.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    effects.render(&drawn);
    const QRectF bar = effects.bossBarFrame();
    // The bar's frame counts y from the bottom, and image rows count from the top, so the centre
    // is flipped against the height.
    const int y = int(area.height - bar.center().y());
    // A 2-point border on each side leaves width minus 4 inside; 0.6 must be lit and 0.75 dark, on
    // either side of the 0.68 fill.
    const double inside = bar.width() - 4;
    EXPECT_GT(qGray(drawn.pixel(int(bar.x() + 2 + 0.6 * inside), y)), 150);
    EXPECT_LT(qGray(drawn.pixel(int(bar.x() + 2 + 0.75 * inside), y)), 60);
    EXPECT_GT(qGray(drawn.pixel(int(effects.heroBarFrame().x() + 2 + 0.95 * inside), y)), 150) << "the hero's is full";
}

TEST(HeroBossMicroScenePresentation, TheArtFallsBackToIdleAndClampsEffectFrames) {
    testsupport::ensureWidgetApplication();
    HeroBossPlaceholderArt art;
    // Frame numbers are clamped to the three frames: 7 gives the last and -1 gives the first. The
    // none impact or a missing frame gives nullptr.
    EXPECT_EQ(art.effectImage(Impact::heroStrike, 7), &art.smallImpactFrames[2]);
    EXPECT_EQ(art.effectImage(Impact::bossCounter, -1), &art.smallImpactFrames[0]);
    EXPECT_EQ(art.effectImage(Impact::finalStrike, 1), &art.finalImpactFrames[1]);
    EXPECT_EQ(art.effectImage(Impact::none, 1), nullptr);
    EXPECT_EQ(art.effectImage(Impact::finalStrike, std::nullopt), nullptr);

    EXPECT_NE(art.heroImage(Pose::windup).cacheKey(), art.heroImage(Pose::idle).cacheKey());
    // Erasing a pose's frame makes its lookup fall back to the idle frame for both fighters.
    art.heroFrames.erase("windup");
    art.bossFrames.erase("defeated");
    EXPECT_EQ(art.heroImage(Pose::windup).cacheKey(), art.heroFrames.at("idle").cacheKey());
    EXPECT_EQ(art.bossImage(Pose::defeated).cacheKey(), art.bossFrames.at("idle").cacheKey());
}

TEST(HeroBossMicroScenePresentation, The32ImagesAreMadeOnceInTheirInksAndSizes) {
    testsupport::ensureWidgetApplication();
    HeroBossMicroScenePresentation fight;
    const HeroBossPlaceholderArt& art = fight.art();
    // 13 hero poses, 13 boss poses and three frames for each of the two impact sizes come to 32
    // distinct cache keys.
    ASSERT_EQ(art.heroFrames.size(), 13u);
    ASSERT_EQ(art.bossFrames.size(), 13u);
    std::set<qint64> made;
    for (const auto& frames : {art.heroFrames, art.bossFrames}) {
        for (const auto& [pose, image] : frames) {
            EXPECT_EQ(image.size(), HeroBossPlaceholderArt::actorSize) << pose;
            made.insert(image.cacheKey());
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(art.smallImpactFrames[std::size_t(i)].size(), HeroBossPlaceholderArt::smallImpactSize);
        EXPECT_EQ(art.finalImpactFrames[std::size_t(i)].size(), HeroBossPlaceholderArt::finalImpactSize);
        made.insert(art.smallImpactFrames[std::size_t(i)].cacheKey());
        made.insert(art.finalImpactFrames[std::size_t(i)].cacheKey());
    }
    EXPECT_EQ(made.size(), 32u);

    // Every frame of the fight shows one of them: none is drawn again.
    auto hero = fighter("stick-black", 400);
    auto boss = fighter("stick-red", 640);
    MicroSceneTestStarter::startHeroBoss(fight, hero, boss, area);
    // Sampling the fight at every hundredth of its length shows no image outside those 32, so
    // nothing is drawn during the fight.
    for (double p = 0; p <= 1; p += 0.01) {
        fight.update(p);
        EXPECT_TRUE(made.contains(fight.overlay().heroView().image().cacheKey())) << p;
        EXPECT_TRUE(made.contains(fight.overlay().bossView().image().cacheKey())) << p;
        const QImage& effect = fight.overlay().effectView().effectImage();
        EXPECT_TRUE(effect.isNull() || made.contains(effect.cacheKey())) << p;
    }

    // The hero is drawn near black, the boss in red.
    const QImage hero0 = art.heroFrames.at("idle");
    const QImage boss0 = art.bossFrames.at("idle");
    // The same pixel, column 44 and row 49, is on the figure in both idle images and is used to
    // compare their inks.
    const QPoint neck(44, 104 - 55);
    EXPECT_LT(qGray(hero0.pixel(neck)), 40);
    EXPECT_GT(qRed(boss0.pixel(neck)), 150);
    EXPECT_LT(qGreen(boss0.pixel(neck)), 60);
}

TEST(HeroBossMicroScenePresentation, DismissRestoresBothAlphasAndTakesThePanelsDown) {
    testsupport::ensureWidgetApplication();
    arttest::useShippedBundle();
    {
        testsupport::CatalogueDesk desk;
        const DesktopRect visible = desk.visible();
        GlimmetWindowController& hero = desk.spawn("stick-black", {visible.x + 300, visible.y});
        GlimmetWindowController& boss = desk.spawn("stick-red", {visible.x + 540, visible.y});
        // The hero starts at 0.8 opacity, so dismiss must restore the saved value rather than 1.
        hero.panel().setWindowOpacity(0.8);
        HeroBossMicroScenePresentation fight;
        MicroSceneTestStarter::startHeroBoss(fight, desk.creatures[0], desk.creatures[1], area);
        // Starting hides both creatures' own panels while the overlay's panels draw them.
        EXPECT_DOUBLE_EQ(hero.panel().windowOpacity(), 0) << "the overlay stands in for the creatures";
        EXPECT_DOUBLE_EQ(boss.panel().windowOpacity(), 0);
        fight.update(0.4);
        EXPECT_TRUE(fight.overlay().heroPanel().isPanelVisible());
        EXPECT_TRUE(fight.overlay().bossPanel().isPanelVisible());
        EXPECT_TRUE(fight.overlay().effectPanel().isPanelVisible());
        EXPECT_FALSE(fight.overlay().effectView().effectImage().isNull()) << "the hero's strike lands at 0.4";

        fight.dismiss();
        // The restored 0.8 may be off by up to one 255th of a step; the boss, which was never
        // changed, goes back to exactly 1.
        EXPECT_NEAR(hero.panel().windowOpacity(), 0.8, 1.0 / 255) << "opacity is kept in 255 steps";
        EXPECT_DOUBLE_EQ(boss.panel().windowOpacity(), 1);
        EXPECT_FALSE(fight.overlay().heroPanel().isPanelVisible());
        EXPECT_FALSE(fight.overlay().bossPanel().isPanelVisible());
        EXPECT_FALSE(fight.overlay().effectPanel().isPanelVisible());
        // Dismiss also clears the effect image, the hero and both scene rectangles, and leaves the
        // presentation inactive.
        EXPECT_TRUE(fight.overlay().effectView().effectImage().isNull());
        EXPECT_FALSE(fight.isActive());
        EXPECT_EQ(fight.hero(), nullptr);
        EXPECT_EQ(fight.sceneRect(), DesktopRect{});
        EXPECT_EQ(fight.overlay().sceneRect, DesktopRect{});
    }
    arttest::waitForAllBackgroundDecodes();
}

}  // namespace
}  // namespace glimmets
