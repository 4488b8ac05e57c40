/*
 * Tests the speech bubble companion carried by a creature's window controller. It covers lazy
 * creation of the overlay through the row's factory, showing or hiding on each
 * syncViewFromBehavior, and keeping the bubble's frame tied to the creature's panel frame. It also
 * covers dropping the overlay when the model is not of the row's kind, and the reaction to
 * suppression and putAway. The fixture is itself a HostFixture: it builds one host as a member,
 * then places and shows it in SetUp. StubBubbleOverlay::made is a static count of overlays built,
 * reset there so each test can assert how many bubbles it made. The last test checks that repeated
 * syncs of an unchanged bubble send no move or restack request and cause no repaint.
 */
#include "Runtime/Windowing/GlimmetSpeechBubbleCompanion.h"

#include "Runtime/Windowing/GlimmetPanelWindowSystem.h"
#include "World/GlimmetWalkingSpeechProviding.h"

#include "OverlayTestSupport.h"
#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// One 60 Hz display frame, passed to displayClockTick as the elapsed time.
constexpr double frameSeconds = 1.0 / 60;

// Pumps the event loop so the bubble's pending paints happen before paint counts are read.
void settleBubble() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// made is set by a member initialiser, so the host exists before SetUp places and shows it.
struct SpeechBubbleRuleTest : ::testing::Test, HostFixture {
    HostFixture::Made made = make();
    GlimmetWindowController& host() { return *made.controller; }

    // The controller takes ownership of the companion; the returned reference is usable only while
    // the host keeps it.
    GlimmetSpeechBubbleCompanion& attach(GlimmetSpeechBubbleRow row) {
        auto companion = std::make_unique<GlimmetSpeechBubbleCompanion>(std::move(row));
        auto& attached = *companion;
        host().addCompanion(std::move(companion));
        return attached;
    }
    // Writes the frame directly through applyFrame at the preferred size, without any movement
    // from a step.
    void placeAt(DesktopPoint origin) { host().applyFrame(origin, host().preferredSize()); }

    void SetUp() override {
        // Reset before anything is synced, so counts asserted in a test include only bubbles made
        // by that test.
        StubBubbleOverlay::made = 0;
        placeAt({300, 300});
        host().show();
    }
};

// A creature that speaks while it walks.
struct TalkingModel : FallingModel, GlimmetWalkingSpeechProviding {
    std::optional<std::string> line;
    bool isWalkingSpeechEnabled() const override { return true; }
    std::optional<std::string> walkingSpeechText() const override { return line; }
    void setWalkingSpeechEnabled(bool) override {}
};

}  // namespace

TEST_F(SpeechBubbleRuleTest, ShowsWhileTheRowHoldsIsKeptWhileItDoesNotAndIsDroppedForAnotherKindOfModel) {
    StubBubbleRow row;
    auto& bubble = attach(row.row());
    EXPECT_EQ(bubble.overlay(), nullptr) << "made on first need";

    host().syncViewFromBehavior();
    StubBubbleOverlay* shown = stubBubble(bubble);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->panel().isPanelVisible());
    EXPECT_EQ(shown->view().text(), "Hello there");
    // frameAbove gives the stub's expected frame for a creature frame, so this ties the bubble's
    // position to the panel it follows.
    EXPECT_EQ(shown->panel().frame(), StubBubbleOverlay::frameAbove(host().panelFrame()));

    row.line.reset();
    host().syncViewFromBehavior();
    EXPECT_EQ(stubBubble(bubble), shown) << "hidden, not dropped";
    EXPECT_FALSE(shown->panel().isPanelVisible());

    row.line = "Again";
    host().syncViewFromBehavior();
    EXPECT_EQ(stubBubble(bubble), shown);
    EXPECT_TRUE(shown->panel().isPanelVisible());
    EXPECT_EQ(shown->view().text(), "Again");

    host().panel().orderOut();  // the creature's own panel hidden: its bubble goes too
    host().syncViewFromBehavior();
    EXPECT_FALSE(shown->panel().isPanelVisible());
    host().panel().orderFront();

    // When the row no longer accepts the model, the overlay is destroyed rather than hidden; made
    // stays at 1 until it is needed again.
    row.ofKind = false;
    host().syncViewFromBehavior();
    EXPECT_EQ(bubble.overlay(), nullptr);
    EXPECT_EQ(StubBubbleOverlay::made, 1);

    row.ofKind = true;
    host().syncViewFromBehavior();
    ASSERT_NE(bubble.overlay(), nullptr);
    EXPECT_EQ(StubBubbleOverlay::made, 2) << "a dropped bubble is made anew when needed again";
}

