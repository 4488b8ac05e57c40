// Ruzara's vocabulary: the sanitised tunings, the action table, the weighted and uniform choices over
// his rosters, the dance phrases, the conjuration's objects, gestures and banana spawn, the contact
// impulse and the overlay layout.

#include "Characters/Ruzara/RuzaraConjurationOverlayLayout.h"
#include "Characters/Ruzara/RuzaraIdentity.h"
#include "Characters/Ruzara/RuzaraModel.h"
#include "RuzaraTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

using namespace glimmets;

namespace {

using A = RuzaraAction;
using Phrase = RuzaraDancePhrase;
using Object = RuzaraConjurationObject;
using ruzara_test::infinity;
using ruzara_test::notANumber;

}  // namespace

// Each field has its own repair. The bridge maximum is raised to the minimum (5 and 2 give 5..5)
// rather than swapped. A NaN walk duration takes its 3.2 default, while a NaN beat duration is
// floored to 0.01 and a NaN rest becomes 0. Counts are raised to 1, and a negative cooldown
// becomes 0.
TEST(RuzaraVocabulary, TuningSanitisesWhatTheModelCannotRunWith) {
    RuzaraTuning::Config config;
    config.danceMagicBridgeMinimumPhrases = 5;
    config.danceMagicBridgeMaximumPhrases = 2;
    config.walkDuration = notANumber;
    config.personalityEveryNthIdle = 0;
    config.walkFrameCount = -2;
    config.personalityCooldown = -1;
    config.danceBeatDuration = notANumber;
    config.dancePhraseRestDuration = notANumber;
    config.gravity = 5;  // copied as it is
    const RuzaraTuning tuning(config);
    EXPECT_EQ(tuning.danceMagicBridgeMinimumPhrases, 5);
    EXPECT_EQ(tuning.danceMagicBridgeMaximumPhrases, 5);
    EXPECT_EQ(tuning.walkDuration, 3.2);
    EXPECT_EQ(tuning.personalityEveryNthIdle, 1);
    EXPECT_EQ(tuning.walkFrameCount, 1);
    EXPECT_EQ(tuning.personalityCooldown, 0);
    EXPECT_EQ(tuning.danceBeatDuration, 0.01);
    EXPECT_EQ(tuning.dancePhraseRestDuration, 0);
    EXPECT_EQ(tuning.gravity, 5);

    // An infinite cooldown falls back to its 12 s default, whereas a zero walk duration is floored
    // to 0.01.
    config = {};
    config.personalityCooldown = infinity;
    config.walkDuration = 0;
    EXPECT_EQ(RuzaraTuning(config).personalityCooldown, 12);
    EXPECT_EQ(RuzaraTuning(config).walkDuration, 0.01);
    EXPECT_EQ(RuzaraTuning(), RuzaraTuning(RuzaraTuning::Config()));
}

// The hop cap is clamped to 0..8, with NaN and infinity both taking 8. A beat scale below 1 is
// raised to 1, and NaN takes the 1.35 default. A bridge scale of 0.2 is raised to 1.
TEST(RuzaraVocabulary, ReducedMotionTuningCapsTheHopAndKeepsScalesAtLeastOne) {
    struct Case {
        double distance, beatScale, storedDistance, storedBeatScale;
    };
    for (const Case& c : {Case{20, 0.5, 8, 1}, Case{infinity, notANumber, 8, 1.35}, Case{-3, 2, 0, 2},
                          Case{notANumber, 1.1, 8, 1.1}}) {
        const RuzaraReducedMotionTuning tuning(c.distance, c.beatScale, 0.2, false);
        EXPECT_EQ(tuning.teleportMaximumDistance, c.storedDistance) << c.distance;
        EXPECT_EQ(tuning.danceBeatDurationScale, c.storedBeatScale) << c.beatScale;
        EXPECT_EQ(tuning.magicBridgeDurationScale, 1);
    }
}

// Finite durations below 0.01 are floored to it, and non-finite ones take each phase's default
// (0.68, 0.6, 0.72, 1.3). A −1 in the last slot becomes 0.01.
TEST(RuzaraVocabulary, ConjurationDurationsAreAtLeastAHundredthOrTheirDefault) {
    struct Case {
        double given, stored;
    };
    for (const Case& c : {Case{0, 0.01}, Case{-5, 0.01}, Case{notANumber, 0.68}, Case{infinity, 0.68}, Case{2, 2}}) {
        const RuzaraConjurationTuning tuning(c.given, notANumber, notANumber, notANumber, -1);
        EXPECT_EQ(tuning.gestureDuration, c.stored) << c.given;
        EXPECT_EQ(tuning, RuzaraConjurationTuning(c.stored, 0.6, 0.72, 1.3, 0.01));
    }
}

