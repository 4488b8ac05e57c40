/*
 * Draws Mopson in two ways: a placeholder built from shapes, and pixel art looked up by stem.
 * `frameStem` turns a presentation into a stem by state, clamping frame numbers to the available
 * frames. The pixel renderer falls back from that stem to the idle frame, and then to its own
 * placeholder. `allStems` lists every stem the states can ask for, in the order `requiredStems`,
 * blink, walk, action clips, incidents and duck phases.
 */
#include "Characters/Mopson/MopsonRenderer.h"

#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelExactFigureScope.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>
#include <numbers>

namespace glimmets {

namespace {

// All seven duck phases, used only to list their stems in `allStems`.
constexpr std::array<MopsonDuckGagPhase, 7> allDuckGagPhases{
    MopsonDuckGagPhase::notice, MopsonDuckGagPhase::inspect,     MopsonDuckGagPhase::sweep,
    MopsonDuckGagPhase::squeak, MopsonDuckGagPhase::duckReturns, MopsonDuckGagPhase::settle,
    MopsonDuckGagPhase::stare};

// Example: prefix "mopson-walk" with frame 3 gives "mopson-walk-03".
std::string numbered(std::string_view prefix, int frame) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "-%02d", frame);
    return std::string(prefix) + suffix;
}

}  // namespace

// MARK: Placeholder

double PlaceholderMopsonRenderer::squash(MopsonState state) {
    // A vertical scale about the feet; landing squashes most, to 0.75, and ground states keep
    // their full height.
    switch (state) {
    case MopsonState::grabbed: return 0.88;
    case MopsonState::flying: return 0.92;
    case MopsonState::landing: return 0.75;
    default: return 1.0;
    }
}

void PlaceholderMopsonRenderer::draw(QPainter& painter, const MopsonPresentation& shown, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelExactFigureScope scope(painter, shown.facing, rect);
    // Tilt and squash about the bottom centre, the feet staying on the floor. The tilt is meant on a y-up
    // canvas, so it turns the other way on Qt's.
    const QPointF feet(rect.center().x(), rect.bottom());
    // Translating to the feet, scaling and translating back keeps the bottom edge fixed while the
    // figure tilts and shortens.
    painter.translate(feet);
    if (shown.state == MopsonState::walking) {
        // Even walk frames tilt one way and odd frames the other; 0.03 radians is about 1.72
        // degrees.
        const double radians = shown.walkFrame % 2 == 0 ? walkTilt : -walkTilt;
        painter.rotate(-radians * 180 / std::numbers::pi);
    }
    painter.scale(1, squash(shown.state));
    painter.translate(-feet);

    // The body is inset 28 on each side and 12 at the top and bottom.
    const QRectF body = rect.adjusted(28, 12, -28, -12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.25f, 0.45f, 0.78f));
    painter.drawRoundedRect(body, 10, 10);
    if (shown.eyesClosed) {
        painter.setPen(QPen(Qt::black, 2));
        const double y = body.center().y() - 14;
        painter.drawLine(QPointF(body.center().x() - 10, y), QPointF(body.center().x() - 2, y));
    }
}

// MARK: Pixel art

const char* PixelArtMopsonRenderer::duckGagStem(MopsonDuckGagPhase phase) {
    // Several phases reuse the duck variants of the grabbed, flying and landing pictures.
    switch (phase) {
    case MopsonDuckGagPhase::notice: return "mopson-duck-notice";
    case MopsonDuckGagPhase::inspect: return "mopson-duck-grabbed";
    case MopsonDuckGagPhase::sweep: return "mopson-duck-flying";
    case MopsonDuckGagPhase::squeak: return "mopson-duck-squeak";
    case MopsonDuckGagPhase::duckReturns: return "mopson-duck-landing";
    case MopsonDuckGagPhase::settle: return "mopson-duck-idle";
    case MopsonDuckGagPhase::stare: return "mopson-duck-idle-blink";
    }
    // Reached only for a value outside the enumerators.
    return "mopson-duck-notice";
}

