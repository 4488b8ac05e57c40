/*
 * Checks the Live Sync permission flow of the keyboard duck: the education and denial texts it
 * shows, and how a four-value UX state answers intents, education choices and notices about the
 * live path. Education and denial content are compared whole against expected records, per
 * capability and per denial reason. The state tests drive one UX value through tables of steps,
 * each a callable applied to that value, and compare every returned action and the final state. In
 * the expected states, the first flag turns true once an education is dismissed or accepted, the
 * second marks suppression, the third counts educations shown and the fourth counts proceeds to
 * observation.
 */
#include "Keyboard/Stage/KeyboardDuckLiveSyncPermissionUX.h"

#include "Keyboard/Stage/KeyboardDuckPreferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace glimmets;
using UX = KeyboardDuckLiveSyncPermissionUX;
using Capability = KeyboardDuckApprovedCapability;
using Choice = KeyboardDuckLiveSyncEducationChoice;
using Reason = KeyboardDuckLiveSyncDenialReason;
using IntentAction = KeyboardDuckLiveSyncIntentAction;
using Education = KeyboardDuckLiveSyncEducationContent;
using Denial = KeyboardDuckLiveSyncDenialContent;

namespace {

// Spelled in bytes, so that the texts are checked independently of how the sources write them.
#define EM_DASH "\xE2\x80\x94"
#define ARROW "\xE2\x86\x92"

// Expected body for the exact capability: four paragraphs split by blank lines, with the EM_DASH
// and ARROW macros joined in by string-literal concatenation.
const std::string bodyA =
    "Vorureru Vevi can react while you type in other apps.\n\n"
    "On this computer, Live Sync may briefly match physical keys so lights and the Duck can follow them. "
    "Glimmets does not reconstruct typed text, keep a keystroke history, store what you type, or send keystrokes "
    "anywhere.\n\n"
    "Live Sync is optional " EM_DASH " Autoplay works without system permission.\n\n"
    "Your desktop may ask to allow keyboard monitoring. You can change this later in Settings " ARROW " Privacy.";

// Expected body for the activity capability, with the same four-paragraph layout as bodyA; the
// first, second and last paragraphs differ and the third is identical.
const std::string bodyB =
    "Vorureru Vevi can react to typing activity while another app is active.\n\n"
    "This build uses activity cadence only " EM_DASH " not exact key matching. Glimmets does not reconstruct typed "
    "text, keep a keystroke history, store what you type, or send keystrokes anywhere.\n\n"
    "Live Sync is optional " EM_DASH " Autoplay works without system permission.\n\n"
    "If your desktop asks for a privacy permission, you can change it later in Settings " ARROW " Privacy.";

// Shared by the content test and the Flows table, where an exact-capability intent must present
// exactly this record.
const Education exactEducation{"Enable Live Sync?", bodyA, "Continue", "Use Autoplay", "Cancel"};

}  // namespace

TEST(KeyboardDuckLiveSyncEducationContent, TextsByCapability) {
    EXPECT_EQ(Education::forCapability(Capability::exact), exactEducation);
    EXPECT_EQ(Education::forCapability(Capability::activity),
              (Education{"Enable Live Sync?", bodyB, "Continue", "Use Autoplay", "Cancel"}));
    // autoplayOnly still has education content, although the Flows table shows that its intents
    // are ignored rather than presented.
    EXPECT_EQ(Education::forCapability(Capability::autoplayOnly),
              (Education{"Live Sync unavailable",
                         "This build does not support Live Sync. Autoplay still works without monitoring permission.",
                         "Continue", "Use Autoplay", "Cancel"}));

    // The layout rules hold for the two Live Sync bodies only; the autoplayOnly body is a single
    // sentence.
    for (const Capability capability : {Capability::exact, Capability::activity}) {
        const std::string body = Education::forCapability(capability).body;
        EXPECT_NE(body.back(), '\n');
        EXPECT_EQ(body.find("\n\n\n"), std::string::npos);
        std::size_t breaks = 0;
        // Counts blank-line breaks. Stepping past both newlines after each hit keeps a break from
        // being counted twice, and the triple-newline check above keeps a run of three from hiding
        // an extra break.
        for (std::size_t at = body.find("\n\n"); at != std::string::npos; at = body.find("\n\n", at + 2)) ++breaks;
        EXPECT_EQ(breaks, 3u);  // four paragraphs
        // ASCII spellings of the dash and the arrow must not appear; the texts use the byte
        // sequences instead.
        EXPECT_EQ(body.find("--"), std::string::npos);
        EXPECT_EQ(body.find("->"), std::string::npos);
    }
}

