/*
 * Turns a duel sample into an ordered list of images to paint and paints them. The art looks up
 * each mech's frames by pose name, loops effect frames by tick and places the projectile by
 * interpolating across the unbroken run of its phase. `commands` lists the arena first, and every
 * later entry paints over the earlier ones. The canvas scales the 256-wide scene space to its
 * width and converts y-down scene points to bottom-based placement. The presentation samples the
 * timeline at the progress the coordinator passes in, and it forwards each display-clock tick to
 * the coordinator, which advances the session and calls `update` back.
 */
#include "Interactions/MicroScenes/MechClashDuelPresentation.h"

#include "Interactions/MicroScenes/MicroSceneCoordinator.h"
#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QPainter>

#include <cmath>

namespace glimmets {

namespace {

using Frames = MechClashDuelArt::Frames;

// The index wraps both ways even though `%` keeps the sign of `tick`. For n = 4, tick 5 picks 1
// and tick -1 gives ((-1 % 4) + 4) % 4 = 3.
const MechFrame* at(const Frames& frames, int tick) {
    if (frames.empty()) return nullptr;
    const int n = static_cast<int>(frames.size());
    return &frames[static_cast<std::size_t>(((tick % n) + n) % n)];
}

// Subtracting the anchor makes the frame's anchor pixel land on `point`. A null frame adds
// nothing, and no size means the image is drawn at its own pixel size.
void append(std::vector<MechClashDrawCommand>& commands, const MechFrame* frame, QPointF point) {
    if (frame) commands.push_back({frame->image, point - frame->anchor, std::nullopt});
}

// An absent tick means the effect is not showing in this sample.
void appendEffect(std::vector<MechClashDrawCommand>& commands, const Frames& frames, std::optional<int> tick, QPointF point) {
    if (tick) append(commands, at(frames, *tick), point);
}

}  // namespace

// A pose with no entry falls back to "idle". If "idle" is missing too, nothing is drawn for that
// mech.
const MechFrame* MechClashDuelArt::frame(const std::map<std::string, Frames, std::less<>>& mech, MechClashDuelPose pose,
                                         int tick) const {
    auto found = mech.find(toString(pose));
    if (found == mech.end()) found = mech.find(toString(MechClashDuelPose::idle));
    return found == mech.end() ? nullptr : at(found->second, tick);
}

const MechFrame* MechClashDuelArt::projectileFrame(const MechClashDuelSample& sample) const {
    switch (sample.projectile) {
    case MechClashDuelProjectile::none: return nullptr;
    case MechClashDuelProjectile::pulse: return at(pulse, sample.tick);
    case MechClashDuelProjectile::cannonShot: return at(cannon, sample.tick);
    }
    return nullptr;
}

// Scans backward and forward from `tick` while the timeline reports the same phase, which finds
// the run that holds the tick. For a run of 10–14, tick 12 gives 2 / 4 = 0.5. A run of one tick
// gives 0 rather than dividing by zero.
double MechClashDuelArt::phaseFraction(int tick, MechClashDuelPhase phase) {
    int first = tick;
    while (first > 0 && MechClashDuelTimeline::phase(first - 1) == phase) --first;
    int last = tick;
    while (last < MechClashDuelTimeline::tickCount - 1 && MechClashDuelTimeline::phase(last + 1) == phase) ++last;
    return last == first ? 0.0 : static_cast<double>(tick - first) / (last - first);
}

// A pulse travels from ahead of the vanguard to just in front of the bulwark. A cannon shot goes
// the other way, at muzzle height throughout.
QPointF MechClashDuelArt::projectilePoint(const MechClashDuelSample& s) {
    const double f = phaseFraction(s.tick, s.phase);
    QPointF start(s.vanguardX + 36, s.floorY - 58);
    QPointF end(s.bulwarkX - 48, s.floorY - 48);
    if (s.projectile == MechClashDuelProjectile::cannonShot) {
        start = {s.bulwarkX - 36, s.floorY - 58};
        end = {s.vanguardX + 36, s.floorY - 58};
    }
    return start + (end - start) * f;
}

std::vector<MechClashDrawCommand> MechClashDuelArt::commands(const MechClashDuelSample& s, bool showProjectile,
                                                             bool reducedMotion) const {
    std::vector<MechClashDrawCommand> out;
    // There are at most 11 commands: the arena plus ten conditional appends.
    out.reserve(11);
    const double v = s.vanguardX;
    const double b = s.bulwarkX;
    const double floor = s.floorY;
    // The arena is stretched over the whole 256 × 256 scene.
    out.push_back({arena, {0, 0}, QSizeF(256, 256)});
    // Under reduced motion the dash and blade trails are dropped, while every other effect still
    // shows.
    if (!reducedMotion) appendEffect(out, dashTrail, s.vfx.dashTrailTick, {v - 24, floor - 40});
    if (showProjectile) append(out, projectileFrame(s), projectilePoint(s));
    append(out, frame(vanguard, s.vanguardPose, s.vanguardPoseTick), {v, floor});
    if (!reducedMotion) appendEffect(out, bladeTrail, s.vfx.bladeTrailTick, {v + 48, floor - 48});
    appendEffect(out, dustPuff, s.vfx.dustPuffTick, {b, floor});
    append(out, frame(bulwark, s.bulwarkPose, s.bulwarkPoseTick), {b, floor});
    if (s.projectile != MechClashDuelProjectile::none) {
        const QPointF muzzle = s.projectile == MechClashDuelProjectile::pulse ? QPointF(v + 36, floor - 58)
                                                                               : QPointF(b - 36, floor - 58);
        appendEffect(out, muzzleFlash, s.vfx.muzzleFlashTick, muzzle);
    }
    // Impact and sparks are centred between the two mechs.
    appendEffect(out, impact, s.vfx.impactFlashTick, {(v + b) / 2, floor - 48});
    appendEffect(out, sparkBurst, s.vfx.sparkBurstTick, {(v + b) / 2, floor - 54});
    // Before tick 24 the smoke sits at the bulwark's muzzle; from tick 24 on it moves lower and
    // farther left.
    appendEffect(out, smokePuff, s.vfx.smokePuffTick, s.tick < 24 ? QPointF(b - 36, floor - 58) : QPointF(b - 48, floor - 48));
    return out;
}

MechClashDuelCanvas::MechClashDuelCanvas() {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void MechClashDuelCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    MicroScenePanels::pixelExact(p);
    // One scale taken from the width is used for both axes, so a non-square widget does not
    // stretch the scene.
    const double s = width() / 256.0;
    const double h = height();
    for (const MechClashDrawCommand& c : commands) {
        const QSizeF size = c.destSize.value_or(QSizeF(c.image.width(), c.image.height()));
        const double x = std::round(s * c.topLeft.x());
        // Scene y grows downward, so this is how far the image's bottom edge lies above the
        // widget's bottom, rounded to a whole pixel.
        const double yUp = std::round(h - s * c.topLeft.y() - s * size.height());
        p.drawImage(MicroScenePanels::fromBottom(x, yUp, s * size.width(), s * size.height(), h), c.image);
    }
}

MechClashDuelPresentation::MechClashDuelPresentation(GlimmetDisplayClock& clock) : clock_(clock) {}

MechClashDuelPresentation::~MechClashDuelPresentation() = default;

void MechClashDuelPresentation::update(double progress, double) {
    // If art, canvas or panel is missing, the update does nothing, and the session still advances
    // elsewhere.
    if (!art || !canvas || !panel) return;
    const MechClashDuelSample sample = MechClashDuelTimeline::sampleAtProgress(progress, reducedMotion);
    // The panel is set fully opaque on every frame.
    panel->setWindowOpacity(1);
    canvas->commands = art->commands(sample, true, reducedMotion);
    canvas->update();
}

void MechClashDuelPresentation::dismiss() { takeDown(clock_, *this); }

void MechClashDuelPresentation::displayClockTick(double deltaTime) {
    // `clockHost` is weak, so once the coordinator is gone a tick does nothing.
    if (const auto host = clockHost.lock()) host->advanceMechClashFromDisplayClock(deltaTime);
}

}  // namespace glimmets
