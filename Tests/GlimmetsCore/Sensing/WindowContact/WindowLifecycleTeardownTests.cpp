/*
 * Checks how external window lifecycle events tear down held window contact.
 * WindowLifecycleTeardown::releaseReason maps each event to the release reason it would cause, if
 * any. WindowLifecycleTeardown::apply takes a batch of events with the support session and the
 * attachment session and clears whatever rests on affected windows. Observation resets and host
 * interruptions are applied before window events wherever they sit in the batch. The returned
 * outcome, release and both cleared flags, comes from the first event that actually cleared
 * something, and later events still clear without changing it.
 */
#include "Sensing/WindowContact/WindowLifecycleTeardown.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// Declared in namespace glimmets so gtest finds it by argument-dependent lookup, making failed
// outcome comparisons print the release and which sessions were cleared.
inline void PrintTo(const WindowLifecycleOutcome& o, std::ostream* os) {
    *os << (o.release ? toString(*o.release) : "no release") << (o.clearedSupport ? ", cleared support" : "")
        << (o.clearedAttachment ? ", cleared attachment" : "");
}

}  // namespace glimmets

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Event = ExternalWindowLifecycleEvent;
using Release = WindowContactReleaseReason;
using Gone = ExternalWindowDisappearanceReason;
using Eligibility = ExternalWindowEligibilityChangeReason;
using Reset = ExternalWindowObservationResetReason;
using Interruption = ExternalWindowHostInterruptionReason;

constexpr ExternalWindowID window1{1};
constexpr ExternalWindowID window2{2};
constexpr ExternalWindowID window3{3};

// Body "a" stands on window 1, body "b" on window 2 under another session.
WindowContactSession supports() {
    // Window events below clear the session T support on window 2 by window number alone.
    return WindowContactSession{{{"a", supportOn(1, 10, 200)}, {"b", supportOn(2, 0, 300, sessionT)}}};
}

// Clings to the left edge of window 3.
WindowAttachmentSession clingingTo3() {
    // An attachment session with no first component and a cling on window 3's left edge, so window
    // 3 events reach only the attachment.
    return WindowAttachmentSession(std::nullopt, WindowClingState{keyOf(3, WindowEdgeKind::left), 20});
}

WindowLifecycleOutcome outcome(Release release, bool clearedSupport, bool clearedAttachment) {
    return WindowLifecycleOutcome{release, clearedSupport, clearedAttachment};
}

// For each position i, the enumerator must have underlying value i, print as names[i] and parse
// back from names[i]. The size check comes first so the loop cannot index past names.
template <class Enum, std::size_t N, class Parse>
void expectNamesInOrder(const std::array<Enum, N>& all, const std::vector<std::string_view>& names, Parse parse) {
    ASSERT_EQ(all.size(), names.size());
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(static_cast<std::size_t>(all[i]), i);
        EXPECT_EQ(toString(all[i]), names[i]);
        EXPECT_EQ(parse(names[i]), all[i]);
    }
}

}  // namespace

TEST(WindowLifecycleTeardown, ReasonEnumerationsAreNamedAfterTheirCasesAndParsedExactly) {
    expectNamesInOrder(allExternalWindowDisappearanceReasons,
                       {"closedOrDestroyed", "minimizedOrHidden", "unavailableInCurrentSpace", "fullScreenTransition",
                        "stageManagerTransition", "displayTopologyChanged", "observationGap", "unknown"},
                       externalWindowDisappearanceReasonFromString);
    expectNamesInOrder(allExternalWindowEligibilityChangeReasons,
                       {"minimizedOrHidden", "restored", "unavailableInCurrentSpace", "fullScreenTransition",
                        "stageManagerTransition", "missionControl", "displayUnmapped"},
                       externalWindowEligibilityChangeReasonFromString);
    expectNamesInOrder(allExternalWindowObservationResetReasons,
                       {"settingsDisabled", "sleepOrWake", "observationGap", "serviceRecovery", "appTermination"},
                       externalWindowObservationResetReasonFromString);
    expectNamesInOrder(allExternalWindowHostInterruptionReasons, {"appWillTerminate", "sleepOrWake"},
                       externalWindowHostInterruptionReasonFromString);

    // Each enumeration knows only its own names.
    EXPECT_EQ(externalWindowDisappearanceReasonFromString("restored"), std::nullopt);
    EXPECT_EQ(externalWindowEligibilityChangeReasonFromString("unknown"), std::nullopt);
    EXPECT_EQ(externalWindowObservationResetReasonFromString("appWillTerminate"), std::nullopt);
    // Case matters as well: a capital S, or an empty string, is not a name.
    EXPECT_EQ(externalWindowHostInterruptionReasonFromString("SleepOrWake"), std::nullopt);
    EXPECT_EQ(externalWindowDisappearanceReasonFromString(""), std::nullopt);
}

