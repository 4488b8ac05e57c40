#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

class SurvivorZombieBurialMoundOverlay;
class SurvivorZombieRescueOverlay;

// A survivor's or zombie's marks on its host, with the clickable markers laid over its panel: the
// burial mound over a buried zombie, the first-aid marker over a downed survivor ("save") and over a
// zombie made from a survivor ("restore"). A marker is made on first use, follows the panel each time
// it is shown, and is ordered out when hidden. While the mound or the save marker shows, the creature's
// own panel lets the mouse through to it.
class SurvivorZombieHostCompanion final : public GlimmetHostCompanion {
public:
    // What a click on each marker asks for; the encounter coordinator and the roster fill them.
    struct MarkerActions {
        std::function<void(GlimmetWindowController&)> wakeBuriedZombie;
        std::function<void(GlimmetWindowController&)> rescueInfectedSurvivor;
        std::function<void(GlimmetWindowController&)> restoreSurvivor;
    };
    // Process-wide; an action left empty does nothing.
    static void setMarkerActions(MarkerActions actions);

    SurvivorZombieHostCompanion();
    ~SurvivorZombieHostCompanion() override;

    // The creature's marks, attached on first use.
    static SurvivorZombieHostCompanion& of(GlimmetWindowController& host);

    const std::optional<std::string>& convertedFromSurvivorSpeciesId() const { return convertedFromSurvivorSpeciesId_; }
    void setConvertedFromSurvivorSpeciesId(std::optional<std::string> id) { convertedFromSurvivorSpeciesId_ = std::move(id); }

    bool burialMoundVisible() const { return burialMoundVisible_; }
    // Shows (and places) or hides the mound; showing it puts the restore marker away.
    void setBurialMoundVisible(GlimmetWindowController& host, bool visible);
    bool survivorSaveVisible() const { return survivorSaveVisible_; }
    void setSurvivorSaveVisible(GlimmetWindowController& host, bool visible);
    bool survivorRestoreVisible() const { return survivorRestoreVisible_; }
    // Zombies only. Showing needs the survivor mark and no visible burial mound.
    void setSurvivorRestoreVisible(GlimmetWindowController& host, bool visible);

    // None until first shown.
    SurvivorZombieBurialMoundOverlay* burialMoundOverlay() const { return mound_.get(); }
    SurvivorZombieRescueOverlay* rescueOverlay() const { return rescue_.get(); }

    void hostDidShow(GlimmetWindowController& host) override;
    void hostDidPutAway(GlimmetWindowController& host) override;
    void hostDidApplyFrame(GlimmetWindowController& host) override;

private:
    void placeMound(GlimmetWindowController& host);
    void placeRescue(GlimmetWindowController& host);
    void updateMouseThrough(GlimmetWindowController& host);

    std::optional<std::string> convertedFromSurvivorSpeciesId_;
    bool burialMoundVisible_ = false;
    bool survivorSaveVisible_ = false;
    bool survivorRestoreVisible_ = false;
    std::unique_ptr<SurvivorZombieBurialMoundOverlay> mound_;
    std::unique_ptr<SurvivorZombieRescueOverlay> rescue_;
};

}  // namespace glimmets
