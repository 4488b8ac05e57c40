// The mech duel's presentation with small art made in the test: without art it touches nothing; its
// command lists at the clash and at the first dash; its canvas paints the scene at its scale with y down;
// dismissing twice leaves what dismissing once left.

#include "MicroSceneTestStarter.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

// A small image of a colour of its own, so that a command can be told by its image.
QImage swatch(QRgb colour, QSize size = {4, 4}) {
    // The alpha byte is always ff here, so the premultiplied format keeps the colour unchanged.
    // Equal pixels on a canvas can therefore be compared with the plain value.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Frame i gets colour base + i, for example `frames(3, 0xff500000)` gives …00, …01 and …02. Every
// frame is a separate image with its own cache key, and each is anchored at {2, 4}.
MechClashDuelArt::Frames frames(int count, QRgb base) {
    MechClashDuelArt::Frames out;
    for (int i = 0; i < count; ++i) out.push_back({swatch(base + QRgb(i)), {2, 4}});
    return out;
}

// Pairs the hand-made art with a lookup from image cache key to a readable name, so command lists
// compare as strings.
struct TinyDuel {
    MechClashDuelArt art;
    // Keyed by `QImage::cacheKey`, which differs between separately created images. Every swatch
    // therefore gets exactly one entry.
    std::map<qint64, std::string> names;

    TinyDuel() {
        art.arena = swatch(0xff102030, {2, 2});
        names[art.arena.cacheKey()] = "arena";
        art.vanguard["bladeSlash"] = frames(8, 0xff200000);
        art.vanguard["idle"] = frames(1, 0xff210000);
        art.bulwark["idle"] = frames(1, 0xff300000);
        art.cannon = frames(2, 0xff400000);
        art.impact = frames(3, 0xff500000);
        art.sparkBurst = frames(3, 0xff600000);
        art.muzzleFlash = frames(3, 0xff700000);
        art.dashTrail = frames(4, 0xff800000);
        art.bladeTrail = frames(4, 0xff900000);
        art.dustPuff = frames(4, 0xffa00000);
        art.smokePuff = frames(4, 0xffb00000);
        // Names frame i of a list as "what i", for example "impact 2".
        const auto name = [this](const MechClashDuelArt::Frames& list, const std::string& what) {
            for (std::size_t i = 0; i < list.size(); ++i) names[list[i].image.cacheKey()] = what + " " + std::to_string(i);
        };
        name(art.vanguard["bladeSlash"], "vanguard bladeSlash");
        name(art.vanguard["idle"], "vanguard idle");
        name(art.bulwark["idle"], "bulwark idle");
        name(art.cannon, "cannon");
        name(art.impact, "impact");
        name(art.sparkBurst, "spark");
        name(art.muzzleFlash, "muzzle");
        name(art.dashTrail, "dash");
        name(art.bladeTrail, "blade");
        name(art.dustPuff, "dust");
        name(art.smokePuff, "smoke");
    }
    // Samples the timeline at a tick and maps each command's image to its name. `names.at` throws
    // if a command uses an image that was not named, which fails the test.
    std::vector<std::string> list(int tick, bool reducedMotion) {
        std::vector<std::string> out;
        for (const auto& c : art.commands(MechClashDuelTimeline::sampleAtTick(tick, reducedMotion), true, reducedMotion)) {
            out.push_back(names.at(c.image.cacheKey()));
        }
        return out;
    }
};

TEST(MechClashDuelPresentation, WithoutArtAnUpdateChangesNothing) {
    testsupport::ensureWidgetApplication();
    GlimmetDisplayClock clock;
    MechClashDuelPresentation duel(clock);
    auto canvas = std::make_unique<MechClashDuelCanvas>();
    duel.canvas = canvas.get();
    duel.panel = MicroScenePanels::make(canvas.release());
    // The opacity and the single command are set by hand so the test can check that an update
    // without art leaves them alone.
    duel.panel->setWindowOpacity(0.3);
    duel.canvas->commands.push_back({swatch(0xff000000), {1, 1}, std::nullopt});
    duel.update(0.5, 6);
    EXPECT_NEAR(duel.panel->windowOpacity(), 0.3, 1.0 / 255) << "opacity is kept in 255 steps";
    ASSERT_EQ(duel.canvas->commands.size(), 1u);

    // A temporary TinyDuel supplies the art. Once art is present, the same update shows the panel
    // fully and rebuilds the commands with the arena first.
    duel.art = TinyDuel().art;
    duel.update(0.5, 6);
    EXPECT_DOUBLE_EQ(duel.panel->windowOpacity(), 1);
    EXPECT_EQ(duel.canvas->commands.front().image.cacheKey(), duel.art->arena.cacheKey());
}

TEST(MechClashDuelPresentation, AtTheClashItPaintsArenaMechsImpactAndSparkAtTheirFrames) {
    testsupport::ensureWidgetApplication();
    TinyDuel duel;
    EXPECT_EQ(duel.list(40, false), (std::vector<std::string>{"arena", "vanguard bladeSlash 6", "bulwark idle 0",
                                                               "impact 2", "spark 2"}))
        << "a pose without frames of its own draws the idle ones; the blade trail is over by tick 40";
    const auto commands = duel.art.commands(MechClashDuelTimeline::sampleAtTick(40), true, false);
    // Only the arena gets a destination size: 256 by 256 scene points.
    EXPECT_EQ(commands[0].destSize, QSizeF(256, 256));
    // The top-left is the foot point minus the frame anchor {2, 4}: (90, 210) gives (88, 206).
    EXPECT_EQ(commands[1].topLeft, QPointF(90 - 2, 210 - 4)) << "the anchor lands on the feet";
    // The impact sits midway between x 90 and x 188, which is 139, and 48 points up. Taking off
    // the anchor gives (137, 158).
    EXPECT_EQ(commands[3].topLeft, QPointF((90 + 188) / 2.0 - 2, 210 - 48 - 4));
    // Frames without a destination size are drawn at the image's own size.
    EXPECT_FALSE(commands[1].destSize);
}

TEST(MechClashDuelPresentation, ReducedMotionLeavesTheDashTrailOutAndNothingElse) {
    testsupport::ensureWidgetApplication();
    TinyDuel duel;
    // With reduced motion at tick 16, the list matches the full one with only "dash 0" missing.
    EXPECT_EQ(duel.list(16, true),
              (std::vector<std::string>{"arena", "cannon 0", "vanguard idle 0", "bulwark idle 0", "muzzle 0"}));
    EXPECT_EQ(duel.list(16, false),
              (std::vector<std::string>{"arena", "dash 0", "cannon 0", "vanguard idle 0", "bulwark idle 0", "muzzle 0"}));
    // The shell leaves the bulwark's gun at the start of the phase.
    const auto commands = duel.art.commands(MechClashDuelTimeline::sampleAtTick(16), true, false);
    // Command 2 is "cannon 0", placed at 212 − 36 − 2 = 174 and 210 − 58 − 4 = 148.
    EXPECT_EQ(commands[2].topLeft, QPointF(212 - 36 - 2, 210 - 58 - 4));
}

TEST(MechClashDuelPresentation, TheCanvasPaintsAtItsScaleWithTheSceneTopAtTheTop) {
    testsupport::ensureWidgetApplication();
    MechClashDuelCanvas canvas;
    // A 512-point canvas for the 256-point scene, so everything is drawn twice as large.
    canvas.resize(512, 512);
    canvas.commands = {{swatch(0xff102030, {2, 2}), {0, 0}, QSizeF(256, 256)}, {swatch(0xffff0000), {10, 20}, std::nullopt}};
    QImage drawn(512, 512, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    canvas.render(&drawn);
    // The 256-point arena with a destination size stretches over all 512 by 512 pixels.
    EXPECT_EQ(drawn.pixel(0, 0), 0xff102030u) << "the arena fills the canvas";
    EXPECT_EQ(drawn.pixel(511, 511), 0xff102030u);
    EXPECT_EQ(drawn.pixel(20, 40), 0xffff0000u) << "a 4-pixel frame at (10, 20) covers (20, 40) … (27, 47)";
    EXPECT_EQ(drawn.pixel(27, 47), 0xffff0000u);
    // The pixels just right of and just below the 8-pixel block still show the arena, so the frame
    // was scaled by exactly 2.
    EXPECT_EQ(drawn.pixel(28, 40), 0xff102030u);
    EXPECT_EQ(drawn.pixel(20, 48), 0xff102030u);
}

TEST(MechClashDuelPresentation, DismissingTwiceLeavesWhatOnceLeft) {
    testsupport::ensureWidgetApplication();
    GlimmetDisplayClock clock;
    auto duel = std::make_shared<MechClashDuelPresentation>(clock);
    auto canvas = std::make_unique<MechClashDuelCanvas>();
    duel->canvas = canvas.get();
    duel->panel = MicroScenePanels::make(canvas.release());
    duel->art = TinyDuel().art;
    // Putting the panel on screen and setting reduced motion and the clock entry gives dismiss
    // something to undo in each part of the state.
    duel->panel->orderFront();
    duel->reducedMotion = true;
    clock.add(duel);
    duel->update(0.3, 0);
    // Set after the update, so dismiss must put the opacity back to 1.
    duel->panel->setWindowOpacity(0.5);

    // Collects every value dismiss changes or keeps, so one comparison covers them all.
    const auto state = [&] {
        return std::tuple(clock.contains(*duel), duel->panel->isPanelVisible(), duel->panel->windowOpacity(),
                          duel->canvas->commands.size(), duel->reducedMotion, duel->art.has_value());
    };
    duel->dismiss();
    const auto once = state();
    // Dismiss removes the presentation from the clock, hides the panel, sets opacity to 1, clears
    // the commands and turns off reduced motion. It keeps the art.
    EXPECT_EQ(once, std::tuple(false, false, 1.0, std::size_t(0), false, true));
    duel->dismiss();
    EXPECT_EQ(state(), once);
}

}  // namespace
}  // namespace glimmets
