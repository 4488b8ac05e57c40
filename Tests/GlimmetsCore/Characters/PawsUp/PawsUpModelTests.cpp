// The glass stickers: art names and clips, sticking and peeling, the knock, attention under the
// pointer, the tabby's depth walk and the blink rhythm.

#include "Characters/PawsUp/PawsUpArt.h"
#include "Characters/PawsUp/PawsUpIdentity.h"
#include "Characters/PawsUp/PawsUpModel.h"
#include "Hosting/GlimmetClickReacting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

// Eyes stay open for `open` s; depth walks come 20 s apart; every unit draw says `unit`.
PawsUpModel sticker(std::string_view species = "boba-corgi", double open = 1000, double unit = 0.9,
                    PawsUpTuning tuning = {}) {
    // This helper turns depth walks on only for the marmalade species.
    if (species == PawsUpIdentity::marmaladeSpeciesID) tuning.depthWalkEnabled = true;
    // Arguments: species, tuning, eye-open draw, a fixed 20 s depth-walk gap, std::nullopt, then
    // the unit draw.
    return PawsUpModel(std::string(species), tuning, [open] { return open; }, [] { return 20.0; }, std::nullopt,
                       [unit] { return unit; });
}

void run(PawsUpModel& model, double seconds, double dt = 0.01) {
    // Adding 0.5 before truncating rounds to the nearest step count, so 0.11 / 0.01 yields 11 even
    // with floating-point error.
    const int steps = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < steps; ++i) model.step(dt);
}

double secondsIn(PawsUpModel& model, PawsUpState state, double dt = 0.01) {
    int steps = 0;
    // The cap of 100000 steps (1000 s at the default dt) keeps a stuck state from looping forever.
    while (model.state() == state && steps < 100000) {
        model.step(dt);
        ++steps;
    }
    // The count can overshoot the true time by up to one dt, hence the 0.011 tolerances in the
    // tests.
    return steps * dt;
}

TEST(PawsUpModel, ArtNamesAndClipsFollowTheSpeciesID) {
    // Fifteen names, each formed as the species ID followed by a fixed suffix.
    EXPECT_EQ(PawsUpArt::resourceNames("boba-corgi"),
              (std::vector<std::string>{"boba-corgi-idle", "boba-corgi-idle-blink", "boba-corgi-idle-blink-00",
                                        "boba-corgi-idle-blink-02", "boba-corgi-grabbed", "boba-corgi-grabbed-up",
                                        "boba-corgi-grabbed-down", "boba-corgi-flying", "boba-corgi-landing",
                                        "boba-corgi-knock-00", "boba-corgi-knock-01", "boba-corgi-attention",
                                        "boba-corgi-depth-away-00", "boba-corgi-depth-return-00",
                                        "boba-corgi-collection-icon"}));
    EXPECT_EQ(PawsUpArt::idleBlinkFrameName("pip-chinchilla", 12), "pip-chinchilla-idle-blink-12");

    // Frames alternate 00 and 02 across five frames, play once, and fall back to the plain idle
    // frame.
    const GlimmetAnimationClip blink = PawsUpArt::doubleBlinkClip("mochi-bunny", 12);
    EXPECT_EQ(blink.id.rawValue, "paws-up.blink.double");
    EXPECT_EQ(blink.frames, (std::vector<std::string>{"mochi-bunny-idle-blink-00", "mochi-bunny-idle-blink-02",
                                                      "mochi-bunny-idle-blink-00", "mochi-bunny-idle-blink-02",
                                                      "mochi-bunny-idle-blink-00"}));
    EXPECT_EQ(blink.playback, GlimmetAnimationPlaybackMode::once);
    EXPECT_EQ(blink.fallbackFrameID, "mochi-bunny-idle");

    const GlimmetAnimationClip knock = PawsUpArt::knockClip("noodle-ferret", 0.15);
    EXPECT_EQ(knock.id.rawValue, "paws-up.knock");
    EXPECT_EQ(knock.frames, (std::vector<std::string>{"noodle-ferret-knock-00", "noodle-ferret-knock-01",
                                                      "noodle-ferret-knock-00", "noodle-ferret-knock-01"}));
    // 0.15 s per frame gives 1 / 0.15 ≈ 6.67 frames per second.
    EXPECT_NEAR(knock.framesPerSecond, 1 / 0.15, 1e-9);
    // A zero frame duration is raised to 1 ms, so the rate caps at 1000.
    EXPECT_EQ(PawsUpArt::knockClip("noodle-ferret", 0).framesPerSecond, 1000) << "a frame lasts at least 1 ms";
}

