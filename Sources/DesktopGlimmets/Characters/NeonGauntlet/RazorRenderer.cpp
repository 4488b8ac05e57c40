/*
 * Turns Razor's model into a picture. RazorPresentation::of copies the model's state, facing,
 * blink, walk frame and each state's pose or beat into a comparable value, and both renderers read
 * only that value. The placeholder paints fixed shapes. The pixel-art renderer maps a state to a
 * chain of stems, lists every pose stem once per process, and measures the trash-bin and
 * trash-search canvases once each. makeRazorRenderer picks between the two by whether the idle art
 * exists.
 */
#include "Characters/NeonGauntlet/RazorRenderer.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterArt.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

using S = RazorState;
namespace P = RazorPoses;

// Stems live as long as the process: the tables' views point at literals.
const char* c(std::string_view stem) { return stem.data(); }

}  // namespace

// Braced aggregate initialisation, so the order here must follow the field order of
// RazorPresentation: state, facing, eyesClosed, walkFrame, then one pose or beat per state.
RazorPresentation RazorPresentation::of(const RazorModel& m) {
    return {m.state(),    m.facing(),        m.eyesClosed(),    m.walkFrame(), m.ambientPose(),
            m.combatPose(), m.kickBeat(),    m.hitPose(),       m.knockdownBeat(), m.beerBeat(),
            m.batonBeat(), m.trashBinBeat(), m.trashSearchBeat()};
}

// MARK: - Placeholder

void PlaceholderRazorRenderer::draw(QPainter& painter, const RazorPresentation& p, const QRectF& rect) const {
    // Without an active painter there is no device to draw on, so it returns before the figure is
    // set up.
    if (!painter.isActive()) return;
    NeonGauntletFighterArt::PlaceholderFigure f(painter, p.facing, rect);
    using F = NeonGauntletFighterArt::PlaceholderFigure;
    f.rounded(f.body, 5, F::grey(0.18f));
    f.fill(f.box(f.cx - 8, f.bodyMidY + 4, 16, 18), F::grey(0.92f));
    f.fill(f.box(f.body.right() - 3, 18 + 8, 3, 48), QColor::fromRgbF(0.95f, 0.12f, 0.22f));
    f.rounded(f.head, 4, F::grey(0.18f));
    f.oval(f.box(f.head.left() + 6, f.headBottom + 8, 20, 22), QColor::fromRgbF(0.78f, 0.55f, 0.40f));
    // Landing shows the same thin slit as a blink, so his eyes read as shut on touchdown whatever
    // eyesClosed holds.
    if (p.eyesClosed || p.state == S::landing) {
        f.fill(f.box(f.cx - 8, f.headMidY + 4, 14, 3), F::ink());
    } else {
        f.fill(f.box(f.cx - 9, f.headMidY + 4, 16, 5), F::ink());
    }
}

// MARK: - Pixel art

PixelArtRazorRenderer::StemChain PixelArtRazorRenderer::stems(const RazorPresentation& p) {
    // Most states get a two-stem chain: their own pose first, then razor-idle if that pose isn't
    // ready. The trailing number is how many of the chain's stems are used.
    const auto one = [](std::string_view stem) { return StemChain{{c(stem), idleStem}, 2}; };
    switch (p.state) {
    case S::idle: return one(p.eyesClosed ? P::idleBlinkStem : P::idleStem);
    // Clamping keeps the index inside the six walk stems: a frame of 7 shows stem 5, and -1 shows
    // stem 0.
    case S::walking: return one(P::walkStems[static_cast<std::size_t>(std::clamp(p.walkFrame, 0, 5))]);
    case S::grabbed: return one(P::grabbedStem);
    // Only flying has three stems: the flying pose, then the grab pose, then idle.
    case S::flying: return {{c(P::flyingStem), c(P::grabbedStem), idleStem}, 3};
    case S::landing: return one(P::landingStem);
    case S::ambient: return one(P::ambient.stem(p.ambientPose));
    case S::combat: return one(P::combat.stem(p.combatPose));
    case S::kick: return one(P::kick.stem(p.kickBeat));
    case S::hit: return one(P::hit.stem(p.hitPose));
    case S::knockdown: return one(P::knockdown.stem(p.knockdownBeat));
    case S::beer: return one(P::beer.stem(p.beerBeat));
    case S::baton: return one(P::baton.stem(p.batonBeat));
    case S::trashBin: return one(P::trashBin.stem(p.trashBinBeat));
    case S::trashSearch: return one(P::trashSearch.stem(p.trashSearchBeat));
    }
    // Reached only for a state value outside the listed enumerators; it draws the idle pose.
    return one(idleStem);
}

const std::vector<std::string>& PixelArtRazorRenderer::poseNames() {
    // Built on the first call and kept for the process's lifetime, so every caller gets the same
    // vector by reference.
    static const std::vector<std::string> names = [] {
        // Walk frames first, then the five single stills, then each pose table in turn; this is
        // the order the shared canvas falls back through.
        std::vector<std::string> all(P::walkStems.begin(), P::walkStems.end());
        for (std::string_view stem : {P::idleStem, P::idleBlinkStem, P::grabbedStem, P::flyingStem, P::landingStem}) {
            all.emplace_back(stem);
        }
        using NeonGauntletFighterArt::appendStems;
        appendStems(all, P::ambient);
        appendStems(all, P::combat);
        appendStems(all, P::kick);
        appendStems(all, P::hit);
        appendStems(all, P::knockdown);
        appendStems(all, P::beer);
        appendStems(all, P::baton);
        appendStems(all, P::trashBin);
        appendStems(all, P::trashSearch);
        return all;
    }();
    return names;
}

QSizeF PixelArtRazorRenderer::trashBinPoseCanvas() {
    // Measured from the first trash-bin pose on the first call only, then reused; 742 × 776 stands
    // when that image can't be measured.
    static const QSizeF canvas = measuredCanvas("razor-trashbin-01-ready", QSizeF(742, 776));
    return canvas;
}

QSizeF PixelArtRazorRenderer::trashSearchPoseCanvas() {
    static const QSizeF canvas = measuredCanvas("razor-trash-01-ready", QSizeF(742, 776));
    return canvas;
}

// Only trash search and trash bin get their own canvas, the same two states hasOwnCanvas names;
// every other state uses the shared one.
QSizeF PixelArtRazorRenderer::poseCanvas(RazorState state) {
    if (state == S::trashSearch) return trashSearchPoseCanvas();
    if (state == S::trashBin) return trashBinPoseCanvas();
    return sharedPoseCanvas();
}

std::unique_ptr<RazorRenderer> makeRazorRenderer() {
    // Only razor-idle is probed. When it exists the pixel-art renderer is chosen even if other
    // poses are missing, and those poses then fall back along their chains to idle.
    return makeArtOrPlaceholder<PixelArtRazorRenderer, PlaceholderRazorRenderer>({std::string(PixelArtRazorRenderer::idleStem)});
}

}  // namespace glimmets
