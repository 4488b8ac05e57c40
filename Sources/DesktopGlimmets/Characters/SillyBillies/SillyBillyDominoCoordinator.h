#pragma once

#include "Characters/SillyBillies/SillyBillyDomino.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class GlimmetInteractionParticipant;

// The domino faint on the desktop: when Tippy faints on his own account, the nearest goat that can
// still faint follows 0.48 s later, then the one nearest to that, each goat once per chain. The rules
// pick the goats; this reads the live goats every world pass, notices the faint, keeps the chain and
// makes each goat faint through its model when its turn comes. The goats' hook of the roster's world
// pass runs it first, before the hay-bale beat and the coordinators. Main thread only.
class SillyBillyDominoCoordinator {
public:
    using ReducedMotion = std::function<bool()>;

    // Without a reader, the desktop's reduce-motion setting.
    explicit SillyBillyDominoCoordinator(ReducedMotion reducedMotion = {});

    // One world pass over the live creatures that are not paused for a photo; `deltaTime` is the
    // frame's step in seconds.
    void tickFrame(std::span<GlimmetInteractionParticipant* const> participants, double deltaTime);

    const SillyBillyDominoClock& clock() const { return clock_; }
    const SillyBillyDomino::IDSet& chainIDs() const { return chainIDs_; }

private:
    struct FloorGoat {
        GlimmetInteractionParticipant* controller = nullptr;
        SillyBillyGoatID id;
        std::string_view speciesID;
        SillyBillyDominoAvailability availability = SillyBillyDominoAvailability::blocked;
        bool isFainting = false;
        double floorX = 0;
        double floorY = 0;
    };

    void floorGoats(std::span<GlimmetInteractionParticipant* const> participants);
    void noteTippyFaintBegins();
    void deliverFaint(const SillyBillyGoatID& neighborID);
    void continueChain(const SillyBillyGoatID& afterID);
    // Picks the next goat from the point and arms the clock for it; false when none is left.
    bool armNext(std::string_view sourceID, double floorX, double floorY, bool reducedMotion);
    const FloorGoat* goat(std::string_view id) const;

    SillyBillyDominoClock clock_;
    SillyBillyDomino::IDSet faintingTippyIDs_;
    SillyBillyDomino::IDSet chainIDs_;
    SillyBillyDomino::IDSet dominoCausedFaintIDs_;
    ReducedMotion reducedMotion_;
    // This pass's goats and the rules' view of them, kept so that a warm pass does not allocate.
    std::vector<FloorGoat> goats_;
    std::size_t goatCount_ = 0;
    std::vector<SillyBillyDominoCandidate> candidates_;
};

}  // namespace glimmets
