/*
 * Tests SillyBillyBaleEnsembleSession::consider, which is called once per pass with a desktop ID,
 * a time, goat frames, bale frames and a reduced-motion flag. It returns a Step that names a goat
 * to faint, only on the pass that starts a beat, and lists acknowledgements telling the other
 * goats where to look. The helpers build an idle floor goat frame, plus variants that are walking,
 * grabbed or mid-bale. The tests cover which goats count, which bale and fainter are chosen, later
 * passes of a beat, early ends, the per-desktop cooldown, refusal through faintDidNotBegin,
 * reduced motion and times that are not finite.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Characters/SillyBillies/SillyBillyBaleEnsemble.h"

using namespace glimmets;
using namespace SillyBillyBaleEnsemble;

namespace {

using Goats = std::vector<GoatFrame>;
using Bales = std::vector<BaleFrame>;
using Session = SillyBillyBaleEnsembleSession;

// The frame is idle by default, with species sb-earl. Each helper below flips one flag.
GoatFrame goat(std::string id, double x, double y = 0, std::string species = "sb-earl") {
    return GoatFrame{std::move(id), std::move(species), x, y, true, false, false};
}

GoatFrame walking(GoatFrame frame) {
    frame.isIdle = false;
    return frame;
}

GoatFrame grabbed(GoatFrame frame) {
    frame.isGrabbed = true;
    return frame;
}

GoatFrame midBale(GoatFrame frame) {
    frame.isMidBale = true;
    return frame;
}

// There is a single bale at the origin.
const Bales oneBale = {BaleFrame{"bale", 0, 0}};

// Three goats by the one bale: b is nearest and faints, a and c look.
const Goats trio = {goat("a", -100), goat("b", 40), goat("c", 150)};

}  // namespace

TEST(SillyBillyBaleEnsemble, ABeatNeedsThreeIdleFloorGoatsNearOneBale) {
    struct Case {
        const char* name;
        GoatFrame third;
        bool starts;
    };
    // The reach is strict at 220 horizontally, so -219.5 counts but ±220 does not. The 48 vertical
    // tolerance is inclusive. A duplicate ID counts once, so a second "b" still leaves only two
    // goats.
    const std::vector<Case> cases = {
        {"a third idle goat", goat("c", 150), true},
        {"just inside the horizontal reach", goat("c", -219.5), true},
        {"exactly at the horizontal reach", goat("c", 220), false},
        {"exactly at the reach on the left", goat("c", -220), false},
        {"exactly the tolerance above", goat("c", 100, 48), true},
        {"exactly the tolerance below", goat("c", 100, -48), true},
        {"beyond the tolerance above", goat("c", 100, 48.5), false},
        {"Biscuit counts", goat("c", 100, 0, "sb-biscuit"), true},
        {"Tippy counts", goat("c", 100, 0, "sb-tippy"), true},
        {"another species", goat("c", 100, 0, "zira"), false},
        {"a bobblehead of a goat", goat("c", 100, 0, "earl-bobblehead"), false},
        {"walking or busy with its own beat", walking(goat("c", 100)), false},
        {"held though idle", grabbed(goat("c", 100)), false},
        {"Biscuit on his bale", midBale(goat("c", 100, 0, "sb-biscuit")), false},
        {"the second goat listed twice", goat("b", 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        const Goats two = {goat("a", -100), goat("b", 40)};
        // Two goats are not enough, so the pass stays quiet.
        EXPECT_EQ(session.consider("desktop", 10, two, oneBale, false), Step::quiet);
        Goats three = two;
        three.push_back(c.third);
        const Step step = session.consider("desktop", 11, three, oneBale, false);
        // A beat starts only if the Step names a fainter and the session holds an active beat.
        EXPECT_EQ(step.beginFaintGoatID.has_value(), c.starts);
        EXPECT_EQ(session.activeBeat().has_value(), c.starts);
    }
}

TEST(SillyBillyBaleEnsemble, OnlyAGoatsFirstFrameCounts) {
    // The first frame of c is walking; a later idle frame of the same goat does not make it count.
    Session session;
    // Only c's first frame, which is walking, is read. That leaves two counting goats, so nothing
    // starts.
    const Goats goats = {goat("a", -100), walking(goat("c", 150)), goat("b", 40), goat("c", 150)};
    EXPECT_EQ(session.consider("desktop", 0, goats, oneBale, false), Step::quiet);
}

TEST(SillyBillyBaleEnsemble, TheBaleWithMoreGoatsWinsAndTheNearestGoatFaints) {
    struct Case {
        const char* name;
        Goats goats;
        Bales bales;
        Beat beat;
    };
    // The two bales sit 1000 apart, so each gathers its own goats.
    const Bales twoBales = {BaleFrame{"left", 0, 0}, BaleFrame{"right", 1000, 0}};
    // A Beat lists the desktop, the bale, the fainter and the lookers in listed order. At the
    // right bale, d and e are both 10 away, so d faints by coming first. Walking goats and other
    // species are dropped before any choice is made.
    const std::vector<Case> cases = {
        {"more goats at the later bale",
         {goat("a", 10), goat("b", -20), goat("c", 30), goat("d", 1010), goat("e", 990), goat("f", 1050),
          goat("g", 1100)},
         twoBales,
         {"desktop", "right", "d", {"e", "f", "g"}}},
        {"a tie goes to the bale listed first",
         {goat("d", 1010), goat("e", 990), goat("f", 1050), goat("a", 10), goat("b", -20), goat("c", 30)},
         twoBales,
         {"desktop", "left", "a", {"b", "c"}}},
        {"equal distances: the goat listed first faints",
         {goat("a", 100), goat("b", 30), goat("c", -30)},
         oneBale,
         {"desktop", "bale", "b", {"a", "c"}}},
        {"the nearest goat faints wherever it is listed",
         {goat("a", 100), goat("b", -60), goat("c", 5, 40)},
         oneBale,
         {"desktop", "bale", "c", {"a", "b"}}},
        {"goats that do not count are left out",
         {goat("a", 100), walking(goat("x", 1)), goat("b", -60), goat("y", 0, 0, "zira"), goat("c", 50)},
         oneBale,
         {"desktop", "bale", "c", {"a", "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        const Step step = session.consider("desktop", 5, c.goats, c.bales, false);
        ASSERT_TRUE(session.activeBeat().has_value());
        EXPECT_EQ(*session.activeBeat(), c.beat);
        EXPECT_EQ(step.beginFaintGoatID, c.beat.faintingGoatID);
    }
}

TEST(SillyBillyBaleEnsemble, TheFirstPassNamesTheFainterLaterPassesOnlyTellTheOthersToLook) {
    Session session;
    // Each look offset is the fainter's x minus the goat's x: 40 - (-100) = 140 and 40 - 150 =
    // -110.
    const std::vector<Acknowledgement> looks = {{"a", 140}, {"c", -110}};

    const Step first = session.consider("desktop", 100, trio, oneBale, false);
    EXPECT_EQ(first, (Step{"b", looks}));
    EXPECT_TRUE(session.startIsRefusable());
    // The look window ends 0.6 s after the start, and this desktop's cooldown is stamped with the
    // start time.
    EXPECT_DOUBLE_EQ(session.acknowledgeUntil(), 100.6);
    EXPECT_EQ(session.lastFiredAt().at("desktop"), 100);
    // The participants are the fainter followed by the lookers.
    EXPECT_EQ(session.activeBeat()->participantIDs(), (std::vector<SillyBillyGoatID>{"b", "a", "c"}));

    // A later pass inside the window repeats the looks without naming a fainter, and the start can
    // no longer be refused.
    EXPECT_EQ(session.consider("desktop", 100.3, trio, oneBale, false), (Step{std::nullopt, looks}));
    EXPECT_FALSE(session.startIsRefusable());

    // A goat that starts to do something else stops being told to look; the beat goes on.
    const Goats aWalks = {walking(goat("a", -100)), goat("b", 40), goat("c", 150)};
    // Once a starts walking, only c is told to look.
    EXPECT_EQ(session.consider("desktop", 100.4, aWalks, oneBale, false), (Step{std::nullopt, {{"c", -110}}}));

    // The fainter is read where it is now.
    const Goats bMoved = {goat("a", -100), goat("b", 60), goat("c", 150)};
    // With b moved to 60, the offsets become 60 + 100 = 160 and 60 - 150 = -90.
    EXPECT_EQ(session.consider("desktop", 100.5, bMoved, oneBale, false),
              (Step{std::nullopt, {{"a", 160}, {"c", -90}}}));

    // The window closes at the start time plus acknowledgeDuration. At that exact time the beat is
    // gone.
    EXPECT_EQ(session.consider("desktop", 100 + acknowledgeDuration, trio, oneBale, false), Step::quiet);
    EXPECT_FALSE(session.activeBeat().has_value());
}

TEST(SillyBillyBaleEnsemble, AGoatAtTheFaintersXIsToldNothing) {
    Session session;
    // Goat c stands at the fainter's x, giving an offset of 0, so it gets no acknowledgement even
    // though it is still listed as a looker.
    const Goats goats = {goat("a", -100), goat("b", 40), goat("c", 40)};
    const Step step = session.consider("desktop", 0, goats, oneBale, false);
    EXPECT_EQ(step, (Step{"b", {{"a", 140}}}));
    EXPECT_EQ(session.activeBeat()->acknowledgingGoatIDs, (std::vector<SillyBillyGoatID>{"a", "c"}));
}

TEST(SillyBillyBaleEnsemble, ABeatEndsEarlyWhenAParticipantIsPickedUpOrTheFainterIsGoneAndTheCooldownStays) {
    struct Case {
        const char* name;
        Goats goats;
    };
    const std::vector<Case> cases = {
        {"a looking goat picked up", {goat("a", -100), goat("b", 40), grabbed(goat("c", 150))}},
        {"the fainter picked up", {goat("a", -100), grabbed(goat("b", 40)), goat("c", 150)}},
        {"the fainter gone", {goat("a", -100), goat("c", 150)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        ASSERT_TRUE(session.consider("desktop", 0, trio, oneBale, false).beginFaintGoatID.has_value());
        // Grabbing any participant, or the fainter vanishing from the frames, ends the beat on
        // that pass.
        EXPECT_EQ(session.consider("desktop", 0.1, c.goats, oneBale, false), Step::quiet);
        EXPECT_FALSE(session.activeBeat().has_value());
        // The cooldown from a start at 0 still blocks at 89.9 s. A new beat fires at exactly 90 s.
        EXPECT_EQ(session.consider("desktop", 1, trio, oneBale, false), Step::quiet);
        EXPECT_EQ(session.consider("desktop", 89.9, trio, oneBale, false), Step::quiet);
        EXPECT_EQ(session.consider("desktop", 90, trio, oneBale, false).beginFaintGoatID, "b");
    }
}

TEST(SillyBillyBaleEnsemble, AFaintThatDidNotBeginClearsTheCooldownOnlyRightAfterTheStart) {
    Session refused;
    ASSERT_TRUE(refused.consider("desktop", 0, trio, oneBale, false).beginFaintGoatID.has_value());
    // A refusal right after the start clears the beat, the refusable flag and the cooldown, so the
    // same trio can start again at 0.1 s.
    refused.faintDidNotBegin();
    EXPECT_FALSE(refused.activeBeat().has_value());
    EXPECT_FALSE(refused.startIsRefusable());
    EXPECT_TRUE(refused.lastFiredAt().empty());
    EXPECT_EQ(refused.consider("desktop", 0.1, trio, oneBale, false).beginFaintGoatID, "b");

    Session late;
    ASSERT_TRUE(late.consider("desktop", 0, trio, oneBale, false).beginFaintGoatID.has_value());
    late.consider("desktop", 0.1, trio, oneBale, false);
    // The session is copied after one later pass. A refusal at that point changes nothing.
    const Session before = late;
    late.faintDidNotBegin();
    EXPECT_EQ(late, before);

    Session neverStarted;
    // With no goats nothing starts, so a refusal leaves a default session.
    neverStarted.consider("desktop", 0, {}, oneBale, false);
    neverStarted.faintDidNotBegin();
    EXPECT_EQ(neverStarted, Session());
}

TEST(SillyBillyBaleEnsemble, ReducedMotionQuietsEveryPassDropsTheBeatAndKeepsTheCooldown) {
    Session fresh;
    // Reduced motion on a fresh session leaves it equal to a default one.
    EXPECT_EQ(fresh.consider("desktop", 0, trio, oneBale, true), Step::quiet);
    EXPECT_EQ(fresh, Session());

    Session session;
    ASSERT_TRUE(session.consider("desktop", 0, trio, oneBale, false).beginFaintGoatID.has_value());
    // Reduced motion mid-beat drops the beat and refusability. The look window end of 0.6 and the
    // cooldown stay, so 10 s is quiet and 90 s fires again.
    EXPECT_EQ(session.consider("desktop", 0.1, trio, oneBale, true), Step::quiet);
    EXPECT_FALSE(session.activeBeat().has_value());
    EXPECT_FALSE(session.startIsRefusable());
    EXPECT_DOUBLE_EQ(session.acknowledgeUntil(), 0.6);
    EXPECT_EQ(session.consider("desktop", 10, trio, oneBale, false), Step::quiet);
    EXPECT_EQ(session.consider("desktop", 90, trio, oneBale, false).beginFaintGoatID, "b");
}

TEST(SillyBillyBaleEnsemble, AnotherDesktopStaysQuietWhileABeatRunsAndHasItsOwnCooldown) {
    Session session;
    ASSERT_TRUE(session.consider("left", 0, trio, oneBale, false).beginFaintGoatID.has_value());
    // A beat running on "left" keeps every other desktop quiet.
    EXPECT_EQ(session.consider("right", 0.1, trio, oneBale, false), Step::quiet);
    EXPECT_EQ(session.activeBeat()->desktopID, "left");
    EXPECT_FALSE(session.consider("left", 0.2, trio, oneBale, false).acknowledgements.empty());
    // At 0.7 the left beat's window (0.6) has passed, and "right" has no cooldown of its own yet,
    // so it fires.
    EXPECT_EQ(session.consider("right", 0.7, trio, oneBale, false).beginFaintGoatID, "b");
    // The cooldown map stores one start time per desktop, compared with a transparent less.
    EXPECT_EQ(session.lastFiredAt(), (std::map<std::string, double, std::less<>>{{"left", 0}, {"right", 0.7}}));
}

TEST(SillyBillyBaleEnsemble, NothingStartsWithoutBalesOrWithATimeThatIsNotANumber) {
    Session session;
    // With no bales, a NaN time or an infinite time, the pass stays quiet and the session stays
    // default.
    EXPECT_EQ(session.consider("desktop", 0, trio, {}, false), Step::quiet);
    EXPECT_EQ(session.consider("desktop", std::numeric_limits<double>::quiet_NaN(), trio, oneBale, false), Step::quiet);
    EXPECT_EQ(session.consider("desktop", std::numeric_limits<double>::infinity(), trio, oneBale, false), Step::quiet);
    EXPECT_EQ(session, Session());
}
