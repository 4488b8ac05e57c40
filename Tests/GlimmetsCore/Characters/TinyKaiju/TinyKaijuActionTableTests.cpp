/*
 * Checks the tiny kaiju action tables of five species against fixed expected values for each row:
 * raw value, menu title, frame stems, per-frame durations, recovery and playback length. Each row
 * is reached through actionRow, and the free helpers frameStems, frameDurations, frame, menuTitle
 * and rawValue read the same rows. Further checks cover the manual and ambient rosters, exact
 * raw-value parsing and the frames in which mug mayhem shakes the mug. Frame lookup by time is
 * also tested with invalid times and with hand-built rows that have too few stems, extra durations
 * or durations below 0.01 s.
 */
#include "Characters/TinyKaiju/RareduzudeAction.h"
#include "Characters/TinyKaiju/VaziverAction.h"
#include "Characters/TinyKaiju/VodizadaAction.h"
#include "Characters/TinyKaiju/ZidavivudeAction.h"
#include "Characters/TinyKaiju/ZozizaviroAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

// Each Row pairs a reference to a table row with the values expected for it. Stems are checked
// only at the front and back, plus the total count.
struct Row {
    const TinyKaijuActionRow& row;
    std::string_view rawValue;
    std::string_view title;
    std::size_t frames;
    std::string_view firstStem;
    std::string_view lastStem;
    double recovery;
    double playback;
};

