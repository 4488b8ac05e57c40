#pragma once

#include "GlimmetSoundOutput.h"
#include "Rendering/GlimmetFailedKeyMemory.h"
#include "ResourceBundle.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace glimmets {

// Plays short creature sound cues by resource stem: "<stem>.wav" in a bundle's "sounds" folder,
// else at the bundle's top level. Each playing sound is kept until it ends and counted in the
// runtime ledger as one-shot audio; at most three are kept, so a fourth cue stops the oldest.
// A cue without a file is silent, and logged once per stem.
//
// Main thread only. Finish reports from other threads are handed to the main thread.
class GlimmetSoundPlayer {
public:
    static constexpr std::size_t maximumActiveSounds = 3;
    static constexpr int missingStemLogLimit = 64;

    // Whether the user's sound setting is on.
    using SoundEnabled = std::function<bool()>;

    // `bundles` are searched in order by `play(resourceStem)`. The ledger must outlive the player.
    GlimmetSoundPlayer(std::shared_ptr<GlimmetSoundOutput> output, std::vector<ResourceBundle> bundles,
                       SoundEnabled soundEnabled,
                       GlimmetRuntimeResourceLedger& ledger = GlimmetRuntimeResourceLedger::shared());
    ~GlimmetSoundPlayer();
    GlimmetSoundPlayer(const GlimmetSoundPlayer&) = delete;
    GlimmetSoundPlayer& operator=(const GlimmetSoundPlayer&) = delete;

    // The application's player, made on first use: the default audio output, the application's
    // bundle then the core bundle, and sound off until `setSoundEnabled` hands it the setting.
    static GlimmetSoundPlayer& shared();

    void setSoundEnabled(SoundEnabled soundEnabled);

    // Plays the stem from the player's bundles when the sound setting is on.
    void play(const std::string& resourceStem);
    // Plays the stem from one bundle when `soundEnabled`; nothing is looked up otherwise.
    void play(const std::string& resourceStem, bool soundEnabled, const ResourceBundle& bundle);

    std::size_t activeSoundCount() const { return active_.size(); }

    // The file a stem plays from in a bundle.
    static std::optional<std::filesystem::path> soundFile(const std::string& resourceStem,
                                                          const ResourceBundle& bundle);

private:
    struct ActiveSound {
        std::uint64_t id = 0;
        std::unique_ptr<GlimmetSound> sound;
        std::shared_ptr<GlimmetRuntimeResourceLease> lease;
    };

    void start(const std::filesystem::path& file);
    void reportMissing(const std::string& resourceStem);
    void pruneFinished();
    void soundDidFinish(std::uint64_t id);
    static void retire(ActiveSound& entry, bool stop);

    std::shared_ptr<GlimmetSoundOutput> output_;
    std::vector<ResourceBundle> bundles_;
    SoundEnabled soundEnabled_;
    GlimmetRuntimeResourceLedger& ledger_;
    std::unique_ptr<QObject> mainThreadContext_;  // queued finish reports die with it
    std::deque<ActiveSound> active_;               // oldest first
    std::uint64_t nextSoundID_ = 1;
    GlimmetFailedKeyMemory loggedMissingStems_{missingStemLogLimit};
};

}  // namespace glimmets
