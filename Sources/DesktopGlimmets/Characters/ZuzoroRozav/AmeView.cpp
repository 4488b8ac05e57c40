/*
 * Supplies Ame's menu entries, placeholder shapes, sprite scaling and pixel-art renderer, plus the
 * view that hands them to the shared Zuzoro Rozav view. The renderer takes beat frames from one of
 * two sources. In the bundle path it uses PixelArt's ready images and falls back to idle. With an
 * injected loader it uses images decoded once in its constructor. The registration scale is
 * computed once, from the visible sizes of a reference sprite and Duve's idle sprite. The raw
 * source canvas divides the fixed canvas by that scale.
 */
#include "AmeView.h"

#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"
#include "Rendering/SpriteStemNaming.h"
#include "Runtime/Rendering/ArtOrPlaceholder.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>

namespace glimmets {

namespace {

// Makes one beat per manual-roster action, in roster order. Each beat carries the action's int
// value, which startFromContextMenu relies on by index.
std::vector<ZuzoroRozavView::MenuBeat> menuBeats() {
    static const std::map<AmeAction, std::string> titles{{AmeAction::courtesy, "Courtesy"},
                                                         {AmeAction::umbrellaBeat, "Umbrella Beat"},
                                                         {AmeAction::rest, "Rest Here"},
                                                         {AmeAction::extendedSword, "Extended Sword"},
                                                         {AmeAction::awareness, "Awareness"}};
    std::vector<ZuzoroRozavView::MenuBeat> beats;
    // titles.at throws for any roster action that has no entry in the map.
    for (AmeAction action : AmeActions::manualRoster) beats.push_back({static_cast<int>(action), titles.at(action)});
    return beats;
}

// Only the puddle and the leaf are offered as menu objects, and in that order.
std::vector<ZuzoroRozavView::MenuObject> menuObjects() {
    return {{GlimmetWorldObjectKind::puddle, "Place Puddle"}, {GlimmetWorldObjectKind::leaf, "Drop Leaf"}};
}

// Gives the size of the stem's opaque pixels after cropping. It gives nothing when the image or
// its crop is missing.
std::optional<QSizeF> visibleSize(const std::string& stem) {
    const PixelArtImageRef image = PixelArt::image(stem);
    if (!image) return std::nullopt;
    const PixelArtImageRef cropped = PixelArt::opaqueCropped(image, 0, 13);
    if (!cropped) return std::nullopt;
    return QSizeF(cropped->width(), cropped->height());
}

// preloadBeats is true only when no loader is injected. In that case every beat frame, and then
// the idle pose, is queued for background decode.
ZuzoroRozavPixelArtRenderer::Art ameArt(bool preloadBeats) {
    ZuzoroRozavPixelArtRenderer::Art art;
    art.speciesID = std::string(ZizodoVozadIdentity::ameSpeciesID);
    art.idleStem = "ame-idle";
    art.blinkStem = "ame-idle-blink";
    art.grabbedStem = "ame-grabbed";
    art.flyingStem = "ame-flying";
    art.landingStem = "ame-landing";
    // Indexes the small walk names; any frame outside their range gives an empty stem. For
    // example, frame 4 of four names gives an empty stem.
    art.walkStem = [](int frame) {
        const auto& names = PixelArtAmeRenderer::smallWalkNames();
        return frame >= 0 && frame < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(frame)]
                                                                    : std::string();
    };
    // The frame is clamped into the action's stem list. For example, frame 9 of a four-frame
    // action gives clamp(9, 0, 3) = 3, its last stem.
    art.actionStem = [](int action, int frame) {
        const auto& stems = frameStems(static_cast<AmeAction>(action));
        return stems[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(stems.size()) - 1))];
    };
    art.largeWalkStem = &ZizodoVozadIdentity::ameLargeWalkStem;
    art.fixedCanvas = PixelArtAmeRenderer::sourceCanvas;
    art.registrationScale = &PixelArtAmeRenderer::rawRegistrationScale;
    if (preloadBeats) {
        art.backgroundPreload = AmeActions::allFrameStems();
        art.backgroundPreload.push_back("ame-idle");
    }
    return art;
}

}  // namespace

// Lists the body first, then the wide hat oval, then two eye ovals that are flagged to appear only
// while the eyes are open.
ZuzoroRozavPlaceholderRenderer::Shapes PlaceholderAmeRenderer::shapes() {
    using Shape = ZuzoroRozavPlaceholderRenderer::Shape;
    return {30, 10, 8,
            {{.kind = Shape::Kind::body, .colour = QColor::fromRgbF(0.12f, 0.18f, 0.3f)},
             {.kind = Shape::Kind::oval, .dx = -18, .fromY = Shape::FromY::maxY, .dy = -22, .width = 36, .height = 12,
              .colour = QColor::fromRgbF(0.24f, 0.48f, 0.72f)},
             {.kind = Shape::Kind::oval, .dx = -7, .fromY = Shape::FromY::maxY, .dy = -30, .width = 4, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true},
             {.kind = Shape::Kind::oval, .dx = 3, .fromY = Shape::FromY::maxY, .dy = -30, .width = 4, .height = 4,
              .colour = Qt::white, .onlyWithOpenEyes = true}}};
}

