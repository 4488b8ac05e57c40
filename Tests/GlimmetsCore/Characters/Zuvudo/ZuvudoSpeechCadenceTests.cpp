/*
 * Drives ZuvudoSpeechCadence in fixed steps of 1/128 s and checks when its speech bubble appears,
 * what it says and how long it stays: first-run guide prompts, starter and companion tips,
 * post-guide hints and the petting "Woof!". The fixture seeds guide progress into an in-memory
 * preferences suite, builds a ZuvudoGuideProgressStore over it and enables that store on the
 * cadence, so the store and the cadence share one progress. Each test calls advanceTipCadence
 * repeatedly with a ZuvudoSpeechSituation and measures time by counting steps until the bubble
 * changes. The activity policy is reached through a lambda, so a later change to the fixture's
 * policy field reaches the cadence.
 */
#include "Characters/Zuvudo/ZuvudoSpeechCadence.h"
#include "Characters/Zuvudo/ZuvudoTipCopy.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Turns a bubble into comparable text, with "(none)" standing for a bubble that shows nothing.
std::string said(const ZuvudoSpeechBubbleState& bubble) { return bubble.text().value_or("(none)"); }

// Each test gets a fresh suite, policy, cadence and default situation.
class ZuvudoSpeechCadenceTest : public ::testing::Test {
protected:
    // Every preference key below is this prefix plus a name.
    static inline const std::string prefix = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.";
    // A step that adds up exactly, so a wait ends on the first step at or after its time.
    static constexpr double dt = 1.0 / 128;
    // One step of slack plus a hair. For example, a 1.4 s wait is 179.2 steps, so it ends after
    // 180 steps, which is 1.40625 s.
    static constexpr double tolerance = dt + 1e-9;

    // A guide store whose progress stands at `step` with these lessons and completed version.
    std::shared_ptr<ZuvudoGuideProgressStore> guideAt(ZuvudoGuideStep step, std::int64_t mask = 0,
                                                      std::int64_t completed = 0) {
        // Version 2 seen here is the value the guide later writes as its completed version.
        suite->seed(prefix + "guideVersionSeen", 2);
        suite->seed(prefix + "guideStep", ZuvudoGuideSteps::rawValue(step));
        suite->seed(prefix + "guideAchievements", mask);
        suite->seed(prefix + "guideCompletedVersion", completed);
        // Built after seeding so the new store reads the values just written.
        store = std::make_shared<ZuvudoGuideProgressStore>(suite);
        speech.enableFirstRunGuide(store);
        return store;
    }

    // Runs whole steps until at least `seconds` have passed. For example, advance(1) runs 128
    // steps and advance(2) runs 256. Because dt is exact, the count does not drift.
    void advance(double seconds) {
        for (double t = 0; t < seconds; t += dt) speech.advanceTipCadence(dt, situation);
    }

    // Steps until the bubble changes; the time it took, or -1 when it did not change within the limit.
    double untilTheBubbleChanges(double limit = 60) {
        // Compared after every step with !=, so showing, hiding or switching text all end the
        // wait.
        const ZuvudoSpeechBubbleState before = speech.speechBubble();
        double waited = 0;
        while (waited < limit) {
            speech.advanceTipCadence(dt, situation);
            waited += dt;
            if (speech.speechBubble() != before) return waited;
        }
        return -1;
    }

    // The texts shown one after another, each with the wait before it, over `seconds`.
    std::vector<std::string> textsShownWithin(double seconds) {
        // Counts only changes to a non-empty bubble, so a bubble being hidden adds nothing.
        std::vector<std::string> texts;
        for (double t = 0; t < seconds; t += dt) {
            const ZuvudoSpeechBubbleState before = speech.speechBubble();
            speech.advanceTipCadence(dt, situation);
            if (speech.speechBubble() != before && !speech.speechBubble().isNone()) {
                texts.push_back(said(speech.speechBubble()));
            }
        }
        return texts;
    }

    std::shared_ptr<InMemoryPreferencesSuite> suite = std::make_shared<InMemoryPreferencesSuite>("standard");
    std::shared_ptr<ZuvudoGuideProgressStore> store;
    GlimmetActivityPolicy policy = GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
    // The lambda captures this, so assignments to `policy` inside a test reach this cadence.
    ZuvudoSpeechCadence speech{ZuvudoTuning{}, [this] { return policy; }};
    ZuvudoSpeechSituation situation;
};

