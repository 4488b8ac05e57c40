/*
 * Implements the Guitarist's view. It follows a live GuitaristModel through a performer link and
 * condenses the model, its performance cues and the desktop settings into a
 * GuitaristPresentationState, redrawing only when that value changes. Painting draws either an
 * inspected pose or the renderer's figure, with the song-sync countdown on top. Window callbacks
 * forward hide, show and screen changes to the performer and then re-derive the presentation. A
 * separate frameless popover holds the headbang intensity slider: it opens on hover while headbang
 * is on, and a delayed check closes it once the pointer has left both the popover and the panel.
 */
#include "Characters/Guitarist/GuitaristView.h"

#include "Characters/Guitarist/FoundationGuitaristRenderer.h"
#include "Characters/Guitarist/GuitaristHeadbangIntensityViewController.h"
#include "Characters/Guitarist/GuitaristPresentationPolicy.h"
#include "Characters/Guitarist/GuitaristProductionArt.h"
#include "Characters/Guitarist/GuitaristSettings.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Accessibility/GlimmetImageAccessible.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Rendering/GlimmetPoseInspectorDrawing.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/VisualPerformanceWindowObserver.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using Lane = VisualPerformanceLane;
using Reason = VisualPerformanceInterruptionReason;

// The plain grabbed pose is always the fallback; the alternate is only a candidate when it is
// installed and has visible pixels.
constexpr const char* grabbedStem = "guitarist-grabbed";
constexpr const char* grabbedAltStem = "guitarist-grabbed-alt";

// Copies a lane's payload only if the lane has a cue whose payload holds a T. Because the caller
// fills a fresh state each step, a missing or mistyped cue leaves the default value, not the
// previous one.
template <class T>
void takeCue(const VisualPerformanceSnapshot& snapshot, Lane lane, T& field) {
    const std::optional<VisualPerformanceCue>& cue = snapshot[lane];
    if (!cue) return;
    if (const T* value = cue->payload.valueIf<T>()) field = *value;
}

// Fills each empty Environment member with a desktop reader, so tests can inject any subset.
GuitaristView::Environment withDefaults(GuitaristView::Environment environment) {
    if (!environment.reduceMotion) {
        environment.reduceMotion = [] {
            // With no shared accessibility settings, motion is not reduced.
            const auto settings = GlimmetAccessibilitySettings::shared();
            return settings && settings->reduceMotion();
        };
    }
    if (!environment.stringLightPreference) {
        environment.stringLightPreference = [] {
            const auto defaults = GlimmetCreatureServices::standardPreferences();
            // With no standard preferences, the string light preference falls back to full.
            return defaults ? GuitaristSettings::stringLightPreference(GlimmetSettings(*defaults))
                            : GuitaristStringLightPreference::full;
        };
    }
    // The lowest bit of a system random number gives one fair coin flip.
    if (!environment.fairBit) environment.fairBit = [] { return (QRandomGenerator::system()->generate() & 1u) != 0; };
    if (!environment.pointerLocation) environment.pointerLocation = [] { return QCursor::pos(); };
    return environment;
}

}  // namespace

// The renderer starts as the plain figure; setRenderer may swap in another after construction.
GuitaristView::GuitaristView(Environment environment)
    : environment_(withDefaults(std::move(environment))),
      renderer_(std::make_unique<FoundationGuitaristRenderer>()) {
    // A translucent background with no auto-fill lets only the drawn figure and countdown show
    // over the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
    // With tracking off, move events arrive only while a button is held, which is what a drag
    // needs.
    setMouseTracking(false);
    GlimmetImageAccessible::install(*this, QString::fromLatin1(accessibilityName), QString::fromLatin1(accessibilityHelp));
    // The observer calls back into this view, so the destructor deletes it before the performance
    // is cancelled.
    observer_ = new VisualPerformanceWindowObserver(
        *this, {[this] { windowHidden(); }, [this] { windowVisibleAgain(); }, [this] { screensChanged(); },
                [this] { applyPresentation(); }});
    dismissIntensityTimer_ = new QTimer(this);
    dismissIntensityTimer_->setSingleShot(true);
    // 0.35 s becomes a single 350 ms shot.
    dismissIntensityTimer_->setInterval(static_cast<int>(popoverCloseDelay * 1000));
    connect(dismissIntensityTimer_, &QTimer::timeout, this, [this] { runScheduledPopoverClose(); });
}

