#pragma once

namespace glimmets {

class GlimmetWindowController;

// What the cannon's menu asks of the coordinator that loads and fires cannons (it fills the cannon
// payload slot of the roster). Without one, "Launch Clown" never shows.
class CannonLaunchOffering {
public:
    virtual ~CannonLaunchOffering() = default;
    // This cannon holds the active load, a clown waiting in it.
    virtual bool canOfferLaunchClown(const GlimmetWindowController& cannon) const = 0;
    // Fires the cannon as a click on it does.
    virtual void launchClown(GlimmetWindowController& cannon) = 0;
};

}  // namespace glimmets