TEST_F(SpeechBubbleRuleTest, FollowsAFallingCreatureOnTheSameFrameAndIsMadeOnce) {
    StubBubbleRow row;
    auto& bubble = attach(row.row());
    placeAt({300, 600});
    // The fall starts with a sideways velocity of 40, so the panel moves on many frames.
    made.model->release({40, 0});
    int moves = 0;
    for (int i = 0; i < 90; ++i) {
        const DesktopRect before = host().panelFrame();
        host().displayClockTick(frameSeconds);
        if (host().panelFrame() != before) ++moves;
        ASSERT_NE(stubBubble(bubble), nullptr);
        // Checked on every tick rather than at the end, so a bubble that lagged one frame behind
        // the creature fails.
        ASSERT_EQ(stubBubble(bubble)->panel().frame(), StubBubbleOverlay::frameAbove(host().panelFrame()))
            << "frame " << i;
    }
    // More than 20 moving frames shows the fall really ran; one landing shows it ended.
    EXPECT_GT(moves, 20);
    EXPECT_EQ(made.model->lands, 1);
    EXPECT_EQ(StubBubbleOverlay::made, 1);

    // A frame written outside the step (a drag, a nudge) carries the bubble along as well.
    placeAt({500, 200});
    EXPECT_EQ(stubBubble(bubble)->panel().frame(), StubBubbleOverlay::frameAbove(host().panelFrame()));
}

TEST_F(SpeechBubbleRuleTest, PutAwayOrdersEveryBubbleOutAndSuppressionThoseThatAskForIt) {
    StubBubbleRow talk;
    StubBubbleRow walk;
    auto& plain = attach(talk.row());
    // Only this row, built with hidesWhileSuppressed, hides on suppressInteractionPresentation;
    // the plain one waits for the next sync.
    auto& walking = attach(walk.row(/*hidesWhileSuppressed=*/true));
    host().syncViewFromBehavior();
    ASSERT_TRUE(stubBubble(plain)->panel().isPanelVisible());
    ASSERT_TRUE(stubBubble(walking)->panel().isPanelVisible());

    host().suppressInteractionPresentation();
    EXPECT_TRUE(stubBubble(plain)->panel().isPanelVisible()) << "left to the next sync";
    EXPECT_FALSE(stubBubble(walking)->panel().isPanelVisible());

    host().restoreInteractionPresentation();
    host().syncViewFromBehavior();
    EXPECT_TRUE(stubBubble(walking)->panel().isPanelVisible());

    // putAway orders out both bubbles without a sync, and neither is rebuilt, as made stays 2.
    host().putAway();
    EXPECT_FALSE(stubBubble(plain)->panel().isPanelVisible());
    EXPECT_FALSE(stubBubble(walking)->panel().isPanelVisible());
    EXPECT_EQ(StubBubbleOverlay::made, 2);
}

