/*
 * Builds the two clickable markers laid over a creature: a burial mound that wakes a buried
 * zombie, and a first-aid box that saves or restores. A shared base view turns pointer entry and
 * exit into hover repaints, and a press into the subclass's activate, which runs the owner's
 * callback. Each overlay owns an overlay panel built around its view and keeps a raw pointer to
 * that view for callbacks and mode. Showing sizes the panel from the pixel scale and the mode and
 * stacks it above the creature's panel.
 */
#include "Characters/SurvivorZombie/SurvivorZombieMarkers.h"

#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Characters/SurvivorZombie/SurvivorZombieArtSheets.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

QColor rgb(double red, double green, double blue) { return QColor::fromRgbF(float(red), float(green), float(blue)); }

// A rectangle given from the bottom-left corner of bounds (y up) in the view's y-down coordinates.
QRectF fromBottom(const QRectF& bounds, double x, double y, double width, double height) {
    // Converts from y-up to y-down. For example, in bounds 80 tall at top 0, y 4 with height 22
    // gives a top of 80 − 4 − 22 = 54.
    return {bounds.left() + x, bounds.bottom() - y - height, width, height};
}

}  // namespace

// MARK: Sizes

namespace SurvivorZombieMarkerSizes {

// Delegates to the character panel, so these markers grow exactly as creature panels do.
DesktopSize moundOrSave(double pixelScale) { return GlimmetCharacterPanel::displaySize(design, pixelScale); }

DesktopSize restore(double pixelScale) {
    // For example, at scale 2 the restore panel is 96 × 56.
    return {restoreDesign.width * pixelScale, restoreDesign.height * pixelScale};
}

DesktopSize of(const SurvivorZombieRescueMode& mode, double pixelScale) {
    // The size follows the mode, so a rescue overlay that switches between save and restore is
    // resized on its next showing.
    return mode.isRestore() ? restore(pixelScale) : moundOrSave(pixelScale);
}

}  // namespace SurvivorZombieMarkerSizes

// MARK: The shared view

SurvivorZombieMarkerView::SurvivorZombieMarkerView(const QString& tooltip) {
    // The translucent background leaves the panel clear outside the drawn marker.
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
}

void SurvivorZombieMarkerView::requestRepaint() {
    // Hover changes, mode changes and repeated showings all come through here, so the counter
    // covers every one of them.
    ++repaintRequests_;
    update();
}

void SurvivorZombieMarkerView::setHovered(bool hovered) {
    // An enter or leave that changes nothing asks for no repaint.
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    requestRepaint();
}

void SurvivorZombieMarkerView::enterEvent(QEnterEvent*) { setHovered(true); }
void SurvivorZombieMarkerView::leaveEvent(QEvent*) { setHovered(false); }

void SurvivorZombieMarkerView::mousePressEvent(QMouseEvent* event) {
    // Accepting the event stops the press from passing on to the parent widget.
    event->accept();
    activate();
}

// MARK: Burial mound

SurvivorZombieBurialMound::SurvivorZombieBurialMound(ReadyImage readyImage)
    : SurvivorZombieMarkerView(QString::fromUtf8(tooltipText)),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {}

void SurvivorZombieBurialMound::activate() {
    // If no callback is set, a click does nothing.
    if (onWake) onWake();
}

QRectF SurvivorZombieBurialMound::imageRect(QSizeF image, const QRectF& bounds) {
    if (bounds.width() <= 0 || bounds.height() <= 0) return {};
    if (image.width() <= 0 || image.height() <= 0) return bounds;
    // For example, a 52 × 20 picture in 104 × 80 bounds gets a factor of min(2, 4) = 2, so it is
    // drawn 104 × 40 at x 0, y 40.
    const double factor = std::min(bounds.width() / image.width(), bounds.height() / image.height());
    const QSizeF drawn = image * factor;
    return {bounds.center().x() - drawn.width() / 2, bounds.bottom() - drawn.height(), drawn.width(), drawn.height()};
}

QRectF SurvivorZombieBurialMound::ellipseRect(const QRectF& bounds) {
    // In 104 × 80 bounds the ellipse spans x 18 to 86 and y 54 to 76.
    return fromBottom(bounds, bounds.width() / 2 - 34, 4, 68, 22);
}

void SurvivorZombieBurialMound::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF bounds(rect());
    // The image is looked up on every paint, so once it is decoded a later repaint picks it up.
    const PixelArtImageRef image = readyImage_(std::string(ZombieArtSheet::burialMoundAssetName));
    drewPicture_ = image != nullptr;
    if (image) {
        // Smoothing is turned off so scaled pixel-art keeps hard edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(imageRect(QSizeF(image->width(), image->height()), bounds), image->bitmap());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(rgb(0.36, 0.24, 0.12));
    // The outline thickens from 2 to 3 while the pointer is over the mound.
    painter.setPen(QPen(rgb(0.22, 0.14, 0.06), isHovered() ? 3 : 2));
    painter.drawEllipse(ellipseRect(bounds));
}

void SurvivorZombieBurialMound::redrawUntilPictureShows() {
    // Once the picture has been drawn, later showings ask for no repaint.
    if (!drewPicture_) requestRepaint();
}

// MARK: First-aid marker

