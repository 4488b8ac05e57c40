#include "SpringLoadedGrumpView.h"

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpModel.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPreferenceStores.h"
#include "Runtime/Core/GlimmetViewDelegate.h"
#include "Runtime/Input/GlimmetPointerSource.h"
#include "Runtime/Rendering/PixelArt.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "GrumblePoseRegistration.h"
#include "SpringLoadedGagPropArt.h"
#include "SpringLoadedGargoyleStoneArt.h"
#include "SpringLoadedGrumpLiveSeat.h"
#include "SpringLoadedGrumpReviewArt.h"
#include "SpringLoadedGrumpStandIn.h"
#include "SpringLoadedNameplate.h"

#include <QAction>
#include <QCursor>
#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

namespace Key = SpringLoadedGrumpPreferenceKey;
using Identity = SpringLoadedGrumpIdentity;

constexpr double degreesPerRadian = 180 / std::numbers::pi;
// The coil fills this band of the spring image's height, from its top.
constexpr double coilTopFraction = 0.1123046875;
// The spring image is stretched so this band spans the start-to-end distance. For example, a
// distance of 77.5 gives an image length of about 100.
constexpr double coilSpanFraction = 0.775390625;
// Radians added to the tilt: positive for the right edge, negative otherwise.
constexpr double edgePoseTilt = 0.12;

// Shimmy support is the test for a gargoyle; seat drawing, window size and hover handling all
// follow it.
bool isGargoyle(Identity identity) { return supportsSpringLoadedShimmy(identity); }

// Draws an image upright into a rectangle of a y-up painter.
void drawUpright(QPainter& painter, const QImage& image, const QRectF& rect) {
    painter.save();
    painter.translate(rect.x(), rect.y() + rect.height());
    painter.scale(1, -1);
    painter.drawImage(QRectF(0, 0, rect.width(), rect.height()), image);
    painter.restore();
}

QRectF qrect(const DesktopRect& r) { return QRectF(r.x, r.y, r.width, r.height); }

}  // namespace

// The pointer helper gets the throw tuning and the same uptime clock the model uses for its
// timestamps.
SpringLoadedGrumpView::SpringLoadedGrumpView() : pointer_(throwTuning, &GlimmetViewPointer::uptime) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Pointer moves without a button wake the statues' eyes.
    setMouseTracking(true);
}

// Clears the hover so the model is not left staring at a pointer that no longer has a view.
SpringLoadedGrumpView::~SpringLoadedGrumpView() {
    if (model_) model_->setStoneEyesObservationHovering(false);
}

DesktopSize SpringLoadedGrumpView::designSize() const {
    if (!model_) return placeholderSize;
    const Identity identity = model_->identity();
    if (!SpringLoadedGrumpReviewArt::isAvailable(identity)) return placeholderSize;
    if (isGargoyle(identity)) {
        return SpringLoadedGrumpPlacement::grumbleWindowSize(SpringLoadedGrumpLiveSeat::seat(speciesID(identity)));
    }
    return SpringLoadedGrumpPlacement::reviewWindowSize;
}

DesktopSize SpringLoadedGrumpView::preferredSize() const { return designSize(); }

// A uniform fit to the smaller ratio. For example, design 100×200 in a 150×200 view gives min(1.5,
// 1.0) = 1. Sizes at or below 0.5 fall back to 1 rather than dividing by near-zero.
double SpringLoadedGrumpView::presentationScale() const {
    const DesktopSize design = designSize();
    if (design.width > 0.5 && design.height > 0.5 && width() > 0.5 && height() > 0.5) {
        return std::min(width() / design.width, height() / design.height);
    }
    return 1;
}

// Flips y to match paintEvent's transform. For example, with a view height of 200 and a scale of
// 2, the view point (40, 50) becomes design point (20, 75).
DesktopPoint SpringLoadedGrumpView::designPoint(const QPointF& viewPoint) const {
    const double scale = presentationScale();
    return DesktopPoint{viewPoint.x() / scale, (height() - viewPoint.y()) / scale};
}

// An injected suite wins, then the host's defaults. Null means nothing is read or written, so
// every caller must check.
PreferencesSuite* SpringLoadedGrumpView::preferences() const {
    if (preferences_) return preferences_;
    if (auto* host = dynamic_cast<GlimmetWindowController*>(glimmetDelegate())) return &host->environment().defaults;
    return nullptr;
}

