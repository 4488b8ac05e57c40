/*
 * Implements the roster's weak slots for the species hosts and the survivor/zombie conversion
 * requests. Each setter stores a weak pointer and each getter locks it, so a getter answers null
 * once the application's host is destroyed or if it was never set. A conversion request reads the
 * creature's position store id, finds the other form, and hands the host that id together with the
 * creature's panel origin and art variant. Each skipped case writes a log line and returns without
 * calling any host.
 */
#include "Characters/SurvivorZombie/SurvivorZombieConversion.h"
#include "Foundation/Log.h"
#include "Runtime/Core/GlimmetAppearanceContentView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QWidget>

namespace glimmets {

namespace {

constexpr std::string_view component = "GlimmetRoster";

// Only appearance content views carry an art variant; any other view, or none at all, falls back
// to the original art.
GlimmetArtVariant artVariantOf(const GlimmetWindowController& controller) {
    const auto* view = dynamic_cast<const GlimmetAppearanceContentView*>(controller.contentView());
    return view ? view->artVariant() : GlimmetArtVariant::original;
}

// The top-left of the panel frame, which is the `at` point the hosts receive.
DesktopPoint originOf(const GlimmetWindowController& controller) {
    const DesktopRect frame = controller.panelFrame();
    return {frame.x, frame.y};
}

}  // namespace

// Stored weakly, so the roster never keeps the application's host alive.
void GlimmetRoster::setSurvivorZombieOutcomeHost(std::weak_ptr<SurvivorZombieOutcomeHost> host) {
    survivorZombieOutcomeHost_ = std::move(host);
}
std::shared_ptr<SurvivorZombieOutcomeHost> GlimmetRoster::survivorZombieOutcomeHost() const {
    return survivorZombieOutcomeHost_.lock();
}
void GlimmetRoster::setClownBalloonReleaseHost(std::weak_ptr<ClownBalloonReleaseHost> host) {
    clownBalloonReleaseHost_ = std::move(host);
}
std::shared_ptr<ClownBalloonReleaseHost> GlimmetRoster::clownBalloonReleaseHost() const {
    return clownBalloonReleaseHost_.lock();
}
void GlimmetRoster::setPeanutButterJellyTransformHost(std::weak_ptr<PeanutButterJellyTransformHost> host) {
    peanutButterJellyTransformHost_ = std::move(host);
}
std::shared_ptr<PeanutButterJellyTransformHost> GlimmetRoster::peanutButterJellyTransformHost() const {
    return peanutButterJellyTransformHost_.lock();
}
void GlimmetRoster::setDedazJoyrideSummonHost(std::weak_ptr<DedazJoyrideSummonHost> host) {
    dedazJoyrideSummonHost_ = std::move(host);
}
std::shared_ptr<DedazJoyrideSummonHost> GlimmetRoster::dedazJoyrideSummonHost() const {
    return dedazJoyrideSummonHost_.lock();
}
void GlimmetRoster::setZuvudoBoneSpawnHost(std::weak_ptr<ZuvudoBoneSpawnHost> host) {
    zuvudoBoneSpawnHost_ = std::move(host);
}
std::shared_ptr<ZuvudoBoneSpawnHost> GlimmetRoster::zuvudoBoneSpawnHost() const { return zuvudoBoneSpawnHost_.lock(); }
void GlimmetRoster::setBoosterRocketSummonHost(std::weak_ptr<BoosterRocketSummonHost> host) {
    boosterRocketSummonHost_ = std::move(host);
}
std::shared_ptr<BoosterRocketSummonHost> GlimmetRoster::boosterRocketSummonHost() const {
    return boosterRocketSummonHost_.lock();
}

// The zombie species comes from the conversion table keyed by the survivor's store id; a survivor
// with no entry is logged and left unchanged.
void GlimmetRoster::requestSurvivorConversion(GlimmetWindowController& survivor) {
    const std::string survivorId = survivor.positionStoreId();
    const std::optional<std::string_view> zombieId = SurvivorZombieConversion::zombieSpeciesId(survivorId);
    if (!zombieId) {
        logLine(component, "survivor conversion skipped: '" + survivorId + "' has no zombie form");
        return;
    }
    // Locked once and held in this local, so the host stays alive for the duration of the call
    // below.
    auto host = survivorZombieOutcomeHost();
    if (!host) {
        logLine(component, "survivor conversion skipped: no host for '" + survivorId + "'");
        return;
    }
    // Copied into a string because the host takes a const std::string reference and the log line
    // concatenates it.
    const std::string zombie(*zombieId);
    host->convertSurvivorToZombie(survivorId, zombie, originOf(survivor), artVariantOf(survivor));
    logLine(component, "survivor conversion: '" + survivorId + "' became '" + zombie + "'");
}

// Restoring relies on the survivor species the zombie recorded at conversion rather than on a
// table lookup, so a zombie that was never a survivor is skipped.
void GlimmetRoster::requestSurvivorRestore(GlimmetWindowController& zombie) {
    const std::string zombieId = zombie.positionStoreId();
    const std::optional<std::string> survivorId = zombie.convertedFromSurvivorSpeciesId();
    if (!survivorId) {
        logLine(component, "survivor restore skipped: '" + zombieId + "' was not made from a survivor");
        return;
    }
    auto host = survivorZombieOutcomeHost();
    if (!host) {
        logLine(component, "survivor restore skipped: no host for '" + zombieId + "'");
        return;
    }
    host->convertZombieToSurvivor(zombieId, *survivorId, originOf(zombie), artVariantOf(zombie));
    logLine(component, "survivor restore: '" + zombieId + "' became '" + *survivorId + "'");
}

}  // namespace glimmets