TEST(PawsUpModel, ADropSticksAgainUnlessItIsFastEnoughToPeel) {
    // 640 is the peel threshold. At 639 the sticker lands with its velocity zeroed; at 640 it
    // flies and keeps {0, 640}.
    for (const auto& [speed, peels] : std::vector<std::pair<double, bool>>{{639, false}, {640, true}}) {
        PawsUpModel model = sticker();
        model.grab();
        EXPECT_TRUE(model.isHeld());
        model.release({0, speed});
        EXPECT_EQ(model.state(), peels ? PawsUpState::flying : PawsUpState::landing) << speed;
        EXPECT_EQ(model.velocity(), (peels ? DesktopPoint{0, speed} : DesktopPoint{})) << speed;
    }

    PawsUpModel model = sticker();
    model.release({700, 0});
    // Asked for 0.2 s, the step counts only 0.05 s. With -1700 acceleration, y velocity becomes
    // -85 and it moves 0.05 × -85 = -4.25.
    const DesktopPoint moved = model.step(0.2);
    EXPECT_NEAR(moved.y, 0.05 * -1700 * 0.05, 1e-9) << "a step counts at most 0.05 s";
    model.hitHorizontalBoundary();
    // Per-second drag 0.98 raised to 0.05 s leaves about 699.3, and the bounce keeps -0.3 of that,
    // about -209.8.
    EXPECT_NEAR(model.velocity().x, -0.3 * 700 * std::pow(0.98, 0.05), 1e-9);
    model.land();
    EXPECT_EQ(model.presentation(), (GlimmetPresentation{false, true, 0}));
    // 0.11 s is half of the 0.22 s landing; the second 0.11 s finishes it.
    run(model, 0.11);
    EXPECT_NEAR(model.landingProgress(), 0.5, 1e-9);
    run(model, 0.11);
    EXPECT_EQ(model.state(), PawsUpState::idle);

    PawsUpModel resting = sticker();
    // An idle sticker ignores even a large contact impulse.
    resting.applyContactImpulse({0, 5000});
    EXPECT_EQ(resting.state(), PawsUpState::idle) << "a sticker on the glass ignores contacts";
}

TEST(PawsUpModel, TheKnockIsAnUnguardedClickThatPlaysTwoKnocksAndRestartsOnAClick) {
    PawsUpModel model = sticker();
    // The model is reached through its GlimmetBehavior base to confirm it also implements the
    // click interface.
    auto* click = dynamic_cast<GlimmetClickReacting*>(static_cast<GlimmetBehavior*>(&model));
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->isClickReactionGuarded());
    ASSERT_TRUE(click->reactToClick());
    EXPECT_EQ(model.state(), PawsUpState::knocking);
    EXPECT_EQ(model.knockFrameID(), "boba-corgi-knock-00");

    std::vector<std::pair<int, double>> poses;  // pose index, jolt
    // Poses are sampled every 0.15 s. Pose 1 jolts 1.5 px, pose 0 does not, and four poses take
    // 0.6 s before idle.
    for (int i = 0; i < 4; ++i) {
        poses.push_back({model.knockPoseIndex(), model.knockJoltPixels()});
        run(model, 0.15);
    }
    EXPECT_EQ(poses, (std::vector<std::pair<int, double>>{{0, 0}, {1, 1.5}, {0, 0}, {1, 1.5}}));
    EXPECT_EQ(model.state(), PawsUpState::idle) << "0.6 s";
    EXPECT_EQ(model.knockFrameID(), std::nullopt);

    // Here the knock starts directly rather than through the click interface.
    ASSERT_TRUE(model.beginKnock());
    run(model, 0.5);
    // Restarting after 0.5 s resets to pose 0 and runs a full 0.6 s again.
    ASSERT_TRUE(model.beginKnock()) << "a click during a knock restarts it";
    EXPECT_EQ(model.knockPoseIndex(), 0);
    EXPECT_NEAR(secondsIn(model, PawsUpState::knocking), 0.6, 0.011);

    // A fast sideways release (640) also flies, and a still release lands. Each refuses the knock
    // and leaves its state untouched.
    const std::vector<std::pair<std::string, std::function<void(PawsUpModel&)>>> refusing = {
        {"held", [](PawsUpModel& m) { m.grab(); }},
        {"flying", [](PawsUpModel& m) { m.release({640, 0}); }},
        {"landing", [](PawsUpModel& m) { m.release({}); }},
    };
    for (const auto& [name, setUp] : refusing) {
        PawsUpModel refused = sticker();
        setUp(refused);
        const PawsUpState before = refused.state();
        EXPECT_FALSE(refused.beginKnock()) << name;
        EXPECT_EQ(refused.state(), before) << name;
    }
}