// Holds every model value paintEvent reads, so refresh can skip unchanged frames. Derived parts
// keep that comparison narrow: the edge-chill pose only counts with a chosen side, the fish drop
// only while the plate shows, and the bug buzz only while Munch's ambient plays. With no model,
// the default snapshot is returned.
SpringLoadedGrumpView::Snapshot SpringLoadedGrumpView::snapshot() const {
    if (!model_) return {};
    return Snapshot{model_,
                    model_->displayedExpression(),
                    model_->offset(),
                    model_->angle(),
                    model_->eyesClosed(),
                    model_->isPoked(),
                    model_->isBoosterEdgeChillPose() && model_->chosenEdgeChill().has_value(),
                    model_->unblinkingMoth(),
                    model_->mightyRoarFeather(),
                    model_->beautyEmergencyProps(),
                    model_->royalCrown(),
                    model_->betrayalTail(),
                    model_->showsFishPlate() ? std::optional<double>(model_->fishPlateDrop()) : std::nullopt,
                    model_->isStoneEyesObservationActive(),
                    model_->springLoadedAmbientStem(),
                    model_->livingStoneMicroPose(),
                    model_->livingStoneDustMoment(),
                    model_->isMunchAmbientPlaying() && model_->munchBugDevotionPresentation()
                        ? model_->munchBugDevotionPresentation()->bugBuzz
                        : std::nullopt};
}

// The stare wins first and shows the statue, or the expression stem when the identity has no
// statue. Then come Munch's devotion stem, then an ambient stem, then the displayed expression.
std::string SpringLoadedGrumpView::characterStem() const {
    if (!model_) return {};
    const SpringLoadedGrumpModel& m = *model_;
    const Identity identity = m.identity();
    // The stare shows the statue, except during Shimmy's secret dance.
    if (m.isStoneEyesObservationActive() && !m.isShimmyAmbientPlaying()) {
        if (const auto statue = SpringLoadedGrumpReviewArt::statueStem(identity)) return std::string(*statue);
        return SpringLoadedGrumpReviewArt::stem(m.displayedExpression(), identity);
    }
    if (const auto munch = m.munchBugDevotionPresentation()) return std::string(munch->stem);
    if (const auto ambient = m.springLoadedAmbientStem()) return std::string(*ambient);
    return SpringLoadedGrumpReviewArt::stem(m.displayedExpression(), identity);
}

// drawn_ is set in paintEvent, so an update is only requested while the picture would differ.
void SpringLoadedGrumpView::refresh() {
    if (snapshot() != drawn_) update();
}

void SpringLoadedGrumpView::applyBehavior(const GlimmetBehavior& behavior) {
    // A behavior of another type yields null, which leaves the view drawing nothing and ignoring
    // hover.
    auto* next = dynamic_cast<SpringLoadedGrumpModel*>(const_cast<GlimmetBehavior*>(&behavior));
    if (next != model_) {
        // The old model no longer has the pointer, so the shared stare cannot stay stuck.
        if (model_) model_->setStoneEyesObservationHovering(false);
        // Cleared so the next refreshHover reports the pointer to the new model, rather than
        // seeing no change.
        isPointerOverGargoyleArt_ = false;
    }
    model_ = next;
    // Redrawn only when what it shows changed, so a still cat costs no paint.
    refresh();
}

