#pragma once

#include <string>

namespace glimmets {

// A zombie's content view that shows the control turning the zombie back into the survivor it was
// made from. Its owner asks the roster for the restore when the control is used.
class GlimmetSurvivorRestoreControl {
public:
    virtual ~GlimmetSurvivorRestoreControl() = default;
    // Shown for this survivor, or hidden (the survivor id is then empty).
    virtual void setSurvivorRestoreControlVisible(bool visible, const std::string& survivorSpeciesId) = 0;
};

}  // namespace glimmets