// Built on the first call and shared after that.
const std::vector<std::string>& PixelArtAmeRenderer::smallWalkNames() {
    static const auto names = numberedStems("ame-walk", 0, 3);
    return names;
}

// Takes the smallest of four values: the factor that fits 168 tall, the one that fits 140 wide,
// the one that matches Duve's height, and 1. So it never enlarges. For example, a 336 × 200
// reference with a Duve 120 tall gives min(0.84, 0.417, 0.6, 1) = 0.417.
double PixelArtAmeRenderer::registrationScale(std::optional<QSizeF> reference, std::optional<QSizeF> duve) {
    // The negated comparisons also reject NaN. A missing or non-positive size gives 1, and Duve's
    // width is never read.
    if (!reference || !duve || !(reference->width() > 0) || !(reference->height() > 0) || !(duve->height() > 0)) {
        return 1;
    }
    return std::min({168 / reference->height(), 140 / reference->width(), duve->height() / reference->height(), 1.0});
}

double PixelArtAmeRenderer::rawRegistrationScale() {
    // Computed once on the first call, then fixed for the rest of the process.
    static const double scale = registrationScale(visibleSize("ame-scale-reference"), visibleSize("duve-idle"));
    return scale;
}

QSizeF PixelArtAmeRenderer::rawSourceCanvas() {
    // The floor of 0.0001 keeps the division finite. For example, a scale of 0.5 gives a 280 × 336
    // raw canvas.
    const double s = std::max(rawRegistrationScale(), 0.0001);
    return {sourceCanvas.width() / s, sourceCanvas.height() / s};
}

// Without a loader the base art already queues the bundle beats, so nothing more happens here.
// With a loader, each action's frames are decoded at once.
PixelArtAmeRenderer::PixelArtAmeRenderer(ImageLoader imageLoader)
    : ZuzoroRozavPixelArtRenderer(ameArt(!imageLoader), PlaceholderAmeRenderer()),
      usesInjectedLoader_(static_cast<bool>(imageLoader)) {
    if (!imageLoader) return;
    // Turns a missing loader result into a null image reference.
    const auto load = [&](const std::string& stem) -> PixelArtImageRef {
        const std::optional<QImage> image = imageLoader(stem);
        return image ? PixelArtImage::make(*image) : nullptr;
    };
    const PixelArtImageRef idle = load("ame-idle");
    for (AmeAction action : AmeActions::allCases) {
        std::vector<PixelArtImageRef> images;
        for (const auto& stem : frameStems(action)) {
            if (PixelArtImageRef image = load(stem)) images.push_back(std::move(image));
        }
        // An action keeps its frames only when every one of them loaded. Otherwise it gets the
        // idle image alone, or no entry at all when idle is missing too.
        if (static_cast<int>(images.size()) == frameCount(action)) {
            actionImages_[action] = std::move(images);
        } else if (idle) {
            actionImages_[action] = {idle};
        }
    }
}

// Negative frames read as frame 0, and frames past the end show the last frame.
PixelArtImageRef PixelArtAmeRenderer::actionImage(AmeAction action, int frame) const {
    const int f = std::max(frame, 0);
    // Injected path: a missing or empty entry gives null. There is no fallback here, because the
    // constructor already put idle in wherever it could.
    if (usesInjectedLoader_) {
        const auto found = actionImages_.find(action);
        if (found == actionImages_.end() || found->second.empty()) return nullptr;
        return found->second[static_cast<std::size_t>(std::min(f, static_cast<int>(found->second.size()) - 1))];
    }
    // Bundle path: until the wanted frame is ready, the idle sprite is returned, or null if idle
    // isn't ready either.
    const auto& stems = frameStems(action);
    if (PixelArtImageRef image =
            PixelArt::readyImage(stems[static_cast<std::size_t>(std::min(f, static_cast<int>(stems.size()) - 1))])) {
        return image;
    }
    return PixelArt::readyImage("ame-idle");
}

// The presentation stores the action as an int; it is cast back to an AmeAction here.
PixelArtImageRef PixelArtAmeRenderer::beatImage(const ZuzoroRozavPresentation& p) const {
    return actionImage(static_cast<AmeAction>(p.action), p.actionFrame);
}

// Picks pixel art only when all four core sprites exist.
std::unique_ptr<ZuzoroRozavRenderer> AmeView::chooseRenderer() {
    return makeArtOrPlaceholder<PixelArtAmeRenderer, PlaceholderAmeRenderer>({"ame-idle", "ame-grabbed", "ame-flying", "ame-landing"});
}

AmeView::AmeView() : AmeView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

// A new view starts on courtesy, frame 0.
AmeView::AmeView(std::unique_ptr<ZuzoroRozavRenderer> renderer, GlimmetAmbientBlink blink)
    : ZuzoroRozavView(std::move(renderer), menuBeats(), std::move(blink), menuObjects(),
                      {.action = static_cast<int>(AmeAction::courtesy), .actionFrame = 0}) {}

// The menu works by roster position, so the action is turned into its index. An action that is not
// in the manual roster does nothing.
void AmeView::startFromContextMenu(AmeAction action) {
    const auto& roster = AmeActions::manualRoster;
    const auto found = std::find(roster.begin(), roster.end(), action);
    if (found != roster.end()) actionFromContextMenu(static_cast<int>(found - roster.begin()));
}

}  // namespace glimmets