// Disappearance splits by reason. Closed windows, observation gaps and unknown mean the window
// disappeared; hiding, space, full-screen and stageManagerTransition changes make it ineligible; a
// display topology change loses display continuity. A display change releases only when its last
// flag is false, whatever the displays, and allowsInheritedVelocity is false for every event
// listed.
TEST(WindowLifecycleTeardown, EveryEventMapsToItsReleaseAndNoneKeepsTheEdgesVelocity) {
    struct Case {
        Event event;
        std::optional<Release> expected;
    };
    std::vector<Case> cases = {
        {Event::appeared(window1), std::nullopt},
        {Event::disappeared(window1, Gone::closedOrDestroyed), Release::supportingWindowDisappeared},
        {Event::disappeared(window1, Gone::minimizedOrHidden), Release::supportingWindowBecameIneligible},
        {Event::disappeared(window1, Gone::unavailableInCurrentSpace), Release::supportingWindowBecameIneligible},
        {Event::disappeared(window1, Gone::fullScreenTransition), Release::supportingWindowBecameIneligible},
        {Event::disappeared(window1, Gone::stageManagerTransition), Release::supportingWindowBecameIneligible},
        {Event::disappeared(window1, Gone::displayTopologyChanged), Release::displayContinuityLost},
        {Event::disappeared(window1, Gone::observationGap), Release::supportingWindowDisappeared},
        {Event::disappeared(window1, Gone::unknown), Release::supportingWindowDisappeared},
        {Event::displayChanged(window1, ExternalDisplayID{1}, ExternalDisplayID{2}, true), std::nullopt},
        {Event::displayChanged(window1, std::nullopt, std::nullopt, true), std::nullopt},
        {Event::displayChanged(window1, ExternalDisplayID{1}, ExternalDisplayID{2}, false),
         Release::displayContinuityLost},
        {Event::displayChanged(window1, ExternalDisplayID{1}, std::nullopt, false), Release::displayContinuityLost},
        {Event::observationReset(Reset::settingsDisabled), Release::settingsDisabled},
        {Event::observationReset(Reset::sleepOrWake), Release::hostSleepOrWakeReset},
        {Event::observationReset(Reset::observationGap), Release::observationSessionReset},
        {Event::observationReset(Reset::serviceRecovery), Release::observationSessionReset},
        {Event::observationReset(Reset::appTermination), Release::observationSessionReset},
        {Event::appLifecycleInterrupted(Interruption::appWillTerminate), Release::hostLifecycleInterrupted},
        {Event::appLifecycleInterrupted(Interruption::sleepOrWake), Release::hostSleepOrWakeReset},
    };
    // The eligibility reason plays no part.
    for (const Eligibility reason : allExternalWindowEligibilityChangeReasons) {
        // Each eligibility reason is added twice, once becoming eligible with no release and once
        // becoming ineligible with a release, to show the reason never changes the mapping.
        cases.push_back({Event::eligibilityChanged(window1, true, reason), std::nullopt});
        cases.push_back({Event::eligibilityChanged(window1, false, reason), Release::supportingWindowBecameIneligible});
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WindowLifecycleTeardown::releaseReason(cases[i].event), cases[i].expected);
        EXPECT_FALSE(WindowLifecycleTeardown::allowsInheritedVelocity(cases[i].event));
    }
}

