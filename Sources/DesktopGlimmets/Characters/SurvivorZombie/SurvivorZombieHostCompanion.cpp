#include "Characters/SurvivorZombie/SurvivorZombieHostCompanion.h"

#include "Characters/SurvivorZombie/GlimmetSurvivorRestoreControl.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QWidget>

namespace glimmets {

SurvivorZombieHostCompanion& SurvivorZombieHostCompanion::of(GlimmetWindowController& host) {
    if (auto* marks = host.companion<SurvivorZombieHostCompanion>()) return *marks;
    auto marks = std::make_unique<SurvivorZombieHostCompanion>();
    auto& attached = *marks;
    host.addCompanion(std::move(marks));
    return attached;
}

void SurvivorZombieHostCompanion::hostDidShow(GlimmetWindowController& host) {
    if (convertedFromSurvivorSpeciesId_) setSurvivorRestoreVisible(host, true);
}

void SurvivorZombieHostCompanion::setSurvivorRestoreVisible(GlimmetWindowController& host, bool visible) {
    const auto* zombie = dynamic_cast<const GlimmetZombieForm*>(&host.behavior());
    if (!zombie) return;
    auto* control = dynamic_cast<GlimmetSurvivorRestoreControl*>(host.contentView());
    if (!visible) {
        survivorRestoreVisible_ = false;
        if (control && !survivorSaveVisible_) control->setSurvivorRestoreControlVisible(false, {});
        return;
    }
    if (!convertedFromSurvivorSpeciesId_ || zombie->isBurialMoundVisible()) return;
    survivorRestoreVisible_ = true;
    if (control) control->setSurvivorRestoreControlVisible(true, *convertedFromSurvivorSpeciesId_);
}

}  // namespace glimmets
