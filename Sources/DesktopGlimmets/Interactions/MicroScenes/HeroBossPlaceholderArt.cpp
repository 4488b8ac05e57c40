/*
 * Draws every image of the fight in code when constructed. For each pose and role it draws a stick
 * figure from a joint table, and it draws three frames each of a small and a final hit burst.
 * Figures are stored by pose name, and lookups fall back to the idle figure, then to an empty
 * image. All drawing goes through a helper that makes a transparent premultiplied image with the
 * painter flipped y-up and pixels kept hard, so each coordinate here counts from the image's
 * bottom-left corner within the sizes the header declares.
 */
#include "Interactions/MicroScenes/HeroBossPlaceholderArt.h"

#include "Interactions/MicroScenes/MicroScenePanels.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

using Pose = HeroBossMicroScenePose;

// The constructor draws exactly these poses; a pose left out would get no figure and show as idle.
constexpr Pose allPoses[] = {Pose::idle,   Pose::runA,    Pose::runB, Pose::windup, Pose::strike,
                             Pose::brace,  Pose::recoil,  Pose::counter, Pose::dodge, Pose::hit,
                             Pose::knockedBack, Pose::victory, Pose::defeated};

// The figure's joints, from the image's bottom-left corner.
struct Joints {
    QPointF head, neck, hip, propHand, otherHand, foot1, foot2;
};

Joints jointsOf(Pose pose) {
    switch (pose) {
    // Each row lists head, neck, hip, prop hand, other hand and both feet, in the 88 × 104 image.
    case Pose::idle: return {{44, 80}, {44, 65}, {44, 45}, {66, 57}, {25, 57}, {62, 8}, {27, 8}};
    case Pose::runA: return {{44, 80}, {44, 65}, {44, 45}, {63, 69}, {24, 46}, {66, 8}, {31, 18}};
    case Pose::runB: return {{44, 80}, {44, 65}, {44, 45}, {65, 47}, {24, 68}, {55, 19}, {21, 8}};
    case Pose::windup: return {{39, 80}, {40, 65}, {39, 45}, {28, 72}, {24, 53}, {57, 8}, {27, 8}};
    case Pose::strike: return {{48, 80}, {49, 65}, {48, 45}, {80, 61}, {31, 52}, {68, 8}, {27, 8}};
    case Pose::brace: return {{44, 80}, {44, 65}, {44, 45}, {61, 72}, {57, 53}, {58, 8}, {24, 8}};
    case Pose::recoil: return {{36, 80}, {37, 65}, {40, 45}, {58, 68}, {20, 67}, {60, 8}, {27, 8}};
    case Pose::counter: return {{50, 80}, {50, 65}, {48, 45}, {80, 65}, {30, 54}, {67, 8}, {27, 8}};
    case Pose::dodge: return {{34, 73}, {36, 58}, {42, 40}, {53, 56}, {21, 55}, {55, 10}, {23, 13}};
    case Pose::hit: return {{34, 80}, {36, 65}, {41, 45}, {58, 65}, {18, 66}, {62, 8}, {27, 8}};
    case Pose::knockedBack: return {{31, 73}, {34, 58}, {42, 39}, {63, 75}, {18, 69}, {63, 15}, {24, 10}};
    case Pose::victory: return {{44, 80}, {44, 65}, {44, 45}, {62, 92}, {28, 61}, {57, 8}, {27, 8}};
    case Pose::defeated: return {{63, 32}, {51, 30}, {39, 25}, {73, 20}, {31, 17}, {62, 8}, {18, 8}};
    }
    // Reached only for a value outside the listed cases.
    return jointsOf(Pose::idle);
}

// The boss stands a little lower, except where the pose itself lowers the body.
Joints jointsOf(HeroBossPlaceholderArt::Role role, Pose pose) {
    Joints joints = jointsOf(pose);
    // Standing poses drop the boss's head, neck and hip by 2, 1 and 2 points. Dodge, knocked-back
    // and defeated poses keep their own heights.
    const bool keepsHeights = pose == Pose::dodge || pose == Pose::knockedBack || pose == Pose::defeated;
    if (role == HeroBossPlaceholderArt::Role::boss && !keepsHeights) {
        joints.head.setY(78);
        joints.neck.setY(64);
        joints.hip.setY(43);
    }
    return joints;
}

