/*
 * Checks the keyboard duck's accessibility policy: per-key accessibility is off, and each summary
 * depends only on visibility, user mode, rear view, approved capability and observation phase. The
 * table test pins each reachable value and hint. The sweeps then run every combination through
 * Policy::summary. They check that rear view only appends a suffix in active states and that the
 * observation-wanted flag never matters. They also check that no summary word equals a key ID from
 * either shipped layout and that the set of texts is exactly the one the table lists.
 */
#include "Keyboard/Stage/KeyboardDuckAccessibilityPolicy.h"

#include "Keyboard/KeyboardDuckLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using UserMode = KeyboardDuckUserMode;
using Capability = KeyboardDuckApprovedCapability;
using Phase = KeyboardObservationPhase;
using Summary = KeyboardDuckAccessibilitySummary;
namespace Policy = KeyboardDuckAccessibilityPolicy;

namespace {

// Both arrays are written out by hand, so the exhaustive sweeps below cover every capability and
// phase only while these lists stay complete; adding a phase means extending this list and the
// expected count of changed summaries.
constexpr std::array<Capability, 3> allCapabilities{Capability::exact, Capability::activity, Capability::autoplayOnly};
constexpr std::array<Phase, 9> allPhases{Phase::idle,
                                         Phase::productDisabled,
                                         Phase::starting,
                                         Phase::observing,
                                         Phase::permissionUnavailable,
                                         Phase::permissionRevoked,
                                         Phase::systemDisabled,
                                         Phase::secureInputActive,
                                         Phase::stopping};

// Aggregate initialisation fills the product-mode state in declaration order: visibility, user
// mode, rear view, then observation wanted. The two trailing flags default to false so table rows
// can omit them.
KeyboardDuckProductModeState state(bool visible, UserMode mode, bool rearView = false, bool wanted = false) {
    return {visible, mode, rearView, wanted};
}

// Every summary carries the same label, so rows only spell out the value and the optional hint; a
// null hint means the summary has no hint text at all.
Summary expected(const char* value, std::optional<std::string> hint) {
    return {"Vorureru Vevi", value, std::move(hint)};
}

// Each char is passed to std::tolower as unsigned char, because a negative char value would be
// undefined behaviour for the <cctype> functions.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The words of a text, lower-cased.
std::set<std::string> wordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    // The appended space flushes the last word. Any non-alphanumeric character ends a word, so
    // "Choose Autoplay or Live Sync." yields choose, autoplay, or, live and sync.
    for (const char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.insert(lowered(word));
            word.clear();
        }
    }
    return words;
}

}  // namespace

// Both flags must stay false: the stage is never exposed as an accessibility element and live key
// changes are never announced, which is why the summary below is the only spoken description.
TEST(KeyboardDuckAccessibilityPolicy, KeysAreNeitherElementsNorAnnounced) {
    EXPECT_FALSE(Policy::stageIsAccessibilityElement);
    EXPECT_FALSE(Policy::announceLiveKeyChanges);
}

// The first two rows show that a hidden keyboard wins over everything else: a live-sync,
// rear-view, observing state still reads "Keyboard hidden" with the show-the-keyboard hint.
TEST(KeyboardDuckAccessibilityPolicy, SummaryTable) {
    struct Row {
        KeyboardDuckProductModeState state;
        Capability capability;
        Phase phase;
        Summary summary;
    };
    const char* unavailableHint = "Autoplay remains available without keyboard observation.";
    const char* autoplayHint = "Autoplay does not use global keyboard observation.";
    const char* activeHint = "Typing reactions are visual; individual keys are not announced.";
    const std::vector<Row> rows{
        {state(false, UserMode::off), Capability::exact, Phase::idle,
         expected("Keyboard hidden", "Show the keyboard to start an optional performance.")},
        {state(false, UserMode::liveSync, true, true), Capability::exact, Phase::observing,
         expected("Keyboard hidden", "Show the keyboard to start an optional performance.")},
        {state(true, UserMode::off), Capability::autoplayOnly, Phase::idle,
         expected("Keyboard shown, performance stopped", "Choose Autoplay.")},
        {state(true, UserMode::off), Capability::activity, Phase::idle,
         expected("Keyboard shown, performance stopped", "Choose Autoplay or Live Sync.")},
        {state(true, UserMode::off), Capability::exact, Phase::observing,
         expected("Keyboard shown, performance stopped", "Choose Autoplay or Live Sync.")},
        {state(true, UserMode::autoplay), Capability::exact, Phase::idle, expected("Autoplay active", autoplayHint)},
        {state(true, UserMode::autoplay, true), Capability::autoplayOnly, Phase::idle,
         expected("Autoplay active, rear view", autoplayHint)},
        {state(true, UserMode::liveSync, false, true), Capability::autoplayOnly, Phase::observing,
         expected("Live Sync unavailable", unavailableHint)},
        {state(true, UserMode::liveSync, false, true), Capability::exact, Phase::idle,
         expected("Live Sync selected, not observing", "Use Autoplay if Live Sync is unavailable.")},
        {state(true, UserMode::liveSync, false, true), Capability::exact, Phase::productDisabled,
         expected("Live Sync unavailable", unavailableHint)},
        {state(true, UserMode::liveSync, false, true), Capability::activity, Phase::permissionUnavailable,
         expected("Live Sync unavailable", unavailableHint)},
        {state(true, UserMode::liveSync, false, true), Capability::exact, Phase::permissionRevoked,
         expected("Live Sync unavailable", unavailableHint)},
        {state(true, UserMode::liveSync, true, true), Capability::exact, Phase::starting,
         expected("Live Sync starting", std::nullopt)},
        {state(true, UserMode::liveSync, false, true), Capability::exact, Phase::observing,
         expected("Live Sync active", activeHint)},
        {state(true, UserMode::liveSync, true, true), Capability::activity, Phase::observing,
         expected("Live Sync active, rear view", activeHint)},
        {state(true, UserMode::liveSync, false, true), Capability::exact, Phase::systemDisabled,
         expected("Live Sync stopped", "Autoplay remains available.")},
        {state(true, UserMode::liveSync, true, true), Capability::exact, Phase::secureInputActive,
         expected("Live Sync temporarily paused", "The performance will not bypass protected password input.")},
        {state(true, UserMode::liveSync, false, true), Capability::exact, Phase::stopping,
         expected("Live Sync stopping", std::nullopt)},
    };
    // The row index is streamed into the failure message because the rows carry no names of their
    // own.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto& row = rows[index];
        EXPECT_EQ(Policy::summary(row.state, row.capability, row.phase), row.summary) << "row " << index;
    }
}

