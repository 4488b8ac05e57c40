#pragma once

#include "Interactions/MicroScenes/MicroSceneReservation.h"
#include "Interactions/MicroScenes/MicroSceneSession.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

class GlimmetDisplayClock;
class GlimmetRoster;
class GlimmetScreenSource;
class HeroBossMicroScenePresentation;
class LowBridgeMicroScenePresentation;
class MechClashDuelPresentation;
class NeonGauntletExteriorPresentation;
struct GlimmetScreen;

// The owner of the one short scripted scene that may run at a time, in the roster's micro-scene slot.
// Nothing in the application begins a scene, so it stays idle: it joins every pass and hears every
// notice and answers each with nothing to do. A running scene is kept honest every pass: reduced
// motion, a creature in the user's hands, gone or hidden, or on another display, or an area that no
// longer fits, cancels it. It advances the scene, feeds the progress to the scene's presentation and,
// once the scene has ended, takes the presentation down and frees everything. A scene without desktop
// creatures (the mech duel, the street scene) is advanced by its presentation's display-clock frames
// instead. Main thread only.
class MicroSceneCoordinator final : public GlimmetInteractionCoordinator {
public:
    using Participant = GlimmetInteractionParticipant;

    struct Environment {
        // The displays in the system's order and the main one; none means no display at all.
        const GlimmetScreenSource* screens = nullptr;
        // The desktop's reduce-motion setting as it stands; none reads as off.
        std::function<bool()> reduceMotion;
        // The clock the scenes without creatures run on.
        GlimmetDisplayClock* clock = nullptr;
    };

    // The running application's: its screens and clock, reduced motion from the shared snapshot.
    static Environment applicationEnvironment(const GlimmetScreenSource& screens, GlimmetDisplayClock& clock);
    // A new coordinator in the roster's slot, replacing (and releasing) any earlier one; creature views
    // tell the one in the slot of drags.
    static std::shared_ptr<MicroSceneCoordinator> installIn(GlimmetRoster& roster, Environment environment);
    // The coordinator in the roster's slot; none when the slot holds none.
    static MicroSceneCoordinator* installed(const GlimmetRoster& roster);
    // Made with its four presentations, which reach back to it for their clock frames.
    static std::shared_ptr<MicroSceneCoordinator> make(Environment environment);

    ~MicroSceneCoordinator() override;
    MicroSceneCoordinator(const MicroSceneCoordinator&) = delete;
    MicroSceneCoordinator& operator=(const MicroSceneCoordinator&) = delete;

    // The store id, "#" and the participant id: unique among live creatures, never reused.
    static std::string participantKey(const Participant& participant);
    // The first display whose frame holds the centre of the creature's panel.
    static std::optional<GlimmetScreen> displayOf(const Participant& participant, const GlimmetScreenSource& screens);
    // `differentDisplays` when two or more creatures do not share one display (or one has none).
    static std::optional<MicroSceneStartRejection> sameDisplayRejection(std::span<Participant* const> creatures,
                                                                        const GlimmetScreenSource* screens);

    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    // The scenes without creatures, from their presentations' clock frames.
    void advanceMechClashFromDisplayClock(double deltaTime);
    void advanceNeonGauntletExteriorFromDisplayClock(double deltaTime);

    const MicroSceneSession& session() const { return session_; }
    const MicroSceneReservationBudget& budget() const { return budget_; }
    const std::map<std::string, std::shared_ptr<Participant>, std::less<>>& reservedControllers() const {
        return reservedControllers_;
    }
    const std::optional<DesktopRect>& acceptedSceneRect() const { return acceptedSceneRect_; }
    const std::optional<std::string>& cadenceOwnerToken() const { return cadenceOwnerToken_; }
    LowBridgeMicroScenePresentation& lowBridgePresentation() const { return *lowBridgePresentation_; }
    HeroBossMicroScenePresentation& heroBossPresentation() const { return *heroBossPresentation_; }
    MechClashDuelPresentation& mechClashPresentation() const { return *mechClashPresentation_; }
    NeonGauntletExteriorPresentation& neonGauntletExteriorPresentation() const { return *neonGauntletExteriorPresentation_; }
    // How the last scene ended, kept for diagnostics only; none before the first ending.
    const std::optional<MicroSceneTerminal>& lastTerminal() const { return lastTerminal_; }

private:
    friend class MicroSceneTestStarter;

    explicit MicroSceneCoordinator(Environment environment);

    bool isExteriorScene() const;
    bool reduceMotion() const { return environment_.reduceMotion && environment_.reduceMotion(); }
    bool reservedParticipantsStillPresent(std::span<Participant* const> participants) const;
    bool acceptedSceneStillFitsCurrentDisplay() const;
    void presentProgress();
    void cancel(MicroSceneCancelReason reason);
    bool isReserved(const Participant& participant) const;
    void finishTerminalCleanup();

    Environment environment_;
    MicroSceneSession session_;
    MicroSceneReservationBudget budget_;
    std::map<std::string, std::shared_ptr<Participant>, std::less<>> reservedControllers_;
    std::optional<DesktopRect> acceptedSceneRect_;
    std::optional<std::string> cadenceOwnerToken_;
    std::unique_ptr<LowBridgeMicroScenePresentation> lowBridgePresentation_;
    std::unique_ptr<HeroBossMicroScenePresentation> heroBossPresentation_;
    std::shared_ptr<MechClashDuelPresentation> mechClashPresentation_;
    std::shared_ptr<NeonGauntletExteriorPresentation> neonGauntletExteriorPresentation_;
    std::optional<MicroSceneTerminal> lastTerminal_;
};

}  // namespace glimmets
