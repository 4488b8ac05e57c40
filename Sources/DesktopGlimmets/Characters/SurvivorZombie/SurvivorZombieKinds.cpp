#include "Characters/SurvivorZombie/SurvivorZombieKinds.h"

#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QPainter>
#include <QPen>

namespace glimmets {

namespace {

// grounded takes only a vertical nudge, while shifted stays on the pose canvas.
constexpr SurvivorZombiePoseShift grounded(double dy = 0) { return {0, dy, SurvivorZombieLayout::grounded}; }
constexpr SurvivorZombiePoseShift shifted(double dx, double dy = 0) { return {dx, dy, SurvivorZombieLayout::poseCanvas}; }

// Two legs under a body, from `below` points under its bottom edge.
void drawLegs(QPainter& painter, const QRectF& rect, const DesktopRect& body, double below, const QColor& colour) {
    // Each leg is 12 wide and sits 4 in from a side. In a 100-wide rect the survivor body spans x
    // 30 to 70, so the legs start at 34 and 54. With below 18 and a body bottom of 22, they run
    // from y 4 to 26, overlapping the body by 4.
    for (double x : {body.minX() + 4, body.maxX() - 16}) {
        painter.fillRect(fromBottomLeftOf(rect, x, body.minY() - below, 12, 22), colour);
    }
}

}  // namespace

SurvivorZombiePoseShift SurvivorKind::poseShift(Profile profile, State state) {
    // In each attack and stance row the scout leans less than the scrapper; the lookout rows lift
    // only the scout, by 2.
    const bool scout = profile == SurvivorProfile::scout;
    switch (state) {
        case State::strike:
        case State::batTap:
        case State::practiceSwing:
        case State::swing: return shifted(scout ? 5 : 7);
        case State::lookout:
        case State::crouchScan: return shifted(0, scout ? 2 : 0);
        case State::point:
        case State::ready:
        case State::relax: return shifted(scout ? 2 : 4);
        case State::windup: return shifted(scout ? 3 : 5, -2);
        case State::hit: return shifted(-6, -4);
        // A thrown creature is grounded and raised 4 points; landing and held creatures are
        // grounded with no nudge.
        case State::flying: return grounded(4);
        case State::landing:
        case State::grabbed: return grounded();
        default: return {};
    }
}

double SurvivorKind::batReach(Profile profile, State state) {
    // For example, a striking scout reaches 42 + 12 = 54 points.
    const double reach = profile == SurvivorProfile::scout ? 42 : 48;
    return state == State::strike ? reach + 12 : reach;
}

void SurvivorKind::drawPlaceholder(QPainter& painter, Profile profile, State state, const QRectF& rect) {
    // The body is 40 × 68, centred across the rect, with its bottom 22 points up to leave room for
    // the legs.
    const DesktopRect body{rect.width() / 2 - 20, 22, 40, 68};
    painter.fillRect(fromBottomLeftOf(rect, body.x, body.y, body.width, body.height), bodyColour());
    drawLegs(painter, rect, body, 18, legColour());
    // The bat runs from just inside the body's right edge at mid-height to batReach further right
    // and 22 points above the body's top.
    painter.setPen(QPen(batColour(), 9, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(fromBottomLeftOf(rect, body.maxX() - 3, body.midY()),
                     fromBottomLeftOf(rect, body.maxX() + batReach(profile, state), body.maxY() + 22));
}

SurvivorZombiePoseShift ZombieKind::poseShift(Profile profile, State state) {
    // The rusher pushes further than the shambler in the reach, shove and annoyed rows.
    const bool shambler = profile == ZombieProfile::shambler;
    switch (state) {
        case State::reach:
        case State::burstRun:
        case State::attack: return shifted(shambler ? 5 : 8);
        case State::staggered: return shifted(-7, 2);
        case State::stumble:
        case State::gettingUp: return shifted(0, -10);
        case State::crouch: return shifted(0, -6);
        case State::shove: return shifted(shambler ? 6 : 10);
        case State::bumped: return shifted(-8, -4);
        case State::annoyed: return shifted(shambler ? 0 : 4, -2);
        case State::hit: return shifted(-7, -5);
        case State::flying: return grounded(4);
        case State::landing:
        case State::grabbed: return grounded();
        default: return {};
    }
}

DesktopPoint ZombieKind::bodyNudge(Profile profile, State state) {
    DesktopPoint nudge{};
    // The checks are independent, so their results combine. For example, staggered gives x −7, and
    // a rusher reaching gives x 8.
    if (state == State::stumble || state == State::gettingUp) nudge.y = -12;
    if (profile == ZombieProfile::rusher && (state == State::reach || state == State::burstRun)) nudge.x = 8;
    if (state == State::staggered) nudge.x = -7;
    return nudge;
}

void ZombieKind::drawPlaceholder(QPainter& painter, Profile profile, State state, const QRectF& rect) {
    const DesktopPoint nudge = bodyNudge(profile, state);
    // The legs follow the nudged body because drawLegs reads this rectangle.
    const DesktopRect body{rect.width() / 2 - 20 + nudge.x, 18 + nudge.y, 40, 76};
    painter.fillRect(fromBottomLeftOf(rect, body.x, body.y, body.width, body.height), bodyColour());
    drawLegs(painter, rect, body, 16, legColour());
}

}  // namespace glimmets
