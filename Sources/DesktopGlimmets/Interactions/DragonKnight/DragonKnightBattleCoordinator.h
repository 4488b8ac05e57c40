#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/InteractionHosts.h"
#include "Runtime/GlimmetRuntimeAdmissionPolicy.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>
#include <memory>

namespace glimmets {

class DragonFireEffect;
class GlimmetRoster;

// The grown-up Dragon's battle with the Knight: an adult within reach hovers beside the knight and breathes
// fire at it; the knight plants itself and blocks, and after three blocked blasts slashes and wins, and the
// dragon is put away. The dragon is the driven creature; the knight is steered through its model. Leaving
// the reach pauses the battle with its count; a grab, a removal, a dragon that is no adult or a knight out
// of reach resets it. Main thread only.
class DragonKnightBattleCoordinator final : public GlimmetInteractionCoordinator {
public:
    // The fire-breath overlay, shown above a parent creature's panel between two screen points.
    class Fire {
    public:
        virtual ~Fire() = default;
        virtual void show(DesktopPoint from, DesktopPoint to, GlimmetInteractionParticipant& parent, bool degraded) = 0;
        virtual void hide() = 0;
        // The overlay itself, where there is one.
        virtual DragonFireEffect* effect() { return nullptr; }
    };
    using Admission = std::function<GlimmetRuntimeAdmissionOutcome()>;

    static constexpr double maxAttackDistance = 560;
    static constexpr double standoff = 210;
    static constexpr double hoverLift = 86;
    static constexpr int blocksToWin = 3;
    // Within this horizontal distance the dragon keeps the side it chose.
    static constexpr double sideKeepDistance = 36;
    // No blast starts closer than this.
    static constexpr double minimumBlastDistance = 151.2;
    // The share of the way to its goal the dragon covers each tick.
    static constexpr double approachFraction = 0.22;

    // Empty parts are the application's: the dragon's fire effect over the window controllers, the shared
    // resource ledger's answer for an optional ambient overlay.
    explicit DragonKnightBattleCoordinator(std::shared_ptr<Fire> fire = nullptr, Admission admission = {},
                                           std::shared_ptr<InteractionHosts> hosts = nullptr);

    static void installIn(GlimmetRoster& roster);
    static DragonKnightBattleCoordinator* installed(const GlimmetRoster& roster);

    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    double side() const { return side_; }
    bool isSideLocked() const { return sideLocked_; }
    int blocksLanded() const { return blocksLanded_; }
    bool isResolved() const { return resolved_; }
    Fire& fire() const { return *fire_; }

private:
    void resetBattle();
    void keepStandoff(GlimmetInteractionParticipant& dragon, DesktopPoint dragonCenter, DesktopPoint knightCenter);
    // Shows the fire when the ledger admits it; answers whether it is shown.
    bool showFire(GlimmetInteractionParticipant& dragon, const GlimmetInteractionParticipant& knight);

    std::shared_ptr<Fire> fire_;
    Admission admission_;
    std::shared_ptr<InteractionHosts> hosts_;
    double side_ = 1;
    bool sideLocked_ = false;
    int blocksLanded_ = 0;
    bool resolved_ = false;
};

}  // namespace glimmets
