#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/PreferencesSuite.h"
#include "Characters/Balloon/ClownBalloonReleaseHost.h"
#include "Characters/Booster/BoosterRocketSummonHost.h"
#include "Characters/Dedaz/DedazJoyrideSummonHost.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyTransformHost.h"
#include "Characters/SurvivorZombie/SurvivorZombieOutcomeHost.h"
#include "Characters/Zuvudo/ZuvudoBoneSpawnHost.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace glimmets {

class GlimmetBehavior;
class GlimmetStandalonePeanutButterJellyForm;
class GlimmetWindowController;

// The application's side of the roster's six hosts: for each joint act that makes a creature appear,
// disappear or change species, which creatures are put away, which one is spawned or shown again,
// where its panel goes and what its model is set to. It works on the application's table of window
// controllers only through the callbacks it is given. A species id, a refused spawn or a model of
// another kind that does not fit ends an operation quietly. Main thread only.
class GlimmetCreaturePresentationHost final : public SurvivorZombieOutcomeHost,
                                              public ClownBalloonReleaseHost,
                                              public PeanutButterJellyTransformHost,
                                              public DedazJoyrideSummonHost,
                                              public ZuvudoBoneSpawnHost,
                                              public BoosterRocketSummonHost {
public:
    using ControllerPointer = std::shared_ptr<GlimmetWindowController>;

    // What the application lends the hooks.
    struct Shell {
        // The species' controller in the table, shown or put away; none when the table has none.
        std::function<ControllerPointer(std::string_view id)> controller;
        // The spawn command with its commit run within the call: the gate (its refusal writes the
        // "spawn blocked" line), the catalogue definition, then the commit. The species' controller
        // afterwards, or none.
        std::function<ControllerPointer(const std::string& id)> spawnAtOnce;
        // The spawn gate, developer force off.
        std::function<bool(std::string_view id)> canSpawn;
        // A controller made from the catalogue definition and entered in the table, not shown, not
        // placed from a saved position and not noted in the recents; none without a definition.
        std::function<ControllerPointer(const std::string& id)> makeTemporaryForm;
        // The standard preferences (art variants and the pixel scale).
        std::shared_ptr<PreferencesSuite> defaults;
    };

    static constexpr DesktopSize survivorZombieFallbackSize{104, 144};
    static constexpr DesktopSize smallCreatureFallbackSize{104, 80};
    static constexpr DesktopSize rocketFallbackSize{148, 240};
    static constexpr DesktopSize springFallbackSize{216, 276};
    static constexpr DesktopPoint releasedBalloonVelocity{0, 55};
    // Between a summoned ride or bobblehead and the creature that called it.
    static constexpr double summonGap = 16;
    static constexpr double boneSideGap = 12;
    // Separated halves: each panel's middle this far from the combined form's middle, thrown apart.
    static constexpr double separationHalfSpacing = 36;
    static constexpr DesktopPoint separationVelocity{140, 190};

    explicit GlimmetCreaturePresentationHost(Shell shell);

    // SurvivorZombieOutcomeHost
    // The new form is shown before the old one is put away, so that a form that cannot be made (the
    // gate refuses it, say) costs the user no creature; the refusal is logged.
    bool convertSurvivorToZombie(const std::string& survivorSpeciesId, const std::string& zombieSpeciesId,
                                 DesktopPoint at, GlimmetArtVariant artVariant) override;
    bool convertZombieToSurvivor(const std::string& zombieSpeciesId, const std::string& survivorSpeciesId,
                                 DesktopPoint at, GlimmetArtVariant artVariant) override;

    // ClownBalloonReleaseHost
    bool isBalloonOccupyingDesktop() override;
    void presentReleasedBalloon(DesktopPoint at) override;

    // PeanutButterJellyTransformHost
    ControllerPointer presentCombinedPeanutButterJelly(DesktopPoint at) override;
    ControllerPointer ensurePeanutButterJellyStandaloneVisible(const std::string& speciesId, DesktopPoint at) override;
    bool canSummonPeanutButterJellyStandalone(const std::string& speciesId) override;
    bool presentSeparatedPeanutButterJelly(DesktopPoint at) override;

    // DedazJoyrideSummonHost: Dedaz's joyride needs nothing from the application, so nothing is done.
    void prepareJoyrideRide(GlimmetWindowController& near) override;

    // ZuvudoBoneSpawnHost
    ControllerPointer ensureGuideBoneVisible(GlimmetWindowController& near) override;
    ControllerPointer ensureZuvudoBobbleheadVisible(GlimmetWindowController& near) override;

    // BoosterRocketSummonHost
    ControllerPointer ensureBoosterRocketVisible(GlimmetWindowController& near) override;
    ControllerPointer ensureBoosterSpringVisible(GlimmetWindowController& near) override;

    // Where the bobblehead goes beside Zuvudo's panel: right of it, else left of it when the right
    // side crosses the visible frame (never left of that frame), then inside the frame vertically.
    static DesktopPoint bobbleheadOrigin(const DesktopRect& zuvudoFrame, DesktopSize size,
                                         const DesktopRect& visibleFrame);
    // The visible frame of the screen holding most of the panel, else of the main screen, else zero.
    static DesktopRect visibleFrameOf(const GlimmetWindowController& controller);

private:
    // The species' controller, made by the spawn command when the table has none.
    ControllerPointer spawned(const std::string& id);
    // The same, but none without a message while the gate refuses the species.
    ControllerPointer gatedSpawned(const std::string& id);
    ControllerPointer temporaryForm(const std::string& id);
    // The combined form's controller, made from its temporary definition when the table has none.
    ControllerPointer spawnTemporaryCombinedForm();
    // A standalone sandwich at rest, framed at the origin, thrown with the velocity and shown.
    static void tossFresh(GlimmetWindowController& standalone, GlimmetStandalonePeanutButterJellyForm& form,
                          DesktopPoint at, DesktopPoint velocity);
    void putAway(std::string_view id);
    // Stores the variant for the species, then spawns it and frames it at the origin in that variant;
    // not shown yet.
    ControllerPointer placeConverted(const std::string& id, DesktopPoint at, GlimmetArtVariant artVariant);
    ControllerPointer summonRide(
        const std::string& id, GlimmetWindowController& near, DesktopSize fallback,
        const std::function<bool(GlimmetBehavior&)>& isRide,
        const std::function<DesktopPoint(const DesktopRect& nearFrame, DesktopSize panelSize)>& place);
    ControllerPointer fetchGuideCompanion(
        const std::string& id, const std::function<bool(GlimmetBehavior&)>& isCompanion,
        const std::function<DesktopSize(GlimmetBehavior&)>& fallback,
        const std::function<DesktopPoint(const GlimmetWindowController& companion, DesktopSize size)>& place);

    Shell shell_;
};

}  // namespace glimmets
