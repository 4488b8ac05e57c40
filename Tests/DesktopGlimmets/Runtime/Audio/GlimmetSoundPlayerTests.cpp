/*
 * Tests a one-shot sound player. It finds a cue's file in an ordered list of resource bundles,
 * plays it through a replaceable output, keeps at most three sounds active and counts them in a
 * resource ledger. A recording output makes sounds backed by shared records, so a test can
 * inspect, end or refuse a sound even after the player let go of it. The fixture lays out an app
 * bundle and a core bundle with files in a sounds folder, at the top level and deeper down. The
 * player reads a flag to learn whether sound is on.
 */
#include "Runtime/Audio/GlimmetQtSoundOutput.h"
#include "Runtime/Audio/GlimmetSoundPlayer.h"
#include "../Catalog/CatalogTestSupport.h"
#include "ScopedTestApplication.h"
#include "TemporaryDirectory.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace glimmets {
namespace {

using catalogtest::LogCapture;

// What a sound made by the recording output went through; outlives the sound itself.
struct SoundRecord {
    std::filesystem::path file;
    bool refusesToStart = false;
    bool playing = false;
    bool stopped = false;
    std::function<void()> handler;
    std::function<void()> lastHandler;  // the platform may still report after the handler was cleared

    // Mimics the platform reporting the end. It calls a copy of the handler, so the handler may
    // clear itself while it runs.
    void finish() {
        playing = false;
        if (auto h = handler) h();
    }
};

class RecordingSound final : public GlimmetSound {
public:
    explicit RecordingSound(std::shared_ptr<SoundRecord> record) : record_(std::move(record)) {}
    // When the record is set to refuse, play returns false and the record stays not playing.
    bool play() override { return record_->playing = !record_->refusesToStart; }
    bool isPlaying() const override { return record_->playing; }
    void stop() override {
        record_->playing = false;
        record_->stopped = true;
    }
    void setFinishedHandler(std::function<void()> handler) override {
        // Only non-empty handlers are remembered, so clearing the handler leaves the last real one
        // available to fire late.
        if (handler) record_->lastHandler = handler;
        record_->handler = std::move(handler);
    }

private:
    std::shared_ptr<SoundRecord> record_;
};

class RecordingOutput final : public GlimmetSoundOutput {
public:
    std::unique_ptr<GlimmetSound> makeSound(const std::filesystem::path& file) override {
        auto record = std::make_shared<SoundRecord>();
        record->file = file;
        // refuseNext applies to one sound only and then resets.
        record->refusesToStart = refuseNext;
        refuseNext = false;
        made.push_back(record);
        return std::make_unique<RecordingSound>(record);
    }
    std::vector<std::shared_ptr<SoundRecord>> made;
    bool refuseNext = false;
};

// Creates the file and any missing folders.
void touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "RIFF";
}

class GlimmetSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // app has wind-up both in sounds and at the top, impact at the top and buried one folder
        // down; core has catch in sounds and its own impact.
        touch(app / "sounds" / "wind-up.wav");
        touch(app / "wind-up.wav");
        touch(app / "impact.wav");
        touch(app / "extras" / "buried.wav");
        touch(core / "sounds" / "catch.wav");
        touch(core / "impact.wav");
    }

    GlimmetSoundPlayer makePlayer() {
        // Bundles are searched app first, then core. The sound-on flag is read through the lambda,
        // so a test can change soundOn before building the player.
        return GlimmetSoundPlayer(output, {ResourceBundle(app.path()), ResourceBundle(core.path())},
                                  [this] { return soundOn; }, *ledger);
    }
    // Current and peak counts of one-shot audio in the ledger.
    std::int64_t audioCount() const { return ledger->snapshot().current(GlimmetRuntimeResourceKind::oneShotAudio); }
    std::int64_t audioPeak() const { return ledger->snapshot().peak(GlimmetRuntimeResourceKind::oneShotAudio); }

    testsupport::ScopedTestApplication application;
    testsupport::TemporaryDirectory app;
    testsupport::TemporaryDirectory core;
    std::shared_ptr<RecordingOutput> output = std::make_shared<RecordingOutput>();
    std::shared_ptr<GlimmetRuntimeResourceLedger> ledger = GlimmetRuntimeResourceLedger::make(true);
    bool soundOn = true;
};

TEST_F(GlimmetSoundPlayerTest, SoundsFolderFirstThenTopLevelOnly) {
    const ResourceBundle bundle(app.path());
    // The sounds folder wins over a top-level file with the same stem.
    EXPECT_EQ(GlimmetSoundPlayer::soundFile("wind-up", bundle), app / "sounds" / "wind-up.wav");
    EXPECT_EQ(GlimmetSoundPlayer::soundFile("impact", bundle), app / "impact.wav");
    // A file in any other folder is not found, and a bundle without the stem gives nullopt.
    EXPECT_EQ(GlimmetSoundPlayer::soundFile("buried", bundle), std::nullopt);
    EXPECT_EQ(GlimmetSoundPlayer::soundFile("catch", bundle), std::nullopt);
    // A stem that climbs out of the folder with .. is refused.
    EXPECT_EQ(GlimmetSoundPlayer::soundFile("../sounds/wind-up", bundle), std::nullopt);
}