// The return value means "keep ticking". While held with a host, the panel's origin goes to the
// model every frame for its drag motion. Without a host, the held case falls through to the
// stillness test. Ticking stops only when the rig sleeps and none of the listed acts, pokes,
// flights or pending clicks is active.
bool SpringLoadedGrumpView::advanceAnimation(double) {
    if (!model_) return false;
    if (model_->isHeld()) {
        if (auto* host = dynamic_cast<GlimmetWindowController*>(glimmetDelegate())) {
            const DesktopRect frame = host->panelFrame();
            model_->notePanelDrag(DesktopPoint{frame.x, frame.y}, GlimmetViewPointer::uptime());
            return true;
        }
    }
    const SpringLoadedGrumpModel& m = *model_;
    const bool still = m.rig().isAsleep() && !m.isPoked() && !m.awaitsClickResolution() && !m.isAirborne() &&
                       !m.isStoneEyesObservationActive() && !m.isGrumbleAmbientPlaying() &&
                       !m.isMunchAmbientPlaying() && !m.isScratchAmbientPlaying() && !m.isShimmyAmbientPlaying() &&
                       !m.isLivingStoneMicroActPlaying() && !m.isLivingStoneDustActive() && !m.isIdleSurprisePlaying() &&
                       !m.isGreatYawnPlaying() && !m.isSilentAgreementPlaying() && !m.isHissBattlePlaying() &&
                       !m.isUnblinkingMenacePlaying() && !m.isMightyRoarPlaying() && !m.isBeautyEmergencyPlaying() &&
                       !m.isRoyalCatastrophePlaying() && !m.isTailBetrayalPlaying();
    return !still;
}

// MARK: Drawing

