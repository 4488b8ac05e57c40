// What the Monkey shows in each state and hunt phase: the still frames, the four clips and how the walk
// cycle carries on from the tree into the walk to the edge.

#include "Characters/Monkey/MonkeyAnimationPresenter.h"

#include <gtest/gtest.h>

#include <limits>

namespace glimmets {
namespace {

using Kind = MonkeyHuntPhase::Kind;
using Corner = MonkeyPerchCorner;
using Presentation = MonkeyAnimationPresenter::Presentation;

// The empty hunt phase shows the body state and the blink alone.
const MonkeyHuntPhase none = MonkeyHuntPhase::none();
// The tree id is fixed because the presenter chooses frames from the phase kind and beat.
MonkeyHuntPhase atTree(Kind kind, MonkeyPickBeat beat = MonkeyPickBeat::reach) {
    return MonkeyHuntPhase::atTree(kind, "tree-1", beat);
}
// The corner is fixed at top right. The default stage is the banana's fall, the first stage of a
// reaction.
MonkeyHuntPhase journey(Kind kind, MonkeyReactionStage stage = MonkeyReactionStage::fallingBanana) {
    return MonkeyHuntPhase::onJourney(kind, Corner::topRight, stage);
}

// advance returns whether the shown frame changed, so a still frame always reports false.
TEST(MonkeyAnimationPresenter, ANewPresenterShowsTheIdleFrameAndDoesNotAdvance) {
    MonkeyAnimationPresenter presenter;
    EXPECT_EQ(presenter.presentation(), Presentation::staticAsset("monkey-idle"));
    EXPECT_FALSE(presenter.advance(1));
}

// With the idle body, the hunt phase picks the frame. Kinds that move show the first frame of a
// clip; the rest show a named still. The blink frame appears only with no phase and no banana. A
// reaction shows the banana-less perch while the banana falls and the offended frame after that.
TEST(MonkeyAnimationPresenter, EveryIdlePhaseShowsItsFrame) {
    struct Case {
        MonkeyHuntPhase phase;
        bool hasBanana;
        bool eyesClosed;
        Presentation shown;
    };
    const Case cases[] = {
        {none, false, false, Presentation::staticAsset("monkey-idle")},
        {none, false, true, Presentation::staticAsset("monkey-idle-blink")},
        {none, true, true, Presentation::staticAsset("monkey-idle")},
        {atTree(Kind::seekingTree), false, false, Presentation::staticAsset("monkey-idle")},
        {atTree(Kind::walkingToTree), false, false, Presentation::animated("monkey-walk-00")},
        {atTree(Kind::pickingBanana), false, false, Presentation::staticAsset("monkey-pick-reach")},
        {atTree(Kind::pickingBanana, MonkeyPickBeat::take), false, false, Presentation::staticAsset("monkey-pick-take")},
        {journey(Kind::walkingToEdge), true, false, Presentation::animated("monkey-walk-00")},
        {journey(Kind::climbing), true, false, Presentation::animated("monkey-climb-00")},
        {journey(Kind::perching), true, false, Presentation::staticAsset("monkey-perch")},
        {journey(Kind::eating), true, false, Presentation::animated("monkey-eat-00")},
        {journey(Kind::reacting), false, false, Presentation::staticAsset("monkey-perch-no-banana")},
        {journey(Kind::reacting, MonkeyReactionStage::offended), false, false, Presentation::staticAsset("monkey-offended")},
        {journey(Kind::awaitingDescent), false, false, Presentation::staticAsset("monkey-offended")},
        {journey(Kind::descending), false, false, Presentation::animated("monkey-climb-down-00")},
    };
    for (const Case& c : cases) {
        // A fresh presenter per case means no clip position carries over from the previous case.
        MonkeyAnimationPresenter presenter;
        presenter.apply(MonkeyState::idle, c.phase, c.hasBanana, c.eyesClosed);
        // The phase kind is printed as an integer so a failure names the case.
        EXPECT_EQ(presenter.presentation(), c.shown) << static_cast<int>(c.phase.kind);
    }
}

// Grabbed, flying and landing each show their own still frame. This holds with every phase, a
// banana and closed eyes. Going back to idle with the eating phase brings its clip back.
TEST(MonkeyAnimationPresenter, TheBodyStatesWinOverEveryPhaseAndThePhaseComesBackAfterTheLanding) {
    const MonkeyHuntPhase eating = journey(Kind::eating);
    MonkeyAnimationPresenter presenter;
    for (const auto& [state, stem] : {std::pair{MonkeyState::grabbed, "monkey-grabbed"},
                                      std::pair{MonkeyState::flying, "monkey-flying"},
                                      std::pair{MonkeyState::landing, "monkey-landing"}}) {
        for (const MonkeyHuntPhase& phase : {none, eating, atTree(Kind::walkingToTree), journey(Kind::descending)}) {
            presenter.apply(state, phase, true, true);
            EXPECT_EQ(presenter.presentation(), Presentation::staticAsset(stem));
            EXPECT_FALSE(presenter.advance(0.5)) << "a still frame does not advance";
        }
    }
    presenter.apply(MonkeyState::idle, eating, true, false);
    EXPECT_TRUE(presenter.presentation().isAnimated());
}

// The walk clip runs at 10 frames per second, so 0.1 s moves it one frame. Walking to the tree and
// walking to the edge share that clip. Switching between them keeps the current frame instead of
// restarting at frame 00.
TEST(MonkeyAnimationPresenter, TheWalkCarriesOnFromTheTreeToTheEdge) {
    MonkeyAnimationPresenter presenter;
    presenter.apply(MonkeyState::idle, atTree(Kind::walkingToTree), false, false);
    EXPECT_TRUE(presenter.advance(0.1));
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-walk-01"));
    presenter.apply(MonkeyState::idle, journey(Kind::walkingToEdge), true, false);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-walk-01"));
    EXPECT_TRUE(presenter.advance(0.1));
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-walk-02"));
    // A still frame in between leaves the clip where it was.
    presenter.apply(MonkeyState::idle, atTree(Kind::pickingBanana), false, false);
    presenter.apply(MonkeyState::idle, journey(Kind::walkingToEdge), true, false);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-walk-02"));
}

// Eating uses a different clip from climbing, so it starts at frame 00 whatever the climb had
// reached. At 8 frames per second a frame lasts 0.125 s. After 0.1 s nothing changes; after 0.13 s
// it shows frame 01; after 0.255 s the two-frame loop is back at 00.
TEST(MonkeyAnimationPresenter, EatingStartsAtItsFirstFrameAndLoopsEveryEighthOfASecond) {
    MonkeyAnimationPresenter presenter;
    presenter.apply(MonkeyState::idle, journey(Kind::climbing), true, false);
    presenter.advance(0.2);
    presenter.apply(MonkeyState::idle, journey(Kind::eating), true, false);
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-eat-00"));
    EXPECT_FALSE(presenter.advance(0.1));
    EXPECT_TRUE(presenter.advance(0.03));
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-eat-01"));
    EXPECT_TRUE(presenter.advance(0.125));
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-eat-00"));
    EXPECT_FALSE(presenter.advance(0));
    EXPECT_FALSE(presenter.advance(-0.2));
    // Zero, negative and infinite steps are all refused and leave the frame as it was.
    EXPECT_FALSE(presenter.advance(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(presenter.presentation(), Presentation::animated("monkey-eat-00"));
}

// Each clip is checked for its id, its frame count, its rate, its looping playback and the still
// frame it falls back to.
TEST(MonkeyAnimationClips, FourLoopingClipsWithTheirRatesAndFallbacks) {
    struct Case {
        // The clips are held by reference, so each accessor must return an object that outlives
        // the table.
        const GlimmetAnimationClip& clip;
        const char* id;
        std::size_t frames;
        double fps;
        const char* fallback;
    };
    const Case cases[] = {
        {MonkeyAnimationClips::walk(), "monkey.walk", 3, 10, "monkey-idle"},
        {MonkeyAnimationClips::climb(), "monkey.climb", 2, 8, "monkey-idle"},
        {MonkeyAnimationClips::eat(), "monkey.eat", 2, 8, "monkey-perch"},
        {MonkeyAnimationClips::descend(), "monkey.descend", 2, 8, "monkey-climb-down-00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.clip.id.rawValue, c.id);
        EXPECT_EQ(c.clip.frames.size(), c.frames);
        EXPECT_EQ(c.clip.framesPerSecond, c.fps);
        EXPECT_EQ(c.clip.playback, GlimmetAnimationPlaybackMode::loop);
        EXPECT_EQ(c.clip.fallbackFrameID, c.fallback);
    }
}

}  // namespace
}  // namespace glimmets