GuitaristView::~GuitaristView() {
    // Stopping the timer first means no close can fire during teardown. The popover has no parent,
    // so it must be deleted here, and it is deleted before the observer and the performance go.
    dismissIntensityTimer_->stop();
    delete intensityPopover_.data();
    delete observer_;
    observer_ = nullptr;
    performer_.cancel(Reason::teardown);
}

DesktopSize GuitaristView::preferredSize() const {
    // Idle uses 104 × 80; every other state uses 168 × 100.
    return presentation_.state == GuitaristState::idle ? idleSize : airborneSize;
}

GuitaristModel* GuitaristView::liveModel() const { return performer_.model(); }

void GuitaristView::setRenderer(std::unique_ptr<GuitaristRenderer> renderer) {
    // A null renderer is ignored, so renderer_ is never null; paintEvent relies on that.
    if (!renderer) return;
    renderer_ = std::move(renderer);
    update();
}

void GuitaristView::applyBehavior(const GlimmetBehavior& behavior) {
    // Behaviors that are not a GuitaristModel are dropped without touching the current
    // presentation.
    const auto* model = dynamic_cast<const GuitaristModel*>(&behavior);
    if (!model) return;
    performer_.follow(*model);
    applyPresentation();
}

std::string GuitaristView::pickGrabbedPoseStem() const {
    namespace Art = GuitaristProductionArt;
    // If both poses exist, the coin flip picks either one with equal odds.
    if (Art::hasResource(grabbedAltStem) && Art::sheetHasVisiblePixels(grabbedAltStem)) {
        return environment_.fairBit() ? grabbedAltStem : grabbedStem;
    }
    return grabbedStem;
}

void GuitaristView::applyPresentation() {
    const GuitaristModel* model = liveModel();
    if (!model) return;
    const std::optional<VisualPerformanceRuntimeSnapshot>& snapshot = model->performanceSnapshot();
    // Cues exist only when the runtime snapshot carries a performance; otherwise every lane keeps
    // its default.
    const VisualPerformanceSnapshot* cues = snapshot && snapshot->performance ? &*snapshot->performance : nullptr;

    const GuitaristResolvedPresentation policy = GuitaristPresentationPolicy::resolve(
        {environment_.reduceMotion(), false}, environment_.stringLightPreference());

    GuitaristPresentationState next;
    next.state = model->state();
    next.sessionPhase = model->performancePhase();
    next.stringLightPreference = policy.stringLightPreference;
    next.choreographyMode = model->effectiveChoreographyMode();
    next.poseClock = model->ambientPoseClock();
    next.headbangEnabled = model->isHeadbangEnabled();
    next.headbangIntensity = model->headbangIntensity();
    next.facing = model->facing();
    next.reducedMotion = policy.reducedMotion;
    next.allowHeadbangPoseSwap = policy.allowHeadbangPoseSwap;
    next.motionAmplitudeScale = policy.motionAmplitudeScale;
    // Position precedence is the performance cue, then the session position, then the default.
    if (cues) {
        next.position = cues->position;
    } else if (snapshot && snapshot->session.position) {
        next.position = *snapshot->session.position;
    }
    if (snapshot) next.countdownRemaining = snapshot->session.countdownRemaining;
    if (cues) {
        takeCue(*cues, Lane::strumming, next.strumming);
        takeCue(*cues, Lane::fretPosition, next.fretPosition);
        takeCue(*cues, Lane::headMotion, next.headMotion);
        takeCue(*cues, Lane::bodyMotion, next.bodyMotion);
        takeCue(*cues, Lane::guitarMotion, next.guitarMotion);
        takeCue(*cues, Lane::stringLight, next.stringLight);
        if (const std::optional<VisualPerformanceCue>& cue = (*cues)[Lane::accent]) {
            if (const auto* accent = cue->payload.valueIf<VisualPerformanceAccent>()) next.accent = *accent;
        }
    }
    // The grabbed pose is picked once per grab and kept, so it does not flip every step. Leaving
    // the grabbed state clears it, so the next grab picks again.
    if (next.state == GuitaristState::grabbed) {
        if (!stickyGrabbedPoseStem_) stickyGrabbedPoseStem_ = pickGrabbedPoseStem();
        next.grabbedPoseStem = stickyGrabbedPoseStem_;
    } else {
        stickyGrabbedPoseStem_.reset();
    }
    // An idle figure never sways, whatever the policy's amplitude scale is.
    if (next.state == GuitaristState::idle) next.motionAmplitudeScale = 0;

    // Both branches store next so presentation_ always holds the latest value, but only a real
    // difference schedules a repaint.
    if (!(next == presentation_)) {
        presentation_ = std::move(next);
        update();
    } else {
        presentation_ = std::move(next);
    }

    // While headbang is on, an open slider tracks the model's intensity; turning headbang off
    // closes the slider and cancels any pending close.
    if (presentation_.headbangEnabled) {
        if (isIntensityPopoverShown() && popoverController_) {
            popoverController_->intensity = model->headbangIntensity();
            popoverController_->refresh();
        }
    } else {
        closeIntensityPopover();
    }
    // The accessible value is refreshed on every pass, not only when the presentation changed.
    refreshCountdownAccessibility();
}