void SpringLoadedGrumpView::paintEvent(QPaintEvent*) {
    // Recorded before the early returns, so refresh also stops repainting when there is no model
    // or the painter fails.
    drawn_ = snapshot();
    if (!model_) return;
    QPainter painter(this);
    if (!painter.isActive()) return;
    const DesktopSize design = designSize();
    const double scale = presentationScale();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The origin moves to the bottom-left and y points up in design points, matching designPoint.
    painter.translate(0, height());
    painter.scale(scale, -scale);

    const SpringLoadedGrumpModel& m = *model_;
    const Identity identity = m.identity();
    const SpringLoadedGrumpExpression expression = m.displayedExpression();
    const std::optional<MunchBugDevotionPresentation> munch = m.munchBugDevotionPresentation();
    const std::optional<BoredGargoyleMicroPose> micro = m.livingStoneMicroPose();
    // Shimmy's dance overrides the stare here, as in characterStem; during a stare the bug buzz is
    // hidden.
    const bool stoneWatch = m.isStoneEyesObservationActive() && !m.isShimmyAmbientPlaying();
    DesktopPoint d = m.offset();
    double tilt = m.angle();
    // Micro pose, Munch's body motion and the edge-chill tilt all add to the model's own offset
    // and angle.
    if (micro) {
        tilt += micro->angle;
        d = DesktopPoint{d.x + micro->offset.x, d.y + micro->offset.y};
    }
    if (munch) {
        tilt += munch->bodyAngle;
        d = DesktopPoint{d.x + munch->bodyOffset.x, d.y + munch->bodyOffset.y};
    }
    if (m.isBoosterEdgeChillPose() && m.chosenEdgeChill()) {
        tilt += *m.chosenEdgeChill() == GlimmetEdgeSide::right ? edgePoseTilt : -edgePoseTilt;
    }

    std::string stem = characterStem();
    PixelArtImageRef image = PixelArt::readyImage(stem);
    if (!image) {
        stem = std::string(SpringLoadedGrumpReviewArt::idleStem(identity));
        image = PixelArt::readyImage(stem);
    }
    const PixelArtImageRef spring = PixelArt::readyImage(std::string(SpringLoadedGrumpReviewArt::springStem));
    const PixelArtImageRef pad = PixelArt::readyImage(std::string(SpringLoadedGrumpReviewArt::lowerPadStem));
    PixelArtImageRef stoneSeat;
    if (const auto seatStem = SpringLoadedGrumpReviewArt::stoneSeatStem(identity)) {
        stoneSeat = PixelArt::readyImage(std::string(*seatStem));
    }
    // Gargoyles also need their stone seat image before real art is drawn.
    const bool artReady = image && spring && pad && (!isGargoyle(identity) || stoneSeat);
    const DesktopRect layout{0, 0, design.width, design.height};
    const SpringLoadedGrumpSeat seat = SpringLoadedGrumpLiveSeat::seat(speciesID(identity));
    const SpringLoadedGrumpPlacement placement = SpringLoadedGrumpPlacement::rest(layout, seat);

    if (artReady) {
        drawUpright(painter, pad->bitmap(), qrect(placement.padRect));

        const std::optional<DesktopRect> stoneRect =
            stoneSeat ? std::optional(SpringLoadedGrumpReviewArt::stoneSeatRect(identity, placement.catRect))
                      : std::nullopt;
        // With a stone seat, the spring meets a point a quarter of the way up the seat; otherwise
        // it meets the placement's spring end. Either point is then moved by the model's offset.
        const DesktopPoint anchor = stoneRect ? DesktopPoint{stoneRect->midX(), stoneRect->minY() + stoneRect->height / 4}
                                              : placement.springEnd;
        const DesktopPoint start = placement.springStart;
        const DesktopPoint end{anchor.x + d.x, anchor.y + d.y};
        // The distance is floored at 8, then divided by the coil span so the coil exactly covers
        // it. For example, start (50, 10) and end (50, 87.5) give a distance of 77.5 and a length
        // of about 100. The image then runs from y ≈ −11.2 to ≈ 88.8, and the coil band lands on 0
        // to 77.5.
        const double length = std::max(std::hypot(end.x - start.x, end.y - start.y), 8.0) / coilSpanFraction;
        painter.save();
        painter.translate(start.x, start.y);
        // Subtracting a quarter turn makes the local +y axis point from start to end.
        painter.rotate((std::atan2(end.y - start.y, end.x - start.x) - std::numbers::pi / 2) * degreesPerRadian);
        drawUpright(painter, spring->bitmap(),
                    QRectF(-placement.springWidth / 2, -coilTopFraction * length, std::max(placement.springWidth, 4.0),
                           length));
        painter.restore();

        // The booster and the gargoyles sit on their seat box; the cats fill the whole cat box.
        const bool onSeat = identity == Identity::booster || isGargoyle(identity);
        const DesktopRect character =
            onSeat ? SpringLoadedGrumpPlacement::characterOnSeat(placement.catRect, seat) : placement.catRect;
        PixelArtImageRef reference;
        if (const auto referenceStem = GrumblePoseRegistration::referenceStem(identity)) {
            reference = PixelArt::readyImage(std::string(*referenceStem));
        }
        const QImage referenceBitmap = reference ? reference->bitmap() : QImage();
        // The body box comes from GrumblePoseRegistration, using the stem, the bitmap and, when
        // ready, the identity's reference image.
        const DesktopRect body = GrumblePoseRegistration::bodyRect(identity, stem, image->bitmap(),
                                                                   reference ? &referenceBitmap : nullptr, character);
        // The rotation pivots about the bottom-middle of the cat box moved by the offset, then
        // translates back. Later drawing therefore stays in layout coordinates, and the stone seat
        // tilts with the character.
        const DesktopPoint pivot{placement.catRect.midX() + d.x, placement.catRect.minY() + d.y};
        painter.save();
        painter.translate(pivot.x, pivot.y);
        painter.rotate(tilt * degreesPerRadian);
        painter.translate(-placement.catRect.midX(), -placement.catRect.minY());
        // The seat is drawn first so the character overlaps it.
        if (stoneRect) drawUpright(painter, stoneSeat->bitmap(), qrect(*stoneRect));
        PixelArtImageRef previous;
        if (munch && munch->previousStem) previous = PixelArt::readyImage(std::string(*munch->previousStem));
        // A cross-fade: the previous Munch stem at 1 − progress, then the current one at progress.
        // The opacity is reset to 1 afterwards for everything that follows.
        if (previous && munch->transitionProgress < 1) {
            painter.setOpacity(1 - munch->transitionProgress);
            drawUpright(painter, previous->bitmap(), qrect(body));
            painter.setOpacity(munch->transitionProgress);
        }
        drawUpright(painter, image->bitmap(), qrect(body));
        painter.setOpacity(1);
        if (munch && munch->bugBuzz && !stoneWatch) SpringLoadedGargoyleStoneArt::drawBugBuzz(painter, *munch->bugBuzz, body);
        painter.restore();

        // Dust is drawn outside the rotation: moved with the offset but never tilted.
        if (const auto dust = m.livingStoneDustMoment(); dust && stoneRect) {
            SpringLoadedGargoyleStoneArt::drawStoneDust(painter, *dust,
                                                        DesktopRect{stoneRect->x + d.x, stoneRect->y + d.y,
                                                                    stoneRect->width, stoneRect->height});
        }

        // The nameplate shows only when this species' preference is on, centred on the pad at the
        // layout's bottom edge.
        if (PreferencesSuite* defaults = preferences();
            defaults && SpringLoadedNameplateStore::isShown(speciesID(identity), *defaults)) {
            SpringLoadedNameplate::draw(painter, SpringLoadedNameplate::title(identity), placement.padRect.midX(),
                                        layout.minY());
        }
    }
    if (m.showsFishPlate()) SpringLoadedFishPlateArt::draw(painter, m.fishPlateDrop(), layout);
    SpringLoadedGagPropArt::drawProps(painter, m, SpringLoadedGagPropArt::anchor(placement.catRect));
    if (artReady) return;
    SpringLoadedGrumpStandIn::draw(painter, identity, design.width,
                                   SpringLoadedGrumpStandIn::Pose{d, m.angle(), expression, m.eyesClosed(), m.isPoked()});
}

