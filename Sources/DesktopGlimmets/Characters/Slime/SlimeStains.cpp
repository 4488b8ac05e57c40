/*
 * Shows each stain of a Slime model as its own click-through overlay panel holding a
 * SlimeStainView. SlimeStains keeps a list of entries, each pairing a stain id with the panel it
 * owns and a raw pointer to the view inside that panel. A sync drops entries whose id left the
 * model's list, makes panels for new ids, and frames and orders every panel. Each view paints the
 * "slime-stain" picture once it is ready; until then it paints a three-oval splat shaped by its
 * seed.
 */
#include "Characters/Slime/SlimeStains.h"

#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Rendering/PixelArtArrivalRedraw.h"
#include "Runtime/Rendering/PixelArtStatePictures.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>

namespace glimmets {

namespace {

// The size a new panel has until its first sync sets its frame.
constexpr DesktopSize initialPanelSize{24, 18};

}  // namespace

SlimeStainView::SlimeStainView(int seed, ReadyImage readyImage)
    : seed_(seed),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })) {
    // A translucent background lets the desktop show around the splat.
    setAttribute(Qt::WA_TranslucentBackground);
}

void SlimeStainView::setSeed(int seed) {
    // Setting the same seed does not repaint.
    if (seed == seed_) return;
    seed_ = seed;
    update();
}

// Example: seed 7 gives 217 % 100 = 17, so 0.17; seed 107 gives 3317, also 0.17.
double SlimeStainView::shapeShare(int seed) {
    // The product wraps rather than overflows; ids are never negative.
    const auto wrapped = static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) * 31u);
    return static_cast<double>(wrapped % 100) / 100.0;
}

void SlimeStainView::paintEvent(QPaintEvent*) {
    // Painted again once a picture still decoding arrives.
    PixelArtArrivalRedraw::PaintScope scope(*this);
    QPainter painter(this);
    if (!painter.isActive() || width() <= 0 || height() <= 0) return;
    // The picture is fitted to the whole widget in the unflipped coordinates, and no fallback is
    // drawn.
    if (const PixelArtImageRef picture = readyImage_("slime-stain")) {
        PixelArtStatePictures::drawFitted(painter, *picture, QRectF(rect()));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // y grows upward from the bottom-left corner.
    painter.translate(0, height());
    painter.scale(1, -1);
    // A one-point inset on each side.
    const QRectF r = QRectF(0, 0, width(), height()).adjusted(1, 1, -1, -1);
    // m moves the second oval right (its left edge sits 0.04 + 0.12·m of the width in) and narrows
    // the third (0.34 + 0.12·(1 − m) of the width); for m = 0.17 these come to 0.0604 and 0.4396.
    const double m = shapeShare(seed_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour());
    QPainterPath shape;
    // Winding fill makes the overlapping ovals fill as one shape instead of leaving holes where
    // they cross.
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(r);
    shape.addEllipse(QRectF(r.left() + r.width() * (0.04 + 0.12 * m), r.top() + 0.12 * r.height(), 0.58 * r.width(),
                            0.52 * r.height()));
    shape.addEllipse(QRectF(r.center().x() - 0.18 * r.width(), r.top() + 1, (0.34 + 0.12 * (1 - m)) * r.width(),
                            0.42 * r.height()));
    painter.drawPath(shape);
}

SlimeStains::SlimeStains(ReadyImage readyImage) : readyImage_(std::move(readyImage)) {}

// Destroying the owner closes its panels.
SlimeStains::~SlimeStains() { dismiss(); }

// A linear search; nullptr when no entry has the id.
GlimmetOverlayPanel* SlimeStains::panel(int id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) return e.panel.get();
    }
    return nullptr;
}

SlimeStainView* SlimeStains::view(int id) const {
    for (const Entry& e : entries_) {
        if (e.id == id) return e.view;
    }
    return nullptr;
}

SlimeStains::Entry& SlimeStains::makePanel(int id) {
    // The panel takes ownership of the view, so the raw pointer kept in the entry is valid only
    // while that panel lives.
    auto view = std::make_unique<SlimeStainView>(id, readyImage_);
    SlimeStainView* raw = view.get();
    auto panel = std::make_unique<GlimmetOverlayPanel>(initialPanelSize, std::move(view),
                                                       GlimmetOverlayPanel::MouseEvents::ignored);
    panel->joinAllWorkspaces();
    entries_.push_back({id, std::move(panel), raw});
    // The returned reference lasts only until the next push_back, which may reallocate the list.
    return entries_.back();
}

void SlimeStains::sync(const std::vector<SlimeStain>& stains, double scale, GlimmetPanel* parent) {
    // An empty list closes every panel.
    if (stains.empty()) return dismiss();
    // Entries whose id is gone are erased first, so the lookups below find only the panels that
    // stay.
    std::erase_if(entries_, [&](const Entry& e) {
        return std::none_of(stains.begin(), stains.end(), [&](const SlimeStain& s) { return s.id == e.id; });
    });
    for (const SlimeStain& stain : stains) {
        auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == stain.id; });
        Entry& entry = found != entries_.end() ? *found : makePanel(stain.id);
        const DesktopRect frame = SlimeStain::displayFrame(stain.frame, scale);
        // Compared before writing. A new panel at its initial size counts as moved unless its
        // display frame happens to equal that size.
        const bool moved = entry.panel->frame() != frame;
        // With a parent, every sync reorders the panel below it; without one, the panel is only
        // brought to the front when it is hidden.
        if (parent) {
            entry.panel->showBelow(frame, *parent);
        } else {
            entry.panel->setFrame(frame);
            if (!entry.panel->isPanelVisible()) entry.panel->orderFront();
        }
        // Metrics, reseeding and repaint happen only for panels whose frame changed, so an
        // unchanged sync writes nothing.
        if (moved) {
            GlimmetRuntimeMetrics::recordPanelFrameWrite();
            GlimmetRuntimeMetrics::recordContentFrameWrite();
            entry.view->setSeed(stain.id);
            entry.view->update();
        }
    }
}

void SlimeStains::dismiss() {
    // The panels order themselves out as they close.
    entries_.clear();
}

}  // namespace glimmets
