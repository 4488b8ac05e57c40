/*
 * Turns timeline samples of the Neon Gauntlet street scene into draw commands and paints them. On
 * each update the presentation maps progress to a tick and asks the timeline for a sample. The art
 * then builds a back-to-front command list: background, runner, both brawlers and an optional
 * impact. The list goes into the canvas, which repaints by scaling the 256-unit scene by exactly 2
 * or 3 and converting scene y-down positions through the y-up helper. Display-clock frames are
 * passed on to a host held weakly in `clockHost`.
 */
#include "Interactions/MicroScenes/NeonGauntletExteriorPresentation.h"

#include "Interactions/MicroScenes/MicroSceneCoordinator.h"
#include "Interactions/MicroScenes/MicroSceneProgress.h"
#include "Interactions/MicroScenes/MicroScenePanels.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using RunnerPose = NeonGauntletExteriorRunnerPose;
using BrawlerPose = NeonGauntletExteriorBrawlerPose;

// Walk frames of the runner and both brawlers are drawn at this fixed size, not from a sprite
// anchor.
constexpr QSizeF walkSize{84, 56};

// Brawler walk frames use fixed offsets (40 left of x, 52 above the floor). Stills are placed by
// their anchor's feet. An empty walk slot or a missing still adds nothing.
void appendBrawler(const NeonGauntletExteriorArt& art, BrawlerPose pose, double x, const NeonGauntletExteriorSample& s,
                   std::vector<NeonGauntletDrawCommand>& out) {
    if (pose == BrawlerPose::walk) {
        const auto* slot = NeonGauntletExteriorArt::walkFrame(art.brawlerWalk, s.tick);
        if (slot && *slot) out.push_back({**slot, {x - 40, s.floorY - 52}, walkSize, false});
        return;
    }
    const auto found = art.brawlerStills.find(toString(pose));
    if (found == art.brawlerStills.end()) return;
    const NeonGauntletSprite& sprite = found->second;
    out.push_back({sprite.image, {x - sprite.anchor.feetX, s.floorY - sprite.anchor.feetY}, sprite.anchor.size, false});
}

}  // namespace

// The modulo is kept non-negative. For a 4-slot cycle, tick 6 gives slot 2 and tick −1 gives ((−1
// % 4) + 4) % 4 = 3.
const std::optional<QImage>* NeonGauntletExteriorArt::walkFrame(const std::vector<std::optional<QImage>>& cycle, int tick) {
    if (cycle.empty()) return nullptr;
    const int n = static_cast<int>(cycle.size());
    return &cycle[static_cast<std::size_t>(((tick % n) + n) % n)];
}

const NeonGauntletSprite* NeonGauntletExteriorArt::runnerSprite(std::string_view pose) const {
    auto found = runnerStills.find(pose);
    // Only punchWindup and recover fall back to guard. Any other missing pose yields null, and
    // nothing is drawn.
    if (found == runnerStills.end() && (pose == toString(RunnerPose::punchWindup) || pose == toString(RunnerPose::recover))) {
        found = runnerStills.find(toString(RunnerPose::guard));
    }
    return found == runnerStills.end() ? nullptr : &found->second;
}

const QImage* NeonGauntletExteriorArt::impactFrame(int tick) const {
    if (impactFrames.empty()) return nullptr;
    // Impacts show only on ticks 14–15, 21–22 and 40–41. The index is the offset into the pair,
    // clamped to the last frame, so a one-frame list shows frame 0 on both ticks.
    int first = 0;
    if (tick == 14 || tick == 15) first = 14;
    else if (tick == 21 || tick == 22) first = 21;
    else if (tick == 40 || tick == 41) first = 40;
    else return nullptr;
    const auto index = std::min(impactFrames.size() - 1, static_cast<std::size_t>(tick - first));
    return &impactFrames[index];
}

// A walking runner is mirrored when facing left, and its left edge then sits 38 rather than 46
// left of runnerX. Stills are never mirrored.
void NeonGauntletExteriorArt::appendRunner(const NeonGauntletExteriorSample& s, std::vector<NeonGauntletDrawCommand>& out) const {
    if (s.runnerPose == RunnerPose::walk) {
        const auto* slot = walkFrame(runnerWalk, s.tick);
        if (!slot || !*slot) return;
        const double left = s.runnerFacesLeft ? s.runnerX - 38 : s.runnerX - 46;
        out.push_back({**slot, {left, s.floorY - 54}, walkSize, s.runnerFacesLeft});
        return;
    }
    const NeonGauntletSprite* sprite = runnerSprite(toString(s.runnerPose));
    if (!sprite) return;
    out.push_back({sprite->image, {s.runnerX - sprite->anchor.feetX, s.floorY - sprite->anchor.feetY}, sprite->anchor.size, false});
}

