/*
 * Defines each goat's look, lists the stems a look may ask for, wires the live frame source and
 * draws goats as pixel art or as a placeholder oval. A look is made once as a function-local
 * static and is referred to by reference from then on. Drawing goes from `draw` to `frame`, which
 * picks an image by the pose's phase. A missing frame falls back to the idle image, and a missing
 * idle image falls back to the oval. `windowCanvas` picks the canvas the image is laid out on,
 * following the look's panel rule.
 */
#include "SillyBillyRenderer.h"

#include "SillyBillyBeatSheets.h"
#include "SillyBillyPreparedClips.h"

#include "Characters/SillyBillies/BiscuitModel.h"
#include "Characters/SillyBillies/SillyBillyGoats.h"
#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>

namespace glimmets {

namespace SillyBillyLooks {

// Earl's beat comes from the grumpy cut set, and his panel takes the canvas of that set's first
// frame only while he is in his beat.
const SillyBillyLook& earl() {
    static const SillyBillyLook look{
        .speciesID = EarlModel::speciesID,
        .walkFrameCount = EarlTuning::walkFrameCount,
        .faintFrameCount = EarlTuning::faintFrameCount,
        .beatSet = SillyBillyBeatSet::grumpy,
        .canvasCandidates = {"sb-earl-idle", "sb-earl-idle-blink", "sb-earl-grabbed", "sb-earl-flying", "sb-earl-landing",
                             "sb-earl-walk", "sb-earl-faint", "sb-earl-grumpy"},
        .panelRule = SillyBillyPanelRule::followsStateCanvas,
    };
    return look;
}

// Nibbles' beat is made of numbered chew stems counted by `beatStemCount`, and his plain panel
// always uses the shared pose canvas.
const SillyBillyLook& nibbles() {
    static const SillyBillyLook look{
        .speciesID = NibblesModel::speciesID,
        .walkFrameCount = NibblesTuning::walkFrameCount,
        .faintFrameCount = NibblesTuning::faintFrameCount,
        .beatStemFormat = "sb-nibbles-chew-%02d",
        .beatStemCount = NibblesTuning::chewFrameCount,
        .canvasCandidates = {"sb-nibbles-idle", "sb-nibbles-idle-blink", "sb-nibbles-grabbed", "sb-nibbles-flying",
                             "sb-nibbles-landing", "sb-nibbles-walk", "sb-nibbles-faint"},
        .panelRule = SillyBillyPanelRule::plain,
    };
    return look;
}

// Plonk keeps the default panel rule, `widenedForCanvas`, which `windowCanvas` handles just as it
// handles `plain`.
const SillyBillyLook& plonk() {
    static const SillyBillyLook look{
        .speciesID = PlonkModel::speciesID,
        .walkFrameCount = PlonkTuning::walkFrameCount,
        .faintFrameCount = PlonkTuning::faintFrameCount,
        .beatSet = SillyBillyBeatSet::scratch,
        .canvasCandidates = {"sb-plonk-idle", "sb-plonk-idle-blink", "sb-plonk-grabbed", "sb-plonk-flying",
                             "sb-plonk-landing", "sb-plonk-walk", "sb-plonk-faint", "sb-plonk-ear-scratch"},
    };
    return look;
}

// Stumps has no cut set, so his beat shows the one sleep still, and his second beat shows the
// numbered faceplant frames.
const SillyBillyLook& stumps() {
    static const SillyBillyLook look{
        .speciesID = StumpsModel::speciesID,
        .walkFrameCount = StumpsTuning::walkFrameCount,
        .faintFrameCount = StumpsTuning::faintFrameCount,
        .beatStillStem = "sb-stumps-sleep",
        .secondBeatStemFormat = "sb-stumps-faceplant-%02d",
        .secondBeatStemCount = StumpsTuning::faceplantFrameCount,
        .canvasCandidates = {"sb-stumps-idle", "sb-stumps-idle-blink", "sb-stumps-grabbed", "sb-stumps-flying",
                             "sb-stumps-landing", "sb-stumps-faint", "sb-stumps-walk"},
    };
    return look;
}

const SillyBillyLook& tippy() {
    static const SillyBillyLook look{
        .speciesID = TippyModel::speciesID,
        .walkFrameCount = TippyTuning::walkFrameCount,
        .faintFrameCount = TippyTuning::faintFrameCount,
        .beatSet = SillyBillyBeatSet::viraze,
        .canvasCandidates = {"sb-tippy-idle", "sb-tippy-idle-blink", "sb-tippy-grabbed", "sb-tippy-flying",
                             "sb-tippy-landing", "sb-tippy-faint", "sb-tippy-walk", "sb-tippy-viraze"},
    };
    return look;
}

// `beatFrameCount` sets how far the beat index is clamped in the snoot set, and the bale stills
// are picked by the same `beatFrame` index. Under `followsEveryStateCanvas` the panel takes each
// state's own canvas through `stateCanvas`.
const SillyBillyLook& biscuit() {
    static const SillyBillyLook look{
        .speciesID = BiscuitModel::speciesID,
        .walkFrameCount = BiscuitTuning::walkFrameCount,
        .faintFrameCount = BiscuitTuning::faintFrameCount,
        .beatSet = SillyBillyBeatSet::snoot,
        .beatFrameCount = BiscuitTuning::snootFrameCount,
        .secondBeatStills = {"sb-biscuit-bale-prep", "sb-biscuit-bale-airborne", "sb-biscuit-bale-perch",
                             "sb-biscuit-bale-descend"},
        .canvasCandidates = {"sb-biscuit-idle", "sb-biscuit-idle-blink", "sb-biscuit-grabbed", "sb-biscuit-flying",
                             "sb-biscuit-landing", "sb-biscuit-walk", "sb-biscuit-snooty", "sb-biscuit-faint"},
        .panelRule = SillyBillyPanelRule::followsEveryStateCanvas,
        .warmsBeatWhenShown = true,
        .placeholderHorizontalInset = 18,
        .placeholderVerticalInset = 16,
        .placeholderColor = {0.72f, 0.48f, 0.28f},
    };
    return look;
}

// Only the first "%02d" is replaced, and a format without it comes back unchanged with the index
// ignored. For example, "sb-stumps-faceplant-%02d" with 7 gives "sb-stumps-faceplant-07", and with
// 123 gives "…-123", because the padding sets a minimum width and never cuts digits. Sixteen bytes
// hold any int.
std::string numberedStem(std::string_view format, int index) {
    const std::size_t at = format.find("%02d");
    if (at == std::string_view::npos) return std::string(format);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string(format.substr(0, at)) + digits + std::string(format.substr(at + 4));
}

}  // namespace SillyBillyLooks

// The order is the seven common suffixes, then the sheet stem, the stills, the numbered beat stems
// from 0, the still beat stem and the numbered second-beat stems. Duplicates are kept.
std::vector<std::string> SillyBillyLook::allStems() const {
    std::vector<std::string> stems;
    for (std::string_view suffix : {"-idle", "-idle-blink", "-grabbed", "-flying", "-landing", "-walk", "-faint"}) {
        stems.push_back(stem(suffix));
    }
    switch (beatSet) {
    case SillyBillyBeatSet::grumpy: stems.emplace_back(SillyBillyBeatSheets::earlGrumpySheet); break;
    case SillyBillyBeatSet::scratch: stems.emplace_back(SillyBillyBeatSheets::plonkScratchSheet); break;
    case SillyBillyBeatSet::viraze: stems.emplace_back(SillyBillyBeatSheets::tippyVirazeSheet); break;
    case SillyBillyBeatSet::snoot: stems.emplace_back(SillyBillyBeatSheets::biscuitSnootSheet); break;
    case SillyBillyBeatSet::none: break;
    }
    for (std::string_view still : secondBeatStills) stems.emplace_back(still);
    for (int i = 0; i < beatStemCount; ++i) stems.push_back(SillyBillyLooks::numberedStem(beatStemFormat, i));
    if (!beatStillStem.empty()) stems.emplace_back(beatStillStem);
    for (int i = 0; i < secondBeatStemCount; ++i) stems.push_back(SillyBillyLooks::numberedStem(secondBeatStemFormat, i));
    return stems;
}

namespace {

// The `none` case returns a static empty vector, so the reference that is handed back stays valid
// after the call.
const std::vector<PixelArtImageRef>& liveBeatFrames(SillyBillyBeatSet set) {
    static const std::vector<PixelArtImageRef> none;
    switch (set) {
    case SillyBillyBeatSet::grumpy: return SillyBillyBeatSheets::grumpyFrames();
    case SillyBillyBeatSet::scratch: return SillyBillyBeatSheets::scratchFrames();
    case SillyBillyBeatSet::viraze: return SillyBillyBeatSheets::virazeFrames();
    case SillyBillyBeatSet::snoot: return SillyBillyBeatSheets::snootFrames();
    case SillyBillyBeatSet::none: break;
    }
    return none;
}

// Once per process per goat: the idle image's size, else the first candidate's.
QSizeF livePoseCanvas(const SillyBillyLook& look) {
    // The cache is keyed by species and fills on the first call for each species. An empty size
    // that results when no image is found is cached as well, so art that shows up later does not
    // change it.
    static std::map<std::string, QSizeF, std::less<>> canvases;
    if (auto found = canvases.find(look.speciesID); found != canvases.end()) return found->second;
    QSizeF canvas;
    if (const PixelArtImageRef idle = PixelArt::image(look.stem("-idle")); idle && idle->width() > 0 && idle->height() > 0) {
        canvas = QSizeF(idle->width(), idle->height());
    } else {
        // The candidates are copied into owned strings for `firstPoseCanvas`, which is given no
        // fallback size.
        std::vector<std::string> candidates(look.canvasCandidates.begin(), look.canvasCandidates.end());
        canvas = PixelArt::firstPoseCanvas(candidates, std::nullopt);
    }
    canvases.emplace(std::string(look.speciesID), canvas);
    return canvas;
}

// Keeps the index within 0…count−1. For example, index 9 with count 8 gives 7, and −2 gives 0. A
// count of 0 or less always gives 0.
int clamped(int index, int count) { return std::clamp(index, 0, std::max(count - 1, 0)); }

}  // namespace

// `named` asks the pixel-art cache for a ready image. `clip` asks the shared store, which marks
// the clip as used and schedules it when it is missing. `clipCanvas` reads a size without marking
// the clip as used.
SillyBillyFrameSource SillyBillyFrameSource::live() {
    return {
        .named = [](const std::string& stem) { return PixelArt::readyImage(stem); },
        .clip = [](std::string_view speciesID, SillyBillyClipPreparation::Kind kind,
                   int index) { return SillyBillyPreparedClips::shared().frame(speciesID, kind, index); },
        .beatFrames = liveBeatFrames,
        .poseCanvas = livePoseCanvas,
        .clipCanvas = [](std::string_view speciesID, SillyBillyClipPreparation::Kind kind) {
            return SillyBillyPreparedClips::shared().firstFrameCanvas(speciesID, kind);
        },
    };
}

QColor PlaceholderSillyBillyRenderer::brown() { return QColor::fromRgbF(0.42f, 0.28f, 0.18f, 1.0f); }

// Without a look the colour is brown. With a look it is the look's RGB, fully opaque.
QColor PlaceholderSillyBillyRenderer::color() const {
    if (!look_) return brown();
    const auto& [red, green, blue] = look_->placeholderColor;
    return QColor::fromRgbF(red, green, blue, 1.0f);
}

// An inactive painter returns before `save`, so there is no unmatched `restore`. The mirroring
// happens between `save` and `restore`, so the flip does not leak to later drawing. With a rect of
// 100 × 80 and insets of 16 and 14, the oval is 68 × 52.
void PlaceholderSillyBillyRenderer::draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const {
    if (!painter.isActive()) return;
    const double dx = look_ ? look_->placeholderHorizontalInset : horizontalInset;
    const double dy = look_ ? look_->placeholderVerticalInset : verticalInset;
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, pose.facing, rect);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.drawEllipse(rect.adjusted(dx, dy, -dx, -dy));
    painter.restore();
}

