/*
 * The placeholder figure is painted from filled rectangles only, with no images. The base bar
 * stays fixed. Then the coil, cushion, body, head, ears, crown or bow, and face are drawn under a
 * transform that moves them by the pose offset and rotates them about a point on the base. The
 * face's eyes and mouth switch on the pose's expression, eyesClosed and isPoked flags. All
 * coordinates are design points in a painter whose y axis points up, so a larger y is higher.
 */
#include "SpringLoadedGrumpStandIn.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace glimmets::SpringLoadedGrumpStandIn {

namespace {

// Components are expected in 0 to 1, as QColor::fromRgbF takes them.
QColor rgb(double r, double g, double b) {
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

void fill(QPainter& painter, double x, double y, double w, double h, const QColor& colour) {
    painter.fillRect(QRectF(x, y, w, h), colour);
}

// Blink, sleepy and yawn draw closed eyes even when the model's eyesClosed flag is false.
bool eyesShut(const Pose& pose) {
    using E = SpringLoadedGrumpExpression;
    return pose.eyesClosed || pose.expression == E::blink || pose.expression == E::sleepy || pose.expression == E::yawn;
}

// `f` is the face's centre. Shut eyes are two flat bars. Open eyes are yellow blocks with dark
// pupils, 8 tall instead of 6 for wide-eyed faces or while poked.
void drawFace(QPainter& painter, DesktopPoint f, const Pose& pose) {
    using E = SpringLoadedGrumpExpression;
    const QColor ink = rgb(0.12, 0.10, 0.12);
    if (eyesShut(pose)) {
        fill(painter, f.x - 12, f.y + 6, 8, 2, ink);
        fill(painter, f.x + 4, f.y + 6, 8, 2, ink);
    } else {
        const bool wide = pose.expression == E::curious || pose.expression == E::surprised ||
                          pose.expression == E::reaching || pose.isPoked;
        const double e = wide ? 8 : 6;
        const QColor iris = rgb(0.95, 0.78, 0.20);
        fill(painter, f.x - 12, f.y + 4, 8, e, iris);
        fill(painter, f.x + 4, f.y + 4, 8, e, iris);
        fill(painter, f.x - 9, f.y + 6, 3, 3, ink);
        fill(painter, f.x + 7, f.y + 6, 3, 3, ink);
    }
    // In this y-up painter, happy lifts the mouth bar by 2 and the two dots by 6, up to the centre
    // line.
    const bool happy = pose.expression == E::happy;
    fill(painter, f.x - 6, happy ? f.y - 2 : f.y - 4, 12, 3, ink);
    const double dotY = happy ? f.y : f.y - 6;
    fill(painter, f.x - 8, dotY, 3, 3, ink);
    fill(painter, f.x + 5, dotY, 3, 3, ink);
}

}  // namespace

Palette palette(SpringLoadedGrumpIdentity identity) {
    if (identity == SpringLoadedGrumpIdentity::sirHissington) {
        return Palette{rgb(0.72, 0.16, 0.18), rgb(0.55, 0.56, 0.60), rgb(0.38, 0.39, 0.44)};
    }
    return Palette{rgb(0.93, 0.55, 0.68), rgb(0.96, 0.95, 0.93), rgb(0.86, 0.84, 0.82)};
}

// `c` is the view's horizontal centre. The base bar is filled before the transform is set, so it
// never moves or tilts with the pose.
void draw(QPainter& painter, SpringLoadedGrumpIdentity identity, double width, const Pose& pose) {
    const Palette colours = palette(identity);
    const double c = width / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    fill(painter, c - 28, 9, 56, 12, rgb(0.29, 0.22, 0.16));

    // Together with the next two lines, this maps the pivot (c, 16) to (c + offset.x, 16 +
    // offset.y) and rotates about it. The pose angle is in radians, while QPainter::rotate takes
    // degrees.
    painter.translate(pose.offset.x + c, pose.offset.y + 16);
    painter.rotate(pose.angle * 180 / std::numbers::pi);
    painter.translate(-c, -16);

    bool left = true;
    // Eight bars at y = 22, 27, …, 57, alternating between left edges c − 7 and c + 7, make a
    // zigzag coil.
    for (double y = 22; y < 62; y += 5) {
        fill(painter, left ? c - 7 : c + 7, y, 16, 3, rgb(0.62, 0.70, 0.78));
        left = !left;
    }
    fill(painter, c - 26, 62, 52, 12, colours.accent);
    fill(painter, c - 22, 66, 44, 4, rgb(0.85, 0.72, 0.28));
    fill(painter, c - 24, 74, 48, 36, colours.body);
    fill(painter, c - 18, 104, 36, 22, colours.body);
    fill(painter, c - 30, 118, 14, 12, colours.ears);
    fill(painter, c + 16, 118, 14, 12, colours.ears);
    if (identity == SpringLoadedGrumpIdentity::sirHissington) {
        fill(painter, c - 10, 126, 20, 6, rgb(0.92, 0.76, 0.22));
        fill(painter, c - 3, 132, 6, 6, rgb(0.92, 0.76, 0.22));
    } else {
        fill(painter, c + 8, 124, 16, 8, rgb(0.86, 0.28, 0.48));
        fill(painter, c + 12, 128, 8, 6, rgb(0.96, 0.45, 0.62));
    }
    // The face centre sits inside the head block, which spans y 104 to 126.
    drawFace(painter, DesktopPoint{c, 114}, pose);
    // Restoring also undoes the antialiasing change made above, along with the pose transform.
    painter.restore();
}

}  // namespace glimmets::SpringLoadedGrumpStandIn
