/*
 * Checks CompanionStageLifecycle, a phase machine over absent, deploying, presented, suspended and
 * tearingDown, together with the stage and anchor identifiers and the stage descriptor.
 * beginDeploy hands out a token stamped with the current work generation. markPresented moves
 * deploying to presented only for that token or for no token, and only that move calls the
 * onPresented hook. teardown always advances the generation and abortDeploy does so except from
 * absent; both return to absent, which makes older tokens stale and empties onPresented. The table
 * test runs every operation from every start phase, each prepared by Counted.
 */
#include "Keyboard/Stage/CompanionStageLifecycle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

using namespace glimmets;
using StagePhase = CompanionStagePhase;
using Token = CompanionStageWorkToken;

namespace {

// The two-argument constructor joins the owner and the local name with a colon.
const CompanionStageID keyboardStage("keyboard-duck-product", CompanionStageID::keyboardLocalName);

// A lifecycle brought to `phase` the way its owner would, counting the calls of onPresented.
struct Counted {
    CompanionStageLifecycle lifecycle{keyboardStage};
    int presentedCalls = 0;

    explicit Counted(StagePhase phase) {
        lifecycle.onPresented = [this] { ++presentedCalls; };
        switch (phase) {
            case StagePhase::absent: break;
            case StagePhase::deploying: lifecycle.beginDeploy(); break;
            case StagePhase::presented:
                // The token from beginDeploy is passed straight back, the way an owner presents
                // the stage it just deployed.
                lifecycle.markPresented(lifecycle.beginDeploy());
                break;
            case StagePhase::suspended:
                lifecycle.markPresented(lifecycle.beginDeploy());
                // Interrupting a presented stage suspends it.
                lifecycle.requestDirectManipulationInterrupt();
                break;
            case StagePhase::tearingDown:
                // tearingDown is reached from deploying. The table shows that beginTeardown from
                // absent leaves the lifecycle absent.
                lifecycle.beginDeploy();
                lifecycle.beginTeardown();
                break;
        }
        // Reset after setup, so tests count only onPresented calls made after construction and not
        // the one markPresented made while reaching presented.
        presentedCalls = 0;
    }
};

// Gives SCOPED_TRACE a readable phase name for failure messages.
const char* name(StagePhase phase) {
    switch (phase) {
        case StagePhase::absent: return "absent";
        case StagePhase::deploying: return "deploying";
        case StagePhase::presented: return "presented";
        case StagePhase::suspended: return "suspended";
        case StagePhase::tearingDown: return "tearingDown";
    }
    // Reached only for a value outside the five listed phases.
    return "?";
}

}  // namespace

TEST(CompanionStageID, KeyboardStageIdJoinsOwnerAndLocalNameWithAColon) {
    EXPECT_EQ(keyboardStage.rawValue, "keyboard-duck-product:keyboard");
    EXPECT_EQ(CompanionStageID("keyboard-duck-harness", "keyboard").rawValue, "keyboard-duck-harness:keyboard");
    // Empty parts still get the separator.
    EXPECT_EQ(CompanionStageID("", "").rawValue, ":");
    // The one-string constructor takes the joined raw value as it is, so it equals the two-part
    // form.
    EXPECT_EQ(keyboardStage, CompanionStageID(std::string("keyboard-duck-product:keyboard")));
    EXPECT_NE(keyboardStage, CompanionStageID("keyboard-duck-harness", "keyboard"));
}

TEST(CompanionStageAnchorID, StaticIdsCarryTheirNames) {
    EXPECT_EQ(CompanionStageAnchorID::keyboardCenter.rawValue, "keyboardCenter");
    EXPECT_EQ(CompanionStageAnchorID::frontPerformerReady.rawValue, "frontPerformerReady");
    EXPECT_EQ(CompanionStageAnchorID::rearTyping.rawValue, "rearTyping");
    EXPECT_EQ(CompanionStageAnchorID::safeDismountLeft.rawValue, "safeDismountLeft");
    EXPECT_EQ(CompanionStageAnchorID::safeDismountRight.rawValue, "safeDismountRight");
}

