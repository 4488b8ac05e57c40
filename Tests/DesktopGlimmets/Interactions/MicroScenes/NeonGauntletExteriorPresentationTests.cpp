// The Neon Gauntlet street scene's presentation with small art made in the test: its canvas paints only
// at twice or three times the scene size; the parry at tick 14 with its impact; the runner's fallbacks to
// "guard"; empty walk slots; the last frame at full motion.

#include "MicroSceneTestStarter.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace glimmets {
namespace {

// Makes a 4 by 4 premultiplied image of one colour; the tests tell images apart by cacheKey, not
// by colour.
QImage solidSwatch(QRgb colour) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Builds a tiny art set in which each image is registered under its cacheKey, so draw commands can
// be read back as names.
struct TinyStreet {
    NeonGauntletExteriorArt art;
    std::map<qint64, std::string> names;

    TinyStreet() {
        art.background = named(0xff101010, "background");
        art.impactFrames = {named(0xff200000, "impact 0"), named(0xff200001, "impact 1")};
        art.runnerWalk = {named(0xff300000, "runner walk 0"), std::nullopt};
        // All runner stills share one colour and one sprite box, yet their names still differ
        // because each QImage has its own cacheKey.
        for (const char* pose : {"guard", "parry", "punch", "duck", "roundhouse"}) {
            // The runner's 20 and 48 are subtracted from its position to place the image, as the
            // tick-14 check at 184 − 20, 208 − 48 shows.
            art.runnerStills[pose] = {named(0xff400000, std::string("runner ") + pose), {QSizeF(40, 50), 20, 48}};
        }
        art.brawlerWalk = {named(0xff500000, "brawler walk 0")};
        for (const char* pose : {"idle", "punch", "recoil", "heavy", "down", "kick"}) {
            art.brawlerStills[pose] = {named(0xff600000, std::string("brawler ") + pose), {QSizeF(44, 52), 22, 50}};
        }
    }
    QImage named(QRgb colour, const std::string& name) {
        QImage image = solidSwatch(colour);
        names[image.cacheKey()] = name;
        return image;
    }
    // names.at throws for any image not made by named, so an unexpected draw fails the test; ticks
    // are sampled at full motion.
    std::vector<std::string> list(int tick) {
        std::vector<std::string> out;
        for (const auto& c : art.commands(NeonGauntletExteriorTimeline::sampleAtTick(tick, false))) {
            out.push_back(names.at(c.image.cacheKey()));
        }
        return out;
    }
};

TEST(NeonGauntletExteriorPresentation, OnlyA512Or768PointSquareCanvasPaints) {
    testsupport::ensureWidgetApplication();
    NeonGauntletExteriorCanvas canvas;
    // A single 256-point command: at 512 and 768 it is scaled to fill the canvas, so both corners
    // take its colour.
    canvas.commands = {{solidSwatch(0xff123456), {0, 0}, QSizeF(256, 256), false}};
    // 600 is square but neither accepted size, so nothing is drawn at that side.
    for (const auto& [side, paints] : {std::pair{600, false}, std::pair{512, true}, std::pair{768, true}}) {
        SCOPED_TRACE(side);
        canvas.resize(side, side);
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        canvas.render(&drawn);
        EXPECT_EQ(drawn.pixel(0, 0), paints ? 0xff123456u : 0u);
        EXPECT_EQ(drawn.pixel(side - 1, side - 1), paints ? 0xff123456u : 0u);
    }
    // A canvas 512 wide and 768 tall is refused as not square, even though each side alone is an
    // accepted size.
    canvas.resize(512, 768);
    QImage tall(512, 768, QImage::Format_ARGB32_Premultiplied);
    tall.fill(Qt::transparent);
    canvas.render(&tall);
    EXPECT_EQ(tall.pixel(10, 10), 0u) << "not square";
}

TEST(NeonGauntletExteriorPresentation, AtTick14TheParryShowsWithTheFirstImpactFrame) {
    testsupport::ensureWidgetApplication();
    TinyStreet street;
    EXPECT_EQ(street.list(14), (std::vector<std::string>{"background", "runner parry", "brawler punch", "brawler idle",
                                                          "impact 0"}));
    // Index 4 is the impact frame and index 1 is the runner, in the order the list above shows.
    const auto commands = street.art.commands(NeonGauntletExteriorTimeline::sampleAtTick(14, false));
    EXPECT_EQ(commands[4].topLeft, QPointF(168, 120));
    EXPECT_EQ(commands[4].destSize, QSizeF(32, 32));
    EXPECT_EQ(commands[1].topLeft, QPointF(184 - 20, 208 - 48)) << "the runner's feet on its position";
    EXPECT_EQ(street.list(15).back(), "impact 1");
    EXPECT_EQ(street.list(15)[2], "brawler recoil");
    // With only one impact frame left, tick 15 falls back to impact 0.
    street.art.impactFrames.pop_back();
    EXPECT_EQ(street.list(15).back(), "impact 0") << "one frame only";
}

TEST(NeonGauntletExteriorPresentation, TheRunnerFallsBackToGuardForRecoverAndWindupAndOtherwiseIsLeftOut) {
    testsupport::ensureWidgetApplication();
    TinyStreet street;
    EXPECT_EQ(street.art.runnerSprite("recover"), &street.art.runnerStills.at("guard"));
    EXPECT_EQ(street.art.runnerSprite("punchWindup"), &street.art.runnerStills.at("guard"));
    EXPECT_EQ(street.list(23)[1], "runner guard");
    // Removing duck leaves no fallback for it, so at tick 31 the runner drops out of the list.
    street.art.runnerStills.erase("duck");
    EXPECT_EQ(street.art.runnerSprite("duck"), nullptr);
    EXPECT_EQ(street.list(31), (std::vector<std::string>{"background", "brawler down", "brawler walk 0"}))
        << "no duck, no runner";
}

TEST(NeonGauntletExteriorPresentation, AnEmptyWalkSlotLeavesTheRunnerOutAndTheWalkIsMirrored) {
    testsupport::ensureWidgetApplication();
    TinyStreet street;
    // At tick 2 the walk uses slot 0, drawn mirrored at 84 by 56; at tick 3 the empty slot 1 drops
    // the runner.
    const auto even = street.art.commands(NeonGauntletExteriorTimeline::sampleAtTick(2, false));
    ASSERT_EQ(street.names.at(even[1].image.cacheKey()), "runner walk 0");
    EXPECT_TRUE(even[1].mirrorHorizontally);
    EXPECT_EQ(even[1].destSize, QSizeF(84, 56));
    EXPECT_EQ(street.list(3), (std::vector<std::string>{"background", "brawler idle", "brawler idle"}));
}

TEST(NeonGauntletExteriorPresentation, WithReducedMotionTheLastFrameHasFullMotion) {
    testsupport::ensureWidgetApplication();
    GlimmetDisplayClock clock;
    NeonGauntletExteriorPresentation street(clock);
    // Only a canvas is attached and no panel is made; update still fills the canvas's commands.
    auto canvas = std::make_unique<NeonGauntletExteriorCanvas>();
    street.canvas = canvas.get();
    street.art = TinyStreet().art;
    // Even with reduced motion set, update at 1.0 draws the same positions as the full-motion
    // sample at progress 1.
    street.reducedMotion = true;
    street.update(1.0, 8);
    // The runner walks off on an empty walk slot: the background and the two downed brawlers.
    ASSERT_EQ(street.canvas->commands.size(), 3u) << "a missing panel does not stop it";
    const auto full = street.art->commands(NeonGauntletExteriorTimeline::sampleAtProgress(1));
    EXPECT_EQ(street.canvas->commands[1].topLeft, full[1].topLeft);
    EXPECT_EQ(street.canvas->commands[2].topLeft, full[2].topLeft);
    // At 0.33 the drawing matches tick 21's reduced sample, and the last line shows that sample
    // differs from the full-motion one.
    street.update(0.33, 0);
    const auto reduced = street.art->commands(NeonGauntletExteriorTimeline::sampleAtTick(21, true));
    EXPECT_EQ(street.canvas->commands[1].topLeft, reduced[1].topLeft) << "mid-scene the movement is halved";
    EXPECT_NE(reduced[1].topLeft, street.art->commands(NeonGauntletExteriorTimeline::sampleAtTick(21, false))[1].topLeft);
}

}  // namespace
}  // namespace glimmets