// Each showing lasts 2.2 s. The pauses grow by 3.5 s per repeat and stop growing at 14 s. Even
// entries of `waits` end with the prompt on screen, odd ones with it hidden.
TEST_F(ZuvudoSpeechCadenceTest, AGuidePromptRepeatsWithGrowingPausesForAsLongAsItsStepLasts) {
    guideAt(ZuvudoGuideStep::pickUp);
    // Shown, hidden, shown, … : 1.4 s into the step, then 2.2 s on screen and pauses of 3.5, 7, 10.5, 14, 14.
    const std::vector<double> waits{1.4, 2.2, 3.5, 2.2, 7, 2.2, 10.5, 2.2, 14, 2.2, 14, 2.2};
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(untilTheBubbleChanges(), waits[i], tolerance);
        EXPECT_EQ(said(speech.speechBubble()), i % 2 == 0 ? "First, try picking me up!" : "(none)");
    }

    // Another holder of the store moves the guide on: the new step's prompt comes 1.4 s later.
    advance(1);
    // Recorded on the store instead of the cadence, the step still moves on. The toss prompt then
    // waits the initial 1.4 s, not the grown pause.
    store->record(ZuvudoGuideEvent::pickedUp);
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), "Great! Now toss me!");
}

TEST_F(ZuvudoSpeechCadenceTest, ALessonSheLearnsBringsTheNextPromptAtOnceWhereItMayShow) {
    guideAt(ZuvudoGuideStep::pickUp);
    advance(2);
    ASSERT_EQ(said(speech.speechBubble()), "First, try picking me up!");

    // Grabbed: the bubble goes, the pick-up lesson moves the guide, and the toss prompt shows while held.
    speech.clearBubble();
    speech.resetTipWait();
    // Recording through the cadence after clearing the bubble and its wait lets the next prompt
    // show on the very next step, even while grabbed.
    speech.record(ZuvudoGuideEvent::pickedUp);
    situation.state = ZuvudoState::grabbed;
    speech.advanceTipCadence(dt, situation);
    EXPECT_EQ(said(speech.speechBubble()), "Great! Now toss me!");

    // Thrown: the menu prompt waits for her to be idle or walking again.
    speech.clearBubble();
    speech.record(ZuvudoGuideEvent::tossed);
    EXPECT_EQ(store->step(), ZuvudoGuideStep::contextMenu);
    situation.state = ZuvudoState::flying;
    // Ten seconds of flight show nothing, because this step's prompt waits for an idle or walking
    // state.
    advance(10);
    EXPECT_TRUE(speech.speechBubble().isNone());
    situation.state = ZuvudoState::walking;
    // The 1.4 s counts from the return to walking, not from the toss.
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), "Nice throw! Right-click me \xE2\x80\x94 Glimmets have extra actions.");

    // Peeking over a window never shows a prompt.
    situation.isPeeking = true;
    speech.advanceTipCadence(dt, situation);
    EXPECT_TRUE(speech.speechBubble().isNone());
    advance(20);
    EXPECT_TRUE(speech.speechBubble().isNone());
}

TEST_F(ZuvudoSpeechCadenceTest, TheFetchPromptMayShowDuringTheFetchWalkWhileTipsStandStill) {
    guideAt(ZuvudoGuideStep::fetching, 15);
    // Fields are state, isPeeking and a third flag set here for the fetch walk. With it set,
    // walking still lets the fetch prompt show.
    situation = {ZuvudoState::walking, false, true};
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), "I'll get it!");

    // Without a guide a fetch silences the ambient tips and holds their clock.
    ZuvudoSpeechCadence plain{ZuvudoTuning{}, [] { return GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal); }};
    // Uses 1 s of the 1.4 s first wait before the fetch starts.
    for (double t = 0; t < 1.0; t += dt) plain.advanceTipCadence(dt, {});
    for (double t = 0; t < 30; t += dt) plain.advanceTipCadence(dt, {ZuvudoState::walking, false, true});
    EXPECT_TRUE(plain.speechBubble().isNone());
    // Only the remaining 0.4 s is left, so the 30 s fetch paused the clock rather than restarting
    // it.
    double waited = 0;
    while (plain.speechBubble().isNone() && waited < 5) {
        plain.advanceTipCadence(dt, {});
        waited += dt;
    }
    EXPECT_NEAR(waited, 0.4, tolerance) << "the first tip's wait went on where it stopped";
}

