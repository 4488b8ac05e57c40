#include "Characters/NeonGauntlet/VovadRenderer.h"

#include "Characters/NeonGauntlet/NeonGauntletFighterArt.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace glimmets {

namespace {

using S = VovadState;

// Stems live as long as the process: the tables' views point at literals.
const char* c(std::string_view stem) { return stem.data(); }

// Six walk stems indexed by the walk frame clamped to 0 to 5. poseNames copies all of them first,
// and the array's size is VovadTuning::walkFrameCount.
constexpr std::array<const char*, VovadTuning::walkFrameCount> walkStems{
    "vovad-walk-00", "vovad-walk-01", "vovad-walk-02", "vovad-walk-03", "vovad-walk-04", "vovad-walk-05"};

}  // namespace

// Braced aggregate initialisation, so the values must follow the declaration order of
// VovadPresentation field by field.
VovadPresentation VovadPresentation::of(const VovadModel& m) {
    return {m.state(),         m.facing(),        m.eyesClosed(),     m.walkFrame(),     m.ambientPose(),
            m.combatPose(),    m.jabBeat(),       m.kickBeat(),       m.lowKickBeat(),   m.roundhouseBeat(),
            m.grabThrowBeat(), m.landingPhase(),  m.blockPose(),      m.hitPose(),       m.knockdownBeat(),
            m.beerBeat(),      m.batonBeat(),     m.trashBinBeat()};
}

// MARK: - Placeholder

void PlaceholderVovadRenderer::draw(QPainter& painter, const VovadPresentation& p, const QRectF& rect) const {
    // With no active painter it returns before any figure state is built.
    if (!painter.isActive()) return;
    NeonGauntletFighterArt::PlaceholderFigure f(painter, p.facing, rect);
    using F = NeonGauntletFighterArt::PlaceholderFigure;
    f.rounded(f.body, 5, F::grey(0.92f));
    f.rounded(f.head, 4, QColor::fromRgbF(0.86f, 0.62f, 0.45f));
    f.oval(f.box(f.head.left() + 4, f.headBottom + 2, 24, 14), QColor::fromRgbF(0.85f, 0.12f, 0.18f));
    f.oval(f.box(f.cx - 3, f.headMidY - 2, 8, 6), QColor::fromRgbF(0.12f, 0.18f, 0.42f));
    // Landing draws the same two short lines as a blink, so his eyes look shut on touchdown.
    if (p.eyesClosed || p.state == S::landing) {
        f.fill(f.box(f.cx - 9, f.headMidY + 6, 6, 2), F::ink());
        f.fill(f.box(f.cx + 3, f.headMidY + 6, 6, 2), F::ink());
    } else {
        f.oval(f.box(f.cx - 9, f.headMidY + 5, 5, 5), F::ink());
        f.oval(f.box(f.cx + 4, f.headMidY + 5, 5, 5), F::ink());
    }
}

// MARK: - Pixel art

PixelArtVovadRenderer::StemChain PixelArtVovadRenderer::stems(const VovadPresentation& p) {
    namespace P = VovadPoses;
    // The default chain is the state's own stem, then vovad-idle; the trailing number is how many
    // stems the chain holds.
    const auto one = [](std::string_view stem) { return StemChain{{c(stem), idleStem}, 2}; };
    switch (p.state) {
    case S::idle: return one(p.eyesClosed ? "vovad-idle-blink" : idleStem);
    case S::walking: return one(walkStems[static_cast<std::size_t>(std::clamp(p.walkFrame, 0, 5))]);
    case S::grabbed: return {{c(P::grabbedStem), c(P::grabbedLegacyFallbackStem), idleStem}, 3};
    case S::flying: return one("vovad-flying");
    case S::landing: return one("vovad-landing");
    case S::ambient: return one(P::ambient.stem(p.ambientPose));
    case S::combat: return one(P::combat.stem(p.combatPose));
    case S::jab: return one(P::jab.stem(p.jabBeat));
    case S::kick: return one(P::kick.stem(p.kickBeat));
    case S::lowKick:
        if (p.lowKickBeat == VovadLowKickBeat::contact) return one(P::lowKick.stem(p.lowKickBeat));
        return {{c(P::lowKick.stem(p.lowKickBeat)), c(P::lowKickChamberRecoveryFallbackStem), idleStem}, 3};
    case S::roundhouse: return one(P::roundhouse.stem(p.roundhouseBeat));
    case S::block: return one(P::block.stem(p.blockPose));
    case S::hit: return one(P::hit.stem(p.hitPose));
    case S::knockdown: return one(P::knockdown.stem(p.knockdownBeat));
    case S::beer: return one(P::beer.stem(p.beerBeat));
    case S::baton: return one(P::baton.stem(p.batonBeat));
    case S::trashBin: return one(P::trashBin.stem(p.trashBinBeat));
    }
    // Reached only for a state value outside the listed enumerators; it draws the idle pose.
    return one(idleStem);
}

const std::vector<std::string>& PixelArtVovadRenderer::poseNames() {
    // Built on the first call and kept for the process's lifetime, shared by reference.
    static const std::vector<std::string> names = [] {
        namespace P = VovadPoses;
        std::vector<std::string> all(walkStems.begin(), walkStems.end());
        for (const char* stem : {"vovad-idle", "vovad-idle-blink", "vovad-grabbed", "vovad-flying", "vovad-landing"}) {
            all.emplace_back(stem);
        }
        const auto add = [&](const auto& table) { NeonGauntletFighterArt::appendStems(all, table); };
        add(P::ambient);
        add(P::combat);
        // The six kick stills are listed by name, in the same order as the registration's kick
        // group.
        for (const char* stem : {"vovad-kick-front-knee", "vovad-kick-high", "vovad-kick-low", "vovad-kick-low-front-knee",
                                 "vovad-kick-cross-knee", "vovad-kick-back-knee"}) {
            all.emplace_back(stem);
        }
        // Every beat of the multi-beat grab, taken from the poses' own list, so the shared canvas
        // can fall back through them.
        for (std::string_view stem : P::allMultiBeatGrabStems) all.emplace_back(stem);
        add(P::block);
        add(P::knockdown);
        add(P::hit);
        add(P::beer);
        add(P::baton);
        add(P::trashBin);
        return all;
    }();
    return names;
}

QSizeF PixelArtVovadRenderer::grabThrowPoseCanvas() {
    // Measured from vovad-grabbed on the first call only, then reused; 723 × 776 stands when it
    // can't be measured.
    static const QSizeF canvas = measuredCanvas("vovad-grabbed", QSizeF(723, 776));
    return canvas;
}

QSizeF PixelArtVovadRenderer::trashBinPoseCanvas() {
    // Measured from the first trash-bin pose once, then reused; 742 × 776 is the fallback.
    static const QSizeF canvas = measuredCanvas("vovad-trashbin-01-ready", QSizeF(742, 776));
    return canvas;
}

// Only grabbed and trash bin get their own canvas, the two states hasOwnCanvas names; every other
// state uses the shared one.
QSizeF PixelArtVovadRenderer::poseCanvas(VovadState state) {
    if (state == S::grabbed) return grabThrowPoseCanvas();
    if (state == S::trashBin) return trashBinPoseCanvas();
    return sharedPoseCanvas();
}

std::unique_ptr<VovadRenderer> makeVovadRenderer() {
    // Only vovad-idle is probed. With it present the pixel-art renderer is used, and missing poses
    // fall back along their chains.
    return makeArtOrPlaceholder<PixelArtVovadRenderer, PlaceholderVovadRenderer>({std::string(PixelArtVovadRenderer::idleStem)});
}

}  // namespace glimmets