// MARK: Pointer

void SpringLoadedGrumpView::mousePressEvent(QMouseEvent* event) {
    // Non-left buttons go to the base class untouched. Hover is refreshed before the press so the
    // stare matches the press point. The grip is chosen against the rest placement moved by the
    // current offset. Without a model, Sir Hissington's seat and a zero offset are used.
    if (event->button() != Qt::LeftButton) {
        GlimmetContentView::mousePressEvent(event);
        return;
    }
    refreshHover(event->position());
    pressLocal_ = designPoint(event->position());
    const DesktopSize design = designSize();
    const std::string_view id = model_ ? speciesID(model_->identity()) : speciesID(Identity::sirHissington);
    const SpringLoadedGrumpPlacement placement =
        SpringLoadedGrumpPlacement::rest(DesktopRect{0, 0, design.width, design.height}, SpringLoadedGrumpLiveSeat::seat(id));
    grip_ = placement.grip(*pressLocal_, model_ ? model_->offset() : DesktopPoint{});
    pointer_.press(GlimmetPointerSource::desktopPoint(event->globalPosition()), GlimmetViewPointer::uptime());
}

// Hover is tracked on every move. Dragging needs the left button and a grip from a press. While
// the gate is waiting, nothing moves. The spring drag begins once, on "began". After that the
// model gets the design-space distance from the press point.
void SpringLoadedGrumpView::mouseMoveEvent(QMouseEvent* event) {
    refreshHover(event->position());
    if (!event->buttons().testFlag(Qt::LeftButton) || !grip_) return;
    const DesktopPoint screen = GlimmetPointerSource::desktopPoint(event->globalPosition());
    if (*grip_ == SpringLoadedGrip::carry) {
        pointer_.carryTo(*this, screen);
        return;
    }
    const GlimmetPressDragGate::Phase::Kind pull = pointer_.pullTo(screen);
    if (pull == GlimmetPressDragGate::Phase::Kind::waiting) return;
    if (pull == GlimmetPressDragGate::Phase::Kind::began && model_) model_->beginSpringDrag();
    if (model_ && pressLocal_) {
        const DesktopPoint current = designPoint(event->position());
        model_->updateSpringDrag(DesktopPoint{current.x - pressLocal_->x, current.y - pressLocal_->y});
    }
    update();
}

// A carry that did not move the panel, or a pull released without a velocity, counts as a click.
// The pointer state is cleared in every case, including left releases with no grip.
void SpringLoadedGrumpView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        GlimmetContentView::mouseReleaseEvent(event);
        return;
    }
    const DesktopPoint screen = GlimmetPointerSource::desktopPoint(event->globalPosition());
    if (grip_ == SpringLoadedGrip::carry) {
        if (!pointer_.releaseCarry(*this, screen) && model_) model_->receiveClick();
    } else if (grip_ == SpringLoadedGrip::pull && model_) {
        if (const auto velocity = pointer_.releasePull(screen)) {
            model_->endSpringDrag(*velocity);
        } else {
            model_->receiveClick();
        }
    }
    pointer_.cancel();
    grip_.reset();
    pressLocal_.reset();
    update();
}

