#include "Characters/Mopson/MopsonFloorProps.h"

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtArrivalRedraw.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QColor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace glimmets {

namespace {

// The size a panel is made with; its first sync gives it the prop's.
constexpr DesktopSize initialPanelSize{28, 18};

// The clickable kind is the one that gets the pointing cursor, the hover ring, the click closure
// and a panel that takes mouse events.
bool isAssist(MopsonFloorPropKind kind) { return MopsonFloorProp::isClickable(kind); }

}  // namespace

// MARK: Prop view

MopsonFloorPropView::MopsonFloorPropView(ReadyImage readyImage)
    : readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {
    // Only what is painted shows; the rest of the panel stays see-through over the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    // Entry and exit are reported without a button held.
    setMouseTracking(true);
}

// The early return keeps a repeated kind from resetting the cursor or scheduling a repaint on
// every sync.
void MopsonFloorPropView::setKind(MopsonFloorPropKind kind) {
    if (kind == kind_) return;
    kind_ = kind;
    // A kind that stops being clickable clears the hover flag at once, because `enterEvent`
    // ignores such kinds and the ring would otherwise wait for a leave.
    if (isAssist(kind)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
        isHovered_ = false;
    }
    update();
}

bool MopsonFloorPropView::event(QEvent* event) {
    // Only paint events get the arrival scope; every other event goes straight to the base class.
    if (event->type() != QEvent::Paint) return QWidget::event(event);
    // A picture still decoding draws the stand-in now and the picture once it arrives.
    PixelArtArrivalRedraw::PaintScope scope(*this);
    return QWidget::event(event);
}

void MopsonFloorPropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF bounds(rect());
    // The picture is looked up by stem on every paint, so one that finishes decoding is used on
    // the next repaint without any state kept here.
    const PixelArtImageRef image = readyImage_(std::string(MopsonFloorProp::imageStem(kind_)));
    if (!image) {
        painter.setPen(Qt::NoPen);
        if (kind_ == MopsonFloorPropKind::wetFloorSign) {
            painter.setBrush(QColor::fromRgbF(0.95f, 0.78f, 0.12f));
            painter.drawRoundedRect(bounds.adjusted(6, 4, -6, -4), 3, 3);
        } else {
            painter.setBrush(QColor::fromRgbF(0.72f, 0.72f, 0.72f, 0.9f));
            painter.drawEllipse(bounds.adjusted(4, 6, -4, -6));
        }
        return;
    }
    PixelArt::draw(painter, image->bitmap(), bounds, PixelArt::Pin::feet, std::nullopt, /*lockHeight=*/false,
                   /*fillHeight=*/false, PixelArt::Interpolation::none);
    if (isAssist(kind_) && isHovered_) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.25f), 2));
        painter.drawEllipse(bounds.adjusted(2, 2, -2, -2));
    }
}

void MopsonFloorPropView::enterEvent(QEnterEvent*) {
    if (!isAssist(kind_)) return;
    isHovered_ = true;
    update();
}

// The flag is cleared even for kinds that never set it, which costs only a repaint.
void MopsonFloorPropView::leaveEvent(QEvent*) {
    isHovered_ = false;
    update();
}

void MopsonFloorPropView::mousePressEvent(QMouseEvent* event) {
    // A press on a non-clickable prop is ignored rather than accepted, so this view does not
    // consume it.
    if (!isAssist(kind_)) {
        event->ignore();
        return;
    }
    if (onAssistClick) {
        // The click may close this very panel; the closure runs from a copy.
        const std::function<void()> click = onAssistClick;
        click();
    }
}

// MARK: Panels

void MopsonFloorProps::PanelDisposal::operator()(GlimmetOverlayPanel* panel) const {
    if (!panel) return;
    // The panel is hidden now, while deletion is deferred to the event loop, so a panel closed
    // from its own view's press handler is not destroyed in the middle of that handler.
    panel->orderOut();
    // The panel's view may be the one whose click brought us here.
    panel->deleteLater();
}

MopsonFloorProps::MopsonFloorProps(MopsonFloorPropView::ReadyImage readyImage) : readyImage_(std::move(readyImage)) {}

// Dismissing here orders out every prop panel when the owner goes.
MopsonFloorProps::~MopsonFloorProps() { dismiss(); }

GlimmetPanel* MopsonFloorProps::panel(int id) const {
    const auto found = panels_.find(id);
    return found == panels_.end() ? nullptr : found->second.get();
}