TEST_F(ZuvudoSpeechCadenceTest, TheWindowPeekPromptStaysSevenSecondsThenTheFinishFollowsAndCompletesTheGuide) {
    guideAt(ZuvudoGuideStep::windowPeek, 31);
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), ZuvudoTipCopy::guideWindowPeek);
    // This prompt stays 7 s instead of the usual 2.2 s, and hiding it completes the lesson.
    EXPECT_NEAR(untilTheBubbleChanges(), 7, tolerance);
    EXPECT_EQ(store->step(), ZuvudoGuideStep::finish);
    // 159 is 31 plus 128: the window-peek lesson adds the bit worth 128 to the seeded mask.
    EXPECT_EQ(suite->integerValue(prefix + "guideAchievements"), 159);

    // The finish prompt needs one step, with no 1.4 s wait.
    EXPECT_NEAR(untilTheBubbleChanges(), dt, tolerance) << "the finish prompt follows at once";
    EXPECT_EQ(said(speech.speechBubble()),
              "You're ready! Open DG in the menu bar anytime for your Collection and Settings.");
    EXPECT_NEAR(untilTheBubbleChanges(), 2.2, tolerance);
    EXPECT_TRUE(speech.speechBubble().isNone());
    EXPECT_EQ(store->step(), ZuvudoGuideStep::completed);
    // Matches the guideVersionSeen value seeded in guideAt.
    EXPECT_EQ(suite->integerValue(prefix + "guideCompletedVersion"), 2);
    EXPECT_FALSE(speech.isFirstRunGuideActive());
}

TEST_F(ZuvudoSpeechCadenceTest, TheWelcomeEndsByBeingShown) {
    guideAt(ZuvudoGuideStep::welcome);
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), ZuvudoTipCopy::guideWelcome);
    // The welcome has no event to wait for. Being shown for its 2.2 s is what moves the step to
    // pickUp.
    EXPECT_NEAR(untilTheBubbleChanges(), 2.2, tolerance);
    EXPECT_EQ(speech.firstRunGuideStep(), ZuvudoGuideStep::pickUp);
    EXPECT_NEAR(untilTheBubbleChanges(), dt, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), "First, try picking me up!");
}

TEST_F(ZuvudoSpeechCadenceTest, PettingKeepsItsWoofAndThenBringsThePromptBack) {
    guideAt(ZuvudoGuideStep::pickUp);
    advance(2);
    ASSERT_EQ(said(speech.speechBubble()), "First, try picking me up!");
    speech.showPetReaction();
    situation.state = ZuvudoState::petting;
    // Three seconds of petting outlast the usual 2.2 s display, yet the "Woof!" stays.
    advance(3);
    EXPECT_EQ(said(speech.speechBubble()), "Woof!");

    speech.finishPetReaction();
    situation.state = ZuvudoState::idle;
    EXPECT_TRUE(speech.speechBubble().isNone());
    // The prompt comes back on the first step after the petting, without a new wait.
    speech.advanceTipCadence(dt, situation);
    EXPECT_EQ(said(speech.speechBubble()), "First, try picking me up!");

    // Cut short, only the "Woof!" goes.
    speech.clearPetReaction();
    EXPECT_EQ(said(speech.speechBubble()), "First, try picking me up!");
    speech.showPetReaction();
    speech.clearPetReaction();
    EXPECT_TRUE(speech.speechBubble().isNone());
}

TEST_F(ZuvudoSpeechCadenceTest, EnablingTheHeldStoreAgainKeepsThePromptCadence) {
    guideAt(ZuvudoGuideStep::pickUp);
    advance(1);
    // Enabling the same store again keeps the elapsed 1 s, so 0.4 s of the 1.4 s wait remains.
    speech.enableFirstRunGuide(store);
    EXPECT_NEAR(untilTheBubbleChanges(), 0.4, tolerance);

    // Restarting puts the store back at welcome and clears the bubble, and the welcome then takes
    // the full 1.4 s.
    speech.restartFirstRunGuide();
    EXPECT_EQ(store->step(), ZuvudoGuideStep::welcome);
    EXPECT_TRUE(speech.speechBubble().isNone());
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), ZuvudoTipCopy::guideWelcome);
}