// Only gargoyles are checked, against an inclusive hit rectangle. The model and a repaint are only
// triggered when the inside/outside state flips.
void SpringLoadedGrumpView::refreshHover(const QPointF& viewPoint) {
    if (!model_ || !supportsSpringLoadedShimmy(model_->identity())) return;
    const DesktopSize design = designSize();
    const auto hit = SpringLoadedGrumpReviewArt::stoneObservationHitRect(
        model_->identity(), DesktopRect{0, 0, design.width, design.height}, model_->offset());
    const DesktopPoint point = designPoint(viewPoint);
    const bool hovering = hit && point.x >= hit->minX() && point.x <= hit->maxX() && point.y >= hit->minY() &&
                          point.y <= hit->maxY();
    if (hovering == isPointerOverGargoyleArt_) return;
    isPointerOverGargoyleArt_ = hovering;
    model_->setStoneEyesObservationHovering(hovering);
    update();
}

void SpringLoadedGrumpView::endHover() {
    if (!isPointerOverGargoyleArt_) return;
    isPointerOverGargoyleArt_ = false;
    if (model_) model_->setStoneEyesObservationHovering(false);
    update();
}

void SpringLoadedGrumpView::enterEvent(QEnterEvent* event) {
    refreshHover(event->position());
    GlimmetContentView::enterEvent(event);
}

// Uses the real cursor position: if it is still inside the visible view, hover is re-evaluated
// instead of ended.
void SpringLoadedGrumpView::leaveEvent(QEvent* event) {
    const QPointF local = mapFromGlobal(QCursor::pos());
    if (isVisible() && rect().contains(local.toPoint())) {
        refreshHover(local);
    } else {
        endHover();
    }
    GlimmetContentView::leaveEvent(event);
}

void SpringLoadedGrumpView::hideEvent(QHideEvent* event) {
    // Off the screen nothing hovers any more.
    endHover();
    GlimmetContentView::hideEvent(event);
}

// MARK: Context menu

void SpringLoadedGrumpView::storeToggle(std::string_view suffix, bool value) const {
    if (PreferencesSuite* defaults = preferences()) defaults->set(Key::key(speciesID(model_->identity()), suffix), value);
}

void SpringLoadedGrumpView::toggleSpringMotionFromContextMenu() {
    if (!model_) return;
    // Pausing lives only in the model; no preference is written.
    model_->setMotionPaused(!model_->motionPaused());
    update();
}

void SpringLoadedGrumpView::toggleSpringAmbientFromContextMenu() {
    if (!model_) return;
    const bool next = !model_->ambientEnabled();
    const Identity identity = model_->identity();
    // Only Grumble and Scratch persist the ambient switch; for other identities it lasts as long
    // as the model.
    if (identity == Identity::grumble || identity == Identity::scratch) storeToggle(Key::ambientScenes, next);
    model_->setAmbientEnabled(next);
    update();
}

void SpringLoadedGrumpView::toggleMunchBugDevotionFromContextMenu() {
    if (!model_ || model_->identity() != Identity::munch) return;
    const bool next = !model_->isMunchBugDevotionEnabled();
    storeToggle(Key::bugDevotion, next);
    model_->setMunchBugDevotionEnabled(next);
    update();
}

// Each expansion flips the model's getter, stores the new value under the species' key, then
// applies it to the model and repaints.
#define GLIMMETS_SPRING_TOGGLE(Command, Getter, Setter, Suffix)                                             \
    void SpringLoadedGrumpView::Command() {                                                                 \
        if (!model_) return;                                                                                \
        const bool next = !model_->Getter();                                                                \
        storeToggle(Key::Suffix, next);                                                                     \
        model_->Setter(next);                                                                               \
        update();                                                                                           \
    }

GLIMMETS_SPRING_TOGGLE(toggleIdleSurpriseFromContextMenu, isIdleSurpriseEnabled, setIdleSurpriseEnabled, idleSurprise)
GLIMMETS_SPRING_TOGGLE(toggleRoyalRivalryFromContextMenu, isRoyalRivalryEnabled, setRoyalRivalryEnabled, royalRivalry)
GLIMMETS_SPRING_TOGGLE(toggleGreatYawnFromContextMenu, isGreatYawnEnabled, setGreatYawnEnabled, greatYawn)
GLIMMETS_SPRING_TOGGLE(toggleSilentAgreementFromContextMenu, isSilentAgreementEnabled, setSilentAgreementEnabled,
                       silentAgreement)
