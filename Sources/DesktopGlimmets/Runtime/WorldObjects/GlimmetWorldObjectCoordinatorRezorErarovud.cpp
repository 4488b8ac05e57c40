// The penguins' props: each penguin may have its one signature prop, which the user places (or, for
// the snowball, tosses), drags and removes; the world pass moves, ages and syncs them.

#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectFamily.h"

#include "Catalog/GlimmetPackIdentities.h"
#include "WorldObjects/GlimmetRezorErarovudProps.h"

namespace glimmets {

namespace {

using K = GlimmetWorldObjectKind;
namespace Props = GlimmetRezorErarovudProps;

bool isSignatureKind(const GlimmetInteractionParticipant& creature, K kind) {
    return RezorErarovudIdentity::signatureWorldObjectKind(creature.positionStoreId()) == kind;
}

}  // namespace

// Only the penguins have signature props; each registers its model with a facing reader. A model of a
// prop family that happens to carry a penguin's id throws facing right, as any other model does.
double GlimmetWorldObjectCoordinator::sillyPenguinFacing(const Creature& creature) const {
    if (GlimmetWorldObjectFamilies::shared().slotOf(modelClass(creature))) return 1.0;
    return GlimmetWorldObjectModelClasses::facing(creature.behavior()).value_or(1.0);
}

bool GlimmetWorldObjectCoordinator::placeRezorErarovudProp(GlimmetWorldObjectKind kind, Creature& near,
                                                           GlimmetWorldObjectOrigin origin,
                                                           std::optional<DesktopPoint> screenPoint) {
    if (!Props::isRezorErarovudKind(kind) || kind == K::snowball || !isSignatureKind(near, kind)) return false;
    const std::string& ownerId = near.positionStoreId();
    if (hasLiveObject(kind, ownerId)) return false;
    const DesktopRect panel = near.panelFrame();
    const DesktopPoint anchor = screenPoint.value_or(DesktopPoint{panel.midX(), panel.minY()});
    const DesktopSize size = designSize(kind).value_or(DesktopSize{48, 48});
    const DesktopRect frame = userPlacedFloorFrame(size, anchor, near);
    storeObject(kind, ownerId, origin, frame, Props::initialVelocity(kind, sillyPenguinFacing(near)),
                Props::initialLife(kind), 0);
    // A new fish first twitches a whole twitch time after it was placed.
    if (kind == K::littleFish) ambientElapsedByOwner_[ownerId][K::littleFish] = 0;
    syncHost(near);
    return true;
}

bool GlimmetWorldObjectCoordinator::tossSnowball(Creature& near, GlimmetWorldObjectOrigin origin,
                                                 GlimmetWorldObjectKind kind) {
    if (kind != K::snowball || !isSignatureKind(near, K::snowball)) return false;
    const std::string& ownerId = near.positionStoreId();
    if (hasLiveObject(K::snowball, ownerId)) return false;
    const double facing = sillyPenguinFacing(near);
    const DesktopRect frame = Props::snowballFrame(near.panelFrame(), visibleFrame(near, 300, 300), facing);
    storeObject(K::snowball, ownerId, origin, frame, Props::initialVelocity(K::snowball, facing),
                Props::snowballLifetime, 0);
    syncHost(near);
    return true;
}

bool GlimmetWorldObjectCoordinator::tickRezorErarovud(const Creature& source, const std::string& ownerId,
                                                      double deltaTime) {
    advanceObjects(source, ownerId, deltaTime);
    stepIceBlockGlide(source, ownerId, deltaTime);
    stepLittleFishPresentation(ownerId, deltaTime);
    syncHost(source);
    return false;
}

void GlimmetWorldObjectCoordinator::stepIceBlockGlide(const Creature& source, const std::string& ownerId,
                                                      double deltaTime) {
    if (!(deltaTime > 0)) return;
    GlimmetWorldObject* block = firstObject(ownerId, K::iceBlock);
    if (!block) return;
    const auto glide = Props::iceBlockGlide(block->frame, block->velocity, visibleFrame(source, 200, 0), deltaTime);
    block->frame = glide.frame;
    block->velocity = glide.velocity;
}

void GlimmetWorldObjectCoordinator::stepLittleFishPresentation(const std::string& ownerId, double deltaTime) {
    if (!(deltaTime > 0)) return;
    GlimmetWorldObject* fish = firstObject(ownerId, K::littleFish);
    if (!fish) return;
    // The owner's ambient clock of the kind is the twitch clock: penguins spawn nothing on their own.
    double& clock = ambientElapsedByOwner_[ownerId][K::littleFish];
    clock += deltaTime;
    fish->presentationVariant = Props::littleFishVariant(clock);
}

}  // namespace glimmets
