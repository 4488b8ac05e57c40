/*
 * Tests the store that keeps first-run guide progress in a preferences suite: the current step, a
 * mask of lesson bits, the versions seen and completed, the ambient tips switch and three hint
 * flags. Constructing a store prepares the suite: it copies legacy keys forward, resets
 * out-of-range steps and moves older progress to the window-peek lesson. record ORs an event's
 * lesson bits into the mask, moves the step past every lesson already satisfied, and returns
 * whether the step changed. Values are written only when they change, and a refused write stops
 * the step from moving.
 */
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Every current key shares this prefix; the legacy prefix below differs in the pack segment and is
// read only when copying forward.
const std::string prefix = "desktopglimmets.settings.pack.zuvudo-glimmet-guide.";
const std::string legacyPrefix = "desktopglimmets.settings.pack.zuvudoe-glimmet-guide.";
const std::string stepKey = prefix + "guideStep";
const std::string completedKey = prefix + "guideCompletedVersion";
const std::string seenKey = prefix + "guideVersionSeen";
const std::string maskKey = prefix + "guideAchievements";
const std::string tipsKey = prefix + "ambientTipsEnabled";
// The three hint flags, in the order collection, settings, bobblehead.
const std::vector<std::string> hintKeys{prefix + "guideCollectionHintShown", prefix + "guideSettingsHintShown",
                                        prefix + "guideBobbleheadHintShown"};

using Values = std::map<std::string, PreferenceValue>;

// Starts from a writable suite that holds exactly the given values.
std::shared_ptr<InMemoryPreferencesSuite> suiteWith(const Values& values) {
    auto suite = std::make_shared<InMemoryPreferencesSuite>("standard");
    for (const auto& [key, value] : values) suite->seed(key, value);
    return suite;
}

// Progress of the current version already under way.
std::shared_ptr<InMemoryPreferencesSuite> progressAt(ZuvudoGuideStep step, std::int64_t mask = 0,
                                                     std::int64_t completed = 0) {
    // A seen version of 2 marks the progress as current, so construction leaves these values
    // alone.
    return suiteWith({{seenKey, 2}, {stepKey, ZuvudoGuideSteps::rawValue(step)}, {maskKey, mask},
                      {completedKey, completed}});
}

int countWrites(PreferencesSuite& suite, const std::function<void()>& action) {
    int writes = 0;
    // Every notification counts as one write; the observer is removed before returning, so later
    // writes are not counted.
    const auto observer = suite.addObserver([&](const std::string&) { ++writes; });
    action();
    suite.removeObserver(observer);
    return writes;
}

TEST(ZuvudoGuideProgressStore, AFreshSuiteStartsTheCurrentGuideUnderTheExactKeys) {
    auto suite = suiteWith({});
    ZuvudoGuideProgressStore store(suite);
    // A fresh suite gets the seen version, step and mask written at once, but no completed
    // version, tips switch or hint flags.
    EXPECT_EQ(suite->dictionaryRepresentation(), (Values{{seenKey, 2}, {stepKey, 0}, {maskKey, 0}}));
    EXPECT_EQ(store.step(), ZuvudoGuideStep::welcome);
    EXPECT_TRUE(store.isActive());
    EXPECT_EQ(store.versionSeen(), 2);
    EXPECT_EQ(store.completedVersion(), 0);
    EXPECT_TRUE(store.ambientTipsEnabled()) << "absent means on";

    store.setAmbientTipsEnabled(false);
    EXPECT_EQ(suite->object(tipsKey), PreferenceValue(false));
    EXPECT_FALSE(store.ambientTipsEnabled());
    store.noteCollectionHintShown();
    store.noteSettingsHintShown();
    store.noteBobbleheadHintShown();
    for (const auto& key : hintKeys) EXPECT_EQ(suite->object(key), PreferenceValue(true)) << key;

    // finishShown completes the guide only at the finish step.
    store.record(ZuvudoGuideEvent::finishShown);
    EXPECT_FALSE(suite->contains(completedKey)) << "finish shown away from the finish step stores nothing";
}