TEST(TinyKaijuActionTables, EveryRowHasItsStemsDurationsRecoveryAndPlayback) {
    const Row rows[] = {
        {actionRow(VodizadaAction::coffeeChaos), "coffeeChaos", "Coffee Chaos", 5, "vodizada-coffee-proud",
         "vodizada-coffee-denial", 0.3, 2.6},
        {actionRow(VodizadaAction::mugMayhem), "mugMayhem", "Mug Mayhem", 6, "vodizada-roar-stomp-side-eye",
         "vodizada-roar-stomp-triumphant-roar", 0.24, 2.48},
        {actionRow(VodizadaAction::roarAndStomp), "roarAndStomp", "Roar & Stomp", 6, "vodizada-roar-stomp-side-eye",
         "vodizada-roar-stomp-triumphant-roar", 0.28, 2.52},
        {actionRow(VodizadaAction::tantrum), "tantrum", "Tiny Kaiju Tantrum", 3, "vodizada-tantrum-annoyed",
         "vodizada-personality-poke", 0.36, 1.36},
        {actionRow(VodizadaAction::poke), "poke", "Poke", 1, "vodizada-personality-poke", "vodizada-personality-poke",
         0.16, 1.01},
        {actionRow(ZidavivudeAction::excitedFlutter), "excitedFlutter", "Excited Flutter", 6, "zidavivude-flutter-00",
         "zidavivude-flutter-05", 0.16, 0.88},
        {actionRow(ZidavivudeAction::monitorBonk), "monitorBonk", "Monitor Bonk", 7, "zidavivude-monitor-bonk-00",
         "zidavivude-monitor-bonk-06", 0.24, 3.81},
        {actionRow(ZidavivudeAction::glowChase), "glowChase", "Glow Chase", 6, "zidavivude-glow-chase-00",
         "zidavivude-glow-chase-05", 0.24, 2.97},
        {actionRow(ZozizaviroAction::stubbornShove), "stubbornShove", "Stubborn Shove", 1,
         "zozizaviro-personality-shove", "zozizaviro-personality-shove", 0.16, 1.26},
        {actionRow(ZozizaviroAction::escPush), "escPush", "Esc Push", 10, "zozizaviro-esc-push-00",
         "zozizaviro-esc-push-09", 0.3, 5.9},
        {actionRow(ZozizaviroAction::staplerChallenge), "staplerChallenge", "Stapler Challenge", 10,
         "zozizaviro-stapler-challenge-00", "zozizaviro-stapler-challenge-09", 0.3, 4.05},
        {actionRow(RareduzudeAction::curiousReach), "curiousReach", "Curious Reach", 1, "rareduzude-curious-reach",
         "rareduzude-curious-reach", 0.2, 1.2},
        {actionRow(RareduzudeAction::grabWrap), "grabWrap", "Grab / Wrap", 6, "rareduzude-grab-wrap-00",
         "rareduzude-grab-wrap-05", 0.24, 1.92},
        {actionRow(RareduzudeAction::mouseCapture), "mouseCapture", "Mouse Capture", 4, "rareduzude-mouse-capture-01",
         "rareduzude-mouse-capture-06", 0.24, 6.04},
        {actionRow(RareduzudeAction::angry), "angry", "Angry", 1, "rareduzude-personality-angry",
         "rareduzude-personality-angry", 0.2, 1.6},
        {actionRow(RareduzudeAction::annoyed), "annoyed", "Annoyed", 1, "rareduzude-personality-annoyed",
         "rareduzude-personality-annoyed", 0.2, 1.6},
        {actionRow(RareduzudeAction::crossedTentacles), "crossedTentacles", "Crossed Tentacles", 1,
         "rareduzude-personality-crossed-tentacles", "rareduzude-personality-crossed-tentacles", 0.2, 1.6},
        {actionRow(RareduzudeAction::earScratch), "earScratch", "Ear Scratch", 1, "rareduzude-personality-ear-scratch",
         "rareduzude-personality-ear-scratch", 0.2, 1.6},
        {actionRow(RareduzudeAction::grooming), "grooming", "Grooming", 1, "rareduzude-personality-grooming",
         "rareduzude-personality-grooming", 0.2, 1.6},
        {actionRow(RareduzudeAction::wiggle), "wiggle", "Wiggle", 1, "rareduzude-personality-wiggle",
         "rareduzude-personality-wiggle", 0.2, 1.6},
        {actionRow(RareduzudeAction::sleep), "sleep", "Sleep", 5, "rareduzude-rest-enter", "rareduzude-rest-exit", 0.2,
         12.0},
        {actionRow(VaziverAction::suspiciousStare), "suspiciousStare", "Suspicious Stare", 1,
         "vaziver-personality-suspicious", "vaziver-personality-suspicious", 0.2, 1.4},
        {actionRow(VaziverAction::hungry), "hungry", "Hungry", 1, "vaziver-personality-hungry",
         "vaziver-personality-hungry", 0.2, 1.4},
        {actionRow(VaziverAction::sniffing), "sniffing", "Sniffing", 1, "vaziver-personality-sniffing",
         "vaziver-personality-sniffing", 0.2, 1.4},
        {actionRow(VaziverAction::settled), "settled", "Settled", 1, "vaziver-personality-settled",
         "vaziver-personality-settled", 0.2, 1.4},
        {actionRow(VaziverAction::sleepy), "sleepy", "Sleepy", 1, "vaziver-personality-sleepy",
         "vaziver-personality-sleepy", 0.2, 1.4},
        {actionRow(VaziverAction::pencilBite), "pencilBite", "Pencil Bite", 5, "vaziver-pencil-bite-00",
         "vaziver-pencil-bite-04", 0.24, 2.04},
    };
    // SCOPED_TRACE tags any failure with the row's raw value.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.rawValue));
        EXPECT_EQ(r.row.rawValue, r.rawValue);
        EXPECT_EQ(r.row.menuTitle, r.title);
        // The ASSERT stops this row before front() or back() could be read on a wrong-sized or
        // empty list.
        ASSERT_EQ(r.row.frameStems.size(), r.frames);
        EXPECT_EQ(r.row.frameDurations.size(), r.frames);
        EXPECT_EQ(r.row.frameStems.front(), r.firstStem);
        EXPECT_EQ(r.row.frameStems.back(), r.lastStem);
        // Recovery is compared exactly, while playback, a sum of decimal durations, gets a 1e-9
        // tolerance.
        EXPECT_EQ(r.row.recoveryDuration, r.recovery);
        EXPECT_NEAR(r.row.playbackDuration(), r.playback, 1e-9);
    }
    // Mug mayhem plays the roar's frames; only its recovery differs.
    EXPECT_EQ(frameStems(VodizadaAction::mugMayhem), frameStems(VodizadaAction::roarAndStomp));
    EXPECT_EQ(frameStems(ZidavivudeAction::monitorBonk)[3], "zidavivude-monitor-bonk-03");
    // The Esc push holds its fourth frame for 1.0 s.
    EXPECT_EQ(frameDurations(ZozizaviroAction::escPush)[3], 1.0);
    // The capture skips pictures 00, 03 and 04; the sleep rests, sleeps long and wakes.
    EXPECT_EQ(frameStems(RareduzudeAction::mouseCapture),
              (std::vector<std::string>{"rareduzude-mouse-capture-01", "rareduzude-mouse-capture-02",
                                        "rareduzude-mouse-capture-05", "rareduzude-mouse-capture-06"}));
    // The sleep durations add up to 0.8 + 1.4 + 8.0 + 0.8 + 0.8 = 11.8 s. With the 0.2 s recovery,
    // that gives the 12.0 s playback in the table.
    EXPECT_EQ(frameStems(RareduzudeAction::sleep),
              (std::vector<std::string>{"rareduzude-rest-enter", "rareduzude-rest-idle", "rareduzude-sleep",
                                        "rareduzude-wake", "rareduzude-rest-exit"}));
    EXPECT_EQ(std::vector<double>(frameDurations(RareduzudeAction::sleep).begin(),
                                  frameDurations(RareduzudeAction::sleep).end()),
              (std::vector<double>{0.8, 1.4, 8.0, 0.8, 0.8}));
    EXPECT_EQ(frameStems(VaziverAction::pencilBite)[2], "vaziver-pencil-bite-02");
}

