#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// What the application shell does to a few species' models when a joint act makes them appear,
// disappear or change form. Each model implements its interface next to GlimmetBehavior; the shell
// finds it on a host's behaviour with dynamic_cast and leaves any other model alone.

// A zombie. Only zombies show the control that turns them back into the survivor they were made from.
class GlimmetZombieForm {
public:
    virtual ~GlimmetZombieForm() = default;
    // While the zombie lies buried its mound stands where the restore control would go.
    virtual bool isBurialMoundVisible() const = 0;
};

// The clown's balloon.
class GlimmetBalloonForm {
public:
    virtual ~GlimmetBalloonForm() = default;
    // The balloon floats off on its own at this velocity (its rising state).
    virtual void startRising(DesktopPoint velocity) = 0;
};

// Peanut butter and jelly joined into one creature.
class GlimmetCombinedPeanutButterJellyForm {
public:
    virtual ~GlimmetCombinedPeanutButterJellyForm() = default;
    // No motion, no flags, back to the first state; with the viraze asked for, the transform viraze
    // starts playing.
    virtual void resetAfterSpawn(bool playTransformViraze) = 0;
};

// Peanut butter or jelly on its own. A fresh one is sent off with GlimmetBehavior::release.
class GlimmetStandalonePeanutButterJellyForm {
public:
    virtual ~GlimmetStandalonePeanutButterJellyForm() = default;
    // No velocity, no flags, back to the first state.
    virtual void prepareForFreshSpawn() = 0;
};

// Rirarez's rocket ship.
class GlimmetBoosterRocketForm {
public:
    virtual ~GlimmetBoosterRocketForm() = default;
};

// A spring-mounted creature; only the one of Rirarez's identity serves as its spring.
class GlimmetSpringLoadedForm {
public:
    virtual ~GlimmetSpringLoadedForm() = default;
    virtual bool isBoosterSpring() const = 0;
};

// Zuvudo's guide bone.
class GlimmetGuideBoneForm {
public:
    virtual ~GlimmetGuideBoneForm() = default;
};

// A bobblehead figure.
class GlimmetBobbleheadForm {
public:
    virtual ~GlimmetBobbleheadForm() = default;
    // The size its geometry is drawn at; none when its geometry does not say.
    virtual std::optional<DesktopSize> designSize() const = 0;
};

}  // namespace glimmets