GLIMMETS_SPRING_TOGGLE(toggleHissBattleFromContextMenu, isHissBattleEnabled, setHissBattleEnabled, hissBattle)
GLIMMETS_SPRING_TOGGLE(toggleUnblinkingMenaceFromContextMenu, isUnblinkingMenaceEnabled, setUnblinkingMenaceEnabled,
                       unblinkingMenace)
GLIMMETS_SPRING_TOGGLE(toggleMightyRoarFromContextMenu, isMightyRoarEnabled, setMightyRoarEnabled, mightyRoar)
GLIMMETS_SPRING_TOGGLE(toggleBeautyEmergencyFromContextMenu, isBeautyEmergencyEnabled, setBeautyEmergencyEnabled,
                       beautyEmergency)
GLIMMETS_SPRING_TOGGLE(toggleRoyalCatastropheFromContextMenu, isRoyalCatastropheEnabled, setRoyalCatastropheEnabled,
                       royalCatastrophe)
GLIMMETS_SPRING_TOGGLE(toggleTailBetrayalFromContextMenu, isTailBetrayalEnabled, setTailBetrayalEnabled, tailBetrayal)

#undef GLIMMETS_SPRING_TOGGLE

void SpringLoadedGrumpView::toggleSpringLoadedShimmyFromContextMenu() {
    // Ignored for anyone but Shimmy, whose menu is the only one offering it.
    if (!model_ || model_->identity() != Identity::shimmy) return;
    const bool next = !model_->isSpringLoadedShimmyEnabled();
    storeToggle(Key::secretDance, next);
    model_->setSpringLoadedShimmyEnabled(next);
    update();
}

void SpringLoadedGrumpView::toggleNameplateFromContextMenu() {
    if (!model_) return;
    PreferencesSuite* defaults = preferences();
    if (!defaults) return;
    const std::string_view id = speciesID(model_->identity());
    // The nameplate lives only in preferences; paintEvent reads it back through isShown, so the
    // model is not touched.
    defaults->set(SpringLoadedNameplateStore::key(id), !SpringLoadedNameplateStore::isShown(id, *defaults));
    update();
}

void SpringLoadedGrumpView::resetSpringFromContextMenu() {
    if (!model_) return;
    model_->resetOrientation();
    update();
}

void SpringLoadedGrumpView::chooseRestingExpressionFromContextMenu(const QAction* sender) {
    // The expression name comes from the action's data set in presentSpringLoadedGrump. Non-string
    // data or an unknown name changes nothing.
    if (!model_ || !sender || sender->data().typeId() != QMetaType::QString) return;
    const auto expression = springLoadedGrumpExpressionFromString(sender->data().toString().toStdString());
    if (!expression) return;
    model_->setDefaultExpression(*expression);
    update();
}