QColor grey(double level, double alpha = 1) { return QColor::fromRgbF(level, level, level, alpha); }

// An image of the size with the painter turned y-up and pixels kept hard.
template <class Draw>
QImage drawn(QSize size, Draw&& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image is filled transparent first so everything outside the strokes stays see-through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    MicroScenePanels::pixelExact(painter);
    MicroScenePanels::flipToYUp(painter, size.height());
    draw(painter);
    return image;
}

// Angles are in radians from +x, running counter-clockwise in the y-up frame.
QPointF polar(QPointF centre, double radius, double radians) {
    return {centre.x() + radius * std::cos(radians), centre.y() + radius * std::sin(radians)};
}

}  // namespace

HeroBossPlaceholderArt::HeroBossPlaceholderArt() {
    // 13 poses × 2 roles gives 26 figures, keyed by the pose's name; emplace keeps the first
    // figure for a repeated key.
    for (Pose pose : allPoses) {
        heroFrames.emplace(std::string(toString(pose)), actorImage(Role::hero, pose));
        bossFrames.emplace(std::string(toString(pose)), actorImage(Role::boss, pose));
    }
    // Three frames each for the small and the final burst.
    for (int frame = 0; frame < 3; ++frame) {
        smallImpactFrames[static_cast<std::size_t>(frame)] = impactImage(frame, false);
        finalImpactFrames[static_cast<std::size_t>(frame)] = impactImage(frame, true);
    }
}

namespace {
// The transparent comparator lets find take toString's result directly. The static empty image
// outlives every caller's reference.
const QImage& lookUp(const std::map<std::string, QImage, std::less<>>& frames, Pose pose) {
    static const QImage none;
    if (const auto found = frames.find(toString(pose)); found != frames.end()) return found->second;
    if (const auto idle = frames.find(toString(Pose::idle)); idle != frames.end()) return idle->second;
    return none;
}
}  // namespace

const QImage& HeroBossPlaceholderArt::heroImage(HeroBossMicroScenePose pose) const { return lookUp(heroFrames, pose); }
const QImage& HeroBossPlaceholderArt::bossImage(HeroBossMicroScenePose pose) const { return lookUp(bossFrames, pose); }

const QImage* HeroBossPlaceholderArt::effectImage(HeroBossMicroSceneImpact impact, std::optional<int> frameIndex) const {
    if (!frameIndex || impact == HeroBossMicroSceneImpact::none) return nullptr;
    // An index of 5 becomes 2 and −1 becomes 0. The pointer aims into this object's arrays and is
    // valid only while the art is.
    const auto index = static_cast<std::size_t>(std::clamp(*frameIndex, 0, 2));
    // The final strike takes the large frames; every other impact takes the small ones.
    return impact == HeroBossMicroSceneImpact::finalStrike ? &finalImpactFrames[index] : &smallImpactFrames[index];
}

