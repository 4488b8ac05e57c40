/*
 * The view for every PawsUp sticker. applyBehavior copies a PawsUpModel into the presentation and
 * keeps a pointer to that model. When the figure changes, it refreshes the accessibility text for
 * a new species and upgrades the placeholder to pixel art once the idle frame exists. Entering,
 * leaving and hiding push the pointer's presence into the host's model. Left-button presses, moves
 * and releases run through a gesture whose reports go to the view delegate. During a drag, the
 * model is turned toward each move of at least facingDragEpsilon before the report is delivered.
 */
#include "Characters/PawsUp/PawsUpView.h"

#include "Characters/PawsUp/PawsUpArt.h"
#include "Characters/PawsUp/PawsUpIdentity.h"
#include "Characters/PawsUp/PawsUpModel.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace glimmets {

namespace {

constexpr std::string_view instructions =
    "Hover to surprise; click to knock; drag to slide; release resticks in place.";
constexpr std::string_view marmaladeDescription = "Orange tabby pressed against the glass. ";

// The size is passed explicitly because a string_view need not end in a null character.
QString text(std::string_view value) { return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())); }

// Points are in desktop coordinates, so drag distances do not shift when the host moves the panel
// under the pointer.
DesktopPoint locationOf(const QMouseEvent& event) { return GlimmetPointerSource::desktopPoint(event.globalPosition()); }

double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool isPlaceholder(const PawsUpRenderer& renderer) {
    return dynamic_cast<const PlaceholderPawsUpRenderer*>(&renderer) != nullptr;
}

}  // namespace

// An unknown species id falls back to the marmalade name.
QString PawsUpView::accessibilityName(const std::string& speciesId) {
    using namespace PawsUpIdentity;
    const std::pair<std::string_view, std::string_view> names[] = {
        {marmaladeSpeciesID, marmaladeDisplayName},           {bobaCorgiSpeciesID, bobaCorgiDisplayName},
        {mochiBunnySpeciesID, mochiBunnyDisplayName},         {truffleHedgehogSpeciesID, truffleHedgehogDisplayName},
        {pipChinchillaSpeciesID, pipChinchillaDisplayName},   {noodleFerretSpeciesID, noodleFerretDisplayName},
    };
    for (const auto& [id, name] : names) {
        if (id == speciesId) return text(name);
    }
    return text(marmaladeDisplayName);
}

QString PawsUpView::accessibilityHelp(const std::string& speciesId) {
    // Only marmalade gets a description before the shared instructions.
    if (speciesId == PawsUpIdentity::marmaladeSpeciesID) return text(marmaladeDescription) + text(instructions);
    return text(instructions);
}

PawsUpView::PawsUpView(std::unique_ptr<PawsUpRenderer> renderer, HasIdleImage hasIdleImage)
    : hasIdleImage_(hasIdleImage ? std::move(hasIdleImage)
                                 : HasIdleImage([](const std::string& stem) { return PixelArt::hasImages({stem}); })) {
    // An injected renderer is kept as it is. Otherwise the choice uses the presentation's initial
    // species, because no model has been applied yet.
    if (renderer) {
        renderer_ = std::move(renderer);
    } else if (hasIdleImage_(PawsUpArt::idleName(presentation_.speciesId))) {
        renderer_ = std::make_unique<PixelArtPawsUpRenderer>();
    } else {
        renderer_ = std::make_unique<PlaceholderPawsUpRenderer>();
    }
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    // This installs with the initial species; applyBehavior reinstalls it when the species
    // changes.
    installAccessibility();
}

PawsUpView::~PawsUpView() = default;

void PawsUpView::installAccessibility() {
    GlimmetImageAccessible::install(*this, accessibilityName(presentation_.speciesId),
                                    accessibilityHelp(presentation_.speciesId));
}

void PawsUpView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* paws = dynamic_cast<const PawsUpModel*>(&behavior);
    if (!paws) return;
    // The host's own model: the drag turns it.
    pawsModel_ = const_cast<PawsUpModel*>(paws);
    const std::string previousSpecies = presentation_.speciesId;
    const Presentation next{paws->speciesId(),       paws->state(),          paws->eyesClosed(),
                            paws->knockFrameID(),    paws->knockJoltPixels(), paws->depthWalkFrameID(),
                            paws->depthWalkScale(),  paws->blinkFrameID(),   paws->grabLook()};
    // Returns early when the figure is unchanged, so the accessibility text and the renderer
    // upgrade are rechecked only after a real change.
    if (!GlimmetViewDirty::apply(*this, next, presentation_)) return;
    if (presentation_.speciesId != previousSpecies) installAccessibility();
    // One way only: from the placeholder to the art once the species' idle frame exists.
    if (isPlaceholder(*renderer_) && hasIdleImage_(PawsUpArt::idleName(presentation_.speciesId))) {
        renderer_ = std::make_unique<PixelArtPawsUpRenderer>();
    }
}

