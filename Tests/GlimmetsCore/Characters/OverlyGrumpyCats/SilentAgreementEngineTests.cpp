/*
 * Checks SilentAgreementEngine, which pairs a grumbleton cat with a lord-void cat and plays a
 * script of beats. Each beat is a duration and one pose that both cats share.
 * SilentAgreement::script builds either the plain stare-blink-dip script or a longer one whose
 * blinks spell morse. The engine picks the longer script on every fourth bout unless a flag passed
 * to tick forces the choice. A tick returns idle when nothing plays, a finished or broken bout
 * cools for 80 seconds, and reduced motion stops without a cooldown.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "Characters/OverlyGrumpyCats/SilentAgreementEngine.h"
#include "GrumpyCatGagTestCats.h"

using namespace glimmets;
using glimmets::testing::gagCat;

namespace {

using Cats = std::vector<SilentAgreementCat>;

// Sums the beat durations, giving the length of a bout that plays the script.
double total(const std::vector<SilentAgreementBeat>& beats) {
    return std::accumulate(beats.begin(), beats.end(), 0.0,
                           [](double sum, const SilentAgreementBeat& beat) { return sum + beat.duration; });
}

Cats pair() { return {gagCat("grum", "grumbleton", 0), gagCat("void", "lord-void", 400)}; }

// The expected tick lists Lord Void's drive before Grumbleton's, so comparing whole ticks also
// checks the order.
SilentAgreementTick both(const SilentAgreementPose& pose) {
    return SilentAgreementTick{{{"void", pose}, {"grum", pose}}};
}

// Plays a started bout to its end in exact steps, one tick per beat.
void finishBout(SilentAgreementEngine& engine, const Cats& cats) {
    // Each pass ticks exactly the time left in the current beat, which ends that beat and moves
    // one beat on. The loop stops when the last beat ends and the engine goes idle.
    while (engine.isPlaying()) {
        const double remaining =
            engine.beats()[static_cast<std::size_t>(engine.phase())].duration - engine.phaseElapsed();
        engine.tick(cats, remaining, false);
    }
}

}  // namespace

TEST(SilentAgreementEngine, ScriptsBlinkThreeTimesOrSpellFish) {
    using namespace SilentAgreement;
    const auto plain = script(false);
    // 2.8 + 3 × 1.6 + 2 × 1.0 + 1.6 + 1.4 = 12.6.
    EXPECT_NEAR(total(plain), 12.6, 1e-9);
    const std::vector<SilentAgreementBeat> expectedPlain = {
        {2.8, starePose}, {1.6, blinkPose}, {1.0, starePose}, {1.6, blinkPose},
        {1.0, starePose}, {1.6, blinkPose}, {1.6, starePose}, {1.4, dipPose},
    };
    EXPECT_EQ(plain, expectedPlain);

    const auto fish = script(true);
    // A dot is a 0.5 s blink and a dash 1.5 s, so the morse unit is 0.5 s. The blinks and gaps
    // fill 33 units, or 16.5 s, and the opening stare, closing stare and dip add 5.8 s, giving
    // 22.3.
    EXPECT_NEAR(total(fish), 22.3, 1e-9);
    // Blinks spell ..-. / .. / ... / .... with one unit between symbols and three between letters.
    std::string morse;
    // Skips the opening stare and the last two beats, so only the morse part is read. A 3-unit
    // blink is a dash and any other blink a dot. A 3-unit stare separates letters, and every other
    // stare must be 1 unit.
    for (std::size_t i = 1; i + 2 < fish.size(); ++i) {
        if (fish[i].pose == blinkPose) {
            morse += fish[i].duration == 3 * morseUnit ? '-' : '.';
        } else if (fish[i].duration == 3 * morseUnit) {
            morse += " / ";
        } else {
            EXPECT_EQ(fish[i].duration, morseUnit) << i;
        }
    }
    EXPECT_EQ(morse, fishMorse);
    EXPECT_EQ(fish[1], (SilentAgreementBeat{0.5, blinkPose}));
    EXPECT_EQ(fish[5], (SilentAgreementBeat{1.5, blinkPose}));  // the third symbol of F
    EXPECT_EQ(fish[8], (SilentAgreementBeat{1.5, starePose}));  // the gap after F
    // The morse script keeps the plain script's opening stare and closing dip.
    EXPECT_EQ(fish.front(), plain.front());
    EXPECT_EQ(fish.back(), plain.back());
    EXPECT_EQ(fish[fish.size() - 2], (SilentAgreementBeat{1.6, starePose}));
}

TEST(SilentAgreementEngine, ABoutStaresBlinksAndDipsThenCoolsFor80Seconds) {
    SilentAgreementEngine engine;
    const Cats cats = pair();
    using namespace SilentAgreement;

    EXPECT_EQ(engine.tick(cats, 7, false), both(starePose));  // Lord Void first, whatever the list order
    EXPECT_EQ(engine.phaseElapsed(), 0);
    EXPECT_EQ(engine.tick(cats, 2.79, false), both(starePose));
    // The opening stare lasts 2.8 s, so 2.79 s keeps it and 2.81 s moves on to the first blink.
    EXPECT_EQ(engine.tick(cats, 0.02, false), both(blinkPose));
    // The leftover of a long step is dropped: one beat on.
    EXPECT_EQ(engine.tick(cats, 5, false), both(starePose));
    // Phase 2 is the 1.0 s stare after the first blink.
    EXPECT_EQ(engine.phase(), 2);
    engine.tick(cats, 1.0, false);                              // second blink
    engine.tick(cats, 1.6, false);                              // stare
    engine.tick(cats, 1.0, false);                              // third blink
    EXPECT_EQ(engine.tick(cats, 1.6, false), both(starePose));  // returning
    // The dip follows the 1.6 s returning stare and lasts 1.4 s. At 1.39 s it still dips, and 0.02
    // s more ends the bout.
    EXPECT_EQ(engine.tick(cats, 1.6, false), both(dipPose));
    EXPECT_EQ(dipPose.offset, (DesktopPoint{0, -8}));
    EXPECT_EQ(engine.tick(cats, 1.39, false), both(dipPose));
    EXPECT_EQ(engine.tick(cats, 0.02, false), SilentAgreementTick::idle);
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), engine.clock() + 80);
    EXPECT_EQ(engine.tick(cats, 79.9, false), SilentAgreementTick::idle);
    // 79.9 s is short of the 80 s cooldown. 0.2 s more passes it, and a new bout starts on that
    // tick with the opening stare.
    EXPECT_EQ(engine.tick(cats, 0.2, false), both(starePose));
}

TEST(SilentAgreementEngine, TheBlinksBeforeTheDipTakeElevenPointTwoSeconds) {
    SilentAgreementEngine engine;
    const Cats cats = pair();
    engine.tick(cats, 0, false);
    double elapsed = 0;
    SilentAgreementTick tick;
    // Each beat ends on the first frame that reaches its duration.
    constexpr double frame = 0.01;
    while ((tick = engine.tick(cats, frame, false)) != SilentAgreementTick::idle &&
           tick.drives.front().pose != SilentAgreement::dipPose) {
        elapsed += frame;
    }
    ASSERT_EQ(tick.drives.front().pose, SilentAgreement::dipPose);
    // The beats before the dip add up to 2.8 + 1.6 + 1.0 + 1.6 + 1.0 + 1.6 + 1.6 = 11.2 s. The
    // seven-frame tolerance lets each of those seven beats end one 0.01 s frame late through
    // accumulated rounding.
    EXPECT_NEAR(elapsed, 11.2, 7 * frame);
}

TEST(SilentAgreementEngine, EveryFourthBoutSpellsFishUnlessForced) {
    const auto boutLength = [](std::optional<bool> spellFish, int boutsBefore) {
        SilentAgreementEngine engine;
        const Cats cats = pair();
        for (int i = 0; i < boutsBefore; ++i) {
            // A 100 s step is past the 80 s cooldown, so each pass starts a new bout and then
            // plays it out.
            engine.tick(cats, 100, false);
            finishBout(engine, cats);
        }
        // The optional last argument forces the script choice when set. With nullopt, the bout
        // count decides.
        engine.tick(cats, 100, false, spellFish);
        EXPECT_TRUE(engine.isPlaying());
        EXPECT_EQ(engine.boutsStarted(), boutsBefore + 1);
        return engine.beats().size();
    };
    const std::size_t plain = SilentAgreement::script(false).size();
    const std::size_t fish = SilentAgreement::script(true).size();
    EXPECT_EQ(boutLength(std::nullopt, 0), plain);
    EXPECT_EQ(boutLength(std::nullopt, 2), plain);
    // Three bouts before makes this the fourth bout, and seven before makes it the eighth. These
    // two get the morse script and the others get the plain one.
    EXPECT_EQ(boutLength(std::nullopt, 3), fish);
    EXPECT_EQ(boutLength(std::nullopt, 4), plain);
    EXPECT_EQ(boutLength(std::nullopt, 7), fish);
    // Forcing the flag overrides the count in both directions.
    EXPECT_EQ(boutLength(true, 0), fish);
    EXPECT_EQ(boutLength(false, 3), plain);
}

TEST(SilentAgreementEngine, LosingACatEndsTheBoutWithTheCooldownButReducedMotionDoesNot) {
    SilentAgreementEngine engine;
    Cats cats = pair();
    engine.tick(cats, 0, false);
    engine.tick(cats, 3, false);
    cats[0].isAvailable = false;  // Grumbleton grabbed mid-blinks
    // Losing a cat counts like finishing: the full 80 s cooldown applies, and the started bout
    // still counts.
    EXPECT_EQ(engine.tick(cats, 0.1, false), SilentAgreementTick::idle);
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_DOUBLE_EQ(engine.cooldownReadyAt(), engine.clock() + 80);
    EXPECT_EQ(engine.boutsStarted(), 1);

    SilentAgreementEngine calm;
    calm.tick(pair(), 0, false);
    // Reduced motion stops the bout, clears the pair and leaves cooldownReadyAt at 0. While it
    // stays on, no new bout starts.
    EXPECT_EQ(calm.tick(pair(), 0.1, true), SilentAgreementTick::idle);
    EXPECT_FALSE(calm.isPlaying());
    EXPECT_EQ(calm.lordID(), std::nullopt);
    EXPECT_EQ(calm.cooldownReadyAt(), 0);
    EXPECT_EQ(calm.boutsStarted(), 1);
    EXPECT_EQ(calm.tick(pair(), 0.1, true), SilentAgreementTick::idle);
    // Once reduced motion is off, the next tick starts a second bout immediately.
    EXPECT_EQ(calm.tick(pair(), 0.1, false).drives.size(), 2u);
    EXPECT_EQ(calm.boutsStarted(), 2);
}

TEST(SilentAgreementEngine, PairsWithin980PointsClosestFirstAndNeverWithItself) {
    struct Case {
        double x;
        double y;
        bool pairs;
    };
    // The limit is inclusive at 980 along either axis, and 980.01 is out.
    for (const Case& c : {Case{980, 0, true}, Case{0, -980, true}, Case{980.01, 0, false}}) {
        SilentAgreementEngine engine;
        engine.tick({gagCat("grum", "grumbleton", 0), gagCat("void", "lord-void", c.x, c.y)}, 0.1, false);
        EXPECT_EQ(engine.isPlaying(), c.pairs) << c.x << "," << c.y;
    }

    SilentAgreementEngine engine;
    // v2 is unavailable, so it cannot pair with g1. Of the remaining pairs, g2–v1 at 400 beats
    // g1–v1 at 500.
    engine.tick({gagCat("g1", "grumbleton", 0), gagCat("v1", "lord-void", 500), gagCat("g2", "grumbleton", 900),
                 gagCat("v2", "lord-void", -500, 0, false)},
                0, false);
    EXPECT_EQ(engine.lordID(), "v1");
    EXPECT_EQ(engine.grumbletonID(), "g2");

    SilentAgreementEngine self;
    // One id listed under both species is not a pair, and no bout is counted.
    EXPECT_EQ(self.tick({gagCat("x", "grumbleton", 0), gagCat("x", "lord-void", 10)}, 0.1, false),
              SilentAgreementTick::idle);
    EXPECT_EQ(self.boutsStarted(), 0);
}