TEST_F(SpeechBubbleRuleTest, TheWalkingBubbleSaysTheModelsLineWhileTheCreatureIsNotHidden) {
    auto model = std::make_unique<TalkingModel>();
    TalkingModel& talker = *model;
    // A second controller built on the fixture's environment; its companion uses the
    // walking-speech row, which takes its text from the model.
    auto controller = GlimmetWindowController::make(std::move(model), std::make_unique<BlockView>(), "talker", 0,
                                                    environment);
    auto companion = std::make_unique<GlimmetSpeechBubbleCompanion>(
        GlimmetSpeechBubbleRows::walkingSpeech([] { return std::make_unique<StubBubbleOverlay>(); }));
    auto& bubble = *companion;
    controller->addCompanion(std::move(companion));
    controller->show();

    struct Case {
        const char* name;
        std::optional<std::string> line;
        bool suppressed;
        bool shown;
    };
    // An empty string is treated like no line: neither shows a bubble.
    const Case cases[] = {
        {"a line", "Nice day", false, true},
        {"no line", std::nullopt, false, false},
        {"an empty line", std::string(), false, false},
        {"hidden for an interaction", "Nice day", true, false},
    };
    for (const auto& c : cases) {
        talker.line = c.line;
        // Suppression is undone after each case so it does not carry into the next.
        if (c.suppressed) controller->suppressInteractionPresentation();
        controller->syncViewFromBehavior();
        const bool shown = bubble.overlay() && bubble.overlay()->panel().isPanelVisible();
        EXPECT_EQ(shown, c.shown) << c.name;
        if (shown) {
            EXPECT_EQ(stubBubble(bubble)->view().text(), *c.line) << c.name;
        }
        if (c.suppressed) controller->restoreInteractionPresentation();
    }
    // One overlay serves all four cases, so hiding it for a missing line or for suppression does
    // not drop it.
    EXPECT_EQ(StubBubbleOverlay::made, 1);

    // A model that does not speak while walking never gets the bubble.
    auto silent = std::make_unique<GlimmetSpeechBubbleCompanion>(
        GlimmetSpeechBubbleRows::walkingSpeech([] { return std::make_unique<StubBubbleOverlay>(); }));
    auto& none = *silent;
    // The fixture's host runs a plain FallingModel with no walking speech, so this row makes no
    // overlay for it.
    host().addCompanion(std::move(silent));
    host().syncViewFromBehavior();
    EXPECT_EQ(none.overlay(), nullptr);
    EXPECT_EQ(StubBubbleOverlay::made, 1);
}

TEST_F(SpeechBubbleRuleTest, ReSyncingAnUnchangedBubbleSendsNoRequestAndDoesNotRepaint) {
    StubBubbleRow row;
    auto& bubble = attach(row.row());
    GlimmetPanelWindowSystem& system = GlimmetPanelWindowSystem::shared();
    const std::uint64_t restacksBefore = system.sentRestackCount();
    host().syncViewFromBehavior();
    settleBubble();
    StubBubbleOverlay& shown = *stubBubble(bubble);
    // The first sync shows the bubble and orders it directly above the creature, one restack.
    EXPECT_EQ(system.sentRestackCount(), restacksBefore + 1) << "ordered directly above the creature";
    ASSERT_GT(shown.view().paints, 0);

    const int paints = shown.view().paints;
    const std::uint64_t moves = system.sentMoveCount();
    const std::uint64_t restacks = system.sentRestackCount();
    const std::uint64_t stacking = shown.panel().stackingChanges();
    // Twenty rounds of sync, re-placing at the same origin and ticking change no text, frame or
    // stacking, so none may send a request or repaint.
    for (int i = 0; i < 20; ++i) {
        host().syncViewFromBehavior();
        placeAt({300, 300});
        host().displayClockTick(frameSeconds);
    }
    settleBubble();
    EXPECT_EQ(shown.view().paints, paints);
    EXPECT_EQ(system.sentMoveCount(), moves);
    EXPECT_EQ(system.sentRestackCount(), restacks);
    EXPECT_EQ(shown.panel().stackingChanges(), stacking);

    // Each change costs its own request and nothing more.
    placeAt({320, 300});
    // Moving the creature costs one move request for its panel and one for the bubble, and no
    // restack since the order is unchanged.
    EXPECT_EQ(system.sentMoveCount(), moves + 2) << "the creature and its bubble";
    EXPECT_EQ(system.sentRestackCount(), restacks);
    host().panel().orderFront();  // raised over its bubble
    host().syncViewFromBehavior();
    // The sync after the creature was raised restacks the bubble once to put it back above.
    EXPECT_EQ(system.sentRestackCount(), restacks + 1);
    row.line = "Something else";
    host().syncViewFromBehavior();
    settleBubble();
    // New text costs exactly one repaint and no restack.
    EXPECT_EQ(shown.view().paints, paints + 1);
    EXPECT_EQ(system.sentRestackCount(), restacks + 1);
}