void PawsUpView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // There is no isActive check here because each renderer's draw returns on an inactive painter.
    renderer_->draw(painter, presentation_, QRectF(rect()));
}

// MARK: Hover

void PawsUpView::notePointerOver(bool over) {
    // Hover reaches the model only through a window-controller host whose behaviour is a
    // PawsUpModel. Any other host or model leaves hover unrecorded.
    auto* host = dynamic_cast<GlimmetWindowController*>(glimmetDelegate());
    if (!host) return;
    auto* model = dynamic_cast<PawsUpModel*>(&host->behavior());
    if (!model) return;
    model->setPointerOver(over);
    // The host is then asked to sync this view from the behaviour straight away.
    host->syncViewFromBehavior();
}

void PawsUpView::enterEvent(QEnterEvent* event) {
    notePointerOver(true);
    GlimmetContentView::enterEvent(event);
}

void PawsUpView::leaveEvent(QEvent* event) {
    notePointerOver(false);
    GlimmetContentView::leaveEvent(event);
}

void PawsUpView::hideEvent(QHideEvent* event) {
    // Off the screen the pointer is over it no more.
    notePointerOver(false);
    GlimmetContentView::hideEvent(event);
}

// MARK: Pointer

void PawsUpView::deliver(const GlimmetPointerReport& report) {
    GlimmetViewDelegate* host = glimmetDelegate();
    if (!host) return;
    // Each report kind maps to exactly one delegate call. Without a host, reports are dropped.
    switch (report.kind) {
    case GlimmetPointerReport::Kind::dragBegan: host->glimmetViewDidBeginDrag(*this, report.point); break;
    case GlimmetPointerReport::Kind::draggedTo: host->glimmetViewDidDragTo(*this, report.point); break;
    case GlimmetPointerReport::Kind::released: host->glimmetViewDidRelease(*this, report.point, report.velocity); break;
    case GlimmetPointerReport::Kind::clicked: host->glimmetViewDidClickWithoutDrag(*this); break;
    }
}

void PawsUpView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        GlimmetContentView::mousePressEvent(event);
        return;
    }
    const DesktopPoint point = locationOf(*event);
    // The press point marks a left-button gesture in progress; moves without it go to the base
    // view. Resetting the last drag point keeps facing from using a previous drag.
    mouseDownScreenPoint_ = point;
    lastDragScreenPoint_.reset();
    for (const auto& report : gesture_.press(point, GlimmetViewPointer::uptime())) deliver(report);
}

void PawsUpView::mouseMoveEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton) || !mouseDownScreenPoint_) {
        GlimmetContentView::mouseMoveEvent(event);
        return;
    }
    const DesktopPoint point = locationOf(*event);
    for (const auto& report : gesture_.drag(point, GlimmetViewPointer::uptime())) {
        if (report.kind == GlimmetPointerReport::Kind::dragBegan) {
            // The first facing delta after a drag begins is measured from the press point, and
            // later ones from the previous move.
            lastDragScreenPoint_ = *mouseDownScreenPoint_;
            deliver(report);
            continue;
        }
        if (report.kind == GlimmetPointerReport::Kind::draggedTo && lastDragScreenPoint_) {
            // Turned toward the drag before the host moves the panel; small moves keep the look.
            if (pawsModel_ && distance(point, *lastDragScreenPoint_) >= facingDragEpsilon) {
                pawsModel_->faceToward(point.x - lastDragScreenPoint_->x, point.y - lastDragScreenPoint_->y);
                // Re-reading the turned model right away updates the presentation before the
                // delegate moves the panel.
                applyBehavior(*pawsModel_);
            }
            // The point advances even after a small move, so a run of small steps never adds up
            // into one turn.
            lastDragScreenPoint_ = point;
        }
        deliver(report);
    }
}

void PawsUpView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        GlimmetContentView::mouseReleaseEvent(event);
        return;
    }
    // Release reports are delivered before both points are cleared; clearing them ends the gesture
    // for mouseMoveEvent.
    for (const auto& report : gesture_.release(locationOf(*event), GlimmetViewPointer::uptime())) deliver(report);
    mouseDownScreenPoint_.reset();
    lastDragScreenPoint_.reset();
}

}  // namespace glimmets
