#pragma once

#include "Characters/PetsMarmalade/PetModel.h"
#include "Rendering/GlimmetAnimationPlayer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Chooses which of Marmalade's clips plays from the model state its view copies in: the walk, the idle
// frame with its timed beats (a blink, and every third beat the six-pose personality routine), the
// one-shot landing pose after a flight, a click blink, and the static held and thrown poses. One per
// cat view; never sees the model.
class PetAnimationPresenter {
public:
    // Either an animated frame id or the name of a static picture. The presenter's names are the cat's
    // fixed frame and picture names, which live as long as the program, so a presentation is copied and
    // kept for free; equal when the kind and the name's text are equal.
    struct Presentation {
        enum class Kind : std::uint8_t { animated, staticAsset };
        Kind kind = Kind::staticAsset;
        std::string_view name;

        static constexpr Presentation animated(std::string_view frameID) { return {Kind::animated, frameID}; }
        static constexpr Presentation staticAsset(std::string_view name) { return {Kind::staticAsset, name}; }
        bool operator==(const Presentation&) const = default;
    };

    static constexpr std::string_view grabbedAsset = "pets-marmalade-grabbed";
    static constexpr std::string_view flyingAsset = "pets-marmalade-flying";
    static constexpr std::string_view idleAsset = "pets-marmalade-idle-00";
    static constexpr std::string_view walkAsset = "pets-marmalade-walk-00";

    PetAnimationPresenter() = default;

    std::optional<GlimmetAnimationClipID> currentClipID() const;
    Presentation presentation() const;
    // The view calls this whenever the state, facing or click blink it copies from the model changes.
    void apply(PetState state, bool treatAsFreshSelection, bool clickBlink);
    // Once per display frame; whether the drawn frame may have changed. A negative or non-finite step is
    // ignored. Allocates nothing while a clip plays on.
    bool advance(double deltaTime);
    // Seconds of advances until the drawn frame may change; infinity for a still picture.
    double secondsUntilChange() const;

    int sitIdleBeatCount() const { return sitIdleBeatCount_; }

private:
    enum class Visual : std::uint8_t { none, walk, idle, blink, land, personality, staticGrabbed, staticFlying };

    void play(const GlimmetAnimationClip& clip);
    void selectSitting();

    GlimmetAnimationPlayer player_;
    std::optional<PetState> previousState_;
    Visual visual_ = Visual::none;
    double idleEligibleElapsed_ = 0;
    // Beats count across walks, flights and holds; only a fresh selection resets them.
    int sitIdleBeatCount_ = 0;
    bool clickBlinkHold_ = false;
};

}  // namespace glimmets