// A null result makes `draw` use the idle image. That covers idle with open eyes, walk and faint
// clips that are not yet prepared, and unlisted phases.
PixelArtImageRef PixelSillyBillyRenderer::frame(const SillyBillyPose& pose) const {
    using Kind = SillyBillyClipPreparation::Kind;
    switch (pose.phase) {
    case SillyBillyPhase::idle: return pose.eyesClosed ? source_.named(look_.stem("-idle-blink")) : nullptr;
    case SillyBillyPhase::walking:
        return source_.clip(look_.speciesID, Kind::walk, clamped(pose.walkFrame, look_.walkFrameCount));
    case SillyBillyPhase::grabbed: return source_.named(look_.stem("-grabbed"));
    case SillyBillyPhase::flying: return source_.named(look_.stem("-flying"));
    case SillyBillyPhase::landing: return source_.named(look_.stem("-landing"));
    case SillyBillyPhase::fainting:
        return source_.clip(look_.speciesID, Kind::faint, clamped(pose.faintFrame, look_.faintFrameCount));
    // A cut set comes before numbered stems, and numbered stems come before a still. The first
    // source the look has is the one used.
    case SillyBillyPhase::beat:
        if (look_.beatSet != SillyBillyBeatSet::none) {
            const auto& frames = source_.beatFrames(look_.beatSet);
            // The index is clamped by the look's count and then checked again against the set's
            // real size, which may be shorter or empty.
            const int index = clamped(pose.beatFrame, look_.beatFrameCount);
            return index < static_cast<int>(frames.size()) ? frames[index] : nullptr;
        }
        if (!look_.beatStemFormat.empty()) {
            return source_.named(
                SillyBillyLooks::numberedStem(look_.beatStemFormat, clamped(pose.beatFrame, look_.beatStemCount)));
        }
        return look_.beatStillStem.empty() ? nullptr : source_.named(std::string(look_.beatStillStem));
    case SillyBillyPhase::secondBeat:
        if (!look_.secondBeatStills.empty()) {
            const auto count = static_cast<int>(look_.secondBeatStills.size());
            // The bale hop shows one still per `beatFrame`, and an index past the end shows the
            // last still.
            return source_.named(std::string(look_.secondBeatStills[static_cast<std::size_t>(clamped(pose.beatFrame, count))]));
        }
        if (look_.secondBeatStemFormat.empty()) return nullptr;
        return source_.named(SillyBillyLooks::numberedStem(look_.secondBeatStemFormat,
                                                           clamped(pose.beatFrame, look_.secondBeatStemCount)));
    default: return nullptr;
    }
}