TEST(KeyboardDuckLiveSyncDenialContent, TextsByReason) {
    // Two reasons share this text, so the table also proves that a permission failure and a
    // re-entry while suppressed read the same.
    const char* couldNotStart = "Live Sync could not start. Autoplay still works without monitoring permission.";
    const std::vector<std::pair<Reason, Denial>> rows{
        {Reason::educationCancelled,
         {"Live Sync not enabled",
          "No monitoring was started. Autoplay still works without permission " EM_DASH " one click away.",
          "Use Autoplay", "OK"}},
        {Reason::permissionDeniedOrUnavailable, {"Live Sync unavailable", couldNotStart, "Use Autoplay", "OK"}},
        {Reason::midSessionUnavailable,
         {"Live Sync paused", "Live observation stopped. Autoplay still works without monitoring permission.",
          "Use Autoplay", "OK"}},
        {Reason::reentryWhileSuppressed, {"Live Sync unavailable", couldNotStart, "Use Autoplay", "OK"}},
    };
    // ASSERT rather than EXPECT: a size mismatch stops the test before the loop indexes past the
    // end of the shorter list.
    ASSERT_EQ(rows.size(), allKeyboardDuckLiveSyncDenialReasons.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Row order must match the declared order of allKeyboardDuckLiveSyncDenialReasons, not
        // only the set of reasons.
        EXPECT_EQ(allKeyboardDuckLiveSyncDenialReasons[index], rows[index].first);
        EXPECT_EQ(Denial::forReason(rows[index].first), rows[index].second) << "row " << index;
    }
}

TEST(KeyboardDuckLiveSyncPermissionUX, FreshSeededAndPersistedKey) {
    // A default state has all four values false or zero, and seeding with false gives that same
    // state.
    EXPECT_EQ(UX{}, (UX{false, false, 0, 0}));
    EXPECT_EQ(UX::seededFromEducationDismissed(false), UX{});
    EXPECT_EQ(UX::seededFromEducationDismissed(true), (UX{true, false, 0, 0}));
    EXPECT_EQ(UX::educationDismissedPersistSuffix, "keyboardDuck.liveSyncEducationDismissed");
    // The persisted key is the suffix behind a fixed prefix, so the two constants cannot drift
    // apart unnoticed.
    EXPECT_EQ("desktopglimmets." + std::string(UX::educationDismissedPersistSuffix),
              KeyboardDuckPersistKeys::liveSyncEducationDismissed);

    // A remembered dismissal goes straight to observation.
    UX seeded = UX::seededFromEducationDismissed(true);
    // Proceeding raises the fourth value from 0 to 1 and shows no education, so the third value
    // stays 0.
    EXPECT_EQ(seeded.evaluateLiveSyncIntent(Capability::exact), IntentAction::proceedToObservation());
    EXPECT_EQ(seeded, (UX{true, false, 0, 1}));
}

