#pragma once

#include "Keyboard/KeyboardLayout.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace glimmets {

// The on-screen keyboard drawn with plain shapes, for as long as the keyboard's art is missing or not
// decoded yet: a slate case that fills the stage, a recessed well and one key cap per key of the
// layout, each with its face, a darker front lip and a small legend. Views are y down.
namespace KeyboardStagePlaceholderRenderer {

QColor caseColour();
QColor caseFrontColour();
QColor wellColour();
QColor keyFaceColour();
QColor modifierFaceColour();
QColor accentFaceColour();
QColor legendColour();

// The case's outline for a stage of `size`: the whole stage with rounded corners.
QPainterPath caseShape(QSizeF size, const KeyboardLayout& layout);
// A key's rectangle on a stage of `size`, y down.
QRectF keyRect(const KeyboardKeyGeometry& key, QSizeF size, const KeyboardLayout& layout);
// The key's top face inside its rectangle (the lip shows below it).
QRectF keyFace(const QRectF& keyRect, QSizeF size, const KeyboardLayout& layout);
// What is printed on a key cap; empty for a key it does not know.
QString legend(const KeyboardKeyGeometry& key);

// Nothing on an inactive painter or an empty size; the painter's state is restored afterwards.
void draw(QPainter& painter, QSizeF size, const KeyboardLayout& layout);

}  // namespace KeyboardStagePlaceholderRenderer

}  // namespace glimmets