TEST(PawsUpModel, UnderThePointerEveryEndingTurnsToAttentionWhichOutlastsThePointerByAFifth) {
    const std::vector<std::pair<std::string, std::function<void(PawsUpModel&)>>> endings = {
        {"knock", [](PawsUpModel& m) { ASSERT_TRUE(m.beginKnock()); }},
        {"landing", [](PawsUpModel& m) { m.release({}); }},
    };
    // After 3 s with the pointer over, each ending finishes in attention rather than idle.
    for (const auto& [name, begin] : endings) {
        PawsUpModel model = sticker("marmalade");
        begin(model);
        model.setPointerOver(true);
        run(model, 3);
        EXPECT_EQ(model.state(), PawsUpState::attention) << name;
    }

    PawsUpModel model = sticker();
    model.setPointerOver(true);
    // From idle, the pointer switches to attention at once, with no step needed.
    EXPECT_EQ(model.state(), PawsUpState::attention);
    EXPECT_TRUE(model.isAttentive());
    run(model, 5);
    EXPECT_EQ(model.state(), PawsUpState::attention) << "as long as the pointer stays";
    model.setPointerOver(false);
    // 0.15 s away is shorter than the 0.2 s linger, so re-entering keeps attention unbroken.
    run(model, 0.15);
    model.setPointerOver(true);
    run(model, 1);
    EXPECT_EQ(model.state(), PawsUpState::attention) << "re-entering keeps it";
    model.setPointerOver(false);
    // After the pointer leaves, attention lasts 0.2 s more, then returns to idle.
    EXPECT_NEAR(secondsIn(model, PawsUpState::attention), 0.2, 0.011);
    EXPECT_EQ(model.state(), PawsUpState::idle);

    // Entering during a landing restarts its 0.22 s; it then ends in attention.
    PawsUpModel landing = sticker();
    landing.release({});
    // 0.2 s into the 0.22 s landing, the pointer restarts the full 0.22 s.
    run(landing, 0.2);
    landing.setPointerOver(true);
    EXPECT_EQ(landing.state(), PawsUpState::landing);
    EXPECT_NEAR(secondsIn(landing, PawsUpState::landing), 0.22, 0.011);
    EXPECT_EQ(landing.state(), PawsUpState::attention);
}

TEST(PawsUpModel, ThePointerArrivingDuringADepthWalkTurnsItToAttention) {
    PawsUpModel model = sticker("marmalade");
    ASSERT_TRUE(model.beginDepthWalk());
    // At 2.75 s the walk is in its final bump, showing the knock-01 frame.
    run(model, 2.75);
    ASSERT_EQ(model.depthWalkFrameID(), "marmalade-knock-01");
    model.setPointerOver(true);
    EXPECT_EQ(model.state(), PawsUpState::attention) << "the pointer cancels the walk";
    // Cancelling resets the depth scale to full size.
    EXPECT_EQ(model.depthWalkScale(), 1);
    // While attentive, a new depth walk is refused.
    EXPECT_FALSE(model.beginDepthWalk());
}

TEST(PawsUpModel, OnlyTheTabbyWalksInDepthAfterEightSecondsThenEveryFreshGap) {
    for (const auto species : PawsUpIdentity::speciesIDs) {
        // Each species uses its catalogue tuning. Eyes stay open 1000 s so blinks never interfere.
        PawsUpModel model(std::string(species), PawsUpTuning::catalogue(species), [] { return 1000.0; });
        bool walked = false;
        for (int i = 0; i < 4000 && !walked; ++i) {  // 40 s
            model.step(0.01);
            walked = model.isDepthWalking();
        }
        EXPECT_EQ(walked, species == PawsUpIdentity::marmaladeSpeciesID) << species;
    }

    PawsUpModel tabby = sticker("marmalade");
    // The first walk comes after 8 s of idle and lasts 2.88 s. The next gap is the helper's fixed
    // 20 s draw.
    EXPECT_NEAR(secondsIn(tabby, PawsUpState::idle), 8, 0.011);
    EXPECT_NEAR(secondsIn(tabby, PawsUpState::depthWalk), 2.88, 0.011);
    EXPECT_NEAR(secondsIn(tabby, PawsUpState::idle), 20, 0.011) << "the injected gap";
}

