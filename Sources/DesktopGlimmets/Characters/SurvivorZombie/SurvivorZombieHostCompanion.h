#pragma once

#include "Runtime/Windowing/GlimmetHostCompanion.h"

#include <optional>
#include <string>

namespace glimmets {

// A zombie's marks on its host. A zombie made from a survivor remembers that survivor; showing it
// shows the control that turns it back, putting it away hides that control. The save control is the
// zombie's other overlay, which keeps a shared overlay up.
class SurvivorZombieHostCompanion final : public GlimmetHostCompanion {
public:
    // The creature's marks, attached on first use.
    static SurvivorZombieHostCompanion& of(GlimmetWindowController& host);

    const std::optional<std::string>& convertedFromSurvivorSpeciesId() const { return convertedFromSurvivorSpeciesId_; }
    void setConvertedFromSurvivorSpeciesId(std::optional<std::string> id) { convertedFromSurvivorSpeciesId_ = std::move(id); }
    bool survivorSaveVisible() const { return survivorSaveVisible_; }
    void setSurvivorSaveVisible(bool visible) { survivorSaveVisible_ = visible; }
    bool survivorRestoreVisible() const { return survivorRestoreVisible_; }
    // Zombies only. Showing needs the survivor mark and no visible burial mound.
    void setSurvivorRestoreVisible(GlimmetWindowController& host, bool visible);

    void hostDidShow(GlimmetWindowController& host) override;
    void hostDidPutAway(GlimmetWindowController& host) override { setSurvivorRestoreVisible(host, false); }

private:
    std::optional<std::string> convertedFromSurvivorSpeciesId_;
    bool survivorSaveVisible_ = false;
    bool survivorRestoreVisible_ = false;
};

}  // namespace glimmets