TEST(CompanionStageDescriptor, AnchorLookupAndEquality) {
    // Builds a descriptor with the keyboard stage id, local bounds of 100 × 40, one rearTyping
    // anchor, no content-safe bounds and a scale of 1.5.
    CompanionStageDescriptor descriptor{keyboardStage,
                                        {0, 0, 100, 40},
                                        {{CompanionStageAnchorID::rearTyping, {50, 5.6}}},
                                        std::nullopt,
                                        1.5};
    // anchor returns nullopt for any id missing from the map, whether a static id or an arbitrary
    // name.
    EXPECT_EQ(descriptor.anchor(CompanionStageAnchorID::rearTyping), (DesktopPoint{50, 5.6}));
    EXPECT_EQ(descriptor.anchor(CompanionStageAnchorID::keyboardCenter), std::nullopt);
    EXPECT_EQ(descriptor.anchor(CompanionStageAnchorID("elsewhere")), std::nullopt);

    // Equality covers contentSafeBounds and presentationScale, so changing either one makes the
    // copies differ.
    auto other = descriptor;
    EXPECT_EQ(other, descriptor);
    other.contentSafeBounds = DesktopRect{1, 1, 2, 2};
    EXPECT_NE(other, descriptor);
    other = descriptor;
    other.presentationScale = 1;
    EXPECT_NE(other, descriptor);
}

TEST(CompanionStageLifecycle, StartsAbsentAtGenerationZero) {
    const CompanionStageLifecycle lifecycle(keyboardStage);
    EXPECT_EQ(lifecycle.id(), keyboardStage);
    EXPECT_EQ(lifecycle.phase(), StagePhase::absent);
    EXPECT_EQ(lifecycle.workGeneration(), 0u);
    // onPresented is a callable tested for emptiness, and no hook is installed at construction.
    EXPECT_FALSE(lifecycle.onPresented);
}

TEST(CompanionStageLifecycle, EveryOperationFromEveryPhase) {
    // markCurrent, markNone and markStale call markPresented with, in turn, the current
    // generation's token, no token, and a token one generation ahead.
    enum class Op { beginDeploy, markCurrent, markNone, markStale, abortDeploy, interrupt, beginTeardown, teardown };
    struct Row {
        Op op;
        const char* opName;
        std::vector<StagePhase> to;  // by start phase: absent, deploying, presented, suspended, tearingDown
        // How much workGeneration must rise, indexed the same way as `to`.
        std::vector<int> generationStep;
        StagePhase presentsFrom;  // the only start phase that calls onPresented; `absent` for none
    };
    using P = StagePhase;
    // No generation change from any phase.
    const std::vector<int> same{0, 0, 0, 0, 0};
    // Reading the table: abortDeploy sends every phase to absent and advances the generation
    // except from absent. teardown advances it from every phase. Only the
    // present-with-current-token and present-with-no-token rows call onPresented, and only from
    // deploying.
    const std::vector<Row> rows{
        {Op::beginDeploy, "beginDeploy", {P::deploying, P::deploying, P::presented, P::suspended, P::tearingDown}, same,
         P::absent},
        {Op::markCurrent, "markPresented(current)",
         {P::absent, P::presented, P::presented, P::suspended, P::tearingDown}, same, P::deploying},
        {Op::markNone, "markPresented(none)", {P::absent, P::presented, P::presented, P::suspended, P::tearingDown},
         same, P::deploying},
        {Op::markStale, "markPresented(stale)",
         {P::absent, P::deploying, P::presented, P::suspended, P::tearingDown}, same, P::absent},
        {Op::abortDeploy, "abortDeploy", {P::absent, P::absent, P::absent, P::absent, P::absent}, {0, 1, 1, 1, 1},
         P::absent},
        {Op::interrupt, "requestDirectManipulationInterrupt",
         {P::absent, P::deploying, P::suspended, P::suspended, P::tearingDown}, same, P::absent},
        {Op::beginTeardown, "beginTeardown",
         {P::absent, P::tearingDown, P::tearingDown, P::tearingDown, P::tearingDown}, same, P::absent},
        {Op::teardown, "teardown", {P::absent, P::absent, P::absent, P::absent, P::absent}, {1, 1, 1, 1, 1},
         P::absent},
    };

    for (const auto& row : rows) {
        // allCompanionStagePhases must list the phases in the same order as the row vectors,
        // because index picks both the start phase and the expected entry.
        for (std::size_t index = 0; index < allCompanionStagePhases.size(); ++index) {
            const StagePhase from = allCompanionStagePhases[index];
            Counted counted(from);
            auto& lifecycle = counted.lifecycle;
            const std::uint64_t before = lifecycle.workGeneration();
            switch (row.op) {
                case Op::beginDeploy: EXPECT_EQ(lifecycle.beginDeploy(), Token{before}); break;
                case Op::markCurrent: lifecycle.markPresented(Token{before}); break;
                case Op::markNone: lifecycle.markPresented(std::nullopt); break;
                // A token one past the current generation can never match, so it stands for work
                // the lifecycle must not accept.
                case Op::markStale: lifecycle.markPresented(Token{before + 1}); break;
                case Op::abortDeploy: lifecycle.abortDeploy(); break;
                case Op::interrupt: lifecycle.requestDirectManipulationInterrupt(); break;
                case Op::beginTeardown: lifecycle.beginTeardown(); break;
                case Op::teardown: lifecycle.teardown(); break;
            }
            // The trace is set after the operation, but it still labels every expectation that
            // follows.
            SCOPED_TRACE(std::string(row.opName) + " from " + name(from));
            EXPECT_EQ(lifecycle.phase(), row.to[index]);
            EXPECT_EQ(lifecycle.workGeneration(), before + static_cast<std::uint64_t>(row.generationStep[index]));
            // A presentsFrom of absent means no start phase should call the hook, and the from !=
            // absent check enforces that.
            EXPECT_EQ(counted.presentedCalls, row.presentsFrom == from && from != P::absent ? 1 : 0);
        }
    }
}

