#pragma once

#include "Characters/SillyBillies/BiscuitModel.h"
#include "Characters/SillyBillies/SillyBillyGoats.h"

#include <optional>
#include <string_view>
#include <variant>

namespace glimmets {

class GlimmetInteractionParticipant;

// The goat model behind a participant, whichever of the six floor goats it is, as the goats' group gags
// read and move it. The shared phases (idle, walking, grabbed, flying, landing, fainting, then the goat's
// own beats) are numbered alike in every goat's states.
class SillyBillyFloorGoat {
public:
    // None for a participant whose model is no floor goat; one type test for any other model.
    static std::optional<SillyBillyFloorGoat> of(const GlimmetInteractionParticipant& participant);

    std::string_view speciesID() const;
    int phase() const;
    bool isIdle() const { return phase() == SillyBillyPhase::idle; }
    bool isGrabbed() const { return phase() == SillyBillyPhase::grabbed; }
    bool isFainting() const { return phase() == SillyBillyPhase::fainting; }
    // Biscuit busy with his hop onto a bale.
    bool isMidBale() const;
    // Starts the model's faint; false when the goat cannot faint now.
    bool beginClickFaint() const;
    // Turns the goat right for a positive direction, left for a negative one; 0 keeps its facing.
    void face(double horizontalDirection) const;
    double facing() const;

    // The user drags it or a magnet holds it.
    static bool isHandled(const GlimmetInteractionParticipant& participant);

private:
    using Model = std::variant<BiscuitModel*, EarlModel*, NibblesModel*, PlonkModel*, StumpsModel*, TippyModel*>;
    explicit SillyBillyFloorGoat(Model model) : model_(model) {}

    Model model_;
};

}  // namespace glimmets