std::optional<GuitaristSongSyncCountdown::Label> GuitaristView::countdownLabel() const {
    // The position is passed only in the active phase, where it feeds the "GO" hold of 0.45.
    const bool active = presentation_.sessionPhase == VisualPerformanceSessionPhase::active;
    return GuitaristSongSyncCountdown::label(presentation_.sessionPhase, presentation_.countdownRemaining,
                                             active ? std::optional<double>(presentation_.position) : std::nullopt,
                                             countdownGoHold);
}

void GuitaristView::refreshCountdownAccessibility() {
    const auto label = countdownLabel();
    // Without a label, both the accessible value and its description are cleared.
    if (!label) {
        GlimmetImageAccessible::setValue(*this, std::nullopt);
        GlimmetImageAccessible::setValueDescription(*this, std::nullopt);
        return;
    }
    const std::string_view shown = GuitaristSongSyncCountdown::accessibilityText(*label);
    const QString text = QString::fromLatin1(shown.data(), qsizetype(shown.size()));
    GlimmetImageAccessible::setValue(*this, text);
    GlimmetImageAccessible::setValueDescription(*this, QStringLiteral("Song Sync countdown ") + text);
}

std::vector<std::string> GuitaristView::poseInspectorStems() const {
    return GuitaristProductionArt::inspectableStemsWithContent();
}

void GuitaristView::setPoseInspectorStem(const std::optional<std::string>& stem) {
    inspectedStem_ = stem;
    update();
}

void GuitaristView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) return;
    // The inspected pose replaces both the figure and the countdown.
    if (inspectedStem_) {
        GlimmetPoseInspectorDrawing::draw(painter, *inspectedStem_, QRectF(rect()));
        return;
    }
    renderer_->draw(painter, presentation_, QRectF(rect()));
    drawCountdown(painter);
}

void GuitaristView::drawCountdown(QPainter& painter) const {
    const auto label = countdownLabel();
    if (!label) return;
    const std::string_view shown = GuitaristSongSyncCountdown::displayText(*label);
    const QString text = QString::fromLatin1(shown.data(), qsizetype(shown.size()));
    const double boundsHeight = height();
    const bool go = *label == GuitaristSongSyncCountdown::Label::go;
    // For a view 80 high, "GO" is max(17.6, 14) ≈ 18 px and a digit is max(22.4, 18) ≈ 22 px; at
    // 100 high these become 22 and 28 px.
    const double size = go ? std::max(boundsHeight * 0.22, 14.0) : std::max(boundsHeight * 0.28, 18.0);
    QFont font = this->font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(QFont::Black);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.height();
    // The text is centred horizontally; its top sits 4% of the height down, but never less than 2
    // px (3.2 px at a height of 80).
    const double x = width() / 2.0 - w / 2;
    const double top = std::max(boundsHeight * 0.04, 2.0);  // from the top edge

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath backdrop;
    // The dark backdrop extends 6 px past the text on each side and 2 px above and below, with 6
    // px corner radii.
    backdrop.addRoundedRect(QRectF(x - 6, top - 2, w + 12, h + 4), 6, 6);
    painter.fillPath(backdrop, QColor::fromRgbF(0, 0, 0, 0.45f));
    QPainterPath glyphs;
    glyphs.addText(QPointF(x, top + metrics.ascent()), font, text);
    painter.fillPath(glyphs, Qt::white);
    // The outline width scales with the font, at 3% of the pixel size.
    painter.strokePath(glyphs, QPen(QColor::fromRgbF(0, 0, 0, 0.85f), size * 0.03));
    painter.restore();
}

void GuitaristView::mousePressEvent(QMouseEvent* event) {
    // The pointer helper gets the first chance at each event; only events it declines reach the
    // base class.
    if (!pointer_.mousePress(*this, *event)) GlimmetContentView::mousePressEvent(event);
}

