/*
 * Draws the two sandwich views from named pixel-art frames and passes their menu commands to the
 * sandwich coordinator. applyBehavior turns each view's model values into a Presentation, and the
 * view's static stem function maps that Presentation to a frame name. The shared frame view
 * resolves the name through a per-view cache filled by the lookup, falls back to the idle name,
 * and paints the frame fitted in the panel, flipped horizontally when the subclass reports
 * mirrored. The coordinator is looked up through the roster slot on every request, so without one
 * Combine and Separate do nothing.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyMenuRequests.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/ModulePNG.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtPoseFit.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "World/GlimmetRosterSlots.h"

#include <QPainter>

#include <utility>

namespace glimmets {

namespace {

QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

// The default lookup returns null without asking PixelArt when ModulePNG::url finds nothing for
// the stem.
PixelArtImageRef bundleImage(const std::string& stem) {
    if (!ModulePNG::url(stem)) return nullptr;
    return PixelArt::image(stem);
}

// The delegate is a window controller only when one hosts the view; otherwise this is null, and
// the menu commands return early.
GlimmetWindowController* controllerOf(const GlimmetContentView& view) {
    return dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
}

}  // namespace

// Null both when the slot is empty and when the coordinator in it does not implement these
// requests.
PeanutButterJellyMenuRequests* PeanutButterJellyMenuRequests::activeInstance() {
    return dynamic_cast<PeanutButterJellyMenuRequests*>(
        GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::peanutButterJelly));
}

// MARK: - Shared frame view

PeanutButterJellyFrameView::PeanutButterJellyFrameView(QSizeF designCanvas, ImageLookup lookup)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      designCanvas_(designCanvas),
      lookup_(lookup ? std::move(lookup) : ImageLookup(&bundleImage)) {
    // With a translucent background, the panel outside the frame's opaque pixels stays
    // transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
}

void PeanutButterJellyFrameView::installAccessibility() {
    GlimmetImageAccessible::install(*this, accessibilityName(), QString());
}

PixelArtImageRef PeanutButterJellyFrameView::image(const std::string& stem) {
    if (auto found = imageCache_.find(stem); found != imageCache_.end()) return found->second;
    // A missing frame is not remembered: the next draw looks again.
    PixelArtImageRef loaded = lookup_(stem);
    if (loaded) imageCache_.emplace(stem, loaded);
    return loaded;
}

// The wanted frame is tried first, then the idle frame; the second lookup is skipped when the two
// names are equal. Example: a combined view that is landing with no "-landing" file draws
// combinedFormID + "-idle".
std::string PeanutButterJellyFrameView::drawnStem() {
    const std::string wanted = frameStem();
    if (image(wanted)) return wanted;
    const std::string idle = idleStem();
    if (idle != wanted && image(idle)) return idle;
    return {};
}

void PeanutButterJellyFrameView::paintEvent(QPaintEvent*) {
    const std::string stem = drawnStem();
    // When neither frame exists nothing is painted, and the panel stays empty.
    if (stem.empty()) return;
    const PixelArtImageRef frame = image(stem);
    QPainter painter(this);
    if (!painter.isActive()) return;
    const QRectF bounds(rect());
    painter.save();
    // The flip is about the vertical centre line: translate to the centre, scale x by -1,
    // translate back. A left-facing frame therefore fills the same bounds.
    if (isMirrored()) {
        painter.translate(bounds.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-bounds.center().x(), 0);
    }
    // Both hints are off, so scaled pixel art keeps hard edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QImage& bitmap = frame->bitmap();
    PixelArt::drawFilling(painter, bitmap, PixelArtPoseFit::standingRect(QSizeF(bitmap.size()), bounds, designCanvas_));
    painter.restore();
}

// MARK: - Combined

PeanutButterJellyCombinedView::PeanutButterJellyCombinedView(ImageLookup lookup)
    : PeanutButterJellyFrameView(designCanvas, std::move(lookup)) {
    installAccessibility();
}

std::string PeanutButterJellyCombinedView::stem(const Presentation& p) {
    using State = PeanutButterJellyCombinedState;
    const char* suffix = "-idle";
    switch (p.state) {
    case State::idle: suffix = p.prefersVirazePose ? "-viraze" : "-idle"; break;
    // Any waddle frame other than 0 maps to the second frame, so 1 and 2 both give "-waddle-01".
    case State::waddling: suffix = p.waddleFrame == 0 ? "-waddle-00" : "-waddle-01"; break;
    case State::grabbed: suffix = "-grabbed"; break;
    case State::flying: suffix = "-flying"; break;
    case State::landing: suffix = "-landing"; break;
    case State::clickJiggle: suffix = "-click"; break;
    case State::separating:
        switch (p.separationPhase) {
        case PeanutButterJellySeparationPhase::none: suffix = "-idle"; break;
        case PeanutButterJellySeparationPhase::sag: suffix = "-separate-sag"; break;
        case PeanutButterJellySeparationPhase::breakSeam:
        // breakSeam and complete share the break frame.
        case PeanutButterJellySeparationPhase::complete: suffix = "-separate-break"; break;
        }
        break;
    }
    return std::string(PeanutButterJellyIdentity::combinedFormID) + suffix;
}

std::string PeanutButterJellyCombinedView::idleStem() const {
    return std::string(PeanutButterJellyIdentity::combinedFormID) + "-idle";
}

QString PeanutButterJellyCombinedView::accessibilityName() const { return QStringLiteral("Peanut Butter and Jelly"); }

void PeanutButterJellyCombinedView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const PeanutButterJellyCombinedModel*>(&behavior);
    if (!model) return;
    const Presentation next{model->state(), model->separationPhase(), model->waddleFrame(), model->prefersVirazePose()};
    // When GlimmetViewDirty::apply returns true, nothing more is done here. When it returns false,
    // a grabbed or separating sandwich still asks for a repaint.
    if (GlimmetViewDirty::apply(*this, next, presentation_)) return;
    if (next.state == PeanutButterJellyCombinedState::grabbed ||
        next.state == PeanutButterJellyCombinedState::separating) {
        update();
    }
}

void PeanutButterJellyCombinedView::separateFromContextMenu() {
    GlimmetWindowController* controller = controllerOf(*this);
    PeanutButterJellyMenuRequests* coordinator = PeanutButterJellyMenuRequests::activeInstance();
    if (!controller || !coordinator) return;
    coordinator->requestSeparation(*controller);
}

// MARK: - Standalone

PeanutButterJellyStandaloneView::PeanutButterJellyStandaloneView(PeanutButterJellyStandaloneKind kind,
                                                                 ImageLookup lookup)
    : PeanutButterJellyFrameView(designCanvas, std::move(lookup)), kind_(kind) {
    installAccessibility();
}

std::string PeanutButterJellyStandaloneView::stem(PeanutButterJellyStandaloneKind kind, const Presentation& p) {
    using Pose = PeanutButterJellyPairPose;
    using State = PeanutButterJellyStandaloneState;
    const char* suffix = "-idle";
    // A reunion pose decides the frame before the state is looked at, so a grabbed half in pose
    // reach shows "-reach".
    switch (p.pairPose) {
    case Pose::notice: suffix = "-notice"; break;
    case Pose::approach: suffix = "-approach"; break;
    case Pose::reach: suffix = "-reach"; break;
    case Pose::fingertipTouch: suffix = "-fingertip-touch"; break;
    case Pose::none:
        switch (p.state) {
        case State::idle: suffix = p.eyesClosed ? "-idle-blink" : "-idle"; break;
        // Walking has no frame of its own and shows the plain idle frame.
        case State::walking: suffix = "-idle"; break;
        case State::grabbed: suffix = "-grabbed"; break;
        case State::flying: suffix = "-flying"; break;
        case State::landing: suffix = "-landing"; break;
        }
        break;
    }
    return std::string(speciesID(kind)) + suffix;
}

std::string PeanutButterJellyStandaloneView::idleStem() const { return std::string(speciesID(kind_)) + "-idle"; }

bool PeanutButterJellyStandaloneView::isMirrored() const {
    // Mirroring needs both no reunion pose and a negative facing; a facing of 0 draws unmirrored.
    return presentation_.pairPose == PeanutButterJellyPairPose::none && presentation_.facing < 0;
}

QString PeanutButterJellyStandaloneView::accessibilityName() const {
    return text(kind_ == PeanutButterJellyStandaloneKind::peanutButter ? PeanutButterJellyIdentity::peanutButterDisplayName
                                                                        : PeanutButterJellyIdentity::jellyDisplayName);
}

void PeanutButterJellyStandaloneView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const PeanutButterJellyStandaloneModel*>(&behavior);
    // A model of the other kind is ignored, so Peanut Butter's view never shows Jelly's state.
    if (!model || model->kind() != kind_) return;
    const Presentation next{model->state(), model->pairPose(), model->facing(), model->eyesClosed()};
    // When apply returns true, the accessibility element is installed again before returning.
    if (GlimmetViewDirty::apply(*this, next, presentation_)) {
        installAccessibility();
        return;
    }
    if (next.state == PeanutButterJellyStandaloneState::grabbed) update();
}

bool PeanutButterJellyStandaloneView::canCombine() const {
    PeanutButterJellyMenuRequests* coordinator = PeanutButterJellyMenuRequests::activeInstance();
    // False without a coordinator; otherwise the coordinator decides for this view.
    return coordinator && coordinator->canRequestActiveCombine(*this);
}

void PeanutButterJellyStandaloneView::combineFromContextMenu() {
    GlimmetWindowController* controller = controllerOf(*this);
    if (!controller) return;
    // Every roster controller is gathered as a participant, and the list is handed over only if a
    // coordinator takes the request.
    const GlimmetRoster::ParticipantList participants = GlimmetRoster::shared().allControllers();
    if (PeanutButterJellyMenuRequests* coordinator = PeanutButterJellyMenuRequests::activeInstance()) {
        coordinator->requestCombine(*controller, participants);
    }
}

}  // namespace glimmets