// A second beginDeploy while deploying returns the same token and does not advance the generation.
TEST(CompanionStageLifecycle, TwoDeploysShareOneTokenAndStayDeploying) {
    CompanionStageLifecycle lifecycle(keyboardStage);
    const Token first = lifecycle.beginDeploy();
    const Token second = lifecycle.beginDeploy();
    EXPECT_EQ(first, second);
    EXPECT_EQ(lifecycle.phase(), StagePhase::deploying);
    EXPECT_TRUE(lifecycle.isValid(second));
}

TEST(CompanionStageLifecycle, WorkBegunBeforeATeardownCannotPresentTheStage) {
    Counted counted(StagePhase::absent);
    auto& lifecycle = counted.lifecycle;
    const Token stale = lifecycle.beginDeploy();
    // teardown advances the generation from 0 to 1, so the earlier token no longer matches and
    // markPresented ignores it.
    lifecycle.teardown();
    lifecycle.markPresented(stale);
    EXPECT_EQ(lifecycle.phase(), StagePhase::absent);
    EXPECT_EQ(counted.presentedCalls, 0);
    EXPECT_FALSE(lifecycle.isValid(stale));

    // A new deployment does not revive the old token either, and the teardown removed onPresented.
    const Token fresh = lifecycle.beginDeploy();
    // fresh carries generation 1, while the stale token still carries 0.
    EXPECT_NE(fresh, stale);
    lifecycle.markPresented(stale);
    EXPECT_EQ(lifecycle.phase(), StagePhase::deploying);
    lifecycle.markPresented(fresh);
    EXPECT_EQ(lifecycle.phase(), StagePhase::presented);
    // Still zero: teardown emptied onPresented, so presenting with fresh calls nothing.
    EXPECT_EQ(counted.presentedCalls, 0);
}

