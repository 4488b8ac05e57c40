/*
 * Hosts the click-through backdrop panel behind a companion creature. present places and shows it,
 * and teardown orders it out and drops both the screen observation and the owner's handler. Screen
 * observation is one connection to the shared screen-parameters notice, made in the constructor
 * and re-made by present after a teardown. Each notice goes to the owner's handler when one is
 * set, or else to the host's own off-screen check.
 */
#include "CompanionStageHost.h"

#include "Motion/MotionMath.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreenParametersNotice.h"
#include "Runtime/Windowing/GlimmetScreens.h"

namespace glimmets {

CompanionStagePlaceholderView::CompanionStagePlaceholderView(QWidget* parent) : QWidget(parent) {
    // With no system background and no autofill, the panel's backdrop shows through wherever the
    // owner's view leaves it unpainted.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void CompanionStagePlaceholderView::paintEvent(QPaintEvent*) {}

CompanionStageHost::CompanionStageHost(const GlimmetScreenSource& screens)
    : screens_(screens),
      panel_(std::make_unique<GlimmetOverlayPanel>(DesktopSize{0, 0}, std::make_unique<CompanionStagePlaceholderView>(),
                                                   GlimmetOverlayPanel::MouseEvents::ignored)) {
    startObservingScreens();
}

CompanionStageHost::~CompanionStageHost() { teardown(); }

void CompanionStageHost::present(const DesktopRect& frame, GlimmetPanel* behind) {
    startObservingScreens();
    // Re-asserted on every show so the stage never catches clicks.
    panel_->setIgnoresMouseEvents(true);
    if (behind) {
        // Nothing reaches the window system while the stage and the creature stay where they were.
        panel_->showBelow(frame, *behind);
    } else {
        panel_->setFrame(frame);
        // Only a hidden panel is ordered front, so repeated presents leave the window order alone.
        if (!panel_->isPanelVisible()) panel_->orderFront();
    }
    if (QWidget* content = panel_->contentView()) {
        // Fills the panel in panel-local coordinates; the repaint picks up the new size.
        content->setGeometry(0, 0, panel_->width(), panel_->height());
        content->update();
    }
}

void CompanionStageHost::teardown() {
    panel_->orderOut();
    panel_->setIgnoresMouseEvents(true);
    if (screenObserver_) {
        QObject::disconnect(screenObserver_);
        screenObserver_ = {};
    }
    onScreenParametersChanged = nullptr;
}

void CompanionStageHost::startObservingScreens() {
    // The guard keeps a second present from making a duplicate connection.
    if (screenObserver_) return;
    // The panel is the connection's context: the connection cannot outlive the host.
    screenObserver_ = QObject::connect(&GlimmetScreenParametersNotice::shared(),
                                       &GlimmetScreenParametersNotice::screenParametersDidChange, panel_.get(),
                                       [this] { screenParametersDidChange(); });
}

void CompanionStageHost::screenParametersDidChange() {
    if (onScreenParametersChanged) {
        // Called from a copy: the handler may replace itself or tear the stage down.
        const std::function<void()> handler = onScreenParametersChanged;
        handler();
        return;
    }
    hideIfOffscreen();
}

void CompanionStageHost::hideIfOffscreen() {
    if (!panel_->isPanelVisible()) return;
    const DesktopRect frame = panel_->frame();
    for (const GlimmetScreen& screen : screens_.screens()) {
        // A stage meeting any one screen's visible frame stays up; only one off every screen is
        // ordered out.
        if (motion::intersects(screen.visibleFrame.normalized(), frame)) return;
    }
    panel_->orderOut();
    panel_->setIgnoresMouseEvents(true);
}

}  // namespace glimmets