QImage HeroBossPlaceholderArt::actorImage(Role role, HeroBossMicroScenePose pose) {
    const bool hero = role == Role::hero;
    // The hero is near-black with 4-point strokes and an 8-radius head. The boss is red with
    // heavier strokes and a 10-radius head.
    const QColor ink = hero ? grey(0.08) : QColor::fromRgbF(0.78, 0.08, 0.08, 1);
    const Joints j = jointsOf(role, pose);
    return drawn(actorSize, [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, hero ? 4 : 5));
        const double radius = hero ? 8 : 10;
        p.drawEllipse(j.head, radius, radius);

        // Five separate segments in one path, so one stroke with round caps and joins draws every
        // limb.
        QPainterPath body;
        for (const auto& [from, to] : {std::pair{j.neck, j.hip}, std::pair{j.neck, j.propHand},
                                       std::pair{j.neck, j.otherHand}, std::pair{j.hip, j.foot1},
                                       std::pair{j.hip, j.foot2}}) {
            body.moveTo(from);
            body.lineTo(to);
        }
        p.setPen(QPen(ink, hero ? 4 : 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(body);

        if (hero) {
            p.setPen(QPen(ink, 3));
            // The hero's blade runs 19 right and 8 up from the hand, with x capped at 86 inside
            // the 88-wide image. In the strike pose the hand at (80, 61) gives an end of (86, 69).
            p.drawLine(j.propHand, QPointF(std::min(j.propHand.x() + 19, 86.0), j.propHand.y() + 8));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            // The boss holds a filled 5-radius dot instead of a blade.
            p.drawEllipse(j.propHand, 5, 5);
        }
        // A faint strip 2 points above the bottom serves as ground under the figure.
        p.fillRect(QRectF(15, 2, 58, 2), grey(0.4, 0.32));
    });
}

QImage HeroBossPlaceholderArt::impactImage(int frame, bool final) {
    // The frame is clamped to 0 … 2 and then indexes every per-frame table below.
    const int f = std::clamp(frame, 0, 2);
    const auto i = static_cast<std::size_t>(f);
    const QSize size = final ? finalImpactSize : smallImpactSize;
    // The burst centres across the image at 54% of its height.
    const QPointF centre(size.width() / 2.0, 0.54 * size.height());
    constexpr double pi = std::numbers::pi;
    return drawn(size, [&](QPainter& p) {
        const double outer = final ? std::array{24.0, 34.0, 19.0}[i] : std::array{15.0, 22.0, 12.0}[i];
        QPainterPath star;
        for (int k = 0; k < 8; ++k) {
            // Eight corners alternate between the outer radius and 0.42 of it, 45° apart. The
            // final burst's outer radius goes 24, 34, 19 across the frames.
            const QPointF point = polar(centre, k % 2 == 0 ? outer : 0.42 * outer, k * pi / 4);
            if (k == 0) star.moveTo(point);
            else star.lineTo(point);
        }
        star.closeSubpath();
        // Frames 0 and 1 are nearly opaque; frame 2 fades to 0.52.
        p.fillPath(star, grey(0.96, f < 2 ? 0.92 : 0.52));

        const double reach = final ? std::array{32.0, 46.0, 58.0}[i] : std::array{22.0, 31.0, 38.0}[i];
        p.setPen(final ? QPen(QColor::fromRgbF(0.78, 0.28, 0.05, 0.9), 4) : QPen(grey(0.2, 0.9), 3));
        for (int k = 0; k < 6; ++k) {
            // Six rays 60° apart turn 0.12 rad per frame and run from radius 10 out to a reach
            // that grows each frame, 22, 31, 38 for the small burst.
            const double angle = 0.12 * f + k * pi / 3;
            p.drawLine(polar(centre, 10, angle), polar(centre, reach, angle));
        }
        // The small burst ends here; the final one adds three smoke rings and three chips that
        // drift with the frame. At frame 2 the first ring's x is 29 − 8 = 21.
        if (!final) return;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(grey(0.34, std::array{0.40, 0.62, 0.36}[i]), 4));
        p.drawEllipse(QRectF(29 - 4.0 * f, 76.8, 31, 26));
        p.drawEllipse(QRectF(60, 88.8 + 5.0 * f, 38, 31));
        p.drawEllipse(QRectF(99 + 3.0 * f, 74.8, 29, 24));
        const QColor chip = grey(0.18, 0.82);
        p.fillRect(QRectF(20 - 3.0 * f, 41.8 + 2.0 * f, 7, 5), chip);
        p.fillRect(QRectF(118 + 5.0 * f, 48.8 + 3.0 * f, 6, 7), chip);
        p.fillRect(QRectF(87, 26.8 - 3.0 * f, 8, 5), chip);
    });
}

}  // namespace glimmets