std::vector<NeonGauntletDrawCommand> NeonGauntletExteriorArt::commands(const NeonGauntletExteriorSample& s) const {
    std::vector<NeonGauntletDrawCommand> out;
    // Background, runner, two brawlers and at most one impact make five commands at most.
    out.reserve(5);
    // Drawn first, so every later command paints over it across the whole 256 × 256 space.
    out.push_back({background, {0, 0}, QSizeF(256, 256), false});
    appendRunner(s, out);
    appendBrawler(*this, s.brawlerAPose, s.brawlerAX, s, out);
    appendBrawler(*this, s.brawlerBPose, s.brawlerBX, s, out);
    if (s.showImpact) {
        // The 32-unit impact is centred on impactX at a fixed scene y of 120.
        if (const QImage* impact = impactFrame(s.tick)) out.push_back({*impact, {s.impactX - 16, 120}, QSizeF(32, 32), false});
    }
    return out;
}

NeonGauntletExteriorCanvas::NeonGauntletExteriorCanvas() {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void NeonGauntletExteriorCanvas::paintEvent(QPaintEvent*) {
    const double w = width();
    const double h = height();
    // Scene-to-widget scale. A 512-point square widget gives s = 2, a 768 one s = 3.
    const double s = w / 256.0;
    // Only whole multiples of the scene's pixels keep the art sharp.
    if (w <= 0 || w != h || (s != 2 && s != 3)) return;
    QPainter p(this);
    MicroScenePanels::pixelExact(p);
    for (const NeonGauntletDrawCommand& c : commands) {
        const double x = std::round(s * c.topLeft.x());
        // yUp is the distance from the widget's bottom to the image's bottom, rounded to whole
        // points, and fromBottom turns it back into a top offset. With s = 2, h = 512, top y 100
        // and height 56: yUp = 512 − 200 − 112 = 200, and the top becomes 512 − 200 − 112 = 200.
        const double yUp = std::round(h - s * c.topLeft.y() - s * c.destSize.height());
        const QRectF target = MicroScenePanels::fromBottom(x, yUp, s * c.destSize.width(), s * c.destSize.height(), h);
        if (!c.mirrorHorizontally) {
            p.drawImage(target, c.image);
            continue;
        }
        // Mirroring about the target's centre keeps the flipped image in the same rectangle.
        // save/restore keeps the flip from reaching later commands.
        p.save();
        p.translate(target.center());
        p.scale(-1, 1);
        p.translate(-target.center());
        p.drawImage(target, c.image);
        p.restore();
    }
}

NeonGauntletExteriorPresentation::NeonGauntletExteriorPresentation(GlimmetDisplayClock& clock) : clock_(clock) {}

NeonGauntletExteriorPresentation::~NeonGauntletExteriorPresentation() = default;

NeonGauntletExteriorSample NeonGauntletExteriorPresentation::sample(double progress) const {
    // Non-finite or finished progress samples progress 1 directly, without passing reducedMotion.
    if (!std::isfinite(progress) || progress >= 1) return NeonGauntletExteriorTimeline::sampleAtProgress(1);
    const int tick = MicroSceneProgress::tickIndex(progress, NeonGauntletExteriorTimeline::tickCount);
    return NeonGauntletExteriorTimeline::sampleAtTick(tick, reducedMotion);
}

void NeonGauntletExteriorPresentation::update(double progress, double) {
    // Without art or a canvas, the commands stay as they are and no repaint is requested.
    if (!art || !canvas) return;
    canvas->commands = art->commands(sample(progress));
    canvas->update();
}

void NeonGauntletExteriorPresentation::dismiss() { takeDown(clock_, *this); }

void NeonGauntletExteriorPresentation::displayClockTick(double deltaTime) {
    // `clockHost` is weak, so frames are dropped once the host is gone.
    if (const auto host = clockHost.lock()) host->advanceNeonGauntletExteriorFromDisplayClock(deltaTime);
}

}  // namespace glimmets