// The menu is built from the model current when it opens. Each command looks the view up again
// through the controller when triggered, and does nothing if the content view is no longer a
// SpringLoadedGrumpView.
void SpringLoadedGrumpView::presentSpringLoadedGrump(QMenu& menu, GlimmetWindowController& controller) {
    auto* view = dynamic_cast<SpringLoadedGrumpView*>(controller.glimmetContentView());
    const SpringLoadedGrumpModel* model = view ? view->model() : nullptr;
    if (!model) return;
    const Identity identity = model->identity();
    using Command = void (SpringLoadedGrumpView::*)();
    const auto toggle = [&](const char* title, bool on, Command command) {
        GlimmetContextMenu::addToggle(menu, QString::fromUtf8(title), controller, on,
                                      [command](GlimmetWindowController& c, const QAction*) {
                                          if (auto* v = dynamic_cast<SpringLoadedGrumpView*>(c.glimmetContentView())) {
                                              (v->*command)();
                                          }
                                      });
    };
    // Great Yawn membership is the test for a cat.
    const bool isCat = joinsGreatYawn(identity);
    toggle("Pause motion", model->motionPaused(), &SpringLoadedGrumpView::toggleSpringMotionFromContextMenu);
    // The booster gets neither the ambient nor the idle-surprise toggle.
    if (identity != Identity::booster) {
        if (identity == Identity::munch) {
            toggle("Bug devotion", model->isMunchBugDevotionEnabled(),
                   &SpringLoadedGrumpView::toggleMunchBugDevotionFromContextMenu);
        } else {
            const bool scenes = identity == Identity::grumble || identity == Identity::scratch;
            toggle(scenes ? "Ambient scenes" : "Ambient blink", model->ambientEnabled(),
                   &SpringLoadedGrumpView::toggleSpringAmbientFromContextMenu);
        }
        // Grumbleton's label differs, but it drives the same idle-surprise switch.
        toggle(identity == Identity::grumbleton ? "Fish treat" : "Idle Surprise", model->isIdleSurpriseEnabled(),
               &SpringLoadedGrumpView::toggleIdleSurpriseFromContextMenu);
    }
    if (identity == Identity::shimmy) {
        toggle("Secret dance", model->isSpringLoadedShimmyEnabled(),
               &SpringLoadedGrumpView::toggleSpringLoadedShimmyFromContextMenu);
    }
    if (joinsRoyalRivalry(identity)) {
        toggle("Royal Rivalry", model->isRoyalRivalryEnabled(), &SpringLoadedGrumpView::toggleRoyalRivalryFromContextMenu);
    }
    if (isCat) toggle("Great Yawn", model->isGreatYawnEnabled(), &SpringLoadedGrumpView::toggleGreatYawnFromContextMenu);
    if (joinsSilentAgreement(identity)) {
        toggle("Silent Agreement", model->isSilentAgreementEnabled(),
               &SpringLoadedGrumpView::toggleSilentAgreementFromContextMenu);
    }
    if (joinsHissBattle(identity)) {
        toggle("Hiss Battle", model->isHissBattleEnabled(), &SpringLoadedGrumpView::toggleHissBattleFromContextMenu);
    }
    if (identity == Identity::lordVoid) {
        toggle("Unblinking Menace", model->isUnblinkingMenaceEnabled(),
               &SpringLoadedGrumpView::toggleUnblinkingMenaceFromContextMenu);
    }
    if (identity == Identity::tinyFury) {
        toggle("Mighty Roar", model->isMightyRoarEnabled(), &SpringLoadedGrumpView::toggleMightyRoarFromContextMenu);
    }
    if (identity == Identity::princessDispleasure) {
        toggle("Beauty Emergency", model->isBeautyEmergencyEnabled(),
               &SpringLoadedGrumpView::toggleBeautyEmergencyFromContextMenu);
    }
    if (identity == Identity::sirHissington) {
        toggle("Royal Catastrophe", model->isRoyalCatastropheEnabled(),
               &SpringLoadedGrumpView::toggleRoyalCatastropheFromContextMenu);
    }
    if (identity == Identity::crankles) {
        toggle("Tail Betrayal", model->isTailBetrayalEnabled(), &SpringLoadedGrumpView::toggleTailBetrayalFromContextMenu);
    }
    GlimmetContextMenu::addCommand(menu, QStringLiteral("Reset orientation"), controller,
                                   [](GlimmetWindowController& c, const QAction*) {
                                       if (auto* v = dynamic_cast<SpringLoadedGrumpView*>(c.glimmetContentView())) {
                                           v->resetSpringFromContextMenu();
                                       }
                                   });
    // The booster gets the edge-chill choice instead of the resting expressions, and the menu ends
    // there.
    if (identity == Identity::booster) {
        GlimmetContextMenu::appendEdgeChillChoiceIfNeeded(menu, controller);
        return;
    }
    // Each resting expression is checked when it is the model's default. Its data carries the
    // string form that chooseRestingExpressionFromContextMenu parses back.
    for (SpringLoadedGrumpExpression expression : SpringLoadedGrumpExpressions::restingCycle) {
        QAction* item = GlimmetContextMenu::addToggle(
            menu, QString::fromUtf8(std::string(menuTitle(expression)).c_str()), controller,
            model->defaultExpression() == expression, [](GlimmetWindowController& c, const QAction* sender) {
                if (auto* v = dynamic_cast<SpringLoadedGrumpView*>(c.glimmetContentView())) {
                    v->chooseRestingExpressionFromContextMenu(sender);
                }
            });
        item->setData(QString::fromUtf8(std::string(toString(expression)).c_str()));
    }
}

}  // namespace glimmets