TEST(CompanionStageLifecycle, PresentingWithoutATokenCallsOnPresentedOnce) {
    Counted counted(StagePhase::deploying);
    auto& lifecycle = counted.lifecycle;
    lifecycle.markPresented(std::nullopt);
    EXPECT_EQ(lifecycle.phase(), StagePhase::presented);
    EXPECT_EQ(counted.presentedCalls, 1);
    EXPECT_TRUE(lifecycle.onPresented);  // stays installed

    // The stage is already presented, so neither a no-token nor a current-token presentation calls
    // the hook again.
    lifecycle.markPresented(std::nullopt);
    lifecycle.markPresented(Token{lifecycle.workGeneration()});
    EXPECT_EQ(counted.presentedCalls, 1);
}

TEST(CompanionStageLifecycle, AbortKeepsTheGenerationOnlyWhileAbsent) {
    CompanionStageLifecycle lifecycle(keyboardStage);
    // Aborting from absent changes nothing, while teardown advances the generation even from
    // absent.
    lifecycle.abortDeploy();
    EXPECT_EQ(lifecycle.workGeneration(), 0u);
    lifecycle.teardown();
    EXPECT_EQ(lifecycle.workGeneration(), 1u);

    lifecycle.onPresented = [] {};
    lifecycle.beginDeploy();
    // Aborting from deploying advances the generation to 2 and empties the hook, just as teardown
    // does.
    lifecycle.abortDeploy();
    EXPECT_EQ(lifecycle.workGeneration(), 2u);
    EXPECT_EQ(lifecycle.phase(), StagePhase::absent);
    EXPECT_FALSE(lifecycle.onPresented);
}

TEST(CompanionStageLifecycle, DeployWhileSuspendedGivesATokenAndStaysSuspended) {
    Counted counted(StagePhase::suspended);
    auto& lifecycle = counted.lifecycle;
    // In suspended, beginDeploy returns a valid current token without leaving suspended.
    // Presenting with that token changes neither the phase nor the hook count.
    const Token token = lifecycle.beginDeploy();
    EXPECT_EQ(token, Token{lifecycle.workGeneration()});
    EXPECT_EQ(lifecycle.phase(), StagePhase::suspended);
    EXPECT_TRUE(lifecycle.isValid(token));
    lifecycle.markPresented(token);
    EXPECT_EQ(lifecycle.phase(), StagePhase::suspended);
    EXPECT_EQ(counted.presentedCalls, 0);

    // The owner's way back: tear down, deploy afresh, present.
    lifecycle.teardown();
    // The hook is reinstalled because the teardown emptied it.
    lifecycle.onPresented = [&counted] { ++counted.presentedCalls; };
    lifecycle.markPresented(lifecycle.beginDeploy());
    EXPECT_EQ(lifecycle.phase(), StagePhase::presented);
    EXPECT_EQ(counted.presentedCalls, 1);
}

TEST(CompanionStageLifecycle, ACurrentTokenIsInvalidWhileAbsent) {
    CompanionStageLifecycle lifecycle(keyboardStage);
    // The generation-0 token is invalid while absent, yet it becomes valid once deploying at that
    // same generation.
    const Token current{lifecycle.workGeneration()};
    EXPECT_FALSE(lifecycle.isValid(current));
    lifecycle.beginDeploy();
    EXPECT_TRUE(lifecycle.isValid(current));
    EXPECT_FALSE(lifecycle.isValid(Token{current.generation + 1}));
    lifecycle.abortDeploy();
    // After the abort the generation is 1 and the lifecycle is absent, so even the current token
    // is invalid.
    EXPECT_FALSE(lifecycle.isValid(Token{lifecycle.workGeneration()}));
}

TEST(CompanionStageLifecycle, OnPresentedMayTearTheStageDown) {
    CompanionStageLifecycle lifecycle(keyboardStage);
    int calls = 0;
    // The hook tears the stage down from inside markPresented. The lifecycle must end absent at
    // generation 1 with the hook cleared, so markPresented has to tolerate this re-entry.
    lifecycle.onPresented = [&] {
        ++calls;
        lifecycle.teardown();
    };
    lifecycle.markPresented(lifecycle.beginDeploy());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lifecycle.phase(), StagePhase::absent);
    EXPECT_EQ(lifecycle.workGeneration(), 1u);
    EXPECT_FALSE(lifecycle.onPresented);
}