TEST(TinyKaijuActionTables, RostersRawValuesAndTheMugShake) {
    // Vodizada's manual roster leaves out mug mayhem and poke, and Zidavivude's manual roster
    // holds every one of its actions.
    EXPECT_EQ(VodizadaActions::manualRoster, (std::array{VodizadaAction::coffeeChaos, VodizadaAction::roarAndStomp,
                                                         VodizadaAction::tantrum}));
    EXPECT_EQ(ZidavivudeActions::manualRoster, allZidavivudeActions);
    EXPECT_EQ(RareduzudeActions::manualRoster,
              (std::array{RareduzudeAction::curiousReach, RareduzudeAction::grabWrap}));
    // Rareduzude's six single-picture personality rows make its ambient roster, while curious
    // reach and grab/wrap form its manual roster.
    EXPECT_EQ(RareduzudeActions::ambientRoster,
              (std::array{RareduzudeAction::angry, RareduzudeAction::annoyed, RareduzudeAction::crossedTentacles,
                          RareduzudeAction::earScratch, RareduzudeAction::grooming, RareduzudeAction::wiggle}));
    EXPECT_EQ(VaziverActions::manualRoster, std::array{VaziverAction::suspiciousStare});
    EXPECT_EQ(VaziverActions::ambientRoster, (std::array{VaziverAction::hungry, VaziverAction::sniffing,
                                                         VaziverAction::settled, VaziverAction::sleepy}));
    EXPECT_EQ(actionFromRawValue<RareduzudeAction>("crossedTentacles"), RareduzudeAction::crossedTentacles);
    EXPECT_EQ(menuTitle(RareduzudeAction::grabWrap), "Grab / Wrap");
    EXPECT_EQ(actionFromRawValue<VodizadaAction>("roarAndStomp"), VodizadaAction::roarAndStomp);
    EXPECT_EQ(actionFromRawValue<ZozizaviroAction>("escPush"), ZozizaviroAction::escPush);
    // Parsing takes the raw value, not the menu title: "Esc Push" finds nothing.
    EXPECT_EQ(actionFromRawValue<ZozizaviroAction>("Esc Push"), std::nullopt);
    EXPECT_EQ(rawValue(ZidavivudeAction::glowChase), "glowChase");
    // The mug shakes only on frames 1 to 3. Negative frames and frames past the end are false.
    for (int frame = -2; frame <= 7; ++frame) {
        EXPECT_EQ(VodizadaActions::mugMayhemVirazesMug(frame), frame >= 1 && frame <= 3) << frame;
    }
}

TEST(TinyKaijuActionTables, FrameAtATime) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Bad times show the first frame; a time past the frames holds the last one through the recovery.
    for (double t : {-1.0, nan, inf, -inf}) EXPECT_EQ(frame(VodizadaAction::coffeeChaos, t), 0) << t;
    EXPECT_EQ(frame(VodizadaAction::coffeeChaos, 2.5), 4);
    EXPECT_EQ(frame(VodizadaAction::coffeeChaos, 100), 4);
    // Mug mayhem: frame 1 from 0.3 s to 0.72 s, frame 5 from 1.6 s to its end at 2.48 s.
    const std::pair<double, int> mayhem[] = {{0.0, 0},  {0.2999, 0}, {0.3, 1},  {0.7199, 1}, {0.72, 2},
                                             {0.88, 3}, {1.17, 4},   {1.599, 4}, {1.6, 5},   {2.48, 5}};
    for (const auto& [t, expected] : mayhem) EXPECT_EQ(frame(VodizadaAction::mugMayhem, t), expected) << t;
    // The tantrum ends on the poke picture, held for its recovery.
    EXPECT_EQ(frameStems(VodizadaAction::tantrum)[static_cast<std::size_t>(frame(VodizadaAction::tantrum, 1.2))],
              "vodizada-personality-poke");
    // The stapler challenge changes from frame 3 to frame 4 between 2.55 s and 2.65 s.
    EXPECT_EQ(frame(ZozizaviroAction::staplerChallenge, 2.55), 3);
    EXPECT_EQ(frame(ZozizaviroAction::staplerChallenge, 2.65), 4);

    // A duration below 0.01 s still shows its frame for 0.01 s; a row without stems shows frame 0; a
    // frame past the stems is clamped.
    const TinyKaijuActionRow tiny{"tiny", "Tiny", {"a", "b"}, {0.001, 0.5}, 0};
    EXPECT_EQ(tiny.frame(0.005), 0);
    EXPECT_EQ(tiny.frame(0.011), 1);
    EXPECT_NEAR(tiny.playbackDuration(), 0.501, 1e-12);
    // A row with no stems shows frame 0 and gives no stem.
    const TinyKaijuActionRow empty{"empty", "Empty", {}, {1.0}, 0};
    EXPECT_EQ(empty.frame(0.5), 0);
    EXPECT_EQ(empty.stem(0), nullptr);
    // 0.15 s would fall in the second duration, but the row has only one stem, so the frame is
    // clamped to 0. Asking for stem 5 likewise gives the last stem.
    const TinyKaijuActionRow moreDurations{"more", "More", {"a"}, {0.1, 0.1}, 0};
    EXPECT_EQ(moreDurations.frame(0.15), 0);
    EXPECT_EQ(*moreDurations.stem(5), "a");
}

}  // namespace
}  // namespace glimmets
