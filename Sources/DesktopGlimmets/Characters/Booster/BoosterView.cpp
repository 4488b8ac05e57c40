/*
 * Draws the Booster. applyBehavior copies five model values into presentation_, and stem maps them
 * to an art name. drawnStem picks that name or the idle one, depending on what readyImage_ has
 * decoded. paintEvent then places the image in the rectangle BoosterPoseRegistration::dest gives
 * for that stem in the layout, mirrored when isMirrored says so. The constructor gives both
 * readyImage_ and layout_ defaults, so neither is ever empty when called.
 */
#include "BoosterView.h"

#include "Characters/Booster/BoosterSpriteDraw.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Rendering/FacingMirror.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetViewDirty.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace glimmets {

// Empty arguments are replaced by the process-wide image lookup and the cached pose layout.
BoosterView::BoosterView(ReadyImage readyImage, Layout layout)
    : GlimmetPointerContentView(GlimmetPointerGesture::Mode::gated),
      readyImage_(readyImage ? std::move(readyImage)
                             : ReadyImage([](const std::string& stem) { return PixelArt::readyImage(stem); })),
      layout_(layout ? std::move(layout) : Layout([]() -> const BoosterPoseLayout& {
          return BoosterPoseRegistration::cachedLayout();
      })) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::ClickFocus);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityLabel),
                                    QString::fromLatin1(accessibilityHelp));
}

BoosterView::~BoosterView() = default;

void BoosterView::applyBehavior(const GlimmetBehavior& behavior) {
    const auto* model = dynamic_cast<const BoosterModel*>(&behavior);
    if (!model) return;
    GlimmetViewDirty::apply(*this,
                            Presentation{model->state(), model->facing(), model->isBlinking(), model->walkFrame(),
                                         model->chosenEdgeChill()},
                            presentation_);
}

std::string BoosterView::stem(const Presentation& p) {
    switch (p.state) {
    case BoosterState::idle:
    case BoosterState::walking:
        // A blink outranks both idle and walking.
        if (p.isBlinking) return "booster-idle-blink";
        if (p.state == BoosterState::idle) return "booster-idle";
        {
            char name[24];
            // The frame is clamped to 0–5 and padded to two digits: frame 7 gives
            // "booster-walk-05" and -1 gives "booster-walk-00". The 24-byte buffer holds the 15
            // characters plus the terminator.
            std::snprintf(name, sizeof name, "booster-walk-%02d", std::clamp(p.walkFrame, 0, 5));
            return name;
        }
    case BoosterState::edgeChill:
        // A side chosen by the model wins. Without one, facing < 0 picks the right rest pose and
        // anything else picks the left.
        if (p.edgeChillSide == GlimmetEdgeSide::right || (!p.edgeChillSide && p.facing < 0)) {
            return "booster-edge-chill-right";
        }
        return "booster-edge-chill-left";
    case BoosterState::grabbed: return "booster-grabbed";
    case BoosterState::flying: return "booster-flying";
    case BoosterState::landing: return "booster-landing";
    // controlled falls through to the idle stem below.
    case BoosterState::controlled: break;
    }
    return "booster-idle";
}

// An edge rest is never mirrored, because its stem already picks the side.
bool BoosterView::isMirrored(const Presentation& p) { return p.state != BoosterState::edgeChill && p.facing < 0; }

std::optional<std::string> BoosterView::drawnStem() const {
    const std::string wanted = stem(presentation_);
    if (readyImage_(wanted)) return wanted;
    // The fallback is BoosterPoseRegistration's idle stem, not the literal that stem() returns.
    const std::string idle(BoosterPoseRegistration::idleStem);
    if (readyImage_(idle)) return idle;
    return std::nullopt;
}

void BoosterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive() || width() < 1 || height() < 1) return;
    const DesktopRect bounds{0, 0, double(width()), double(height())};
    const std::optional<std::string> drawn = drawnStem();
    const PixelArtImageRef image = drawn ? readyImage_(*drawn) : nullptr;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (isMirrored(presentation_)) FacingMirror::applyIfFacingLeft(painter, presentation_.facing, rect());
    if (!image || image->width() < 1 || image->height() < 1) {
        // Nothing decoded yet: the stand-in fills the fallback box.
        const DesktopRect box = BoosterPoseRegistration::dest("", BoosterPoseRegistration::fallbackLayout(), bounds);
        BoosterSpriteDraw::drawStandIn(painter, BoosterSpriteDraw::toWidget(box, height()));
        return;
    }
    // The box comes from the stem actually drawn, so the idle fallback gets the idle pose's box.
    const DesktopRect target = BoosterPoseRegistration::dest(*drawn, layout_(), bounds);
    painter.drawImage(BoosterSpriteDraw::toWidget(target, height()), image->bitmap());
}

}  // namespace glimmets
