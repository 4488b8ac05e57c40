#pragma once

#include "VidazRenderer.h"

#include <QColor>

namespace glimmets {

// Vidaz as vector shapes while his sprites are missing or not ready: a green shell with a pale belly,
// a grey wrench and a brown toolbox, squashed by his state, with a small cue for the action playing.
class PlaceholderVidazRenderer final : public VidazRenderer {
public:
    static QColor shellColour();
    static QColor bellyColour();
    static QColor wrenchColour();
    static QColor toolboxColour();
    static QColor sparkColour();  // slips, sparks and bolts, at alpha 0.95
    static QColor bulbColour();   // thinking, ideas and lists, at alpha 0.9
    static QColor toolColour();   // every other action, at alpha 0.95

    // The vertical squash of a state, pinned at the bottom edge.
    static double squash(VidazState state);

    void draw(QPainter& painter, const VidazPresentation& presentation, const QRectF& rect) const override;
    // The drawing without mirroring (the pixel-art renderer has mirrored already).
    static void drawUnmirrored(QPainter& painter, const VidazPresentation& presentation, const QRectF& rect);
};

}  // namespace glimmets