// Only two rules differ here. `followsEveryStateCanvas` hands every phase to `stateCanvas`.
// `followsStateCanvas` uses the first cut frame's size in the beat, when that size is positive.
// Every other case uses the shared pose canvas.
QSizeF PixelSillyBillyRenderer::windowCanvas(int phase) const {
    if (look_.panelRule == SillyBillyPanelRule::followsEveryStateCanvas) return stateCanvas(phase);
    if (look_.panelRule == SillyBillyPanelRule::followsStateCanvas && phase == SillyBillyPhase::beat) {
        const auto& frames = source_.beatFrames(look_.beatSet);
        if (!frames.empty() && frames.front() && frames.front()->width() > 0 && frames.front()->height() > 0) {
            return QSizeF(frames.front()->width(), frames.front()->height());
        }
    }
    return sharedPoseCanvas();
}

// Each case uses the size of the state's own frame and falls back to the shared pose canvas when
// that size is absent or not positive.
QSizeF PixelSillyBillyRenderer::stateCanvas(int phase) const {
    const QSizeF shared = sharedPoseCanvas();
    const auto sizeOf = [](const PixelArtImageRef& image) {
        return image && image->width() > 0 && image->height() > 0 ? std::optional<QSizeF>(QSizeF(image->width(), image->height()))
                                                                  : std::nullopt;
    };
    switch (phase) {
    // The walk's size is known only once its clip is prepared, and never when `clipCanvas` is
    // unset. Until then the shared canvas holds.
    case SillyBillyPhase::walking: {
        const auto canvas = source_.clipCanvas ? source_.clipCanvas(look_.speciesID, SillyBillyClipPreparation::Kind::walk)
                                               : std::nullopt;
        return canvas ? QSizeF(*canvas) : shared;
    }
    case SillyBillyPhase::grabbed: return sizeOf(source_.named(look_.stem("-grabbed"))).value_or(shared);
    case SillyBillyPhase::flying: return sizeOf(source_.named(look_.stem("-flying"))).value_or(shared);
    case SillyBillyPhase::landing: return sizeOf(source_.named(look_.stem("-landing"))).value_or(shared);
    case SillyBillyPhase::beat: {
        const auto& frames = source_.beatFrames(look_.beatSet);
        return sizeOf(frames.empty() ? nullptr : frames.front()).value_or(shared);
    }
    default: {
        // Idle, faint and bale hop: the pose canvas, as wide as the blink where that is wider.
        const auto blink = sizeOf(source_.named(look_.stem("-idle-blink")));
        // Only the width can grow. For example, a shared canvas of 64 × 48 with a blink of 70 × 50
        // gives 70 × 48.
        return QSizeF(std::max(shared.width(), blink ? blink->width() : shared.width()), shared.height());
    }
    }
}

// The placeholder is built with the look, so it keeps the goat's colour and insets, and it checks
// the painter itself. That is why the painter check comes after the fallbacks. The image is pinned
// by its feet and drawn without interpolation.
void PixelSillyBillyRenderer::draw(QPainter& painter, const SillyBillyPose& pose, const QRectF& rect) const {
    PixelArtImageRef image = frame(pose);
    if (!image) image = source_.named(look_.stem("-idle"));
    if (!image) {
        PlaceholderSillyBillyRenderer(look_).draw(painter, pose, rect);
        return;
    }
    if (!painter.isActive()) return;
    painter.save();
    FacingMirror::applyIfFacingLeft(painter, pose.facing, rect);
    PixelArt::draw(painter, image->bitmap(), rect, PixelArt::Pin::feet, windowCanvas(pose.phase), false, true,
                   PixelArt::Interpolation::none);
    painter.restore();
}

}  // namespace glimmets