void GuitaristView::mouseMoveEvent(QMouseEvent* event) {
    if (!pointer_.mouseMove(*this, *event)) GlimmetContentView::mouseMoveEvent(event);
}

void GuitaristView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pointer_.mouseRelease(*this, *event)) GlimmetContentView::mouseReleaseEvent(event);
}

void GuitaristView::enterEvent(QEnterEvent* event) {
    GlimmetContentView::enterEvent(event);
    // Re-entering cancels a pending close, so a quick pass from the view to the popover and back
    // keeps the slider open.
    dismissIntensityTimer_->stop();
    if (presentation_.headbangEnabled) showIntensityPopover();
}

void GuitaristView::leaveEvent(QEvent* event) {
    GlimmetContentView::leaveEvent(event);
    scheduleIntensityPopoverClose();
}

void GuitaristView::scheduleIntensityPopoverClose() {
    // Stopping before starting restarts the full 350 ms wait after each exit.
    dismissIntensityTimer_->stop();
    dismissIntensityTimer_->start();
}

bool GuitaristView::hasPendingPopoverClose() const { return dismissIntensityTimer_->isActive(); }

void GuitaristView::runScheduledPopoverClose() {
    const QPoint pointer = environment_.pointerLocation();
    // The popover stays open while the pointer is over the visible popover or the panel; with no
    // window, it closes unconditionally.
    if (window()) {
        if (intensityPopover_ && intensityPopover_->isVisible() && intensityPopover_->frameGeometry().contains(pointer)) {
            return;
        }
        if (GlimmetPanel::globalGeometry(*this).contains(pointer)) return;
    }
    closeIntensityPopover();
}

bool GuitaristView::isIntensityPopoverShown() const { return intensityPopover_ && intensityPopover_->isVisible(); }

void GuitaristView::showIntensityPopover() {
    GuitaristModel* model = liveModel();
    if (!model || !model->isHeadbangEnabled()) return;
    if (!intensityPopover_) {
        // A frameless, always-on-top tool window that never takes focus, so hovering it does not
        // steal focus from other apps.
        auto* popover = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                 Qt::WindowDoesNotAcceptFocus);
        popover->setAttribute(Qt::WA_ShowWithoutActivating);
        popover->setObjectName(QStringLiteral("GuitaristHeadbangIntensityPopover"));
        auto* layout = new QVBoxLayout(popover);
        layout->setContentsMargins(0, 0, 0, 0);
        popoverController_ = new GuitaristHeadbangIntensityViewController(popover);
        layout->addWidget(popoverController_);
        // The callback holds a guarded pointer, so a slider change after the view is gone does
        // nothing.
        QPointer<GuitaristView> self(this);
        popoverController_->onIntensityChanged = [self](double value) {
            if (self) self->intensityChanged(value);
        };
        intensityPopover_ = popover;
    }
    popoverController_->intensity = model->headbangIntensity();
    popoverController_->refresh();
    // The popover is placed only when it appears: centred above the view with a 4 px gap. For
    // example, a panel at x 100 that is 104 wide, with a popover 120 wide, puts it at x = 100 + 52
    // − 60 = 92.
    if (!intensityPopover_->isVisible()) {
        // Centred above the view's top edge, where he stands now.
        const QRect bounds = GlimmetPanel::globalGeometry(*this);
        const QSize size = intensityPopover_->sizeHint();
        intensityPopover_->move(bounds.x() + width() / 2 - size.width() / 2, bounds.y() - size.height() - 4);
        intensityPopover_->show();
    }
}

void GuitaristView::closeIntensityPopover() {
    dismissIntensityTimer_->stop();
    if (intensityPopover_) intensityPopover_->hide();
}

// The slider writes the model first, so the re-derived presentation carries the new intensity.
void GuitaristView::intensityChanged(double value) {
    GuitaristModel* model = liveModel();
    if (!model) return;
    model->setHeadbangIntensity(value);
    applyPresentation();
}

void GuitaristView::windowHidden() {
    performer_.windowHidden();
    applyPresentation();
}

void GuitaristView::windowVisibleAgain() {
    // The presentation is re-derived only when the performer reports that coming back into view
    // changed something.
    if (performer_.windowVisibleAgain()) applyPresentation();
}

void GuitaristView::screensChanged() {
    performer_.screensChanged();
    applyPresentation();
}

}  // namespace glimmets