TEST_F(GlimmetSoundPlayerTest, SoundOffLooksUpAndCountsNothing) {
    LogCapture log;
    // With sound off nothing is played or counted, and even a missing cue leaves no log line.
    soundOn = false;
    auto player = makePlayer();
    player.play("wind-up");
    player.play("no-such-cue");
    player.play("impact", false, ResourceBundle(app.path()));
    EXPECT_TRUE(output->made.empty());
    EXPECT_EQ(audioPeak(), 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GlimmetSoundPlayerTest, PlaysFromTheFirstBundleThatHasTheStem) {
    auto player = makePlayer();
    player.play("impact");
    player.play("catch");
    player.play("wind-up", true, ResourceBundle(core.path()));  // not in the core bundle
    ASSERT_EQ(output->made.size(), 2u);
    // impact exists in both bundles; the app bundle comes first.
    EXPECT_EQ(output->made[0]->file, app / "impact.wav");
    EXPECT_EQ(output->made[1]->file, core / "sounds" / "catch.wav");
    EXPECT_TRUE(output->made[1]->playing);
    EXPECT_EQ(audioCount(), 2);
}

TEST_F(GlimmetSoundPlayerTest, MissingSoundIsSilentAndLoggedOncePerStem) {
    LogCapture log;
    auto player = makePlayer();
    // Three misses of one stem log a single line; a different stem logs its own line.
    for (int i = 0; i < 3; ++i) player.play("no-such-cue");
    player.play("other-missing", true, ResourceBundle(app.path()));
    EXPECT_TRUE(output->made.empty());
    EXPECT_EQ(audioPeak(), 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("no-such-cue"), std::string::npos);
    EXPECT_NE(log.lines[1].find("other-missing"), std::string::npos);
}

TEST_F(GlimmetSoundPlayerTest, FourthCueStopsTheOldestAndALateReportChangesNothing) {
    auto player = makePlayer();
    // Four plays against a limit of three: the oldest sound is stopped and its handler cleared.
    for (int i = 0; i < 4; ++i) player.play("impact");
    ASSERT_EQ(output->made.size(), 4u);
    EXPECT_TRUE(output->made[0]->stopped);
    EXPECT_FALSE(output->made[0]->handler);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(output->made[i]->stopped) << i;
    EXPECT_EQ(player.activeSoundCount(), 3u);
    EXPECT_EQ(audioCount(), 3);
    // The peak of 3 shows the ledger never counted four at once.
    EXPECT_EQ(audioPeak(), 3);

    output->made[0]->lastHandler();  // the dropped sound reports its end after all
    EXPECT_EQ(player.activeSoundCount(), 3u);
    EXPECT_EQ(audioCount(), 3);

    // A natural finish removes the sound without calling stop on it.
    output->made[2]->finish();
    EXPECT_EQ(player.activeSoundCount(), 2u);
    EXPECT_EQ(audioCount(), 2);
    EXPECT_FALSE(output->made[2]->stopped);
    // A second report for a sound already removed changes nothing.
    output->made[2]->lastHandler();
    EXPECT_EQ(player.activeSoundCount(), 2u);
}

TEST_F(GlimmetSoundPlayerTest, SoundsThatStoppedWithoutReportAreDroppedAtTheNextCue) {
    auto player = makePlayer();
    player.play("impact");
    player.play("impact");
    // Both sounds end without firing a handler; the next play sweeps them out.
    output->made[0]->playing = false;
    output->made[1]->playing = false;
    player.play("catch");
    EXPECT_EQ(player.activeSoundCount(), 1u);
    EXPECT_EQ(audioCount(), 1);
    // Swept sounds lose their handler but are not stopped, since they had already ended.
    EXPECT_FALSE(output->made[0]->handler);
    EXPECT_FALSE(output->made[0]->stopped);
}

TEST_F(GlimmetSoundPlayerTest, RefusedStartIsDroppedAtOnce) {
    auto player = makePlayer();
    // A sound that refuses to start is counted briefly, which gives a peak of 1, and is then
    // removed at once.
    output->refuseNext = true;
    player.play("impact");
    EXPECT_EQ(player.activeSoundCount(), 0u);
    EXPECT_EQ(audioCount(), 0);
    EXPECT_EQ(audioPeak(), 1);
    EXPECT_FALSE(output->made[0]->handler);
}

TEST_F(GlimmetSoundPlayerTest, FinishReportedOffTheMainThreadIsHandledOnIt) {
    auto player = makePlayer();
    player.play("impact");
    auto record = output->made[0];
    // The finish runs on another thread. The player takes it up on the main thread, so the count
    // changes only once events are processed.
    std::thread([record] { record->finish(); }).join();
    EXPECT_EQ(player.activeSoundCount(), 1u);  // not touched from the other thread
    QElapsedTimer waited;
    waited.start();
    while (player.activeSoundCount() != 0 && waited.elapsed() < 2000) QCoreApplication::processEvents();
    EXPECT_EQ(player.activeSoundCount(), 0u);
    EXPECT_EQ(audioCount(), 0);
}

TEST_F(GlimmetSoundPlayerTest, WithoutAnAudioDeviceCuesAreSilent) {
    // Runs only on machines without a default audio output.
    if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "this machine has an audio device";
    LogCapture log;
    // Uses the real Qt output instead of the recording one.
    GlimmetSoundPlayer player(std::make_shared<GlimmetQtSoundOutput>(), {ResourceBundle(app.path())},
                              [] { return true; }, *ledger);
    player.play("impact");
    player.play("wind-up");
    EXPECT_EQ(player.activeSoundCount(), 0u);
    EXPECT_EQ(audioPeak(), 0);
    ASSERT_EQ(log.lines.size(), 1u);  // the missing device, once, said by the sound module once loaded
    EXPECT_NE(log.lines[0].find("no audio output device"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace glimmets