TEST_F(ZuvudoSpeechCadenceTest, TipsSwitchedOffSilenceEverythingButWoofAndTheGuide) {
    // During the guide its prompts still show.
    guideAt(ZuvudoGuideStep::pickUp);
    // Turning ambient tips off leaves guide prompts untouched.
    store->setAmbientTipsEnabled(false);
    EXPECT_NEAR(untilTheBubbleChanges(), 1.4, tolerance);
    EXPECT_EQ(said(speech.speechBubble()), "First, try picking me up!");

    // After it, a tip on show disappears on the next step and nothing new is said.
    store->setAmbientTipsEnabled(true);
    // Written straight to the suite, the completed version and the three hint flags end the guide
    // and its hints. The store is not rebuilt, yet the cadence falls back to the starter tips.
    suite->set(prefix + "guideCompletedVersion", 2);
    for (const char* hint : {"guideCollectionHintShown", "guideSettingsHintShown", "guideBobbleheadHintShown"}) {
        suite->set(prefix + hint, true);
    }
    advance(2);
    ASSERT_EQ(said(speech.speechBubble()), "Bark**");
    store->setAmbientTipsEnabled(false);
    speech.advanceTipCadence(dt, situation);
    EXPECT_TRUE(speech.speechBubble().isNone());
    // The default 60 s limit passes with nothing shown.
    EXPECT_EQ(untilTheBubbleChanges(), -1);

    // A "Woof!" stays until the petting ends.
    speech.showPetReaction();
    situation.state = ZuvudoState::petting;
    advance(2);
    EXPECT_EQ(said(speech.speechBubble()), "Woof!");
    situation.state = ZuvudoState::idle;
    advance(2);
    // The "Woof!" outlasts the petting state until finishPetReaction, and nothing follows it.
    EXPECT_EQ(said(speech.speechBubble()), "Woof!");
    speech.finishPetReaction();
    EXPECT_EQ(untilTheBubbleChanges(), -1);
}

TEST_F(ZuvudoSpeechCadenceTest, AmbientTipWaitsScaleWithTheActivityModeButNotTheirDisplayTime) {
    struct Case {
        const char* name;
        GlimmetActivityFrequencyClass speech;
        double firstWait;  // -1: never
    };
    // Sparse doubles the standard 1.4 s first wait to 2.8 s, lively halves it to 0.7 s, and
    // suppressed shows nothing within the 120 s limit.
    const std::vector<Case> cases{
        {"quiet", GlimmetActivityFrequencyClass::sparse, 2.8},
        {"normal", GlimmetActivityFrequencyClass::standard, 1.4},
        {"playful", GlimmetActivityFrequencyClass::lively, 0.7},
        {"suppressed", GlimmetActivityFrequencyClass::suppressed, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A default policy with only the speech frequency class set, so the case varies nothing
        // else.
        GlimmetActivityPolicy current;
        current.optionalSpeechFrequencyClass = c.speech;
        // Captures `current` by reference, which is valid here because the cadence lives only
        // within this iteration.
        ZuvudoSpeechCadence tips{ZuvudoTuning{}, [&current] { return current; }};
        double waited = 0;
        while (tips.speechBubble().isNone() && waited < 120) {
            tips.advanceTipCadence(dt, {});
            waited += dt;
        }
        if (c.firstWait < 0) {
            EXPECT_TRUE(tips.speechBubble().isNone());
            continue;
        }
        EXPECT_NEAR(waited, c.firstWait, tolerance);
        EXPECT_EQ(said(tips.speechBubble()), "Bark**") << "a Zuvudo without the guide speaks the starter tips";
        waited = 0;
        while (!tips.speechBubble().isNone()) {
            tips.advanceTipCadence(dt, {});
            waited += dt;
        }
        // The display time stays 2.2 s in every mode with a display.
        EXPECT_NEAR(waited, 2.2, tolerance);
    }
}

TEST_F(ZuvudoSpeechCadenceTest, TheStarterTipsCycleWithGapsAndALongRest) {
    std::vector<std::pair<std::string, double>> shown;
    double sinceLast = 0;
    while (shown.size() < 5) {
        // Only a switch from nothing to a text counts as a new tip, so the hiding step is not
        // recorded.
        const bool wasNone = speech.speechBubble().isNone();
        speech.advanceTipCadence(dt, situation);
        sinceLast += dt;
        if (wasNone && !speech.speechBubble().isNone()) {
            shown.emplace_back(said(speech.speechBubble()), sinceLast);
            sinceLast = 0;
        }
    }
    // From one tip's appearance to the next: 2.2 s shown plus the gap, or plus 16 s after the list's last.
    const std::vector<std::pair<std::string, double>> expected{
        {"Bark**", 1.4}, {"Pick me up!", 5.7}, {"Toss me!", 5.7}, {"Throw my bone!", 5.7}, {"Bark**", 18.2}};
    // 5.7 is 2.2 shown plus a 3.5 s gap, and 18.2 is 2.2 plus a 16 s rest after the last tip. Each
    // interval spans two waits, so the slack below is doubled.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].first, expected[i].first);
        EXPECT_NEAR(shown[i].second, expected[i].second, 2 * tolerance);
    }
}

