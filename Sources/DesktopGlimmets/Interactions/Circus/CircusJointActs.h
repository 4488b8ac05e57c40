#pragma once

#include <QtGlobal>

class QMenu;

namespace glimmets {

class CannonPayloadInteractionCoordinator;
class ClownBalloonCoordinator;
class ClownCannonCarryInteractionCoordinator;
class ClownPrankInteractionCoordinator;
class GlimmetRoster;
class GlimmetWindowController;

// The circus acts between the clown, the cannon, the balloon and the sea lion, wired into a roster. Each
// partner's registration installs them; installing again changes nothing, so an act runs as soon as its
// partners exist, whichever came first. Main thread only.
namespace CircusJointActs {

// Fills the cannon payload, cannon carry and prank slots, the balloon return and cannon load captures,
// each unless already filled by its kind.
void installIn(GlimmetRoster& roster);

CannonPayloadInteractionCoordinator* cannonPayload(const GlimmetRoster& roster);
ClownCannonCarryInteractionCoordinator* clownCannonCarry(const GlimmetRoster& roster);
ClownPrankInteractionCoordinator* clownPrank(const GlimmetRoster& roster);
ClownBalloonCoordinator* clownBalloonReturn(const GlimmetRoster& roster);

// The cannon's host companion: a click fires the loaded cannon.
void attachToCannon(GlimmetWindowController& cannon, GlimmetRoster& roster);
// The clown's host companion: each view sync runs the balloon release check.
void attachToClown(GlimmetWindowController& clown, GlimmetRoster& roster);
// "Clown Launch" in the sea lion's menu while the carry offers it.
void appendSeaLionMenu(QMenu& menu, GlimmetWindowController& seaLion, GlimmetRoster& roster);

}  // namespace CircusJointActs

}  // namespace glimmets