// A hard threshold below the soft one is raised to it, so 3000 becomes 5000. A zero hit duration
// becomes 0.01, a NaN cooldown takes 0.72, and negative thresholds become 0.
TEST(RuzaraVocabulary, RivalryTuningRaisesTheHardThresholdToTheSoftOne) {
    RuzaraPointerRivalryTuning::Config config;
    config.softContactSpeedThreshold = 5000;
    config.hardContactSpeedThreshold = 3000;
    config.hardContactHitDuration = 0;
    config.reactionCooldown = notANumber;
    RuzaraPointerRivalryTuning tuning(config);
    EXPECT_EQ(tuning.hardContactSpeedThreshold, 5000);
    EXPECT_EQ(tuning.hardContactHitDuration, 0.01);
    EXPECT_EQ(tuning.reactionCooldown, 0.72);

    config.softContactSpeedThreshold = -1;
    config.hardContactSpeedThreshold = -1;
    tuning = RuzaraPointerRivalryTuning(config);
    EXPECT_EQ(tuning.softContactSpeedThreshold, 0);
    EXPECT_EQ(tuning.hardContactSpeedThreshold, 0);

    // A NaN horizontal scale takes its 0.18 default, and a negative horizontal speed cap becomes
    // 0.
    const RuzaraPointerImpulseTuning impulse(notANumber, -1, 0.1, 0.1, 200, 150);
    EXPECT_EQ(impulse.horizontalScale, 0.18);
    EXPECT_EQ(impulse.maximumHorizontalSpeed, 0);
    EXPECT_EQ(impulse.maximumLift, 200) << "raised to the minimum lift";
}

// With the default tuning the sideways push is the pointer's x velocity times 0.18, capped at
// ±420: 1000 gives 180, and 5000 or −4300 hit the cap. The upward part is 110 for a still pointer
// and larger for a faster one. A NaN or infinite x counts as no horizontal motion.
TEST(RuzaraVocabulary, ContactImpulseAlwaysThrowsUpWithinItsCaps) {
    struct Case {
        DesktopPoint pointer, impulse;
    };
    const RuzaraPointerImpulseTuning tuning;
    for (const Case& c : {Case{{5000, 0}, {420, 300}}, Case{{-4300, 0}, {-420, 300}}, Case{{0, 0}, {0, 110}},
                          Case{{notANumber, 1000}, {0, 140}}, Case{{infinity, 0}, {0, 110}},
                          Case{{1000, -2000}, {180, 201.24611797498108}}}) {
        const DesktopPoint impulse = RuzaraPointerContactImpulse::derive(c.pointer, tuning);
        EXPECT_NEAR(impulse.x, c.impulse.x, 1e-9) << c.pointer.x << ", " << c.pointer.y;
        EXPECT_NEAR(impulse.y, c.impulse.y, 1e-9) << c.pointer.x << ", " << c.pointer.y;
    }
    // A NaN direction and an infinite velocity component both become 0, so the speed is the length
    // of (0, 4).
    const RuzaraPointerRivalryInput input(GlimmetPointerRelation::near, notANumber, 3, {infinity, 4}, true, false);
    EXPECT_EQ(input.horizontalDirectionToPointer, 0);
    EXPECT_EQ(input.pointerVelocity, (DesktopPoint{0, 4}));
    EXPECT_EQ(input.pointerSpeed(), 4);
}

