#pragma once

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpExpression.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpIdentity.h"
#include "Foundation/DesktopGeometry.h"

#include <QColor>

class QPainter;

namespace glimmets {

// The figure a spring-mounted grump is drawn as while its art is missing or not decoded yet: a base plate,
// a coil of bars, a cushion and a blocky cat with a face, Sir Hissington grey with a red cushion and a
// crown, everyone else white with a pink cushion and a bow.
namespace SpringLoadedGrumpStandIn {

struct Palette {
    QColor accent;  // the cushion
    QColor body;    // body and head
    QColor ears;
};

Palette palette(SpringLoadedGrumpIdentity identity);

// What the figure shows of the model.
struct Pose {
    DesktopPoint offset;
    double angle = 0;
    SpringLoadedGrumpExpression expression = SpringLoadedGrumpExpression::idle;
    bool eyesClosed = false;
    bool isPoked = false;
};

// Draws in design points of a view of width `width` (y up in the painter's coordinates).
void draw(QPainter& painter, SpringLoadedGrumpIdentity identity, double width, const Pose& pose);

}  // namespace SpringLoadedGrumpStandIn

}  // namespace glimmets