SurvivorZombieRescueMarker::SurvivorZombieRescueMarker()
    : SurvivorZombieMarkerView(QString::fromStdString(tooltip(SurvivorZombieRescueMode::saveFromInfection()))) {}

std::string SurvivorZombieRescueMarker::tooltip(const SurvivorZombieRescueMode& mode) {
    if (!mode.isRestore()) return "Click to save";
    // The catalogue is consulted only in restore mode, where the id is known to be set.
    const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(*mode.restoreSurvivorSpeciesId);
    return "Click to restore " + (listing ? listing->displayName : std::string("Survivor"));
}

void SurvivorZombieRescueMarker::setMode(SurvivorZombieRescueMode mode) {
    // Comparing first means repeated showings in the same mode leave the tooltip alone and do not
    // repaint.
    if (mode == mode_) return;
    mode_ = std::move(mode);
    setToolTip(QString::fromStdString(tooltip(mode_)));
    requestRepaint();
}

void SurvivorZombieRescueMarker::activate() {
    if (onRescue) onRescue();
}

QRectF SurvivorZombieRescueMarker::boxRect(const QRectF& bounds) {
    // In 104 × 80 bounds the box spans x 38 to 66 and y 58 to 76.
    return fromBottom(bounds, bounds.width() / 2 - 14, 4, 28, 18);
}

void SurvivorZombieRescueMarker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Antialiasing is turned off so the fixed-size rectangles stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF box = boxRect(QRectF(rect()));
    const QColor red = rgb(0.82, 0.18, 0.16);
    painter.fillRect(box, rgb(0.55, 0.38, 0.22));
    // A darker 5-point lid runs along the top of the box.
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), 5), rgb(0.42, 0.28, 0.14));
    // The cross is two centred bars. With the box bottom at 76, the vertical bar runs from y 64 to
    // 72 and the horizontal bar from y 66 to 70.
    painter.fillRect(QRectF(box.center().x() - 2, box.bottom() - 4 - 8, 4, 8), red);
    painter.fillRect(QRectF(box.center().x() - 5, box.bottom() - 6 - 4, 10, 4), red);
    if (isHovered()) {
        painter.setPen(QPen(rgb(0.95, 0.85, 0.35), 2));
        painter.setBrush(Qt::NoBrush);
        // The hover frame sits 2 points outside the box.
        painter.drawRect(box.adjusted(-2, -2, 2, 2));
    }
}

// MARK: Overlays

namespace {

template <class View>
std::unique_ptr<GlimmetOverlayPanel> makeMarkerPanel(std::unique_ptr<View> view, View*& kept) {
    // The view's address is kept before the unique pointer moves into the panel, which then holds
    // the view.
    kept = view.get();
    // The panel starts at the design size and takes mouse events; show() sets its real frame.
    auto panel = std::make_unique<GlimmetOverlayPanel>(SurvivorZombieMarkerSizes::design, std::move(view),
                                                       GlimmetOverlayPanel::MouseEvents::taken);
    panel->joinAllWorkspaces();
    return panel;
}

DesktopRect frameAt(DesktopPoint at, DesktopSize size) { return {at.x, at.y, size.width, size.height}; }

}  // namespace

SurvivorZombieBurialMoundOverlay::SurvivorZombieBurialMoundOverlay(SurvivorZombieBurialMound::ReadyImage readyImage)
    : panel_(makeMarkerPanel(std::make_unique<SurvivorZombieBurialMound>(std::move(readyImage)), view_)) {}

SurvivorZombieBurialMoundOverlay::~SurvivorZombieBurialMoundOverlay() = default;

void SurvivorZombieBurialMoundOverlay::show(DesktopPoint at, GlimmetPanel& parent, double pixelScale) {
    // The panel is placed at the creature panel's origin, at the size for the pixel scale.
    panel_->showAbove(frameAt(at, SurvivorZombieMarkerSizes::moundOrSave(pixelScale)), parent);
    // The stand-in gives way to the picture once it is decoded.
    view_->redrawUntilPictureShows();
}

void SurvivorZombieBurialMoundOverlay::hide() {
    // A marker that is already hidden is not ordered out again.
    if (panel_->isPanelVisible()) panel_->orderOut();
}

bool SurvivorZombieBurialMoundOverlay::isShown() const { return panel_->isPanelVisible(); }

SurvivorZombieRescueOverlay::SurvivorZombieRescueOverlay()
    : panel_(makeMarkerPanel(std::make_unique<SurvivorZombieRescueMarker>(), view_)) {}

SurvivorZombieRescueOverlay::~SurvivorZombieRescueOverlay() = default;

void SurvivorZombieRescueOverlay::show(DesktopPoint at, GlimmetPanel& parent, const SurvivorZombieRescueMode& mode,
                                       double pixelScale) {
    // The mode is set first so the tooltip and drawing are ready before the panel appears, and the
    // size comes from the same mode.
    view_->setMode(mode);
    panel_->showAbove(frameAt(at, SurvivorZombieMarkerSizes::of(mode, pixelScale)), parent);
}

void SurvivorZombieRescueOverlay::hide() {
    if (panel_->isPanelVisible()) panel_->orderOut();
}

bool SurvivorZombieRescueOverlay::isShown() const { return panel_->isPanelVisible(); }

}  // namespace glimmets