TEST(ZuvudoGuideProgressStore, LegacyKeysAreCopiedForwardUnchangedOnlyWhereTheCurrentKeyIsAbsent) {
    // Values of mixed types show that the copy moves the raw value as it is, whatever its type.
    const std::vector<std::pair<std::string, PreferenceValue>> legacy{
        {"guideVersionSeen", 1},           {"guideCompletedVersion", 2.0},   {"guideStep", "5"},
        {"guideAchievements", 37},         {"ambientTipsEnabled", "no"},     {"guideCollectionHintShown", 1},
        {"guideSettingsHintShown", true},  {"guideBobbleheadHintShown", false},
    };
    Values seeded;
    for (const auto& [suffix, value] : legacy) seeded[legacyPrefix + suffix] = value;
    auto suite = suiteWith(seeded);
    ZuvudoGuideProgressStore store(suite);
    for (const auto& [suffix, value] : legacy) {
        SCOPED_TRACE(suffix);
        EXPECT_EQ(suite->object(prefix + suffix), value) << "copied whatever its type";
        EXPECT_EQ(suite->object(legacyPrefix + suffix), value) << "never removed";
    }
    EXPECT_EQ(store.step(), ZuvudoGuideStep::completed);
    EXPECT_FALSE(store.ambientTipsEnabled());

    // A present current key wins, and only the absent ones are filled.
    seeded[stepKey] = 3;
    seeded[seenKey] = 2;
    seeded[legacyPrefix + "guideCompletedVersion"] = 0;
    // This suite keeps its current step 3 and seen version 2 and takes the legacy completed
    // version 0 and mask 37, which have no current keys, so it reads as the contextMenu step.
    auto mixed = suiteWith(seeded);
    ZuvudoGuideProgressStore mixedStore(mixed);
    EXPECT_EQ(mixed->object(stepKey), PreferenceValue(3));
    EXPECT_EQ(mixed->object(seenKey), PreferenceValue(2));
    EXPECT_EQ(mixed->object(completedKey), PreferenceValue(0));
    EXPECT_EQ(mixed->object(maskKey), PreferenceValue(37));
    EXPECT_EQ(mixedStore.step(), ZuvudoGuideStep::contextMenu);
}