// Stems are indexed by raw action value across the 28 actions, 16 dance and 12 magic. The
// "ruzara-fx-" prefix marks exactly the magic family, and raw values outside 0..27 map to nothing.
TEST(RuzaraVocabulary, ActionsCarryTheirFamilyStemAndScale) {
    EXPECT_EQ(ruzaraActionAllAssetStems().size(), 28u);
    for (A action : allRuzaraActions) {
        const auto& stems = ruzaraActionAllAssetStems();
        EXPECT_EQ(stems[static_cast<std::size_t>(action)], assetStem(action));
        const bool magicStem = assetStem(action).starts_with("ruzara-fx-");
        EXPECT_EQ(magicStem, family(action) == RuzaraActionFamily::magic) << assetStem(action);
        EXPECT_EQ(ruzaraActionFromRawValue(static_cast<int>(action)), action);
    }
    EXPECT_EQ(ruzaraActionFromRawValue(28), std::nullopt);
    EXPECT_EQ(ruzaraActionFromRawValue(-1), std::nullopt);
    EXPECT_EQ(RuzaraActions::danceCases().size(), 16u);
    EXPECT_EQ(RuzaraActions::magicCases().size(), 12u);
    EXPECT_EQ(RuzaraActions::magicCases().front(), A::dazovov);
    EXPECT_EQ(RuzaraActions::danceCases().back(), A::handClap);
    EXPECT_EQ(menuTitle(A::dazovov), "Ravever");
    EXPECT_EQ(menuTitle(RuzaraActionFamily::dance), "Fight Poses");

    // playbackDuration floors the base time to 0.01 before scaling, so vortex's 1.25 turns 0 into
    // 0.0125, and fistsUp turns 1.4 into 1.61 (scale 1.15). A scale below 0.1 is raised to 0.1,
    // and a NaN scale becomes 1.
    EXPECT_DOUBLE_EQ(definition(A::vortex).playbackDuration(0), 0.0125);
    EXPECT_NEAR(definition(A::fistsUp).playbackDuration(1.4), 1.61, 1e-12);
    EXPECT_EQ(RuzaraActionDefinition("x", RuzaraActionFamily::dance, 0.02, "X").durationScale, 0.1);
    EXPECT_EQ(RuzaraActionDefinition("x", RuzaraActionFamily::dance, notANumber, "X").durationScale, 1.0);
}

// The unit picks a point along the roster's summed weights, with NaN and negative units acting as
// 0. So 0 gives the first entry, 1 the last, and a target on a boundary goes to the next entry. An
// excluded action is left out unless it is the only entry. An empty or weightless roster returns
// the fallback.
TEST(RuzaraVocabulary, WeightedChoiceWalksTheRosterByTheCleanedUnit) {
    struct Case {
        const char* name;
        std::span<const RuzaraWeightedAction> roster;
        std::optional<A> excluding;
        double unit;
        A expected;
    };
    const RuzaraWeightedAction single[] = {{A::clap, 1}};
    const RuzaraWeightedAction weightless[] = {{A::clap, 0}, {A::point, 0}};
    const auto reduced = RuzaraActions::reducedMotionDanceMagicBridgeRoster();
    const auto normal = RuzaraActions::danceMagicBridgeRoster();
    const Case cases[] = {
        {"0 picks the first", reduced, std::nullopt, 0, A::shield},
        {"1 picks the last", reduced, std::nullopt, 1, A::phase},
        {"NaN picks the first", reduced, std::nullopt, notANumber, A::shield},
        {"a negative unit picks the first", normal, std::nullopt, -2, A::dazovov},
        {"1 on the long roster", normal, std::nullopt, 1, A::dizzy},
        {"without shield 0.5 lands in orbChannel", reduced, A::shield, 0.5, A::orbChannel},
        {"without shield 0.7 lands in phase", reduced, A::shield, 0.7, A::phase},
        {"a target on a boundary goes on", reduced, std::nullopt, 0.5, A::orbChannel},
        {"excluding the only entry keeps it", single, A::clap, 0.3, A::clap},
        {"an empty roster gives the fallback", {}, std::nullopt, 0.3, A::ward},
        {"no weight gives the fallback", weightless, std::nullopt, 0.3, A::ward},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuzaraActions::selectWeighted(c.roster, c.excluding, c.unit, A::ward), c.expected) << c.name;
    }
    // The wrappers take the previous choice as the exclusion, so after phase the same 0.99 draw
    // lands on orbChannel instead. Their boolean switches the roster, so one draw can give
    // different actions.
    EXPECT_EQ(RuzaraActions::selectDanceMagicBridge(std::nullopt, 0.99, true), A::phase);
    EXPECT_EQ(RuzaraActions::selectDanceMagicBridge(A::phase, 0.99, true), A::orbChannel);
    EXPECT_EQ(RuzaraActions::selectAmbient(std::nullopt, 0, false), A::fistsUp);
    EXPECT_EQ(RuzaraActions::selectAmbient(std::nullopt, 0, true), A::powerCharge);
    EXPECT_EQ(RuzaraActions::selectPointerDefense(std::nullopt, 0.99, false), A::phase);
    EXPECT_EQ(RuzaraActions::selectPointerDefense(std::nullopt, 0.5, true), A::shield);
}

