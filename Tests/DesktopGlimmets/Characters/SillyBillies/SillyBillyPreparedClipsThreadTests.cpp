// The prepared clips on their real lanes: preparations never hold the store's lock, the faint lane
// is serial and above the walk lane, and results land on the main thread; and the application's
// warm-up reaches the shared store.

#include "SillyBillyClipTestSupport.h"

#include "Runtime/Animation/GlimmetPixelArtWarmupTarget.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "TemporaryDirectory.h"

#include <QThread>
#include <atomic>
#include <future>
#include <vector>

using namespace sillybillytests;

namespace {

// One didPrepare signal as the receiver saw it: the species id, whether the slot ran on the
// application's main thread, and whether the store already answered isPrepared for that species
// when the slot ran.
struct Announcement {
    QString speciesID;
    bool onMainThread = false;
    bool storedWhenAnnounced = false;
};

}  // namespace

// Art is registered for the walk and faint of two species. The decode hook blocks only Nibbles'
// faint behind a gate, so the test can probe the store while one preparation is held.
TEST_F(SillyBillyPreparedClips, PreparationsRunOffTheLockOnTwoSerialLanesAndLandOnTheMainThread) {
    for (const char* species : {"sb-nibbles", "sb-plonk"}) {
        for (Kind kind : {Kind::walk, Kind::faint}) {
            const auto config = *Preparation::config(species, kind);
            // Stems are the species id, a dash and the kind's name, e.g. "sb-nibbles-faint". These
            // are the same strings the decode hook compares against. Each sheet has 8 × 8 frames
            // with a 6 × 7 body at (1, 1).
            putArt(config.speciesID + "-" + std::string(Preparation::toString(kind)),
                   sheetOf(config, 8, 8, [](int) { return QRect(1, 1, 6, 7); }));
        }
    }
    std::promise<void> gate;
    // Shared, so the decode hook can wait on it from a lane thread.
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> nibblesFaintStarted{false}, nibblesWalkStarted{false}, plonkFaintStarted{false};
    // -1 means no priority has been recorded yet. Each priority is read on the lane thread inside
    // decode.
    std::atomic<int> faintPriority{-1}, walkPriority{-1};
    Store::Options options;
    options.decode = [&](const std::string& stem) {
        if (stem == "sb-nibbles-faint") {
            faintPriority = QThread::currentThread()->priority();
            nibblesFaintStarted = true;
            opened.wait();
        }
        if (stem == "sb-nibbles-walk") {
            walkPriority = QThread::currentThread()->priority();
            nibblesWalkStarted = true;
        }
        if (stem == "sb-plonk-faint") plonkFaintStarted = true;
        return decode(stem);
    };
    // Calls the fixture's decode directly rather than the hook. Asking whether a sheet exists
    // therefore neither sets a start flag nor waits at the gate.
    options.hasResource = [&](const std::string& stem) { return decode(stem).has_value(); };
    options.memoryPressureReport.reset();
    auto threaded = std::make_unique<Store>(std::move(options));  // its own serial lanes

    std::vector<Announcement> announcements;
    QObject receiver;
    // The receiver lives on the test's thread, so a signal emitted from a lane is queued into this
    // thread's event loop. The slot records whether it really ran there. It also records whether
    // isPrepared already saw the clip, which shows the store is updated before the signal is sent.
    QObject::connect(threaded.get(), &Store::didPrepare, &receiver, [&](const QString& id) {
        announcements.push_back({id, QThread::currentThread() == QCoreApplication::instance()->thread(),
                                 threaded->isPrepared(id.toStdString(), Kind::faint) ||
                                     threaded->isPrepared(id.toStdString(), Kind::walk)});
    });

    // The first request for an unprepared frame returns null at once and queues the faint
    // preparation. That preparation then blocks in decode at the gate.
    EXPECT_EQ(threaded->frame("sb-nibbles", Kind::faint, 0), nullptr);
    ASSERT_TRUE(waitUntil([&] { return nibblesFaintStarted.load(); }));

    // While that preparation waits, every lookup answers at once.
    auto lookups = std::async(std::launch::async, [&] {
        threaded->lease("sb-nibbles");
        const bool answered = threaded->frame("sb-nibbles", Kind::faint, 0) == nullptr &&
                              !threaded->isPrepared("sb-nibbles", Kind::faint) &&
                              !threaded->firstFrameCanvas("sb-nibbles", Kind::faint);
        threaded->evictForMemoryPressure(true);
        threaded->release("sb-nibbles");
        return answered;
    });
    const bool answeredInTime = lookups.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answeredInTime) gate.set_value();
    ASSERT_TRUE(answeredInTime) << "a lookup waited for a preparation";
    EXPECT_TRUE(lookups.get());

    // The walk lane is a lane of its own; the faint lane takes one preparation at a time.
    threaded->frame("sb-nibbles", Kind::walk, 0);
    // The walk's decode starting while the faint is still blocked shows the walk runs on a
    // separate lane.
    EXPECT_TRUE(waitUntil([&] { return nibblesWalkStarted.load(); }));
    // Plonk's faint queues behind the blocked Nibbles faint. If its decode does not start within
    // 200 ms, the faint lane is taken to run one preparation at a time.
    threaded->frame("sb-plonk", Kind::faint, 0);
    EXPECT_FALSE(waitUntil([&] { return plonkFaintStarted.load(); }, std::chrono::milliseconds(200)))
        << "a second faint preparation ran beside the first";

    gate.set_value();
    // Opening the gate lets Nibbles' faint finish and Plonk's faint run. Three announcements are
    // expected: Nibbles twice (walk and faint) and Plonk once.
    ASSERT_TRUE(waitUntil([&] { return announcements.size() == 3; }));
    EXPECT_TRUE(threaded->isPrepared("sb-nibbles", Kind::faint));
    EXPECT_TRUE(threaded->isPrepared("sb-nibbles", Kind::walk));
    EXPECT_TRUE(threaded->isPrepared("sb-plonk", Kind::faint));
    for (const auto& announcement : announcements) {
        EXPECT_TRUE(announcement.onMainThread) << announcement.speciesID.toStdString();
        EXPECT_TRUE(announcement.storedWhenAnnounced) << announcement.speciesID.toStdString();
    }
    // Compared as QThread::Priority values read from each lane's own thread.
    EXPECT_GT(faintPriority.load(), walkPriority.load()) << "the click lane runs above the walk lane";
}

