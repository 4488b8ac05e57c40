#pragma once

#include "Foundation/DesktopGeometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace glimmets {

class GlimmetWindowController;
class PreferencesSuite;

// The application's creature windows as joint acts see them when they make a creature appear,
// disappear or change species: find a species' controller, spawn one (through the spawn gate or at
// once), make a temporary form, put one away, and frame and show a panel. The application implements
// it once; the roster holds it weakly (GlimmetRoster::presentationHost<GlimmetCreatureStage>), and a
// caller that finds none does nothing. Which species take part, and where their panels go, is the
// species' own business. Main thread only.
class GlimmetCreatureStage {
public:
    using ControllerPointer = std::shared_ptr<GlimmetWindowController>;

    virtual ~GlimmetCreatureStage() = default;

    // The species' controller in the table, shown or put away; none when the table has none.
    virtual ControllerPointer controller(std::string_view id) = 0;
    // The spawn command with its commit run within the call: the gate (its refusal writes the
    // "spawn blocked" line), the catalogue definition, then the commit. The species' controller
    // afterwards, or none.
    virtual ControllerPointer spawnAtOnce(const std::string& id) = 0;
    // The spawn gate, developer force off.
    virtual bool canSpawn(std::string_view id) = 0;
    // A controller made from the catalogue definition and entered in the table, not shown, not placed
    // from a saved position and not noted in the recents; none without a definition.
    virtual ControllerPointer makeTemporaryForm(const std::string& id) = 0;
    // The standard preferences (art variants and the pixel scale).
    virtual PreferencesSuite& defaults() = 0;

    // The species' controller, made by the spawn command when the table has none.
    ControllerPointer spawned(const std::string& id);
    // The same, but none without a message while the gate refuses the species.
    ControllerPointer gatedSpawned(const std::string& id);
    // The species' controller, made as a temporary form when the table has none.
    ControllerPointer temporaryForm(const std::string& id);
    void putAway(std::string_view id);

    // The view's design size for its pose, or the fallback for a view that does not say.
    static DesktopSize designSizeOf(const GlimmetWindowController& controller, DesktopSize fallback);
    // Frames the panel, syncs its view and shows it.
    static void present(GlimmetWindowController& controller, DesktopPoint origin, DesktopSize size);
    // Showing may move or resize the panel (an off-screen rescue, a view that changes its pose); the
    // second framing puts it back where it was asked to go.
    static void presentTwice(GlimmetWindowController& controller, DesktopPoint origin, DesktopSize size);
    // Ends a suppression of the creature's presentation by a joint act, if any.
    static void restorePresentation(GlimmetWindowController& controller);
    // The visible frame of the screen holding most of the panel, else of the main screen, else zero.
    static DesktopRect visibleFrameOf(const GlimmetWindowController& controller);
};

}  // namespace glimmets
