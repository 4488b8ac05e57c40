/*
 * Plays a cue by finding its wav file in the bundles, making a sound from the output, and keeping
 * it in a deque of at most three, each with a ledger lease. A sound leaves the deque in one of
 * three ways: through its finished handler, which is moved onto the main thread through a QObject
 * context; through the prune run before each new start; or by eviction as the oldest. Every way
 * goes through retire, which clears the handler and releases the lease.
 */
#include "GlimmetSoundPlayer.h"

#include "Foundation/Log.h"
#include "GlimmetQtSoundOutput.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <algorithm>
#include <utility>
#include <variant>

namespace glimmets {

namespace {

constexpr const char* soundExtension = "wav";
constexpr const char* soundsFolder = "sounds";

}  // namespace

GlimmetSoundPlayer::GlimmetSoundPlayer(std::shared_ptr<GlimmetSoundOutput> output, std::vector<ResourceBundle> bundles,
                                       SoundEnabled soundEnabled, GlimmetRuntimeResourceLedger& ledger)
    : output_(std::move(output)),
      bundles_(std::move(bundles)),
      soundEnabled_(std::move(soundEnabled)),
      ledger_(ledger),
      mainThreadContext_(std::make_unique<QObject>()) {}

GlimmetSoundPlayer::~GlimmetSoundPlayer() {
    // Clears each handler and stops each sound, so no finish report from the platform reaches a
    // destroyed player.
    for (auto& entry : active_) retire(entry, true);
}

GlimmetSoundPlayer& GlimmetSoundPlayer::shared() {
    // Never destroyed: sounds may still be playing when the process ends.
    static GlimmetSoundPlayer* player = [] {
        std::vector<ResourceBundle> bundles;
        for (const char* name : {ResourceBundle::appBundleName, ResourceBundle::coreBundleName}) {
            auto located = ResourceBundle::locate(name);
            if (auto* bundle = std::get_if<ResourceBundle>(&located)) bundles.push_back(std::move(*bundle));
        }
        // With a null enabled function, play(resourceStem) returns at once until setSoundEnabled
        // supplies one.
        return new GlimmetSoundPlayer(std::make_shared<GlimmetQtSoundOutput>(), std::move(bundles), nullptr);
    }();
    return *player;
}

void GlimmetSoundPlayer::setSoundEnabled(SoundEnabled soundEnabled) { soundEnabled_ = std::move(soundEnabled); }

std::optional<std::filesystem::path> GlimmetSoundPlayer::soundFile(const std::string& resourceStem,
                                                                   const ResourceBundle& bundle) {
    // The "sounds" sub-folder is searched first, by treating it as a bundle root of its own.
    if (auto inSounds = ResourceBundle(bundle.root() / soundsFolder).path(resourceStem, soundExtension)) {
        return inSounds;
    }
    // The bundle's lookup also searches sub-folders; only its top level counts here.
    auto anywhere = bundle.path(resourceStem, soundExtension);
    // A hit in a deeper folder, such as root/extra/chirp.wav, is rejected; only root/chirp.wav is
    // accepted here.
    if (anywhere && anywhere->parent_path() == bundle.root()) return anywhere;
    return std::nullopt;
}

void GlimmetSoundPlayer::play(const std::string& resourceStem) {
    if (!soundEnabled_ || !soundEnabled_()) return;
    for (const auto& bundle : bundles_) {
        // The first bundle that has the file wins, and later bundles are not tried.
        if (auto file = soundFile(resourceStem, bundle)) {
            start(*file);
            return;
        }
    }
    reportMissing(resourceStem);
}

void GlimmetSoundPlayer::play(const std::string& resourceStem, bool soundEnabled, const ResourceBundle& bundle) {
    if (!soundEnabled) return;
    if (auto file = soundFile(resourceStem, bundle)) {
        start(*file);
    } else {
        reportMissing(resourceStem);
    }
}

void GlimmetSoundPlayer::start(const std::filesystem::path& file) {
    std::unique_ptr<GlimmetSound> sound = output_ ? output_->makeSound(file) : nullptr;
    // Without a sound, nothing enters the deque and no lease is taken.
    if (!sound) return;
    pruneFinished();
    // Pruning first frees the slots of sounds that have already ended, so only a playing sound is
    // evicted. With three playing, the oldest is stopped to make room for the fourth.
    if (active_.size() >= maximumActiveSounds) {
        ActiveSound oldest = std::move(active_.front());
        active_.pop_front();
        retire(oldest, true);
    }
    const std::uint64_t id = nextSoundID_++;
    QObject* context = mainThreadContext_.get();
    // Ids are never reused, so a report queued before a sound was evicted or pruned finds no entry
    // and does nothing.
    sound->setFinishedHandler([this, context, id] {
        if (QThread::currentThread() == context->thread()) {
            soundDidFinish(id);
        } else {
            QMetaObject::invokeMethod(context, [this, id] { soundDidFinish(id); }, Qt::QueuedConnection);
        }
    });
    active_.push_back(ActiveSound{id, std::move(sound), ledger_.acquire(GlimmetRuntimeResourceKind::oneShotAudio)});
    // A refused start is retired at once along the normal finish path, which gives back its lease.
    if (!active_.back().sound->play()) soundDidFinish(id);
}

void GlimmetSoundPlayer::reportMissing(const std::string& resourceStem) {
    // Only the first cue for a stem is logged while the memory still holds that stem.
    if (loggedMissingStems_.contains(resourceStem)) return;
    loggedMissingStems_.remember(resourceStem);
    logLine("GlimmetSoundPlayer", "no sound resource \"" + resourceStem + "\"; the cue is silent");
}

void GlimmetSoundPlayer::pruneFinished() {
    std::erase_if(active_, [](ActiveSound& entry) {
        if (entry.sound->isPlaying()) return false;
        retire(entry, false);
        return true;
    });
}

void GlimmetSoundPlayer::soundDidFinish(std::uint64_t id) {
    auto found = std::find_if(active_.begin(), active_.end(), [id](const ActiveSound& entry) { return entry.id == id; });
    if (found == active_.end()) return;
    // The entry is moved out before it is erased, so retire works on an entry the deque no longer
    // holds.
    ActiveSound finished = std::move(*found);
    active_.erase(found);
    retire(finished, false);
}

void GlimmetSoundPlayer::retire(ActiveSound& entry, bool stop) {
    // The handler is cleared before stop, so any report raised by stopping cannot reach the
    // player.
    entry.sound->setFinishedHandler(nullptr);
    if (stop) entry.sound->stop();
    entry.lease->release();
}

}  // namespace glimmets
