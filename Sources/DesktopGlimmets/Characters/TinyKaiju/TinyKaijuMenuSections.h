#pragma once

class QMenu;

namespace glimmets {

class GlimmetWindowController;

// The tiny kaiju's menu sections for their registrations: "Actions" and "Objects", or "Actions" alone.
void appendTinyKaijuSpeciesSection(QMenu& menu, GlimmetWindowController& controller);
void appendTinyKaijuActionsSection(QMenu& menu, GlimmetWindowController& controller);

}  // namespace glimmets