// Both the excluded phrase and the last beat shape the choice. With nothing excluded a NaN unit
// gives crossClapBounceFists, while 0 after a crossBodyGroove beat gives kneePointCrossClap.
TEST(RuzaraVocabulary, PhraseChoiceAvoidsTheLastPhraseAndARepeatedBeat) {
    struct Case {
        std::optional<Phrase> excluding;
        std::optional<A> lastBeat;
        double unit;
        Phrase expected;
    };
    const Case cases[] = {
        {std::nullopt, A::crossBodyGroove, 0.99, Phrase::chargeCrossClapFists},
        {std::nullopt, A::crossBodyGroove, 0, Phrase::kneePointCrossClap},
        {std::nullopt, A::crossBodyGroove, 0.5, Phrase::bounceFistsKneePoint},
        {Phrase::crossClapBounceFists, A::highKneeKick, 0, Phrase::bounceFistsKneePoint},
        {Phrase::crossClapBounceFists, A::highKneeKick, 1, Phrase::chargeCrossClapFists},
        {std::nullopt, std::nullopt, 0.99, Phrase::chargeCrossClapFists},
        {std::nullopt, std::nullopt, notANumber, Phrase::crossClapBounceFists},
        {Phrase::crossClapBounceFists, std::nullopt, 0, Phrase::kneePointCrossClap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuzaraDancePhrases::select(c.excluding, c.lastBeat, c.unit), c.expected) << c.unit;
    }
    // With reduced motion a phrase has three beats where the full phrase has four. Raw value 3 is
    // the last valid phrase.
    const auto reduced = RuzaraDancePhrases::beats(Phrase::bounceFistsKneePoint, true);
    EXPECT_EQ(std::vector<A>(reduced.begin(), reduced.end()), (std::vector<A>{A::fistsUp, A::point, A::clap}));
    EXPECT_EQ(RuzaraDancePhrases::beats(Phrase::kneePointCrossClap, false).size(), 4u);
    EXPECT_EQ(RuzaraDancePhrases::fromRawValue(4), std::nullopt);
    EXPECT_EQ(RuzaraDancePhrases::fromRawValue(3), Phrase::chargeCrossClapFists);
}

// For every excluded object and every unit, NaN and infinities included, the choice never returns
// the exclusion. Unit 1 gives the last object, gardenGnome, or balloon when the gnome is excluded.
// Raw value 12 is out of range.
TEST(RuzaraVocabulary, ObjectChoiceNeverRepeatsTheExcludedObject) {
    const double units[] = {0, 0.5, 0.9999, 1, -3, notANumber, infinity, -infinity};
    for (Object excluded : RuzaraConjurationObjects::allCases) {
        for (double unit : units) {
            EXPECT_NE(RuzaraConjurationObjects::select(excluded, unit), excluded)
                << static_cast<int>(excluded) << " at " << unit;
        }
        const Object last = excluded == Object::gardenGnome ? Object::balloon : Object::gardenGnome;
        EXPECT_EQ(RuzaraConjurationObjects::select(excluded, 1), last);
    }
    EXPECT_EQ(RuzaraConjurationObjects::select(Object::rubberDuck, notANumber), Object::chicken);
    EXPECT_EQ(RuzaraConjurationObjects::select(Object::fish, infinity), Object::rubberDuck);
    EXPECT_EQ(RuzaraConjurationObjects::select(std::nullopt, 0.5), Object::trafficCone);
    EXPECT_EQ(RuzaraConjurationObjects::select(Object::rubberDuck, 0.5), Object::trafficCone);
    EXPECT_EQ(RuzaraConjurationObjects::fromRawValue(12), std::nullopt);
    EXPECT_EQ(arrivalFX(Object::cactus), RuzaraConjurationFX::groundPortal);
    EXPECT_EQ(assetStem(Object::gardenGnome), "ruzara-conjure-garden-gnome");
}