// apply returns none and leaves both sessions equal to fresh copies when nothing releases. This
// covers an empty batch, events with no release reason, and a closed window 99 that nothing rests
// on, which has a release reason but clears nothing.
TEST(WindowLifecycleTeardown, BatchesThatReleaseNothingLeaveBothSessionsAlone) {
    const std::vector<std::vector<Event>> batches = {
        {},
        {Event::appeared(window1), Event::eligibilityChanged(window3, true, Eligibility::restored),
         Event::displayChanged(window2, ExternalDisplayID{1}, ExternalDisplayID{2}, true)},
        {Event::disappeared(ExternalWindowID{99}, Gone::closedOrDestroyed)},
    };
    for (std::size_t i = 0; i < batches.size(); ++i) {
        SCOPED_TRACE(i);
        auto support = supports();
        auto attachment = clingingTo3();
        EXPECT_EQ(WindowLifecycleTeardown::apply(batches[i], support, attachment), WindowLifecycleOutcome::none);
        EXPECT_EQ(support, supports());
        EXPECT_EQ(attachment, clingingTo3());
    }
}

// A single window event clears only the session holding that window. Window 3 reaches the cling,
// windows 1 and 2 reach the supports, and the outcome's flags name which one was cleared.
TEST(WindowLifecycleTeardown, AWindowEventClearsWhatRestsOnThatWindow) {
    struct Case {
        const char* name;
        Event event;
        WindowLifecycleOutcome expected;
    };
    const Case cases[] = {
        {"the cling's window closed", Event::disappeared(window3, Gone::closedOrDestroyed),
         outcome(Release::supportingWindowDisappeared, false, true)},
        {"a support's window minimised", Event::disappeared(window2, Gone::minimizedOrHidden),
         outcome(Release::supportingWindowBecameIneligible, true, false)},
        {"the cling's window no longer eligible",
         Event::eligibilityChanged(window3, false, Eligibility::missionControl),
         outcome(Release::supportingWindowBecameIneligible, false, true)},
        {"a support's window lost its display",
         Event::displayChanged(window1, ExternalDisplayID{1}, std::nullopt, false),
         outcome(Release::displayContinuityLost, true, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto support = supports();
        auto attachment = clingingTo3();
        EXPECT_EQ(WindowLifecycleTeardown::apply({c.event}, support, attachment), c.expected);
        // Every event in these rows concerns a window, so windowID() holds a value.
        const auto window = *c.event.windowID();
        // Calling invalidate for the same window afterwards must report false in both sessions, so
        // apply left nothing there for it to clear.
        EXPECT_FALSE(support.invalidate(window));
        EXPECT_FALSE(attachment.invalidate(window));
    }

    // A window that both a support and the cling rest on.
    WindowContactSession support{{{"a", supportOn(3, 10, 200)}}};
    auto attachment = clingingTo3();
    EXPECT_EQ(WindowLifecycleTeardown::apply({Event::disappeared(window3, Gone::unknown)}, support, attachment),
              outcome(Release::supportingWindowDisappeared, true, true));
    EXPECT_EQ(support, WindowContactSession{});
    EXPECT_EQ(attachment, WindowAttachmentSession{});
}

TEST(WindowLifecycleTeardown, ResetsComeFirstAndTheFirstEventThatClearsSetsTheOutcome) {
    {
        SCOPED_TRACE("a reset after the disappearance of the held window is applied first");
        auto support = supports();
        auto attachment = clingingTo3();
        // The disappearance is listed first, but the sleep reset runs first and clears both
        // sessions. The reset therefore sets the release, and the disappearance finds nothing.
        EXPECT_EQ(WindowLifecycleTeardown::apply({Event::disappeared(window3, Gone::closedOrDestroyed),
                                                  Event::observationReset(Reset::sleepOrWake)},
                                                 support, attachment),
                  outcome(Release::hostSleepOrWakeReset, true, true));
        EXPECT_EQ(support, WindowContactSession{});
        EXPECT_EQ(attachment, WindowAttachmentSession{});
    }
    {
        SCOPED_TRACE("a first window event that clears nothing");
        auto support = WindowContactSession{};
        auto attachment = clingingTo3();
        // Window 1's disappearance finds no support to clear, so it sets nothing. The eligibility
        // change that clears the cling becomes the first clearing event and gives the outcome.
        EXPECT_EQ(WindowLifecycleTeardown::apply({Event::disappeared(window1, Gone::closedOrDestroyed),
                                                  Event::eligibilityChanged(window3, false, Eligibility::restored)},
                                                 support, attachment),
                  outcome(Release::supportingWindowBecameIneligible, false, true));
    }
    {
        SCOPED_TRACE("the first clears a support, the second the cling");
        auto support = WindowContactSession{{{"a", supportOn(1, 10, 200)}}};
        auto attachment = clingingTo3();
        // The outcome comes from the first clearing event alone. It reports the support cleared
        // and not the attachment, although the second event empties the attachment too.
        EXPECT_EQ(WindowLifecycleTeardown::apply({Event::disappeared(window1, Gone::minimizedOrHidden),
                                                  Event::disappeared(window3, Gone::closedOrDestroyed)},
                                                 support, attachment),
                  outcome(Release::supportingWindowBecameIneligible, true, false));
        EXPECT_EQ(support, WindowContactSession{});
        EXPECT_EQ(attachment, WindowAttachmentSession{});
    }
    {
        SCOPED_TRACE("an interruption listed last still comes first; later resets clear nothing more");
        auto support = supports();
        auto attachment = clingingTo3();
        // The interruption is applied before the window event, clears both sessions and sets
        // hostLifecycleInterrupted. The reset after it finds nothing held and leaves the outcome
        // unchanged.
        EXPECT_EQ(WindowLifecycleTeardown::apply({Event::disappeared(window1, Gone::closedOrDestroyed),
                                                  Event::appLifecycleInterrupted(Interruption::appWillTerminate),
                                                  Event::observationReset(Reset::appTermination)},
                                                 support, attachment),
                  outcome(Release::hostLifecycleInterrupted, true, true));
    }
}

// A reset or interruption always empties both sessions but reports a release only when one of them
// held something, and its flags show which did.
TEST(WindowLifecycleTeardown, AResetReportsOnlyWhenSomethingWasHeld) {
    struct Case {
        const char* name;
        Event event;
        WindowContactSession support;
        WindowAttachmentSession attachment;
        WindowLifecycleOutcome expected;
    };
    const Case cases[] = {
        {"settings off, nothing held", Event::observationReset(Reset::settingsDisabled), {}, {},
         WindowLifecycleOutcome::none},
        {"settings off with a support", Event::observationReset(Reset::settingsDisabled), supports(), {},
         outcome(Release::settingsDisabled, true, false)},
        {"service recovery with a cling", Event::observationReset(Reset::serviceRecovery), {}, clingingTo3(),
         outcome(Release::observationSessionReset, false, true)},
        {"termination", Event::appLifecycleInterrupted(Interruption::appWillTerminate), supports(), clingingTo3(),
         outcome(Release::hostLifecycleInterrupted, true, true)},
        {"sleep", Event::appLifecycleInterrupted(Interruption::sleepOrWake), supports(), {},
         outcome(Release::hostSleepOrWakeReset, true, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies are needed because apply modifies the sessions it is given, and the case table is
        // const.
        auto support = c.support;
        auto attachment = c.attachment;
        EXPECT_EQ(WindowLifecycleTeardown::apply({c.event}, support, attachment), c.expected);
        EXPECT_EQ(support, WindowContactSession{});
        EXPECT_EQ(attachment, WindowAttachmentSession{});
    }
}
