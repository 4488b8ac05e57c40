/*
 * Checks each of the five turtle speech lists returned by SillyTurtleWalkingWords against its
 * exact expected lines, in order, and then checks that line() picks entries by an index that wraps
 * around the list. The expected text uses the single Unicode ellipsis, and a second pass over
 * every list rejects any line containing three ASCII dots. The wrap test uses only the doredu
 * list, whose fifteen lines make index 15 and index -1 the edge cases.
 */
#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;

// The lists exactly as written, with the single ellipsis character.
TEST(SillyTurtleWalkingWords, ListsAreTheTurtlesLines) {
    // Each case pairs a label for the failure trace with the list under test and the lines it must
    // hold.
    struct Case {
        const char* name;
        const GlimmetWalkingSpeechCopy& copy;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"doveva",
         SillyTurtleWalkingWords::doveva(),
         {
           "one more page…",
           "hmm… footnote",
           "where was I?",
           "interesting…",
           "chapter seven…",
           "need a bookmark",
           "margin note…",
           "citation needed",
           "the plot thickens",
           "check the index…",
           "aha…",
           "wrong volume",
           "must remember that",
           "just one chapter…",
           "shh… reading",
         }},
        {"didida",
         SillyTurtleWalkingWords::didida(),
         {
           "promising soil…",
           "older layer…",
           "brush gently…",
           "hmm… pottery?",
           "mark the grid",
           "careful now…",
           "not a rock?",
           "stratum three…",
           "record that",
           "where's my brush?",
           "possible fragment",
           "interesting sediment",
           "bag and tag…",
           "site notes…",
           "one more trench…",
         }},
        {"radov",
         SillyTurtleWalkingWords::radov(),
         {
           "hero on patrol!",
           "cue the cape…",
           "places, everyone",
           "my entrance…",
           "dramatic pause…",
           "stage left!",
           "hold for applause",
           "magnificent…",
           "the show goes on",
           "project, Radov!",
           "chin up… heroic",
           "another triumph",
           "spotlight, please",
           "encore? naturally",
           "fear not!",
         }},
        {"vidaz",
         SillyTurtleWalkingWords::vidaz(),
         {
           "needs tightening…",
           "quarter turn…",
           "where's my wrench?",
           "that'll hold",
           "check the torque…",
           "hmm… stripped",
           "measure twice…",
           "loose bracket",
           "tiny squeak…",
           "good enough?",
           "needs a washer",
           "align the threads",
           "don't cross-thread",
           "one more tweak…",
           "solid.",
         }},
        {"doredu",
         SillyTurtleWalkingWords::doredu(),
         {
           "next stop…",
           "special delivery",
           "check the address…",
           "route says left",
           "fragile… careful",
           "stamp looks good",
           "one more parcel",
           "signature needed…",
           "mail call!",
           "wrong door?",
           "priority post",
           "keep it moving",
           "package for… hmm",
           "rain or shine",
           "almost delivered",
         }},
    };
    for (const auto& c : cases) {
        // Tags any failure with the list's name, so a mismatch can be traced to one of the five
        // lists.
        SCOPED_TRACE(c.name);
        // Vector equality compares the size and every line in order, so a reordered, missing or
        // extra line fails.
        EXPECT_EQ(c.copy.lines, c.lines);
    }
    // No three-dot ellipses slipped in.
    for (const auto& c : cases) {
        // npos means the line holds no run of three ASCII dots; the offending line is streamed
        // into the failure message.
        for (const auto& line : c.copy.lines) EXPECT_EQ(line.find("..."), std::string::npos) << line;
    }
}

TEST(SillyTurtleWalkingWords, TheLinesComeInTurnAndWrap) {
    const auto& doredu = SillyTurtleWalkingWords::doredu();
    EXPECT_EQ(doredu.line(0), "next stop\u2026");
    // The list has 15 lines, so index 15 wraps to 15 mod 15 = 0, the first line.
    EXPECT_EQ(doredu.line(15), "next stop\u2026");
    // A negative index counts back from the end, so -1 lands on index 14, the last line.
    EXPECT_EQ(doredu.line(-1), "almost delivered");
}