TEST(ZuvudoGuideProgressStore, RecordingSetsLessonBitsAndSkipsSatisfiedSteps) {
    using Step = ZuvudoGuideStep;
    using Event = ZuvudoGuideEvent;
    struct Case {
        const char* name;
        Step step;
        std::int64_t mask;
        std::int64_t completed;
        Event event;
        bool changed;
        Step expectedStep;
        std::int64_t expectedMask;
    };
    // Lesson bits are pickUp 1, toss 2, contextMenu 4, bone and fetching 24 together, collection
    // 32, settings 64 and windowPeek 128. A toss sets 1 and 2 and, from pickUp, skips the
    // satisfied toss step to reach contextMenu. A fetch takes 7 to 31, and the window peek takes
    // 31 to 159. changed reports only a step change, so bits can be set with changed false, as
    // when completed version 2 already makes the step read as completed.
    const std::vector<Case> cases{
        {"completed: bits still OR in", Step::contextMenu, 0, 2, Event::contextMenuOpened, false, Step::completed, 4},
        {"a toss at pick-up", Step::pickUp, 0, 0, Event::tossed, true, Step::contextMenu, 3},
        {"picked up with the menu lesson done stops at toss", Step::pickUp, 4, 0, Event::pickedUp, true, Step::toss, 5},
        {"then a toss runs through the menu step", Step::toss, 5, 0, Event::tossed, true, Step::bone, 7},
        {"a fetch completes two lessons", Step::bone, 7, 0, Event::fetchCompleted, true, Step::windowPeek, 31},
        {"welcome is left only by its own event", Step::welcome, 0, 0, Event::contextMenuOpened, false, Step::welcome, 4},
        {"welcome finished runs through the done lessons", Step::welcome, 7, 0, Event::welcomeFinished, true, Step::bone, 7},
        {"the window-peek lesson leads to finish", Step::windowPeek, 31, 0, Event::windowPeekNoted, true, Step::finish, 159},
        {"finish is not left by bits", Step::finish, 159, 0, Event::tossed, false, Step::finish, 159},
        {"finish shown away from finish", Step::toss, 0, 0, Event::finishShown, false, Step::toss, 0},
        {"the shell's openings are bits only", Step::pickUp, 0, 0, Event::collectionOpened, false, Step::pickUp, 32},
        {"settings opened", Step::pickUp, 32, 0, Event::settingsOpened, false, Step::pickUp, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto suite = progressAt(c.step, c.mask, c.completed);
        ZuvudoGuideProgressStore store(suite);
        EXPECT_EQ(store.record(c.event), c.changed);
        EXPECT_EQ(store.step(), c.expectedStep);
        EXPECT_EQ(suite->integerValue(maskKey), c.expectedMask);
    }

    // At finish, finishShown stores completed version 2 and step 7 and ends the guide.
    auto suite = progressAt(Step::finish, 159);
    ZuvudoGuideProgressStore store(suite);
    EXPECT_TRUE(store.record(Event::finishShown));
    EXPECT_EQ(store.step(), Step::completed);
    EXPECT_FALSE(store.isActive());
    EXPECT_EQ(suite->object(completedKey), PreferenceValue(2));
    EXPECT_EQ(suite->object(stepKey), PreferenceValue(7));
}

TEST(ZuvudoGuideProgressStore, PreparingMovesOlderProgressToTheWindowPeekLessonAndRepairsBadSteps) {
    struct Case {
        const char* name;
        std::int64_t completed;
        std::int64_t step;
        std::int64_t mask;
        std::int64_t storedStep;
    };
    // For progress seen under version 1, step 7 moves to 8 only if version 1 was completed. Step 6
    // without bit 128 moves to 8 either way, while step 6 with bit 128 stays. Completed version 2
    // is left untouched, and a step outside 0 to 8 is reset to 0.
    const std::vector<Case> cases{
        {"completed under version 1", 1, 7, 31, 8},
        {"stored as completed without a completed version", 0, 7, 31, 7},
        {"at finish without the lesson", 0, 6, 31, 8},
        {"at finish without the lesson, version 1 completed", 1, 6, 31, 8},
        {"at finish with the lesson", 1, 6, 159, 6},
        {"version 1 completed, mid-guide", 1, 3, 0, 3},
        {"completed under version 2 is left alone", 2, 6, 0, 6},
        {"a step past the last", 0, 9, 0, 0},
        {"a negative step", 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto suite = suiteWith({{seenKey, 1}, {completedKey, c.completed}, {stepKey, c.step}, {maskKey, c.mask}});
        ZuvudoGuideProgressStore store(suite);
        EXPECT_EQ(suite->integerValue(stepKey), c.storedStep);
        EXPECT_EQ(suite->integerValue(seenKey), 1) << "older progress keeps its version";
    }

    // A bad step written behind the store's back reads as welcome until the next prepare stores 0.
    auto suite = progressAt(ZuvudoGuideStep::toss);
    ZuvudoGuideProgressStore store(suite);
    // set writes behind the store, which keeps no copy of the step.
    suite->set(stepKey, 42);
    // step reads an out-of-range value as welcome without writing anything.
    EXPECT_EQ(store.step(), ZuvudoGuideStep::welcome);
    EXPECT_EQ(suite->integerValue(stepKey), 42);
    // record first prepares again, which stores 0; pickedUp does not leave welcome, so it reports
    // no change.
    EXPECT_FALSE(store.record(ZuvudoGuideEvent::pickedUp));
    EXPECT_EQ(suite->object(stepKey), PreferenceValue(0));
}

TEST(ZuvudoGuideProgressStore, RestartReturnsToTheWelcomeAndKeepsTheTipsSwitch) {
    auto suite = suiteWith({{seenKey, 2}, {completedKey, 2}, {stepKey, 7}, {maskKey, 255}, {tipsKey, false},
                            {hintKeys[0], true}, {hintKeys[1], true}, {hintKeys[2], true}});
    ZuvudoGuideProgressStore store(suite);
    // restart clears the step, the completed version, the mask and the hint flags, but keeps the
    // tips switch at false.
    store.restart();
    EXPECT_EQ(store.step(), ZuvudoGuideStep::welcome);
    EXPECT_EQ(store.completedVersion(), 0);
    EXPECT_EQ(suite->integerValue(maskKey), 0);
    for (const auto& key : hintKeys) EXPECT_EQ(suite->object(key), PreferenceValue(false)) << key;
    EXPECT_FALSE(store.ambientTipsEnabled());
    EXPECT_FALSE(store.offersBobbleheadHint()) << "no hints during the guide";
}

TEST(ZuvudoGuideProgressStore, HintsAreOfferedAfterTheGuideUntilShownOrSuppressedByTheirWindow) {
    struct Case {
        const char* name;
        std::int64_t completed;
        std::int64_t mask;
        std::vector<bool> shown;
        std::vector<bool> offers;  // collection, settings, bobblehead
    };
    // Hints are offered only once version 2 is completed. Bit 32 hides the collection hint and bit
    // 64 hides the settings hint. The bobblehead hint depends on neither bit. A shown flag hides
    // its own hint.
    const std::vector<Case> cases{
        {"during the guide", 0, 0, {false, false, false}, {false, false, false}},
        {"after the guide", 2, 0, {false, false, false}, {true, true, true}},
        {"collection opened", 2, 32, {false, false, false}, {false, true, true}},
        {"settings opened", 2, 64, {false, false, false}, {true, false, true}},
        {"both opened: the bobblehead hint stays", 2, 96, {false, false, false}, {false, false, true}},
        {"all shown", 2, 0, {true, true, true}, {false, false, false}},
        {"collection shown", 2, 0, {true, false, false}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto suite = suiteWith({{seenKey, 2}, {completedKey, c.completed}, {stepKey, 1}, {maskKey, c.mask},
                                {hintKeys[0], c.shown[0]}, {hintKeys[1], c.shown[1]}, {hintKeys[2], c.shown[2]}});
        ZuvudoGuideProgressStore store(suite);
        EXPECT_EQ((std::vector<bool>{store.offersCollectionHint(), store.offersSettingsHint(),
                                     store.offersBobbleheadHint()}),
                  c.offers);
    }
}

TEST(ZuvudoGuideProgressStore, NothingIsWrittenUnlessAStoredValueChanges) {
    auto suite = progressAt(ZuvudoGuideStep::completed, 32, 2);
    // The store is built and destroyed inside the lambda; prepared current progress writes
    // nothing.
    EXPECT_EQ(countWrites(*suite, [&] { ZuvudoGuideProgressStore{suite}; }), 0) << "prepared progress";
    ZuvudoGuideProgressStore store(suite);
    // Bit 32 is already set, so there is nothing to write; the new settings bit costs one write,
    // and repeating the event costs none.
    EXPECT_EQ(countWrites(*suite, [&] { store.record(ZuvudoGuideEvent::collectionOpened); }), 0);
    EXPECT_EQ(countWrites(*suite, [&] { store.record(ZuvudoGuideEvent::settingsOpened); }), 1);
    EXPECT_EQ(countWrites(*suite, [&] { store.record(ZuvudoGuideEvent::settingsOpened); }), 0);
    // The writes of this first restart are not counted; repeating it finds every value already
    // reset.
    store.restart();
    EXPECT_EQ(countWrites(*suite, [&] { store.restart(); }), 0);

    // Each changed value is written once.
    EXPECT_EQ(countWrites(*suite, [&] { store.record(ZuvudoGuideEvent::welcomeFinished); }), 1);
    EXPECT_EQ(countWrites(*suite, [&] { store.record(ZuvudoGuideEvent::tossed); }), 2) << "the mask, then the step";
}

TEST(ZuvudoGuideProgressStore, ASuiteThatRefusesWritesEndsTheStepSkip) {
    // Seeding still works on this suite, but the store's writes are refused.
    auto suite = std::make_shared<InMemoryPreferencesSuite>("standard", /*readOnly=*/true);
    suite->seed(seenKey, 2);
    suite->seed(stepKey, 1);
    suite->seed(maskKey, 3);
    ZuvudoGuideProgressStore store(suite);
    // pickedUp adds no new bit to mask 3, so only the step would change; the refused write keeps
    // it at pickUp.
    EXPECT_FALSE(store.record(ZuvudoGuideEvent::pickedUp));
    EXPECT_EQ(store.step(), ZuvudoGuideStep::pickUp);
}

TEST(ZuvudoGuideProgressStore, TheSharedStoreIsOneStoreOverTheInstalledStandardSuite) {
    auto suite = suiteWith({{legacyPrefix + "guideAchievements", 4}, {legacyPrefix + "guideVersionSeen", 2}});
    // installStandardSuite sets the suite that shared() builds its one store over; building that
    // store copies the legacy mask 4 forward.
    ZuvudoGuideProgressStore::installStandardSuite(suite);
    const auto shared = ZuvudoGuideProgressStore::shared();
    EXPECT_EQ(shared, ZuvudoGuideProgressStore::shared());
    EXPECT_EQ(&shared->defaults(), suite.get());
    EXPECT_EQ(suite->object(maskKey), PreferenceValue(4));

    ZuvudoGuideProgressStore::installStandardSuite(suiteWith({}));
    // Installing another suite replaces the shared store.
    EXPECT_NE(ZuvudoGuideProgressStore::shared(), shared);
    // Clearing the installed suite keeps this one out of later tests.
    ZuvudoGuideProgressStore::installStandardSuite(nullptr);
}

}  // namespace