TEST_F(ZuvudoSpeechCadenceTest, AfterTheGuideEachHintNotSuppressedIsSaidOnceThenTheCompanionTips) {
    struct Case {
        const char* name;
        std::int64_t mask;
        std::vector<std::string> texts;
    };
    const std::string collection(ZuvudoTipCopy::guideCollection);
    const std::string settings(ZuvudoTipCopy::guideSettings);
    const std::string bobblehead(ZuvudoTipCopy::guideBobblehead);
    // Mask 32 marks the collection window as opened, and 96 adds 64 for settings. Hints for
    // windows already opened are skipped. The rest come in a fixed order, then the companion tips
    // begin.
    const std::vector<Case> cases{
        {"no window opened", 0, {collection, settings, bobblehead, "Bark**", "Woof!", "Bark**"}},
        {"collection opened", 32, {settings, bobblehead, "Bark**", "Woof!", "Bark**"}},
        {"both opened", 96, {bobblehead, "Bark**", "Woof!", "Bark**"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new suite per case, so flags written in the previous case do not carry over.
        suite = std::make_shared<InMemoryPreferencesSuite>("standard");
        // A new cadence per case, since the fixture's `speech` keeps its timing and store across
        // iterations.
        ZuvudoSpeechCadence fresh{ZuvudoTuning{}, [this] { return policy; }};
        guideAt(ZuvudoGuideStep::completed, c.mask, 2);
        fresh.enableFirstRunGuide(store);
        std::vector<std::string> texts;
        for (double t = 0; t < 60 && texts.size() < c.texts.size(); t += dt) {
            const ZuvudoSpeechBubbleState before = fresh.speechBubble();
            fresh.advanceTipCadence(dt, situation);
            if (fresh.speechBubble() != before && !fresh.speechBubble().isNone()) {
                texts.push_back(said(fresh.speechBubble()));
            }
        }
        EXPECT_EQ(texts, c.texts);
        // Once said, every hint stops being offered, and the bobblehead flag is stored as true in
        // each case.
        EXPECT_FALSE(store->offersCollectionHint() || store->offersSettingsHint() || store->offersBobbleheadHint());
        EXPECT_EQ(suite->boolValue(prefix + "guideBobbleheadHintShown"), true);
    }
}

TEST_F(ZuvudoSpeechCadenceTest, ASuppressedPolicyNeverShowsAHintAndBusyMomentsRestartItsWait) {
    guideAt(ZuvudoGuideStep::completed, 0, 2);
    // Set after guideAt, so it reaches `speech` only through the lambda.
    policy.optionalSpeechFrequencyClass = GlimmetActivityFrequencyClass::suppressed;
    EXPECT_EQ(untilTheBubbleChanges(120), -1);

    // Normal again: held half-way through the wait, the hint's wait starts over.
    policy = GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
    ZuvudoSpeechCadence fresh{ZuvudoTuning{}, [this] { return policy; }};
    fresh.enableFirstRunGuide(store);
    for (double t = 0; t < 1.0; t += dt) fresh.advanceTipCadence(dt, {});
    // One grabbed step after 1 s of waiting.
    fresh.advanceTipCadence(dt, {ZuvudoState::grabbed, false, false});
    double waited = 0;
    while (fresh.speechBubble().isNone() && waited < 5) {
        fresh.advanceTipCadence(dt, {});
        waited += dt;
    }
    // The full 1.4 s passes after the grab, not the 0.4 s that was left before it.
    EXPECT_NEAR(waited, 1.4, tolerance);
    EXPECT_EQ(said(fresh.speechBubble()), std::string(ZuvudoTipCopy::guideCollection));
}

TEST_F(ZuvudoSpeechCadenceTest, StepsThatAreNotPositiveChangeNothingAndLongOnesCountAsAFrame) {
    guideAt(ZuvudoGuideStep::pickUp);
    // Zero, negative and NaN steps leave the cadence unchanged.
    speech.advanceTipCadence(0, situation);
    speech.advanceTipCadence(-5, situation);
    speech.advanceTipCadence(std::numeric_limits<double>::quiet_NaN(), situation);
    // A 10 s step counts as 0.05 s. Twenty of them make 1 s, short of the 1.4 s first wait, and
    // ten more reach 1.5 s, past it.
    for (int i = 0; i < 20; ++i) speech.advanceTipCadence(10, situation);
    EXPECT_TRUE(speech.speechBubble().isNone()) << "20 steps of 0.05 s are 1 s";
    for (int i = 0; i < 10; ++i) speech.advanceTipCadence(10, situation);
    EXPECT_EQ(said(speech.speechBubble()), "First, try picking me up!");
}

}  // namespace
