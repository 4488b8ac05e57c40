/*
 * Tests how the keyboard duck's sprite sheet is picked from a presentation snapshot. The sheet
 * helper first asks whether the duck is wander-animating, then maps the presentation to a figure,
 * and then names a sheet from that figure, the eyes-closed flag and a frame index. The name comes
 * through a resource-exists callback, so a missing sheet falls back to another. The cases cover
 * each state, stored reaction and stand-still mood, fallbacks when blink or numbered walk sheets
 * are absent, which presentations animate the walk, whether figures stay distinct, and building a
 * presentation from a model.
 */
#include "Characters/KeyboardDuck/KeyboardDuckSpriteChoice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace glimmets {
namespace {

using State = KeyboardDuckGlimmetState;
using Pose = KeyboardDuckReactionPose;
using Mood = KeyboardDuckStandStillMood;
using Figure = KeyboardDuckPoseFigure;
namespace Choice = KeyboardDuckSpriteChoice;

// Every sheet exists but those named.
Choice::ResourceExists allBut(std::set<std::string> missing) {
    // The set is moved into the lambda so the callback owns it; contains needs a std::string,
    // hence the conversion from the string_view stem.
    return [missing = std::move(missing)](std::string_view stem) { return !missing.contains(std::string(stem)); };
}

// Runs the whole pipeline the same way for every case, so a test varies only the presentation, the
// resources, the frame and whether a model exists.
std::string sheet(const KeyboardDuckGlimmetPresentation& p, const Choice::ResourceExists& exists,
                  std::size_t frame = 0, bool hasModel = true) {
    const bool wander = Choice::isWanderAnimating(p, hasModel);
    return std::string(Choice::sheetName(Choice::figure(p, wander), p.eyesClosed, frame, exists));
}

// The defaults give a happy, open-eyed duck with an idle reaction that does not want ground
// motion; cases override one argument at a time.
KeyboardDuckGlimmetPresentation presentation(State state, Pose reaction = Pose::idle, bool standStill = false,
                                             Mood mood = Mood::happy, bool eyesClosed = false,
                                             bool groundMotion = false) {
    KeyboardDuckGlimmetPresentation p;
    p.state = state;
    p.reaction = reaction;
    p.standStill = standStill;
    p.mood = mood;
    p.eyesClosed = eyesClosed;
    p.wantsGroundMotion = groundMotion;
    return p;
}

TEST(KeyboardDuckSpriteChoice, TheSheetForEveryStateReactionAndMood) {
    const auto all = allBut({});
    struct Case {
        const char* name;
        KeyboardDuckGlimmetPresentation p;
        const char* sheet;
    };
    // The reaction shows only while walking: an idle state with a whap stored still gets the idle
    // sheet. Standing still picks a sheet by mood. A walking duck with no ground motion sits on
    // the idle sheet, and a reaction pose wins over ground motion.
    const Case cases[] = {
        {"grabbed", presentation(State::grabbed), "keyboard-duck-grabbed"},
        {"flying", presentation(State::airborne), "keyboard-duck-flying"},
        {"landing", presentation(State::landing), "keyboard-duck-landing"},
        {"idle", presentation(State::idle), "keyboard-duck-idle"},
        {"idle blinking", presentation(State::idle, Pose::idle, false, Mood::happy, true), "keyboard-duck-idle-blink"},
        {"idle with a pose stored", presentation(State::idle, Pose::returnWhap), "keyboard-duck-idle"},
        {"idle standing still, sad", presentation(State::idle, Pose::idle, true, Mood::sad),
         "keyboard-duck-escape-recoil-hide"},
        {"walking, squash", presentation(State::walking, Pose::plantedSquashBob), "keyboard-duck-planted-squash-bob"},
        {"walking, peck", presentation(State::walking, Pose::deleteAnnoyPeck), "keyboard-duck-delete-annoy-peck"},
        {"walking, whap", presentation(State::walking, Pose::returnWhap), "keyboard-duck-return-whap"},
        {"walking, slam", presentation(State::walking, Pose::spaceBothWingSlam), "keyboard-duck-space-both-wing-slam"},
        {"walking, tap", presentation(State::walking, Pose::wingTapLeft, false, Mood::happy, false, true),
         "keyboard-duck-wing-tap-left"},
        {"walking, standing still, sad", presentation(State::walking, Pose::idle, true, Mood::sad),
         "keyboard-duck-escape-recoil-hide"},
        {"walking, standing still, happy", presentation(State::walking, Pose::idle, true, Mood::happy),
         "keyboard-duck-idle-blink"},
        {"walking, standing still, upset", presentation(State::walking, Pose::idle, true, Mood::upset),
         "keyboard-duck-modifier-serious"},
        {"walking, blinking", presentation(State::walking, Pose::idle, false, Mood::happy, true, true),
         "keyboard-duck-idle-blink"},
        {"walking along", presentation(State::walking, Pose::idle, false, Mood::happy, false, true),
         "keyboard-duck-wander-02"},
        {"walking, sitting", presentation(State::walking), "keyboard-duck-idle"},
    };
    for (const Case& c : cases) {
        // Frame 2 goes to every case; only the free walk uses it, giving wander-02.
        EXPECT_EQ(sheet(c.p, all, 2), c.sheet) << c.name;
    }
}

TEST(KeyboardDuckSpriteChoice, MissingSheetsFallBack) {
    const auto walking = presentation(State::walking, Pose::idle, false, Mood::happy, false, true);
    // With the wander-01 sheet missing, the walk falls back to the plain wander sheet; with all
    // sheets present, frame 5 comes round to wander-01.
    EXPECT_EQ(sheet(walking, allBut({"keyboard-duck-wander-01"}), 5), "keyboard-duck-wander");
    EXPECT_EQ(sheet(walking, allBut({}), 5), "keyboard-duck-wander-01") << "the frame index wraps";
    EXPECT_EQ(sheet(walking, allBut({}), 1, false), "keyboard-duck-idle") << "no model: not wander-animating";

    // Without the blink sheet closed eyes show the idle sheet, or the walking frame.
    const auto noBlink = allBut({"keyboard-duck-idle-blink"});
    // Closed eyes with no blink sheet show the plain idle sheet when idle, but on a free walk the
    // numbered walk frame.
    EXPECT_EQ(sheet(presentation(State::idle, Pose::idle, false, Mood::happy, true), noBlink), "keyboard-duck-idle");
    EXPECT_EQ(sheet(presentation(State::walking, Pose::idle, false, Mood::happy, true, true), noBlink, 3),
              "keyboard-duck-wander-03");
    // A null resource callback is accepted, and the closed-eyes idle figure then gets the plain
    // idle sheet, as when the blink sheet is absent.
    EXPECT_EQ(Choice::sheetName(Figure::idle, true, 0, nullptr), "keyboard-duck-idle");
}

TEST(KeyboardDuckSpriteChoice, OnlyAFreelyWalkingDuckAnimatesItsWalk) {
    // Wander needs the walking state, ground motion, an idle reaction and a model; a tap pose, or
    // the idle state even with ground motion, stops it.
    EXPECT_TRUE(Choice::isWanderAnimating(presentation(State::walking, Pose::idle, false, Mood::happy, false, true), true));
    EXPECT_FALSE(Choice::isWanderAnimating(presentation(State::walking, Pose::idle), true));
    EXPECT_FALSE(Choice::isWanderAnimating(presentation(State::walking, Pose::wingTapLeft, false, Mood::happy, false, true), true));
    EXPECT_FALSE(Choice::isWanderAnimating(presentation(State::idle, Pose::idle, false, Mood::happy, false, true), true));

    // Figures tell every state, mood and pose apart.
    std::set<Figure> figures;
    for (State state : {State::grabbed, State::airborne, State::landing}) {
        figures.insert(Choice::figure(presentation(state), false));
    }
    for (Mood mood : allKeyboardDuckStandStillMoods) {
        figures.insert(Choice::figure(presentation(State::idle, Pose::idle, true, mood), false));
    }
    for (Pose pose : allKeyboardDuckReactionPoses) {
        figures.insert(Choice::figure(presentation(State::walking, pose), false));
    }
    figures.insert(Choice::figure(presentation(State::walking, Pose::idle, false, Mood::happy, false, true), true));
    EXPECT_EQ(figures.size(), keyboardDuckPoseFigureCount);
}

TEST(KeyboardDuckSpriteChoice, ThePresentationOfAModel) {
    KeyboardDuckGlimmetModel model;
    // A reaction pose and a horizontal boundary hit leave the model walking with the whap stored;
    // the presentation read from it has -1 in its second field, false flags and a happy mood.
    model.setReactionPose(Pose::returnWhap);
    model.hitHorizontalBoundary();
    const auto p = KeyboardDuckGlimmetPresentation::of(model);
    EXPECT_EQ(p, (KeyboardDuckGlimmetPresentation{State::walking, -1, Pose::returnWhap, false, false, false, Mood::happy}));
    EXPECT_EQ(Choice::desktopStems().size(), 17u);
    // The 17 desktop stems contain no repeats, since a set built from them is also 17 long.
    EXPECT_EQ(std::set<std::string_view>(Choice::desktopStems().begin(), Choice::desktopStems().end()).size(), 17u);
}

}  // namespace
}  // namespace glimmets
