#pragma once

#include "World/GlimmetReleaseCaptureOutcome.h"

#include <cstddef>

namespace glimmets {

// The interaction coordinators the roster runs, in the order of every pass over them. Each creature
// or interaction that brings a coordinator fills its slot; an empty slot is skipped.
enum class GlimmetInteractionCoordinatorSlot : std::size_t {
    dragonKnightBattle,
    vovadRazorFight,
    survivorPair,
    zombiePair,
    survivorZombie,
    pirateOctopus,
    bananaOwlPassBehind,
    worldObject,
    seaLionBall,
    cannonPayload,
    clownCannonCarry,
    clownPrank,
    monkeyBananaTree,
    zuvudoBoneFetch,
    peanutButterJelly,
    dedazJoyride,
    raridozOva,
    boosterRocket,
    zevirizPlaneJoyride,
    vuziSoapboxJoyride,
    abuelaSandalThrow,
    zuvaGlimmifier,
    vizudSnowToss,
    microScene,
    sillyBillyGroupStare,
    royalRivalry,
    greatYawn,
    silentAgreement,
    hissBattle,
    count
};

// The joint acts that may take a creature the user lets go, in the order they are offered. The
// first that takes it ends the release; the creature's model is then not thrown.
enum class GlimmetReleaseCaptureSlot : std::size_t {
    paratrooperC130Airdrop,
    clownBalloonReturn,
    seaLionBallCatch,
    cannonLoad,
    dedazJoyride,
    raridozOvaBoard,
    boosterRocketBoard,
    count
};

}  // namespace glimmets