TEST(PawsUpModel, TheDepthWalkShrinksTurnsComesBackPastFullSizeAndBumps) {
    PawsUpModel walker = sticker("marmalade");
    ASSERT_TRUE(walker.beginDepthWalk());
    // A depth walk raises the simulation activity class to active.
    EXPECT_EQ(walker.simulationActivityClass(), GlimmetActivityClass::active);
    struct Sample {
        double at;  // seconds into the walk
        double scale;
        std::string frame;
        double jolt;
    };
    // Each time is the midpoint of a phase. 0.575 is half of a 1.15 s walk away, and 2.7 + 0.09 is
    // half of a 0.18 s bump ending at 2.88 s, the walk's full length.
    const std::vector<Sample> samples = {
        {0.575, 0.65, "marmalade-depth-away-00", 0},         // half way away
        {1.4, 0.3, "marmalade-depth-return-00", 0},          // turning
        {1.65 + 0.525, 0.68, "marmalade-depth-return-00", 0},  // half way back
        {2.7 + 0.09, 1.03, "marmalade-knock-01", 1.5},        // half the bump
    };
    double t = 0;
    for (const auto& sample : samples) {
        while (t + 1e-9 < sample.at) {
            // Steps of at most 0.025 s land exactly on each sample time.
            const double dt = std::min(0.025, sample.at - t);
            walker.step(dt);
            t += dt;
        }
        EXPECT_NEAR(walker.depthWalkScale(), sample.scale, 1e-6) << sample.at;
        EXPECT_EQ(walker.depthWalkFrameID(), sample.frame) << sample.at;
        EXPECT_EQ(walker.knockJoltPixels(), sample.jolt) << sample.at;
    }
    // 0.1 s more carries 2.79 past the 2.88 s end.
    run(walker, 0.1);
    EXPECT_EQ(walker.state(), PawsUpState::idle);
    EXPECT_EQ(walker.depthWalkScale(), 1);
    EXPECT_EQ(walker.depthWalkFrameID(), std::nullopt);
}

TEST(PawsUpModel, AnAlwaysDoubleSourceBlinksDoubleDoubleSingle) {
    // With every unit draw at 0, the test expects double blinks to come at most twice in a row
    // before a single one.
    PawsUpModel model = sticker("truffle-hedgehog", 1.0, 0.0);
    std::vector<std::string> kinds;
    bool wasDouble = false;
    bool wasClosed = false;
    for (int i = 0; i < 1200 && kinds.size() < 6; ++i) {  // 12 s
        model.step(0.01);
        // A blink frame exists only during a double blink. A single blink shows as closed eyes
        // with no frame.
        const bool isDouble = model.blinkFrameID().has_value();
        if (isDouble && !wasDouble) kinds.push_back("double");
        if (!isDouble && model.eyesClosed() && !wasClosed) kinds.push_back("single");
        wasDouble = isDouble;
        wasClosed = model.eyesClosed();
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"double", "double", "single", "double", "double", "single"}));
}

TEST(PawsUpModel, TheDoubleBlinkClosesOnItsSecondAndFourthFramesAndTheSingleForAFewHundredths) {
    PawsUpModel model = sticker("pip-chinchilla", 1.0, 0.0);
    // Eyes open for 1 s, so the first blink begins at 1 s on frame 00.
    run(model, 1.0);
    ASSERT_EQ(model.blinkFrameID(), "pip-chinchilla-idle-blink-00");
    std::vector<std::pair<std::string, bool>> frames;  // each frame shown and whether the eyes were closed
    for (int i = 0; i < 60 && model.blinkFrameID(); ++i) {
        const std::string frame = *model.blinkFrameID();
        if (frames.empty() || frames.back().first != frame) frames.push_back({frame, model.eyesClosed()});
        // Steps of 1/48 s let each clip frame be sampled at least once.
        model.step(1.0 / 48);
    }
    ASSERT_EQ(frames.size(), 5u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // The eyes are closed only on the two 02 frames, the second and fourth.
        EXPECT_EQ(frames[i].second, i == 1 || i == 3) << i;
        EXPECT_EQ(frames[i].first, i % 2 ? "pip-chinchilla-idle-blink-02" : "pip-chinchilla-idle-blink-00") << i;
    }

    PawsUpTuning singles;
    // A double-blink chance of 0 makes every blink single.
    singles.doubleBlinkChance = 0;
    PawsUpModel single = sticker("pip-chinchilla", 1.0, 0.0, singles);
    run(single, 1.0);
    ASSERT_TRUE(single.eyesClosed());
    int closedSteps = 0;
    while (single.eyesClosed() && closedSteps < 100) {
        single.step(0.01);
        ++closedSteps;
    }
    // A single blink keeps the eyes closed for about 0.14 s.
    EXPECT_NEAR(closedSteps * 0.01, 0.14, 0.011);
}