TEST(KeyboardDuckLiveSyncPermissionUX, Flows) {
    using Step = std::function<IntentAction(UX&)>;
    // Captures the capability by value, so each Step keeps its own argument after the factory
    // returns; answer below follows the same pattern for choices.
    const auto intent = [](Capability capability) {
        return Step([=](UX& ux) { return ux.evaluateLiveSyncIntent(capability); });
    };
    const auto answer = [](Choice choice) { return Step([=](UX& ux) { return ux.applyEducationChoice(choice); }); };
    // Notices return a reason rather than an action, so the step checks that reason itself and
    // reports ignored() to fit the table's action comparison.
    const auto lostMidSession = Step([](UX& ux) {
        EXPECT_EQ(ux.noteMidSessionLivePathLost(), Reason::midSessionUnavailable);
        return IntentAction::ignored();
    });
    const auto failedToStart = Step([](UX& ux) {
        EXPECT_EQ(ux.noteObservationUnavailableAfterStart(), Reason::permissionDeniedOrUnavailable);
        return IntentAction::ignored();
    });
    // The results of these two calls are not checked; the flows judge them only by later intents
    // and the final state.
    const auto choseAutoplay = Step([](UX& ux) {
        ux.noteUserChoseNonLiveFallback();
        return IntentAction::ignored();
    });
    const auto nonLive = Step([](UX& ux) {
        ux.noteNonLivePath();
        return IntentAction::ignored();
    });
    // Expected actions for the exact capability, reused across flows; reentry is what exact and
    // activity intents yield while the second flag is set.
    const IntentAction educate = IntentAction::presentEducation(exactEducation);
    const IntentAction proceed = IntentAction::proceedToObservation();
    const IntentAction reentry = IntentAction::offerDenialFallback(Reason::reentryWhileSuppressed);

    struct Flow {
        const char* name;
        UX start;
        std::vector<std::pair<Step, IntentAction>> steps;
        UX end;
    };
    // Worked trace of the cancel flow: from UX{}, an exact intent educates (third value 0 to 1),
    // cancel offers the educationCancelled denial and sets the second flag, then exact and
    // activity intents both get reentry, ending at {false, true, 1, 0}. Continue and choseAutoplay
    // clear suppression, cancel sets it without clearing an earlier acceptance, and autoplayOnly
    // intents leave even a suppressed state untouched.
    const std::vector<Flow> flows{
        {"intent twice before an answer", UX{},
         {{intent(Capability::exact), educate}, {intent(Capability::exact), educate}}, UX{false, false, 2, 0}},
        {"activity shows its own body", UX{},
         {{intent(Capability::activity),
           IntentAction::presentEducation(Education::forCapability(Capability::activity))}},
         UX{false, false, 1, 0}},
        {"continue proceeds, then intents proceed", UX{},
         {{intent(Capability::exact), educate},
          {answer(Choice::continue_), proceed},
          {intent(Capability::exact), proceed}},
         UX{true, false, 1, 2}},
        {"cancel then intent repeats the denial", UX{},
         {{intent(Capability::exact), educate},
          {answer(Choice::cancel), IntentAction::offerDenialFallback(Reason::educationCancelled)},
          {intent(Capability::exact), reentry},
          {intent(Capability::activity), reentry}},
         UX{false, true, 1, 0}},
        {"Autoplay from the education, next intent proceeds", UX{},
         {{intent(Capability::exact), educate}, {answer(Choice::useAutoplay), IntentAction::ignored()},
          {intent(Capability::exact), proceed}},
         UX{true, false, 1, 1}},
        {"autoplayOnly is ignored even in cooldown", UX{false, true, 3, 4},
         {{intent(Capability::autoplayOnly), IntentAction::ignored()},
          {intent(Capability::autoplayOnly), IntentAction::ignored()}},
         UX{false, true, 3, 4}},
        {"autoplayOnly is ignored on a fresh flow", UX{},
         {{intent(Capability::autoplayOnly), IntentAction::ignored()}}, UX{}},
        {"lost mid-session suppresses until Autoplay is chosen", UX{true, false, 1, 1},
         {{lostMidSession, IntentAction::ignored()},
          {intent(Capability::exact), reentry},
          {intent(Capability::exact), reentry},
          {choseAutoplay, IntentAction::ignored()},
          {intent(Capability::exact), proceed}},
         UX{true, false, 1, 2}},
        {"failed start suppresses too", UX{true, false, 0, 1},
         {{failedToStart, IntentAction::ignored()}, {intent(Capability::exact), reentry}}, UX{true, true, 0, 1}},
        {"continue clears a cooldown", UX{false, true, 1, 0},
         {{answer(Choice::continue_), proceed}, {intent(Capability::exact), proceed}}, UX{true, false, 1, 2}},
        {"cancel keeps an earlier acceptance", UX{true, false, 1, 1},
         {{answer(Choice::cancel), IntentAction::offerDenialFallback(Reason::educationCancelled)}},
         UX{true, true, 1, 1}},
        {"a non-live path changes nothing", UX{false, true, 2, 3}, {{nonLive, IntentAction::ignored()}},
         UX{false, true, 2, 3}},
    };
    for (const auto& flow : flows) {
        SCOPED_TRACE(flow.name);
        // Each flow starts from its own copy, so no state leaks between rows.
        UX ux = flow.start;
        for (std::size_t index = 0; index < flow.steps.size(); ++index) {
            // The step runs before the comparison reads its result; the index together with the
            // scoped flow name locates a failing step.
            EXPECT_EQ(flow.steps[index].first(ux), flow.steps[index].second) << "step " << index;
        }
        EXPECT_EQ(ux, flow.end);
    }
}

#undef EM_DASH
#undef ARROW
