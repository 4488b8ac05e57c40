#pragma once

#include <QRectF>

#include <string>

class QPainter;

namespace glimmets {

// The drawing the pose inspector shares between its one-pose overlay, its grid of poses and views that
// draw their host's inspected pose themselves. Images come from the pixel-art cache without waiting:
// a pose not decoded yet (or without a file) shows as red "missing: <stem>". Rectangles are in the
// painter's coordinates; "bottom" is the bottom on screen. The painter's state is restored.
namespace GlimmetPoseInspectorDrawing {

// One pose fitted into the rectangle inset by 2 × 14 points, with its "<stem>.png" badge at the bottom
// left, never wider than the rectangle less 4 points.
void draw(QPainter& painter, const std::string& stem, const QRectF& rect);
// One grid cell: the pose over an 8-point checkerboard in the image rectangle (inset by 4 points), its
// caption in the label rectangle, elided in the middle when too long.
void drawCell(QPainter& painter, const std::string& stem, const QRectF& imageRect, const QRectF& labelRect);

}  // namespace GlimmetPoseInspectorDrawing

}  // namespace glimmets
