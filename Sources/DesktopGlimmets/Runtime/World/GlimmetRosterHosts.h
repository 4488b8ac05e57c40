#pragma once

#include "Catalog/GlimmetAppearancePreferences.h"
#include "Foundation/DesktopGeometry.h"

#include <memory>
#include <string>

namespace glimmets {

class GlimmetWindowController;

// The hosts through which joint acts make creatures appear, disappear or change species. The
// application owns the creature windows and implements them; the roster holds each weakly, and a
// caller that finds no host does nothing. Points are panel origins in desktop space; `near` is the
// host of the creature that asked. Main thread only.

class SurvivorZombieOutcomeHost {
public:
    virtual ~SurvivorZombieOutcomeHost() = default;
    virtual void convertSurvivorToZombie(const std::string& survivorSpeciesId, const std::string& zombieSpeciesId,
                                         DesktopPoint at, GlimmetArtVariant artVariant) = 0;
    virtual void convertZombieToSurvivor(const std::string& zombieSpeciesId, const std::string& survivorSpeciesId,
                                         DesktopPoint at, GlimmetArtVariant artVariant) = 0;
};

class ClownBalloonReleaseHost {
public:
    virtual ~ClownBalloonReleaseHost() = default;
    virtual bool isBalloonOccupyingDesktop() = 0;
    virtual void presentReleasedBalloon(DesktopPoint at) = 0;
};

class PeanutButterJellyTransformHost {
public:
    virtual ~PeanutButterJellyTransformHost() = default;
    virtual std::shared_ptr<GlimmetWindowController> presentCombinedPeanutButterJelly(DesktopPoint at) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensurePeanutButterJellyStandaloneVisible(
        const std::string& speciesId, DesktopPoint at) = 0;
    virtual bool canSummonPeanutButterJellyStandalone(const std::string& speciesId) = 0;
    // `at` is the combined panel's horizontal middle and bottom edge.
    virtual void presentSeparatedPeanutButterJelly(DesktopPoint at) = 0;
};

class DedazJoyrideSummonHost {
public:
    virtual ~DedazJoyrideSummonHost() = default;
    // Dedaz's joyride brings its own ride along; a host may prepare one beside Dedaz here.
    virtual void prepareJoyrideRide(GlimmetWindowController& near) = 0;
};

class ZuvudoBoneSpawnHost {
public:
    virtual ~ZuvudoBoneSpawnHost() = default;
    virtual std::shared_ptr<GlimmetWindowController> ensureGuideBoneVisible(GlimmetWindowController& near) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensureZuvudoBobbleheadVisible(GlimmetWindowController& near) = 0;
};

class BoosterRocketSummonHost {
public:
    virtual ~BoosterRocketSummonHost() = default;
    virtual std::shared_ptr<GlimmetWindowController> ensureBoosterRocketVisible(GlimmetWindowController& near) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensureBoosterSpringVisible(GlimmetWindowController& near) = 0;
};

}  // namespace glimmets
