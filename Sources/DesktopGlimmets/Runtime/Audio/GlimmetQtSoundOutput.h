#pragma once

#include "GlimmetSoundOutput.h"

namespace glimmets {

// Sounds through Qt Multimedia on the default audio output. Without an audio device it makes no
// sounds (saying so once in the log), so cues are silent rather than failing. Main thread only;
// Qt Multimedia is first touched when the first sound is asked for.
class GlimmetQtSoundOutput final : public GlimmetSoundOutput {
public:
    std::unique_ptr<GlimmetSound> makeSound(const std::filesystem::path& file) override;

private:
    bool reportedNoDevice_ = false;
};

}  // namespace glimmets
