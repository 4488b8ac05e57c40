#pragma once

#include "Characters/Zuva/ZuvaGlimmifierOverlays.h"
#include "Motion/MotionMath.h"
#include "Runtime/GlimmetRuntimeAdmissionPolicy.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class GlimmetRoster;
class ZuvaModel;

// Zuva's glimmifier gag. Whenever Zuva may fire it aims at the nearest free creature within 320
// points (the model rolls whether it fires and plays the ray gun), shows the beam while frames 5 and 6
// play, and at the impact applies the shot once: a top hat on Viraze for 180 s, else balloons that lift
// the target (or, on a misfire, Zuva) to the top of the screen until it lands or the user clicks the
// balloons. The hat and the balloons follow their creatures. One shot and one ride at a time; the
// creatures are held weakly. Main thread only.
class ZuvaGlimmifierCoordinator final : public GlimmetInteractionCoordinator {
public:
    // The balloon ride's marks on a creature's host. The application's are the creature hosts' balloon
    // carries; tests bring their own.
    class BalloonCarriers {
    public:
        virtual ~BalloonCarriers() = default;
        // Carried creatures are left out of collisions; rising ones climb every frame and call
        // `onFrame` after each of their frames (none: no callback).
        virtual void setCarried(GlimmetInteractionParticipant& creature, bool carried, bool rising,
                                std::function<void()> onFrame) = 0;
        virtual void setRising(GlimmetInteractionParticipant& creature, bool rising) = 0;
    };

    // What the coordinator reads of the process; every member left empty takes the application's.
    struct Services {
        std::shared_ptr<BalloonCarriers> carriers;
        GlimmetRuntimeResourceLedger* ledger = nullptr;
        // The overlays' admission; the ledger's evaluation of an overlay request when empty.
        std::function<GlimmetRuntimeAdmissionOutcome()> admission;
        // The reduce-motion setting; the shared accessibility reader when empty.
        std::function<bool()> reduceMotion;
        // Uniform in [0, 1); the system generator when empty.
        UnitRandom random;
        // The size of a named image from the resource index; none when there is no such image.
        std::function<std::optional<DesktopSize>(const std::string& stem)> imageSize;
    };

    static constexpr const char* hatSheetStem = "viraze-glimmifier-hat-sheet";
    static constexpr const char* topHatStem = "zuva-top-hat";
    static constexpr DesktopSize virazeArtFallback{878, 776};
    // The head top in Viraze's idle art, as a share of its height, and the hat's overlap of it.
    static constexpr double virazeHeadTopFraction = 159.0 / 194.0;
    static constexpr double hatOverlapFraction = 71.0 / 222.0;
    static constexpr const char* balloonSpeciesId = "balloon";

    ZuvaGlimmifierCoordinator();
    explicit ZuvaGlimmifierCoordinator(Services services);
    ~ZuvaGlimmifierCoordinator() override;

    // Fills the roster's glimmifier slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster);
    static ZuvaGlimmifierCoordinator* installed(const GlimmetRoster& roster);

    // GlimmetInteractionCoordinator
    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const>) override {}
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    // The balloons' click: the lifted creature falls from −40 points/s without them.
    void letGoOfBalloons();

    GlimmetInteractionParticipant* target() const { return target_.get(); }
    GlimmetInteractionParticipant* lifted() const { return lifted_.get(); }
    bool balloonLetGo() const { return balloonLetGo_; }
    bool beamDegraded() const { return beamDegraded_; }
    const ZuvaGlimmifierBeam& beam() const { return *beam_; }
    const ZuvaTopHatOverlay& topHat() const { return *topHat_; }
    ZuvaBalloonLiftOverlay& balloon() const { return *balloon_; }

private:
    void syncTopHat();
    void syncBalloon();
    void updateBeam(const ZuvaModel& model, GlimmetInteractionParticipant& zuva);
    void applyShot(GlimmetInteractionParticipant& zuva);
    void beginBalloonRise(GlimmetInteractionParticipant& creature);
    void releaseLifted();
    void endBalloonRide();
    void clearTargetGag();
    bool admitted(bool* degraded);
    DesktopSize artSize(const std::string& stem, DesktopSize fallback) const;

    Services services_;
    std::unique_ptr<ZuvaGlimmifierBeam> beam_;
    std::unique_ptr<ZuvaTopHatOverlay> topHat_;
    std::unique_ptr<ZuvaBalloonLiftOverlay> balloon_;
    GlimmetParticipantHandle target_;
    GlimmetParticipantHandle lifted_;
    bool balloonLetGo_ = false;
    bool impactApplied_ = false;
    bool beamDegraded_ = false;
    // Held weakly by the callbacks the coordinator hands out.
    std::shared_ptr<ZuvaGlimmifierCoordinator*> self_;
};

}  // namespace glimmets