// For every visibility, mode, capability and phase, the summary with observation wanted set must
// equal the plain front summary. The rear-view summary must equal it too, except in the active
// states, where only the value gains a suffix.
TEST(KeyboardDuckAccessibilityPolicy, RearViewChangesOnlyTheTwoActiveValuesAndObservationWantedNothing) {
    int changed = 0;
    for (const bool visible : {false, true}) {
        for (const UserMode mode : allKeyboardDuckUserModes) {
            for (const Capability capability : allCapabilities) {
                for (const Phase phase : allPhases) {
                    const Summary front = Policy::summary(state(visible, mode, false, false), capability, phase);
                    EXPECT_EQ(Policy::summary(state(visible, mode, false, true), capability, phase), front);
                    const Summary rear = Policy::summary(state(visible, mode, true, false), capability, phase);
                    // Active means a visible keyboard and either autoplay in any capability and
                    // phase, or live sync that is actually observing under a capability other than
                    // autoplay-only.
                    const bool active = visible && (mode == UserMode::autoplay ||
                                                    (mode == UserMode::liveSync &&
                                                     capability != Capability::autoplayOnly &&
                                                     phase == Phase::observing));
                    if (!active) {
                        EXPECT_EQ(rear, front);
                        continue;
                    }
                    ++changed;
                    // The hint is untouched by rear view: "Live Sync active" becomes "Live Sync
                    // active, rear view" with the same typing-reactions hint.
                    EXPECT_EQ(rear.value, front.value + ", rear view");
                    EXPECT_EQ(rear.hint, front.hint);
                }
            }
        }
    }
    // Autoplay is active for all 3 capabilities times 9 phases, which gives 27; live sync adds 2,
    // exact and activity while observing; together that is 29 changed summaries.
    EXPECT_EQ(changed, 3 * 9 + 2);
}

// Key IDs from both layouts are lower-cased, and wordsOf lower-cases summary words, so the
// comparison ignores case.
TEST(KeyboardDuckAccessibilityPolicy, NoSummaryNamesAKey) {
    std::set<std::string> keyIDs;
    for (const KeyboardLayout* layout : {&KeyboardDuckProductionLayout::v2(), &KeyboardDuckCompactLayout::v1()}) {
        for (const auto& key : layout->keys()) keyIDs.insert(lowered(key.id.rawValue));
    }
    // Guards against an empty or truncated key set, which would make the word check below pass
    // without checking anything.
    ASSERT_GT(keyIDs.size(), 50u);

    // A set gathers the distinct label, value and hint texts produced over every combination,
    // including rear view and observation wanted, so each text is checked once.
    std::set<std::string> texts;
    for (const bool visible : {false, true}) {
        for (const UserMode mode : allKeyboardDuckUserModes) {
            for (const bool rearView : {false, true}) {
                for (const bool wanted : {false, true}) {
                    for (const Capability capability : allCapabilities) {
                        for (const Phase phase : allPhases) {
                            const Summary summary =
                                Policy::summary(state(visible, mode, rearView, wanted), capability, phase);
                            EXPECT_EQ(summary.label, "Vorureru Vevi");
                            texts.insert(summary.label);
                            texts.insert(summary.value);
                            if (summary.hint) texts.insert(*summary.hint);
                        }
                    }
                }
            }
        }
    }
    for (const auto& text : texts) {
        // Matching is by whole word, so a key ID only counts as named when it stands alone as a
        // word in the text, not when it is part of a longer word.
        for (const auto& word : wordsOf(text)) EXPECT_EQ(keyIDs.count(word), 0u) << "\"" << text << "\" names " << word;
    }
    // Every text of the table is reachable.
    EXPECT_EQ(texts.size(), 1u + 12u + 9u);  // the label, twelve values, nine hints
}
