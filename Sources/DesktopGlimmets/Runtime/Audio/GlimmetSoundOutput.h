#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace glimmets {

// One short sound made from a file, as the platform plays it.
class GlimmetSound {
public:
    virtual ~GlimmetSound() = default;

    // Starts playing from the beginning; false when the platform refuses.
    virtual bool play() = 0;
    // True from a successful start until the sound ends or is stopped.
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    // Called once when the sound ends by itself (or fails while playing), on whatever thread the
    // platform reports from. An empty handler clears it; after that nothing is called.
    virtual void setFinishedHandler(std::function<void()> handler) = 0;
};

// Where sounds are made: the audio device of the machine, or a recorder in tests.
class GlimmetSoundOutput {
public:
    virtual ~GlimmetSoundOutput() = default;

    // A sound that reads the file when it plays; none when no sound can be made (no audio device).
    virtual std::unique_ptr<GlimmetSound> makeSound(const std::filesystem::path& file) = 0;
};

}  // namespace glimmets