MopsonFloorPropView* MopsonFloorProps::view(int id) const {
    const auto found = views_.find(id);
    return found == views_.end() ? nullptr : found->second;
}

// The view shares this object's image lookup, and its kind is set before the panel is built. The
// panel takes ownership of the view, starts at `initialPanelSize` and takes mouse events only for
// a clickable kind.
GlimmetOverlayPanel& MopsonFloorProps::makePanel(int id, MopsonFloorPropKind kind) {
    auto view = std::make_unique<MopsonFloorPropView>(readyImage_);
    MopsonFloorPropView* viewPointer = view.get();
    view->setKind(kind);
    // The view asks this object at the click, so a closure set later still reaches it.
    view->onAssistClick = [this] {
        if (!onAssistClick) return;
        // The copy keeps the closure alive even if running it replaces `onAssistClick`.
        const std::function<void()> click = onAssistClick;
        click();
    };
    PanelPointer made(new GlimmetOverlayPanel(initialPanelSize, std::move(view),
                                              isAssist(kind) ? GlimmetOverlayPanel::MouseEvents::taken
                                                             : GlimmetOverlayPanel::MouseEvents::ignored));
    GlimmetOverlayPanel& panel = *made;
    // `sync` calls this only for ids with no panel yet, so this assignment never displaces a live
    // panel.
    panels_[id] = std::move(made);
    views_[id] = viewPointer;
    return panel;
}

// Erasing the panel runs `PanelDisposal`; the view pointer is dropped at the same time, so
// `view(id)` stops returning it.
void MopsonFloorProps::close(int id) {
    panels_.erase(id);
    views_.erase(id);
}

void MopsonFloorProps::sync(const std::vector<MopsonFloorProp>& props, double scale, GlimmetPanel* parent) {
    // An empty list closes every panel.
    if (props.empty()) {
        dismiss();
        return;
    }
    // Closing is rare: the ids are walked only when the panels are not exactly the listed props.
    std::size_t hostedListed = 0;
    // Example: with panels for ids 1, 2 and 3 and props listing 1 and 2, the count is 2 against 3,
    // so the ids are walked and 3 is closed. With panels 1 and 2 and props listing 1, 2 and 4, the
    // count is 2 against 2, nothing is walked, and 4 is made below.
    for (const MopsonFloorProp& prop : props) hostedListed += panels_.contains(prop.id) ? 1 : 0;
    if (hostedListed != panels_.size()) {
        for (auto entry = panels_.begin(); entry != panels_.end();) {
            const int id = entry->first;
            // The iterator moves on before `close` can erase the current entry, so the erase does
            // not invalidate it.
            ++entry;
            const bool listed =
                std::any_of(props.begin(), props.end(), [id](const MopsonFloorProp& prop) { return prop.id == id; });
            if (!listed) close(id);
        }
    }
    for (const MopsonFloorProp& prop : props) {
        const auto found = panels_.find(prop.id);
        GlimmetOverlayPanel& panel = found != panels_.end() ? *found->second : makePanel(prop.id, prop.kind);
        // The model's frame is scaled by the pixel scale before it reaches the panel.
        const DesktopRect frame = MopsonFloorProp::displayFrame(prop.frame, scale);
        const DesktopSize oldSize = panel.frame().size();
        // Writes are counted when a frame changes, not per sync.
        if (panel.setFrame(frame)) {
            GlimmetRuntimeMetrics::recordPanelFrameWrite();
            if (frame.size() != oldSize) GlimmetRuntimeMetrics::recordContentFrameWrite();
        }
        // These are re-applied on every sync because the kind listed for an id can change.
        panel.setIgnoresMouseEvents(!isAssist(prop.kind));
        if (MopsonFloorPropView* shown = view(prop.id)) shown->setKind(prop.kind);
        // Without a parent a panel is only brought forward when it is hidden. With a parent the
        // assist goes above the creature's panel and the other kinds go below it, each on every
        // sync.
        if (!parent) {
            if (!panel.isPanelVisible()) panel.orderFront();
        } else if (isAssist(prop.kind)) {
            panel.showAbove(frame, *parent);
        } else {
            panel.showBelow(frame, *parent);
        }
    }
}

void MopsonFloorProps::dismiss() {
    // Clearing the map disposes every panel through `PanelDisposal`.
    panels_.clear();
    views_.clear();
}

}  // namespace glimmets