std::string PixelArtMopsonRenderer::frameStem(const MopsonPresentation& shown) {
    switch (shown.state) {
    // An empty stem tells `draw` to go straight to `idleStem`.
    case MopsonState::idle: return shown.eyesClosed ? "mopson-idle-blink" : "";
    case MopsonState::walking:
        // A negative walk frame gives "-00", and any frame at or past `walkFrameCount` gives the
        // last one.
        return numbered("mopson-walk", std::clamp(shown.walkFrame, 0, MopsonTuning::walkFrameCount - 1));
    case MopsonState::grabbed: return "mopson-grabbed";
    case MopsonState::flying: return "mopson-flying";
    case MopsonState::landing: return "mopson-landing";
    case MopsonState::duckGag: return duckGagStem(shown.gagPhase);
    case MopsonState::actionClip:
        return numbered(MopsonArt::stemPrefix(shown.actionClip),
                        std::clamp(shown.actionClipFrame, 0, MopsonArt::actionClipFrameCount - 1));
    case MopsonState::incident:
        // Only the upper bound is clamped here; the phase's index is capped at the last incident
        // frame.
        return numbered(MopsonArt::stemPrefix(shown.incidentKind),
                        std::min(MopsonArt::frameIndex(shown.incidentPhase), MopsonArt::incidentFrameCount - 1));
    }
    return "";
}

const std::vector<std::string>& PixelArtMopsonRenderer::requiredStems() {
    // Built once on first call, with the idle stem first.
    static const std::vector<std::string> stems{idleStem, "mopson-grabbed", "mopson-flying", "mopson-landing"};
    return stems;
}

const std::vector<std::string>& PixelArtMopsonRenderer::allStems() {
    static const std::vector<std::string> stems = [] {
        std::vector<std::string> all = requiredStems();
        all.emplace_back("mopson-idle-blink");
        for (int frame = 0; frame < MopsonTuning::walkFrameCount; ++frame) all.push_back(numbered("mopson-walk", frame));
        for (MopsonActionClip clip : MopsonArt::allActionClips) {
            for (int frame = 0; frame < MopsonArt::actionClipFrameCount; ++frame) {
                all.push_back(numbered(MopsonArt::stemPrefix(clip), frame));
            }
        }
        for (MopsonIncidentKind kind : MopsonArt::allIncidentKinds) {
            for (int frame = 0; frame < MopsonArt::incidentFrameCount; ++frame) {
                all.push_back(numbered(MopsonArt::stemPrefix(kind), frame));
            }
        }
        for (MopsonDuckGagPhase phase : allDuckGagPhases) all.emplace_back(duckGagStem(phase));
        return all;
    }();
    return stems;
}

PixelArtMopsonRenderer::PixelArtMopsonRenderer(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

PixelArtImageRef PixelArtMopsonRenderer::duckGagImage(MopsonDuckGagPhase phase) const {
    // A missing duck picture falls straight back to the idle frame.
    if (PixelArtImageRef still = readyImage_(duckGagStem(phase))) return still;
    return readyImage_(idleStem);
}

void PixelArtMopsonRenderer::draw(QPainter& painter, const MopsonPresentation& shown, const QRectF& rect) const {
    if (!painter.isActive()) return;
    PixelArtImageRef frame;
    // The duck gag uses its own fallback chain instead of `frameStem`.
    if (shown.state == MopsonState::duckGag) {
        frame = duckGagImage(shown.gagPhase);
    } else {
        const std::string stem = frameStem(shown);
        if (!stem.empty()) frame = readyImage_(stem);
        if (!frame) frame = readyImage_(idleStem);
    }
    // With neither the requested frame nor the idle frame ready, the shape placeholder is drawn.
    if (!frame) {
        fallback_.draw(painter, shown, rect);
        return;
    }
    // The scope applies the facing before the bitmap is drawn pinned at the feet.
    PixelExactFigureScope scope(painter, shown.facing, rect);
    PixelArt::draw(painter, frame->bitmap(), rect, PixelArt::Pin::feet, std::nullopt, /*lockHeight=*/false,
                   /*fillHeight=*/false, PixelArt::Interpolation::none);
}

}  // namespace glimmets
