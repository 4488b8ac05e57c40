#pragma once

#include "Foundation/DesktopGeometry.h"
#include "World/GlimmetReleaseCaptureOutcome.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class GlimmetDisplayClock;
class GlimmetGrabPointer;
class GlimmetSettings;
class PreferencesSuite;
class MacWindowObservationService;
class GlimmetNotificationCenter;
class GlimmetScreenSource;
class GlimmetWindowController;
class MacDockGeometryProbe;
class WindowElementControl;
struct GlimmetScreen;

// The registry of live creatures, as far as a creature host talks to it. Empty slots are skipped.
struct GlimmetHostRosterHooks {
    std::function<void(GlimmetWindowController&)> registerParticipant;
    std::function<void(GlimmetWindowController&)> unregisterParticipant;
    // Put away: coordinators and the observation hub let go of the creature.
    std::function<void(GlimmetWindowController&)> participantUnavailable;
    // The creature left the display clock (put away, stowed or gone): the observation hub lets go.
    std::function<void(GlimmetWindowController&)> participantLeftClock;
    // A drag began: joint acts let go of the creature.
    std::function<void(GlimmetWindowController&)> participantBeganDirectManipulation;
    // Every simulation step, before the model's own step, of a creature whose model walks up to props:
    // the world objects walk it on toward the prop it reserved.
    std::function<void(GlimmetWindowController&)> prepareReservedApproach;
    // The user let go of the creature at a point with a velocity: recorded for the frame and offered
    // to the joint acts that may take it.
    std::function<GlimmetReleaseCaptureOutcome(GlimmetWindowController&, DesktopPoint, DesktopPoint)> offerUserRelease;
    // The live creature hosts, the asking one among them.
    std::function<std::vector<GlimmetWindowController*>()> allControllers;
};

// What creature hosts work with: the standard preferences, the screens, the Dock probe, the display
// clock and the notification centre. The application makes one; tests make their own.
struct GlimmetHostEnvironment {
    PreferencesSuite& defaults;
    const GlimmetScreenSource& screens;
    MacDockGeometryProbe& dockProbe;
    GlimmetDisplayClock& clock;
    GlimmetNotificationCenter& notifications;
    GlimmetHostRosterHooks roster = {};
    // The app shell lets go of a creature the user put away from its menu (after putAway()).
    std::function<void(GlimmetWindowController&)> didPutAwayFromMenu = {};
    // The collection's details of a species: whether they can be opened, and opening them. Without
    // them the menu offers no "Info…".
    std::function<bool(std::string_view speciesID)> canOpenCollectionDetails = {};
    std::function<void(std::string_view speciesID)> openCollectionDetails = {};
    // Decodes a species' grab, throw and landing frames in the background after it is shown.
    std::function<void(std::string_view speciesID)> warmThrowPoseAfterShow = {};
    // Decodes them urgently when a drag begins.
    std::function<void(std::string_view speciesID)> warmThrowPoseForImminentThrow = {};
    // The resource bundles' image stems that begin with a prefix, sorted; none lists the bundles'.
    std::function<std::vector<std::string>(std::string_view prefix)> poseStemsWithPrefix = {};
    // Opens the pose inspector's grid of a creature's stems on its panel's screen (null: none known);
    // none opens nothing.
    std::function<void(const std::vector<std::string>& stems, const std::string& displayName,
                       const GlimmetScreen* screen)>
        presentPoseInspectGrid = {};
    // Hides the pointer during drags; none leaves it alone.
    GlimmetGrabPointer* grabPointer = nullptr;
    // Pauses window sampling during drags; none pauses nothing.
    MacWindowObservationService* windowObservation = nullptr;
    // Brings forward the window a peeking creature holds when it is clicked; none raises nothing.
    WindowElementControl* windowElements = nullptr;

    // Read at every use: nothing of the settings is cached. Its callers include "Hosting/GlimmetSettings.h".
    GlimmetSettings settings() const;
};

}  // namespace glimmets