// For each pair of units in either mode, the two gestures differ and avoid the previous pair, and
// reduced motion draws only from its own roster. Even with all sixteen gestures excluded, the pair
// stays distinct.
TEST(RuzaraVocabulary, GesturePairIsAlwaysTwoDifferentGestures) {
    const auto roster = RuzaraConjurationGestures::roster();
    const auto reducedRoster = RuzaraConjurationGestures::reducedMotionRoster();
    const std::vector<A> everything(roster.begin(), roster.end());
    const std::vector<A> previous{A::powerCharge, A::clap};
    const double units[] = {0, 0.3, 0.99, 1, notANumber, -infinity};
    for (bool reducedMotion : {false, true}) {
        for (double first : units) {
            for (double second : units) {
                const auto pair = RuzaraConjurationGestures::selectPair(previous, first, second, reducedMotion);
                EXPECT_NE(pair[0], pair[1]);
                for (A gesture : pair) {
                    EXPECT_NE(gesture, A::powerCharge);
                    EXPECT_NE(gesture, A::clap);
                    if (reducedMotion) {
                        EXPECT_NE(std::ranges::find(reducedRoster, gesture), reducedRoster.end());
                    }
                }
                const auto cornered = RuzaraConjurationGestures::selectPair(everything, first, second, reducedMotion);
                EXPECT_NE(cornered[0], cornered[1]) << "all sixteen excluded";
            }
        }
    }
    // Excluding every gesture at units 0 and 0 gives the same pair as excluding none.
    EXPECT_EQ(RuzaraConjurationGestures::selectPair({}, 0, 0, false), (std::array<A, 2>{A::powerCharge, A::clap}));
    EXPECT_EQ(RuzaraConjurationGestures::selectPair(everything, 0, 0, false),
              (std::array<A, 2>{A::powerCharge, A::clap}));
}

// The twenty frame durations sum to 5.76 s, the full banana time. The reduced-motion indices pick
// one strain, one reveal and one react frame.
TEST(RuzaraVocabulary, BananaSpawnLastsItsTwentyFrames) {
    const auto frames = RuzaraBananaSpawnSequence::frames();
    ASSERT_EQ(frames.size(), 20u);
    const double total =
        std::accumulate(frames.begin(), frames.end(), 0.0, [](double sum, const auto& f) { return sum + f.duration; });
    EXPECT_NEAR(total, 5.76, 1e-9);
    std::vector<RuzaraConjurationPhase> reducedPhases;
    for (int index : RuzaraBananaSpawnSequence::reducedMotionFrameIndices) {
        reducedPhases.push_back(frames[static_cast<std::size_t>(index)].phase);
    }
    EXPECT_EQ(reducedPhases, (std::vector<RuzaraConjurationPhase>{RuzaraConjurationPhase::strain,
                                                                   RuzaraConjurationPhase::reveal,
                                                                   RuzaraConjurationPhase::react}));
    EXPECT_EQ(frames[17].assetStem, RuzaraBananaSpawnSequence::orbAssetStem);
}

// For a 160-wide panel the gutter is 36, leaving a 124-wide body while the object shows. The
// object sits at the top at x 128, 29 wide and 22.4 high.
TEST(RuzaraVocabulary, OverlayLayoutGivesTheGutterToTheObject) {
    namespace Layout = RuzaraConjurationOverlayLayout;
    const DesktopRect panel{0, 0, 160, 80};
    EXPECT_EQ(Layout::gutterWidth(panel), 36);
    EXPECT_EQ(Layout::bodyBounds(panel, true), (DesktopRect{0, 0, 124, 80}));
    EXPECT_EQ(Layout::bodyBounds(panel, false), panel);
    const DesktopRect object = Layout::objectRect(panel);
    EXPECT_EQ(object.x, 128);
    EXPECT_EQ(object.width, 29);
    EXPECT_NEAR(object.height, 22.4, 1e-9);
    EXPECT_EQ(object.y, 0);

    // At width 10, 0.4 × 10 = 4 beats the minimum gutter and leaves a body of 6. A width of 1
    // still keeps a body of 1, and the object, its effect and the portal stay within the bounds.
    const DesktopRect narrow{5, 0, 10, 80};
    EXPECT_EQ(Layout::gutterWidth(narrow), 4) << "0.4 W wins over the minimum";
    EXPECT_EQ(Layout::bodyBounds(narrow, true).width, 6);
    EXPECT_EQ(Layout::bodyBounds(DesktopRect{0, 0, 1, 80}, true).width, 1);
    EXPECT_EQ(Layout::objectRect(narrow).x, 5) << "never left of the bounds";
    EXPECT_GE(Layout::objectEffectRect(narrow).width, 1);
    EXPECT_GE(Layout::groundPortalRect(narrow).x, 5);
    EXPECT_LE(Layout::objectEffectRect(panel).maxX(), panel.maxX());
}

TEST(RuzaraVocabulary, IdentityNamesTheSpeciesAndItsPacks) {
    EXPECT_EQ(RuzaraIdentity::speciesID, "ruzara");
    EXPECT_EQ(RuzaraIdentity::bobbleheadSpeciesID, "ruzara-bobblehead");
    EXPECT_EQ(RuzaraIdentity::windowPeekPackID, "ruzara-window-peek");
}