TEST(PawsUpModel, TheDefaultGapBetweenDepthWalksIsDrawnFromItsRange) {
    // With default draws, every gap after a walk falls within 18 to 36 s.
    for (int run = 0; run < 3; ++run) {
        PawsUpModel tabby("marmalade", PawsUpTuning::catalogue("marmalade"));
        EXPECT_NEAR(secondsIn(tabby, PawsUpState::idle), 8, 0.011);
        secondsIn(tabby, PawsUpState::depthWalk);
        const double gap = secondsIn(tabby, PawsUpState::idle);
        EXPECT_GE(gap, 18 - 0.011);
        EXPECT_LE(gap, 36 + 0.011);
    }
}

TEST(PawsUpModel, AnInvertedOrNonFiniteRangeDrawsItsMinimum) {
    PawsUpTuning tuning = PawsUpTuning::catalogue("marmalade");
    // The blink range 5..1 is inverted, so it draws its minimum, 5. The gap range 30..infinity is
    // non-finite, so it draws 30.
    tuning.ambientBlink = {5, 1, 0.14};
    tuning.doubleBlinkChance = 0;
    tuning.depthWalkFirstGap = 0.5;
    tuning.depthWalkMinGap = 30;
    tuning.depthWalkMaxGap = std::numeric_limits<double>::infinity();
    PawsUpModel model("marmalade", tuning);
    run(model, 0.5);
    ASSERT_TRUE(model.isDepthWalking());
    secondsIn(model, PawsUpState::depthWalk);
    EXPECT_NEAR(secondsIn(model, PawsUpState::idle), 30, 0.011);

    PawsUpModel blinker("marmalade", tuning);
    // Pointer on then off goes through attention, which ends 0.2 s later.
    blinker.setPointerOver(true);
    blinker.setPointerOver(false);
    run(blinker, 0.2);
    double open = 0;
    while (!blinker.eyesClosed() && open < 10) {
        blinker.step(0.01);
        open += 0.01;
    }
    // The eyes then stay open the inverted range's minimum, 5 s.
    EXPECT_NEAR(open, 5, 0.011);
}

TEST(PawsUpModel, TheGrabLookFollowsTheDragOnlyWhileHeld) {
    PawsUpModel model = sticker();
    // Facing while not held leaves the look at center.
    model.faceToward(1, 0);
    EXPECT_EQ(model.grabLook(), PawsUpGrabLook::center) << "not held";
    model.grab();
    struct Row {
        double h, v;
        PawsUpGrabLook look;
        int direction;
    };
    // A tie such as {3, 3} looks horizontal. Otherwise positive v looks up, and zero or negative v
    // looks down. Direction is ±1 for horizontal looks and 0 for vertical ones.
    for (const auto& row : std::vector<Row>{{3, 3, PawsUpGrabLook::right, 1},
                                            {-2, 1, PawsUpGrabLook::left, -1},
                                            {1, 2, PawsUpGrabLook::up, 0},
                                            {0, -1, PawsUpGrabLook::down, 0},
                                            {0, 0, PawsUpGrabLook::down, 0}}) {
        model.faceToward(row.h, row.v);
        EXPECT_EQ(model.grabLook(), row.look) << row.h << "," << row.v;
        EXPECT_EQ(model.grabLookDirection(), row.direction);
    }
    model.release({});
    EXPECT_EQ(model.grabLook(), PawsUpGrabLook::center);
}

}  // namespace
}  // namespace glimmets