// A temporary bundle holds only Nibbles' walk sheet and idle image. The shared store is warmed
// through the application's warm-up target.
TEST_F(SillyBillyPreparedClips, AShownNibblesIsWarmedThroughTheApplicationWarmup) {
    glimmets::testsupport::TemporaryDirectory bundle;
    const auto walk = *Preparation::config("sb-nibbles", Kind::walk);
    glimmets::testsupport::writeImage(bundle / "sb-nibbles-walk.png",
                                      sheetOf(walk, 32, 40, [](int index) { return QRect(4, 10 + index % 2, 24, 28); }));
    glimmets::testsupport::writeImage(bundle / "sb-nibbles-idle.png", withBody(48, 36, QRect(10, 6, 24, 28)));
    glimmets::ModulePNG::useBundleRoot(bundle.path());

    auto& shared = Store::shared();
    Store::installWarmer(glimmets::GlimmetPixelArtWarmupTarget::shared());
    bool ready = false;
    QObject receiver;
    // Latches true on the first didPrepare for Nibbles. Signals for other species leave it
    // unchanged.
    QObject::connect(&shared, &Store::didPrepare, &receiver, [&](const QString& id) { ready = ready || id == "sb-nibbles"; });

    // An id the warm-up does not handle is refused with false.
    EXPECT_FALSE(glimmets::GlimmetPixelArtWarmupTarget::shared().warmPreparedClips("grok"));
    ASSERT_TRUE(glimmets::GlimmetPixelArtWarmupTarget::shared().warmPreparedClips("sb-nibbles"));
    ASSERT_TRUE(waitUntil([&] { return ready; }));
    EXPECT_TRUE(shared.isPrepared("sb-nibbles", Kind::walk));
    // The walk sheet's frames are 32 × 40, but the prepared frames report the idle image's 48 ×
    // 36.
    EXPECT_EQ(shared.firstFrameCanvas("sb-nibbles", Kind::walk), QSize(48, 36)) << "frames take the idle canvas";
    EXPECT_FALSE(shared.isPrepared("sb-nibbles", Kind::faint)) << "no faint sheet in this bundle";
    // With no faint sheet, the faint ends up neither prepared nor marked failed.
    EXPECT_FALSE(shared.isFailed("sb-nibbles", Kind::faint));
}
